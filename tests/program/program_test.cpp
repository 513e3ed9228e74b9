// The installed program started as a user starts it, on the virtual X11
// screen this test runs on: its window against its desktop entry, what it
// says when the display cannot be opened or its font is missing, its layout
// under Qt's -reverse, and that it writes nothing, through real input and a
// close as a window manager asks for it.
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

const QString kPrefix = QStringLiteral(PREFIX_DIR);
const QString kProgram = kPrefix + QStringLiteral("/bin/ventorel-cd4060");
const QString kCaption = QStringLiteral("Ventorel: Le CD4060");
constexpr int kStartMs = 20000;
constexpr int kExitMs = 10000;

// A connection of the test's own to the X server, for what Qt does not tell
// about another program's windows.
class X11 {
  public:
    X11() : conn_(xcb_connect(nullptr, nullptr)) {}
    ~X11() { xcb_disconnect(conn_); }
    X11(const X11&) = delete;
    X11& operator=(const X11&) = delete;

    bool ok() const { return xcb_connection_has_error(conn_) == 0; }

    xcb_atom_t atom(const char* name) {
        const auto cookie =
            xcb_intern_atom(conn_, 0, static_cast<uint16_t>(std::strlen(name)), name);
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(conn_, cookie, nullptr), &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    // Up to `longs` 32-bit units of the property.
    QByteArray property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type,
                        std::uint32_t longs = 1024) {
        const auto cookie = xcb_get_property(conn_, 0, window, name, type, 0, longs);
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(conn_, cookie, nullptr), &std::free);
        if (!reply || reply->type == XCB_ATOM_NONE) return {};
        return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    }

    // The mapped top-level window of that process, with that caption; 0 if none.
    xcb_window_t findWindow(qint64 pid, const QString& caption) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
        const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(conn_, xcb_query_tree(conn_, root), nullptr), &std::free);
        if (!tree) return 0;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const xcb_window_t window = children[i];
            const QByteArray pidBytes = property(window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
            if (pidBytes.size() != 4) continue;
            std::uint32_t owner = 0;
            std::memcpy(&owner, pidBytes.constData(), sizeof owner);
            if (owner != pid) continue;
            const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)>
                attributes(xcb_get_window_attributes_reply(
                               conn_, xcb_get_window_attributes(conn_, window), nullptr),
                           &std::free);
            if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
            if (caption ==
                QString::fromUtf8(property(window, atom("_NET_WM_NAME"), atom("UTF8_STRING"))))
                return window;
        }
        return 0;
    }

    // WM_CLASS: the instance name, then the class name.
    QStringList wmClass(xcb_window_t window) {
        QStringList names;
        for (const QByteArray& part :
             property(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING).split('\0')) {
            if (!part.isEmpty()) names.append(QString::fromLatin1(part));
        }
        return names;
    }

    // The images of _NET_WM_ICON, by side: each is its width, its height,
    // then its pixels as unpremultiplied ARGB, one 32-bit unit each.
    std::map<int, QImage> icons(xcb_window_t window) {
        const QByteArray data = property(window, atom("_NET_WM_ICON"), XCB_ATOM_CARDINAL, 1u << 20);
        std::vector<std::uint32_t> units(static_cast<std::size_t>(data.size()) / 4);
        // No icon yet (it comes after the first frame): no bytes, and no
        // copy from them (memcpy wants a real pointer even for none).
        if (units.empty()) return {};
        std::memcpy(units.data(), data.constData(), units.size() * 4);
        std::map<int, QImage> images;
        for (std::size_t at = 0; at + 2 <= units.size();) {
            const auto width = static_cast<int>(units[at]);
            const auto height = static_cast<int>(units[at + 1]);
            const std::size_t pixels = std::size_t(width) * std::size_t(height);
            if (width <= 0 || height <= 0 || at + 2 + pixels > units.size()) return {};
            QImage image(width, height, QImage::Format_ARGB32);
            for (int y = 0; y < height; ++y) {
                std::memcpy(image.scanLine(y), &units[at + 2 + std::size_t(y) * std::size_t(width)],
                            std::size_t(width) * 4);
            }
            images[width] = image;
            at += 2 + pixels;
        }
        return images;
    }

    // What a window manager's close button sends: WM_DELETE_WINDOW.
    void close(xcb_window_t window) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(conn_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(conn_);
    }

    // A display number no X server answers on.
    static QString unusedDisplay() {
        for (int n = 150; n < 400; ++n) {
            const QByteArray name = ':' + QByteArray::number(n);
            xcb_connection_t* probe = xcb_connect(name.constData(), nullptr);
            const bool answered = xcb_connection_has_error(probe) == 0;
            xcb_disconnect(probe);
            if (!answered) return QString::fromLatin1(name);
        }
        return {};
    }

  private:
    xcb_connection_t* conn_;
};

// The test's own environment, cleared of what would choose another display,
// scale or session for the program.
QProcessEnvironment baseEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
                             "QT_SCALE_FACTOR", "FONTCONFIG_FILE", "QT_DEBUG_PLUGINS"})
        env.remove(QString::fromLatin1(name));
    return env;
}

// The installed program, started; killed at the end of the test if it still runs.
class Started {
  public:
    Started(X11& x11, const QStringList& arguments, const QProcessEnvironment& env,
            const QString& workingDir = QString())
        : x11_(x11) {
        process.setProcessEnvironment(env);
        if (!workingDir.isEmpty()) process.setWorkingDirectory(workingDir);
        process.start(kProgram, arguments);
    }
    ~Started() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(kExitMs);
        }
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    // Waits for the program's window to be on screen.
    bool waitForWindow() {
        if (!process.waitForStarted(kExitMs)) return false;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < kStartMs && process.state() == QProcess::Running) {
            window = x11_.findWindow(process.processId(), kCaption);
            if (window != 0) return true;
            QTest::qWait(50);
        }
        return false;
    }

    // Closes the window as a window manager would and waits for the exit.
    bool closeAndWait() {
        x11_.close(window);
        return process.waitForFinished(kExitMs);
    }

    // All the program wrote on stderr so far (reading does not consume it).
    QString errorOutput() {
        errors_ += process.readAllStandardError();
        return QString::fromLocal8Bit(errors_);
    }

    QProcess process;
    xcb_window_t window = 0;

  private:
    X11& x11_;
    QByteArray errors_;
};

// The window's picture once it stops changing (painting may take a few frames).
QImage settledPicture(xcb_window_t window) {
    QImage previous;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        QTest::qWait(150);
        const QImage now =
            QGuiApplication::primaryScreen()->grabWindow(window).toImage().convertToFormat(
                QImage::Format_RGB32);
        if (!now.isNull() && now == previous) return now;
        previous = now;
    }
    return {};
}

// Real input (XTEST): xdotool run with `arguments`, true when it succeeded.
bool xdotool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(kExitMs) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// A real click at a point of the window.
bool clickAt(xcb_window_t window, QPoint point) {
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                    QStringLiteral("--window"), QString::number(window), QString::number(point.x()),
                    QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// The file names of the installed desktop entries.
QStringList desktopEntries() {
    return QDir(kPrefix + QStringLiteral("/share/applications"))
        .entryList({QStringLiteral("*.desktop")}, QDir::Files);
}

// Real keys typed into the window, the window focused first.
bool keysTo(xcb_window_t window, const QString& keys) {
    return xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                    QString::number(window), QStringLiteral("key"), keys});
}

QStringList nonEmptyLines(const QString& text) {
    return text.split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace

class ProgramTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void windowMatchesDesktopEntry();
    void windowCarriesItsIcon();
    void displayCannotBeOpened_data();
    void displayCannotBeOpened();
    void substitutedFont_data();
    void substitutedFont();
    void layoutStaysLeftToRight();
    void writesNothing();
    void copyReachesOtherPrograms();

  private:
    std::unique_ptr<X11> x11_;
    QTemporaryDir scratch_;
};

void ProgramTest::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    x11_ = std::make_unique<X11>();
    QVERIFY(x11_->ok());
    QVERIFY(QFileInfo(kProgram).isExecutable());
    QVERIFY(scratch_.isValid());
}

// The window maps with its caption and the class its desktop entry announces
// (StartupWMClass is how a desktop ties the running window to the entry and
// its icon), and closing it ends the program.
void ProgramTest::windowMatchesDesktopEntry() {
    const QStringList entries = desktopEntries();
    QCOMPARE(entries.size(), 1);
    QFile entry(kPrefix + QStringLiteral("/share/applications/") + entries.front());
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QRegularExpression key(QStringLiteral("^StartupWMClass=(.*)$"),
                                 QRegularExpression::MultilineOption);
    const QString wmClass = key.match(QString::fromUtf8(entry.readAll())).captured(1);
    QVERIFY(!wmClass.isEmpty());

    Started program(*x11_, {}, baseEnvironment());
    QVERIFY2(program.waitForWindow(), qPrintable(program.errorOutput()));
    const QStringList classes = x11_->wmClass(program.window);
    QVERIFY2(classes.contains(wmClass), qPrintable(classes.join(QStringLiteral(" | "))));
    QVERIFY(program.closeAndWait());
    QCOMPARE(program.process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.process.exitCode() == 0, qPrintable(program.errorOutput()));
}

// Task bars and window switchers that do not look the desktop entry up draw
// the icon the window carries: its sizes, each the installed icon's picture.
// It may come a moment after the first frame.
void ProgramTest::windowCarriesItsIcon() {
    Started program(*x11_, {}, baseEnvironment());
    QVERIFY2(program.waitForWindow(), qPrintable(program.errorOutput()));
    std::map<int, QImage> icons;
    QTRY_VERIFY_WITH_TIMEOUT(!(icons = x11_->icons(program.window)).empty(), kExitMs);
    QList<int> sides;
    for (const auto& [side, image] : icons) sides.append(side);
    QCOMPARE(sides, (QList<int>{16, 24, 32, 48, 64, 128}));
    const QStringList entries = desktopEntries();
    QCOMPARE(entries.size(), 1);
    const QString id = QFileInfo(entries.front()).completeBaseName();
    for (const auto& [side, image] : icons) {
        QCOMPARE(image.height(), side);
        const QString file = QStringLiteral("%1/share/icons/hicolor/%2x%2/apps/%3.png")
                                 .arg(kPrefix)
                                 .arg(side)
                                 .arg(id);
        const QImage installed = QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY2(!installed.isNull(), qPrintable(file));
        const QImage carried = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The same drawing, each stored with its own rounding of alpha.
        int worst = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const QRgb a = carried.pixel(x, y);
                const QRgb b = installed.pixel(x, y);
                worst =
                    std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            }
        }
        QVERIFY2(worst <= 2, qPrintable(QStringLiteral("%1 px: off by %2").arg(side).arg(worst)));
    }
    QVERIFY(program.closeAndWait());
}

void ProgramTest::displayCannotBeOpened_data() {
    QTest::addColumn<QStringList>("settings");  // NAME=value; DISPLAY is unset unless named
    QTest::addColumn<QString>("named");         // what the line must name
    const QString display = X11::unusedDisplay();
    QVERIFY(!display.isEmpty());
    QTest::newRow("X11 display without a server")
        << QStringList{QStringLiteral("DISPLAY=") + display} << "« " + display + " »";
    QTest::newRow("Wayland display that does not exist")
        << QStringList{QStringLiteral("WAYLAND_DISPLAY=no-such-wayland-display")}
        << QStringLiteral("« no-such-wayland-display »");
    QTest::newRow("Wayland asked for, display that does not exist")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland"),
                       QStringLiteral("WAYLAND_DISPLAY=no-such-wayland-display")}
        << QStringLiteral("« no-such-wayland-display »");
    QTest::newRow("unknown Qt platform")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=no-such-platform")}
        << QStringLiteral("« no-such-platform »");
}

// One line that names the display, status 1, and no abort.
void ProgramTest::displayCannotBeOpened() {
    QFETCH(QStringList, settings);
    QFETCH(QString, named);
    QProcessEnvironment env = baseEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    for (const QString& setting : settings) {
        const qsizetype eq = setting.indexOf(u'=');
        env.insert(setting.left(eq), setting.mid(eq + 1));
    }
    Started program(*x11_, {}, env);
    QVERIFY(program.process.waitForFinished(kExitMs));
    QCOMPARE(program.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.process.exitCode(), 1);
    const QStringList lines = nonEmptyLines(program.errorOutput());
    QVERIFY2(lines.size() == 1, qPrintable(lines.join(u'\n')));
    QVERIFY2(lines.front().startsWith(
                 QStringLiteral("ventorel-cd4060 : impossible d'ouvrir l'affichage graphique")),
             qPrintable(lines.front()));
    QVERIFY2(lines.front().contains(named), qPrintable(lines.front()));
}

void ProgramTest::substitutedFont_data() {
    QTest::addColumn<bool>("withoutLiberation");
    QTest::newRow("Liberation Sans installed") << false;
    QTest::newRow("Liberation Sans missing") << true;
}

// Without Liberation Sans the program still starts and says once which face it
// fell back to and which package brings the right one; with it, says nothing.
void ProgramTest::substitutedFont() {
    QFETCH(bool, withoutLiberation);
    QProcessEnvironment env = baseEnvironment();
    if (withoutLiberation) {
        // The system's fonts, less Liberation Sans.
        const QString conf = scratch_.filePath(QStringLiteral("no-liberation.conf"));
        QFile file(conf);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(
            "<?xml version=\"1.0\"?>\n"
            "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
            "<fontconfig>\n"
            "  <include>/etc/fonts/fonts.conf</include>\n"
            "  <selectfont><rejectfont><pattern>\n"
            "    <patelt name=\"family\"><string>Liberation Sans</string></patelt>\n"
            "  </pattern></rejectfont></selectfont>\n"
            "</fontconfig>\n");
        file.close();
        env.insert(QStringLiteral("FONTCONFIG_FILE"), conf);
    }
    Started program(*x11_, {}, env);
    QVERIFY2(program.waitForWindow(), qPrintable(program.errorOutput()));
    QVERIFY(program.closeAndWait());
    QVERIFY2(program.process.exitCode() == 0, qPrintable(program.errorOutput()));
    const QStringList lines = nonEmptyLines(program.errorOutput());
    if (!withoutLiberation) {
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join(u'\n')));
        return;
    }
    QVERIFY2(lines.size() == 1, qPrintable(lines.join(u'\n')));
    const QString& line = lines.front();
    const QRegularExpression said(QStringLiteral(
        "^ventorel-cd4060 : la police « Liberation Sans » manque, les textes sont dessinés en "
        "« ([^»]+) »"));
    const QRegularExpressionMatch match = said.match(line);
    QVERIFY2(match.hasMatch(), qPrintable(line));
    QVERIFY2(match.captured(1) != QLatin1String("Liberation Sans"), qPrintable(line));
    QVERIFY2(line.contains(QLatin1String("fonts-liberation2")), qPrintable(line));
}

// Qt's -reverse would mirror the window; it must look exactly as without it.
void ProgramTest::layoutStaysLeftToRight() {
    QImage pictures[2];
    const QStringList arguments[2] = {{}, {QStringLiteral("-reverse")}};
    for (int i = 0; i < 2; ++i) {
        Started program(*x11_, arguments[i], baseEnvironment());
        QVERIFY2(program.waitForWindow(), qPrintable(program.errorOutput()));
        pictures[i] = settledPicture(program.window);
        QVERIFY(!pictures[i].isNull());
        QVERIFY(program.closeAndWait());
    }
    if (pictures[0] != pictures[1]) {
        pictures[0].save(QStringLiteral(SHOT_DIR "/plain.png"));
        pictures[1].save(QStringLiteral(SHOT_DIR "/reverse.png"));
        QFAIL("the window under -reverse differs from the plain one (both saved in " SHOT_DIR ")");
    }
}

// With every place a program may write to pointed at empty folders, a session
// of real clicks and a close leave them all empty.
void ProgramTest::writesNothing() {
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QProcessEnvironment env = baseEnvironment();
    const char* const places[][2] = {{"HOME", "home"},
                                     {"XDG_CONFIG_HOME", "config"},
                                     {"XDG_CACHE_HOME", "cache"},
                                     {"XDG_DATA_HOME", "data"},
                                     {"XDG_STATE_HOME", "state"},
                                     {"TMPDIR", "tmp"},
                                     {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto& place : places) {
        const QString dir = root.filePath(QString::fromLatin1(place[1]));
        QVERIFY(QDir().mkpath(dir));
        env.insert(QString::fromLatin1(place[0]), dir);
    }
    QVERIFY(QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString workingDir = root.filePath(QStringLiteral("work"));
    QVERIFY(QDir().mkpath(workingDir));

    Started program(*x11_, {}, env, workingDir);
    QVERIFY2(program.waitForWindow(), qPrintable(program.errorOutput()));
    // The second tab, back to the first, then the up arrow of the units digit:
    // each click changes what the window shows.
    const QPoint clicks[] = {{526, 15}, {178, 15}, {661, 112}};
    QImage before = settledPicture(program.window);
    for (const QPoint& point : clicks) {
        QVERIFY(clickAt(program.window, point));
        const QImage after = settledPicture(program.window);
        QVERIFY2(
            after != before,
            qPrintable(
                QStringLiteral("click at %1,%2 changed nothing").arg(point.x()).arg(point.y())));
        before = after;
    }
    QVERIFY(program.closeAndWait());
    QVERIFY2(program.process.exitCode() == 0, qPrintable(program.errorOutput()));

    QStringList written;
    QDirIterator it(root.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (!info.isDir()) written.append(info.filePath());
    }
    // The folders made above are all that is there.
    QDirIterator dirs(root.path(), QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (dirs.hasNext()) {
        const QString dir = QDir(root.path()).relativeFilePath(dirs.next());
        if (dir.contains(u'/')) written.append(dir);
    }
    QVERIFY2(written.isEmpty(), qPrintable(written.join(u'\n')));
}

// Ctrl+Shift+C puts the results on the desktop's clipboard, where another
// program (this test, a client of the same X server) pastes them: the
// inputs, then each result as the installed command line gives it.
void ProgramTest::copyReachesOtherPrograms() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString mine = QStringLiteral("held by the test");
    clipboard->setText(mine);
    Started program(*x11_, {}, baseEnvironment());
    QVERIFY2(program.waitForWindow(), qPrintable(program.errorOutput()));
    settledPicture(program.window);
    QVERIFY(keysTo(program.window, QStringLiteral("ctrl+shift+c")));
    QTRY_VERIFY_WITH_TIMEOUT(clipboard->text() != mine, 10000);
    const QStringList copied = nonEmptyLines(clipboard->text());

    // The start texts are written with a comma, whatever the locale.
    QProcess cli;
    cli.start(kPrefix + QStringLiteral("/bin/cd4060-calc"),
              {QStringLiteral("--json"), QStringLiteral("--separator"), QStringLiteral(","),
               QStringLiteral("resistances"), QStringLiteral("32768"), QStringLiteral("base"),
               QStringLiteral("1nF")});
    QVERIFY(cli.waitForFinished(kExitMs) && cli.exitCode() == 0);
    const QJsonObject texts = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
    QStringList wanted = {QStringLiteral("Fréquence voulue: 0032768,00"),
                          QStringLiteral("Sortie: base"), QStringLiteral("C1: 1nF")};
    for (const char* name :
         {"Fréquence de base", "Q4", "Q5", "Q6", "Q7", "Q8", "Q9", "Q10", "Q12", "Q13", "Q14", "R1",
          "R2"}) {
        const QString key = QString::fromUtf8(name);
        QVERIFY2(texts.value(key).isString(), name);
        wanted << key + QStringLiteral(": ") + texts.value(key).toString();
    }
    QCOMPARE(copied, wanted);
    QVERIFY(program.closeAndWait());
}

QTEST_MAIN(ProgramTest)
#include "program_test.moc"
