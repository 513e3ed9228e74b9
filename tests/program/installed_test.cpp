// The files `cmake --install` puts under a prefix: each in its standard place,
// all named after the one desktop id, and pointing at each other, at the
// installed program and at the committed screenshots consistently.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QStringList>
#include <QTest>
#include <QXmlStreamReader>

namespace {

const QString kPrefix = QStringLiteral(PREFIX_DIR);

QString installed(const QString& relative) {
    return kPrefix + u'/' + relative;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The keys of the [Desktop Entry] group, locale suffixes included ("Comment[en]").
QMap<QString, QString> readDesktopEntry(const QString& path) {
    QMap<QString, QString> keys;
    bool inGroup = false;
    for (const QString& line : QString::fromUtf8(contents(path)).split(u'\n')) {
        if (line.startsWith(u'[')) {
            inGroup = line == QLatin1String("[Desktop Entry]");
        } else if (inGroup && line.contains(u'=') && !line.startsWith(u'#')) {
            const qsizetype eq = line.indexOf(u'=');
            keys.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
        }
    }
    return keys;
}

QStringList listValue(const QString& value) {
    return value.split(u';', Qt::SkipEmptyParts);
}

// What the tests read from the AppStream data.
struct Metainfo {
    QString id, name, launchable, binary, releaseVersion, projectLicense, metadataLicense;
    QMap<QString, QString> summaries;  // by language, "" for the untranslated one
    struct Image {
        QString url;
        int width = 0, height = 0;
    };
    QList<Image> screenshots;
};

Metainfo readMetainfo(const QString& path) {
    Metainfo info;
    QXmlStreamReader xml(contents(path));
    QStringList open;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) open.removeLast();
        if (!xml.isStartElement()) continue;
        open.append(xml.name().toString());
        const QString path = open.join(u'/');
        const auto attrs = xml.attributes();
        if (path == QLatin1String("component/releases/release") && info.releaseVersion.isEmpty()) {
            info.releaseVersion = attrs.value(QLatin1String("version")).toString();
        } else if (path == QLatin1String("component/screenshots/screenshot/image")) {
            Metainfo::Image image;
            image.width = attrs.value(QLatin1String("width")).toInt();
            image.height = attrs.value(QLatin1String("height")).toInt();
            image.url = xml.readElementText().trimmed();
            info.screenshots.append(image);
            open.removeLast();  // readElementText consumed the end tag
        } else if (path == QLatin1String("component/id")) {
            info.id = xml.readElementText().trimmed();
            open.removeLast();
        } else if (path == QLatin1String("component/name") &&
                   !attrs.hasAttribute(QLatin1String("xml:lang"))) {
            info.name = xml.readElementText().trimmed();
            open.removeLast();
        } else if (path == QLatin1String("component/summary")) {
            const QString lang = attrs.value(QLatin1String("xml:lang")).toString();
            info.summaries.insert(lang, xml.readElementText().trimmed());
            open.removeLast();
        } else if (path == QLatin1String("component/launchable") &&
                   attrs.value(QLatin1String("type")) == QLatin1String("desktop-id")) {
            info.launchable = xml.readElementText().trimmed();
            open.removeLast();
        } else if (path == QLatin1String("component/provides/binary")) {
            info.binary = xml.readElementText().trimmed();
            open.removeLast();
        } else if (path == QLatin1String("component/project_license")) {
            info.projectLicense = xml.readElementText().trimmed();
            open.removeLast();
        } else if (path == QLatin1String("component/metadata_license")) {
            info.metadataLicense = xml.readElementText().trimmed();
            open.removeLast();
        }
    }
    if (xml.hasError()) qWarning("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return info;
}

// The paragraphs of a machine-readable Debian copyright file, each as its
// fields; a field's continuation lines (" ...", " ." for a blank line) are
// joined to its value with line breaks.
QList<QMap<QString, QString>> readCopyright(const QString& path) {
    QList<QMap<QString, QString>> paragraphs;
    QMap<QString, QString> fields;
    QString field;
    for (const QString& line : QString::fromUtf8(contents(path)).split(u'\n')) {
        if (line.trimmed().isEmpty()) {
            if (!fields.isEmpty()) paragraphs.append(fields);
            fields.clear();
            field.clear();
        } else if (line.startsWith(u' ') && !field.isEmpty()) {
            const QString more = line.trimmed();
            fields[field] += u'\n' + (more == QLatin1String(".") ? QString() : more);
        } else if (const qsizetype colon = line.indexOf(u':'); colon > 0) {
            field = line.left(colon);
            fields.insert(field, line.mid(colon + 1).trimmed());
        }
    }
    if (!fields.isEmpty()) paragraphs.append(fields);
    return paragraphs;
}

}  // namespace

class InstalledTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void installedFile_data();
    void installedFile();
    void pngIcon_data();
    void pngIcon();
    void scalableIconIsTheWindowIcon();
    void desktopEntry_data();
    void desktopEntry();
    void desktopEntryLists_data();
    void desktopEntryLists();
    void commentInFrenchAndEnglish();
    void metainfoPointsAtTheEntryAndProgram();
    void metainfoScreenshotsAreTheCommittedOnes();
    void licenceSaidAlikeEverywhere();

  private:
    QString id_;  // the desktop id, from the one entry installed
    QMap<QString, QString> entry_;
};

void InstalledTest::initTestCase() {
    const QStringList entries = QDir(installed(QStringLiteral("share/applications")))
                                    .entryList({QStringLiteral("*.desktop")}, QDir::Files);
    QVERIFY2(entries.size() == 1, qPrintable(entries.join(u' ')));
    id_ = entries.front().chopped(int(sizeof(".desktop") - 1));
    entry_ = readDesktopEntry(installed(QStringLiteral("share/applications/") + entries.front()));
}

void InstalledTest::installedFile_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("executable");
    QTest::newRow("program") << "bin/ventorel-cd4060" << true;
    QTest::newRow("desktop entry") << "share/applications/%1.desktop" << false;
    QTest::newRow("AppStream data") << "share/metainfo/%1.metainfo.xml" << false;
    QTest::newRow("scalable icon") << "share/icons/hicolor/scalable/apps/%1.svg" << false;
    QTest::newRow("manual page") << "share/man/man1/ventorel-cd4060.1" << false;
    QTest::newRow("copyright") << "share/doc/ventorel-cd4060/copyright" << false;
}

void InstalledTest::installedFile() {
    QFETCH(QString, path);
    QFETCH(bool, executable);
    const QFileInfo file(installed(path.arg(id_)));
    QVERIFY2(file.isFile(), qPrintable(file.filePath()));
    QVERIFY(file.size() > 0);
    QCOMPARE(file.isExecutable(), executable);
}

void InstalledTest::pngIcon_data() {
    QTest::addColumn<int>("side");
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256})
        QTest::newRow(qPrintable(QStringLiteral("%1x%1").arg(side))) << side;
}

void InstalledTest::pngIcon() {
    QFETCH(int, side);
    const QString path =
        installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(side).arg(id_));
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), QSize(side, side));
    QVERIFY(image.hasAlphaChannel());
    // The chip at a slant: see-through corners, a dark body in the middle and
    // yellow pins somewhere.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(side - 1, side - 1)), 0);
    const QColor middle = image.pixelColor(side / 2, side / 2);
    QCOMPARE(middle.alpha(), 255);
    QVERIFY2(middle.lightness() < 100, qPrintable(middle.name()));
    bool yellow = false;
    for (int y = 0; y < side && !yellow; ++y) {
        for (int x = 0; x < side && !yellow; ++x) {
            const QColor c = image.pixelColor(x, y);
            yellow = c.alpha() == 255 && c.red() > 200 && c.green() > 160 && c.blue() < 100;
        }
    }
    QVERIFY(yellow);
}

void InstalledTest::scalableIconIsTheWindowIcon() {
    const QByteArray svg =
        contents(installed(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(id_)));
    QVERIFY(!svg.isEmpty());
    QCOMPARE(svg, contents(QStringLiteral(WINDOW_ICON_SVG)));
}

void InstalledTest::desktopEntry_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");  // %1: the desktop id
    QTest::newRow("type") << "Type"
                          << "Application";
    QTest::newRow("name") << "Name"
                          << "Ventorel (4) le CD4060";
    QTest::newRow("program") << "Exec"
                             << "ventorel-cd4060";
    QTest::newRow("icon named after the entry") << "Icon"
                                                << "%1";
    QTest::newRow("no terminal") << "Terminal"
                                 << "false";
}

void InstalledTest::desktopEntry() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QCOMPARE(entry_.value(key), value.arg(id_));
    if (key == QLatin1String("Exec")) {
        QVERIFY(QFileInfo(installed(QStringLiteral("bin/") + value)).isExecutable());
    }
}

void InstalledTest::desktopEntryLists_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("wanted");
    QTest::newRow("categories") << "Categories" << QStringList{"Science", "Electronics"};
    QTest::newRow("keywords, French")
        << "Keywords"
        << QStringList{"CD4060", "oscillateur", "RC", "résistance", "condensateur", "fréquence"};
}

void InstalledTest::desktopEntryLists() {
    QFETCH(QString, key);
    QFETCH(QStringList, wanted);
    const QStringList values = listValue(entry_.value(key));
    for (const QString& word : wanted) QVERIFY2(values.contains(word), qPrintable(word));
}

// A French comment by default, an English one for English desktops.
void InstalledTest::commentInFrenchAndEnglish() {
    const QString french = entry_.value(QStringLiteral("Comment"));
    const QString english = entry_.value(QStringLiteral("Comment[en]"));
    QVERIFY(!french.isEmpty());
    QVERIFY(!english.isEmpty());
    QVERIFY(french != english);
}

void InstalledTest::metainfoPointsAtTheEntryAndProgram() {
    const Metainfo info =
        readMetainfo(installed(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(id_)));
    QCOMPARE(info.id, id_);
    QCOMPARE(info.launchable, id_ + QStringLiteral(".desktop"));
    QCOMPARE(info.name, entry_.value(QStringLiteral("Name")));
    QVERIFY(QFileInfo(installed(QStringLiteral("bin/") + info.binary)).isExecutable());
    QCOMPARE(info.binary, entry_.value(QStringLiteral("Exec")));
    QVERIFY(!info.summaries.value(QString()).isEmpty());
    QVERIFY(!info.summaries.value(QStringLiteral("fr")).isEmpty());
    // The release is the one the package is made for.
    QCOMPARE(info.releaseVersion, QStringLiteral(PROJECT_VERSION_TEXT));
}

void InstalledTest::metainfoScreenshotsAreTheCommittedOnes() {
    const Metainfo info =
        readMetainfo(installed(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(id_)));
    const QStringList pages{QStringLiteral("page1.png"), QStringLiteral("page2.png")};
    QCOMPARE(info.screenshots.size(), pages.size());
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const Metainfo::Image& shot = info.screenshots[i];
        QVERIFY2(shot.url.startsWith(QLatin1String("https://")), qPrintable(shot.url));
        QVERIFY2(shot.url.endsWith(u'/' + pages[i]), qPrintable(shot.url));
        // The declared size is the committed picture's.
        const QImage committed(QStringLiteral(SCREENSHOT_DIR "/") + pages[i]);
        QVERIFY2(!committed.isNull(), qPrintable(pages[i]));
        QCOMPARE(QSize(shot.width, shot.height), committed.size());
    }
}

// GPL-3.0-or-later for the program, CC0-1.0 for its AppStream data: the
// AppStream data, the package's copyright file and the licence text the
// sources carry must all say the same.
void InstalledTest::licenceSaidAlikeEverywhere() {
    const Metainfo info =
        readMetainfo(installed(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(id_)));
    QCOMPARE(info.projectLicense, QStringLiteral("GPL-3.0-or-later"));
    QCOMPARE(info.metadataLicense, QStringLiteral("CC0-1.0"));

    // Debian names the same licences GPL-3+ and CC0-1.0.
    const auto paragraphs =
        readCopyright(installed(QStringLiteral("share/doc/ventorel-cd4060/copyright")));
    QVERIFY(!paragraphs.isEmpty());
    QVERIFY(
        paragraphs.front().value(QStringLiteral("Format")).startsWith(QLatin1String("https://")));
    QMap<QString, QString> byFiles;   // "Files" patterns to their licence
    QMap<QString, QString> licences;  // standalone licence paragraphs to their text
    for (const auto& p : paragraphs) {
        const QString licence = p.value(QStringLiteral("License"));
        if (p.contains(QStringLiteral("Files"))) {
            byFiles.insert(p.value(QStringLiteral("Files")), licence.section(u'\n', 0, 0));
        } else if (!licence.isEmpty()) {
            licences.insert(licence.section(u'\n', 0, 0), licence.section(u'\n', 1));
        }
    }
    QCOMPARE(byFiles.value(QStringLiteral("*")), QStringLiteral("GPL-3+"));
    QCOMPARE(byFiles.value(QStringLiteral("packaging/metainfo.xml.in")), QStringLiteral("CC0-1.0"));
    const QString gpl = licences.value(QStringLiteral("GPL-3+")).simplified();
    QVERIFY2(gpl.contains(QLatin1String("either version 3 of the License, or (at your option) "
                                        "any later version")),
             qPrintable(gpl));
    QVERIFY2(gpl.contains(QLatin1String("\"/usr/share/common-licenses/GPL-3\"")), qPrintable(gpl));

    // The licence text itself, as the sources carry it.
    const QString text = QString::fromUtf8(contents(QStringLiteral(LICENSE_FILE)));
    QVERIFY2(text.simplified().startsWith(
                 QLatin1String("GNU GENERAL PUBLIC LICENSE Version 3, 29 June 2007")),
             qPrintable(text.left(200)));
}

QTEST_GUILESS_MAIN(InstalledTest)
#include "installed_test.moc"
