// The installed program's own command line, as a script or a user at a
// terminal meets it, with no display at all: --help and --version print and
// exit 0, anything it does not know prints the usage on standard error and
// exits 2, and without a display it says in one French line how to start it
// on a virtual screen, naming the command as the shell finds it.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {

const QString kPrefix = QStringLiteral(PREFIX_DIR);
const QString kProgram = kPrefix + QStringLiteral("/bin/ventorel-cd4060");
constexpr int kExitMs = 10000;

struct Run {
    int status = -1;
    QString out;
    QString err;
};

// The program started with `arguments`, no display of any kind, and `path`
// as PATH; `command` is what it is started by (a bare name goes through PATH).
Run run(const QStringList& arguments, const QString& command = kProgram,
        const QString& path = QStringLiteral("/usr/bin:/bin")) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    env.insert(QStringLiteral("PATH"), path);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(command, arguments);
    Run r;
    if (!process.waitForFinished(kExitMs) || process.exitStatus() != QProcess::NormalExit) {
        return r;
    }
    r.status = process.exitCode();
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY2(QFileInfo(kProgram).isExecutable(), qPrintable(kProgram)); }

    void helpAndVersion_data();
    void helpAndVersion();
    void badUsage_data();
    void badUsage();
    void noDisplayNamesTheCommand_data();
    void noDisplayNamesTheCommand();
};

void CommandLineTest::helpAndVersion_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("help");  // else the version
    QTest::newRow("--help") << QStringList{"--help"} << true;
    QTest::newRow("-h, as cd4060-calc") << QStringList{"-h"} << true;
    QTest::newRow("--version") << QStringList{"--version"} << false;
    QTest::newRow("Qt's way, one dash") << QStringList{"-version"} << false;
    QTest::newRow("beside Qt's options") << QStringList{"-platform", "xcb", "--version"} << false;
}

void CommandLineTest::helpAndVersion() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, help);
    const Run r = run(arguments);
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, QString());
    if (help) {
        QVERIFY2(r.out.startsWith(QStringLiteral("Usage :\n  ventorel-cd4060 ")),
                 qPrintable(r.out));
        for (const char* said : {"--help", "--version", "-platform", "xvfb-run ventorel-cd4060"}) {
            QVERIFY2(r.out.contains(QLatin1String(said)), said);
        }
    } else {
        QCOMPARE(r.out, QStringLiteral("ventorel-cd4060 " PROJECT_VERSION_TEXT "\n"));
    }
}

void CommandLineTest::badUsage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("said");  // the first line on standard error
    QTest::newRow("unknown long option")
        << QStringList{"--bogus"}
        << QStringLiteral("ventorel-cd4060 : option inconnue : « --bogus »");
    QTest::newRow("unknown Qt-like option")
        << QStringList{"-bogus"}
        << QStringLiteral("ventorel-cd4060 : option inconnue : « -bogus »");
    QTest::newRow("a bad option beside --help, as cd4060-calc")
        << QStringList{"--help", "--bogus"}
        << QStringLiteral("ventorel-cd4060 : option inconnue : « --bogus »");
    QTest::newRow("an argument") << QStringList{"32768"}
                                 << QStringLiteral(
                                        "ventorel-cd4060 : argument inattendu : « 32768 »");
    QTest::newRow("Qt's option without its value")
        << QStringList{"-platform"}
        << QStringLiteral("ventorel-cd4060 : valeur manquante après « -platform »");
    QTest::newRow("a flag given a value")
        << QStringList{"-reverse=1"}
        << QStringLiteral("ventorel-cd4060 : option inconnue : « -reverse=1 »");
    QTest::newRow("control characters are not echoed")
        << QStringList{"--a\x1b[2Jb"}
        << QStringLiteral("ventorel-cd4060 : option inconnue : « --a?[2Jb »");
}

void CommandLineTest::badUsage() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);
    const Run r = run(arguments);
    QCOMPARE(r.status, 2);
    QCOMPARE(r.out, QString());
    const QStringList lines = r.err.split(u'\n');
    QCOMPARE(lines.front(), said);
    QCOMPARE(lines.value(1), QStringLiteral("Usage :"));
    QVERIFY(r.err.contains(QLatin1String("--version")));
}

void CommandLineTest::noDisplayNamesTheCommand_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("named");  // what follows "xvfb-run "
    const QString bin = QFileInfo(kProgram).absolutePath();
    QTest::newRow("installed, found on the PATH")
        << QStringLiteral("ventorel-cd4060") << bin + QStringLiteral(":/usr/bin:/bin")
        << QStringLiteral("ventorel-cd4060");
    QTest::newRow("by its path, which the PATH also finds")
        << kProgram << QStringLiteral("/usr/bin:") + bin << QStringLiteral("ventorel-cd4060");
    QTest::newRow("by its path, elsewhere than the PATH")
        << kProgram << QStringLiteral("/usr/bin:/bin") << kProgram;
}

// One line, status 1, whatever started it. Started through a shell, as a
// user starts it: a bare name is looked up in the PATH it is given.
void CommandLineTest::noDisplayNamesTheCommand() {
    QFETCH(QString, command);
    QFETCH(QString, path);
    QFETCH(QString, named);
    const Run r = run({QStringLiteral("-c"), QStringLiteral("exec \"$0\""), command},
                      QStringLiteral("/bin/sh"), path);
    QCOMPARE(r.status, 1);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.count(u'\n') == 1, qPrintable(r.err));
    QVERIFY2(r.err.startsWith(QStringLiteral("ventorel-cd4060 : aucun affichage graphique trouvé")),
             qPrintable(r.err));
    QVERIFY2(r.err.endsWith(QStringLiteral(" : xvfb-run ") + named + u'\n'), qPrintable(r.err));
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
