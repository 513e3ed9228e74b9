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
    QString id, name, launchable, binary, releaseVersion;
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
        }
    }
    if (xml.hasError()) qWarning("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return info;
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

QTEST_GUILESS_MAIN(InstalledTest)
#include "installed_test.moc"
