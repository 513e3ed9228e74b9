// Ventorel (4) le CD4060: the program's entry.
//
//   ventorel-cd4060 [Qt's options]
//   ventorel-cd4060 --help | --version
//
// Its own options are read before anything needs a display, so that --help
// and --version work without one; an option it does not know (its own or one
// of Qt's, below), even beside them, prints the usage on standard error and
// exits with status 2.
// Every message it writes itself is French, as the command line's are.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

#if VENTOREL_LINUX_TUNING
#include <fontconfig/fontconfig.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "Unit1.h"
#include "beside.h"
#include "markers.h"

#ifndef VENTOREL_APP_ID
#error "VENTOREL_APP_ID must name the desktop entry (without .desktop)"
#endif
#ifndef VENTOREL_VERSION
#error "VENTOREL_VERSION must be defined by the build"
#endif

namespace {

constexpr std::string_view kProgram = "ventorel-cd4060";
constexpr int kBadUsage = 2;

constexpr std::string_view kUsage =
    "Usage :\n"
    "  ventorel-cd4060 [options de Qt]\n"
    "  ventorel-cd4060 -h | --help | --version\n"
    "\n"
    "Ouvre la fenêtre « Ventorel: Le CD4060 », le calcul de l'oscillateur RC du\n"
    "CD4060 : la page « CALCUL des Résistances R1 et R2 » donne R1 et R2 pour\n"
    "une fréquence voulue, la page « CALCUL des Fréquences » les fréquences\n"
    "données par R1 et C1. Sans écran graphique : xvfb-run ventorel-cd4060.\n"
    "Les mêmes calculs en ligne de commande : cd4060-calc.\n"
    "\n"
    "Options :\n"
    "  -h, --help         affiche cette aide\n"
    "  --version          affiche la version\n"
    "\n"
    "Options de Qt reconnues (un ou deux tirets ; VALEUR après un blanc ou un =) :\n"
    "  -platform NOM, -platformpluginpath DOSSIER, -platformtheme NOM,\n"
    "  -plugin NOM, -display AFFICHAGE, -geometry GÉOMÉTRIE,\n"
    "  -qwindowgeometry GÉOMÉTRIE, -qwindowicon ICÔNE, -qwindowtitle TITRE,\n"
    "  -style STYLE, -stylesheet FICHIER, -session SESSION, -name NOM,\n"
    "  -title TITRE, -visual CLASSE, -reverse, -nograb, -dograb, -sync,\n"
    "  -widgetcount\n";

// Qt's command-line options that the program hands on to Qt, by whether they
// take a value: QGuiApplication's, QApplication's and the X11 platform's, as
// Qt documents them.
constexpr std::string_view kQtOptionsWithValue[] = {"platform",
                                                    "platformpluginpath",
                                                    "platformtheme",
                                                    "plugin",
                                                    "display",
                                                    "geometry",
                                                    "qwindowgeometry",
                                                    "qwindowicon",
                                                    "qwindowtitle",
                                                    "style",
                                                    "stylesheet",
                                                    "session",
                                                    "name",
                                                    "title",
                                                    "visual",
                                                    "qmljsdebugger"};
constexpr std::string_view kQtFlags[] = {"reverse", "nograb", "dograb", "sync", "widgetcount"};

enum class Asked { Window, Help, Version, BadUsage };

struct CommandLine {
    Asked asked = Asked::Window;
    std::string complaint;  // with BadUsage: what is wrong
};

// Control characters replaced, so that an argument cannot drive the
// terminal it is printed on.
std::string printable(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        out += byte < 0x20 || byte == 0x7f ? '?' : c;
    }
    return out;
}

// As the command line reads its own: a wrong argument is wrong even beside
// --help or --version (the first one found is named); else --help, then
// --version.
CommandLine readCommandLine(int argc, char* argv[]) {
    CommandLine line;
    bool help = false;
    bool version = false;
    const auto complain = [&line](std::string why) {
        if (line.complaint.empty()) line.complaint = std::move(why);
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-help" || arg == "-h") {
            help = true;
            continue;
        }
        if (arg == "--version" || arg == "-version") {
            version = true;
            continue;
        }
        if (arg.size() < 2 || arg[0] != '-') {
            complain("argument inattendu : « " + printable(arg) + " »");
            continue;
        }
        std::string_view name = arg.substr(arg.starts_with("--") ? 2 : 1);
        const std::size_t equals = name.find('=');
        const bool valueGiven = equals != std::string_view::npos;
        name = name.substr(0, equals);
        const auto known = [name](const auto& names) {
            for (const std::string_view n : names) {
                if (n == name) return true;
            }
            return false;
        };
        if (known(kQtFlags) && !valueGiven) continue;
        if (known(kQtOptionsWithValue)) {
            if (!valueGiven && ++i == argc) {
                complain("valeur manquante après « " + printable(arg) + " »");
            }
            continue;
        }
        complain("option inconnue : « " + printable(arg) + " »");
    }
    line.asked = !line.complaint.empty() ? Asked::BadUsage
                 : help                  ? Asked::Help
                 : version               ? Asked::Version
                                         : Asked::Window;
    return line;
}

// How the user can start this same program again: its bare name when that
// is what the shell finds on the PATH (the installed command), else the path
// it was started by (from a build tree, say), quoted for a shell if need be.
std::string commandToRun(const char* argv0) {
    namespace fs = std::filesystem;
    const std::string started = argv0 != nullptr && *argv0 != '\0' ? argv0 : std::string(kProgram);
    const std::string name = fs::path(started).filename().string();
    if (started.find('/') == std::string::npos) return printable(name);
    if (const char* path = std::getenv("PATH")) {
        std::string_view dirs = path;
        while (!dirs.empty()) {
            const std::size_t colon = dirs.find(':');
            const std::string_view dir = dirs.substr(0, colon);
            dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
            if (dir.empty()) continue;
            std::error_code error;
            const fs::path candidate = fs::path(dir) / name;
            if (fs::exists(candidate, error) && fs::equivalent(candidate, started, error)) {
                return printable(name);
            }
            if (fs::exists(candidate, error)) break;  // the shell would find another one first
        }
    }
    const bool plain =
        started.find_first_not_of(
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_./+-:@%,=") ==
        std::string::npos;
    if (plain) return started;
    std::string quoted = "'";
    for (const char c : printable(started))
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

const char* variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

bool hasDisplay(int argc, char* argv[]) {
    // An explicit platform (offscreen, vnc, …) needs no display server.
    if (variable("DISPLAY") || variable("WAYLAND_DISPLAY") || variable("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-platform" || arg == "--platform" || arg.starts_with("-platform=") ||
            arg.starts_with("--platform=")) {
            return true;
        }
    }
    return false;
}

// Appends a value from the environment or the command line, quoted, with
// control characters replaced so that it cannot drive the terminal it is
// printed on.
void appendQuoted(std::string& text, const char* value) {
    text += "« " + printable(value) + " »";
}

// Everything that chose the display Qt tried to open: Qt's own -platform and
// -display arguments, then the environment.
std::string displayAskedFor(int argc, char* argv[]) {
    std::string text;
    bool platformNamed = variable("QT_QPA_PLATFORM") != nullptr;
    const auto separate = [&text] {
        if (!text.empty()) text += ", ";
    };
    for (int i = 1; i + 1 < argc; ++i) {
        for (const char* option : {"-platform", "-display"}) {
            if (std::strcmp(argv[i], option) != 0) continue;
            platformNamed = platformNamed || std::strcmp(option, "-platform") == 0;
            separate();
            text.append(option).append(" ");
            appendQuoted(text, argv[i + 1]);
        }
    }
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        if (const char* value = variable(name)) {
            separate();
            text.append(name).append("=");
            appendQuoted(text, value);
        }
    }
    // Without a named platform Qt ends up trying X11, whatever else is set.
    if (!platformNamed && !variable("DISPLAY")) {
        separate();
        text += "DISPLAY non défini";
    }
    return text;
}

// While the application object is being built, Qt's messages are held back:
// a display that cannot be opened is reported by Qt as a fatal message that
// aborts the program (with a core dump and advice to reinstall). Instead the
// program then prints one line naming that display and exits with status 1.
// When the application object is built, the held messages go out as usual.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

std::vector<HeldMessage> heldMessages;
QtMessageHandler qtHandler = nullptr;
std::string displayFailure;

void releaseStartMessages() {
    qInstallMessageHandler(qtHandler);
    for (const HeldMessage& message : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        qtHandler(message.type, context, message.text);
    }
    heldMessages.clear();
}

void holdStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Whoever asked Qt for its plugin diagnostics gets them too.
        if (variable("QT_DEBUG_PLUGINS")) releaseStartMessages();
        std::fputs(displayFailure.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages.push_back({type, context.category ? context.category : "", text});
}

// The window asks for a face whose widths match its designed layout. When
// fontconfig had to substitute another one, some texts no longer fit their
// controls: say so once, with the package that brings the right face.
void reportSubstitutedFont(const QWidget& form) {
    const QFont wanted = form.font();
    // The font list is already read (the window chose its family from it);
    // only when the face is missing is a font loaded, to name the stand-in.
    if (QFontDatabase::families().contains(wanted.family())) return;
    const QString used = QFontInfo(wanted).family();
    if (used == wanted.family()) return;
    std::fprintf(stderr,
                 "ventorel-cd4060 : la police « %s » manque, les textes sont dessinés en « %s » et "
                 "certains peuvent être rognés ; Liberation Sans vient avec le paquet Debian "
                 "fonts-liberation2\n",
                 qPrintable(wanted.family()), qPrintable(used));
}

}  // namespace

int main(int argc, char* argv[]) {
    const CommandLine line = readCommandLine(argc, argv);
    switch (line.asked) {
        case Asked::Help:
            std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
            return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
        case Asked::Version:
            std::printf("%s %s\n", kProgram.data(), VENTOREL_VERSION);
            return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
        case Asked::BadUsage:
            std::fprintf(stderr, "%s : %s\n%s", kProgram.data(), line.complaint.c_str(),
                         kUsage.data());
            return kBadUsage;
        case Asked::Window:
            break;
    }
    if (!hasDisplay(argc, argv)) {
        const std::string said = std::string(kProgram) +
                                 " : aucun affichage graphique trouvé (DISPLAY n'est pas défini) ; "
                                 "pour lancer le programme sans écran : xvfb-run " +
                                 commandToRun(argv[0]) + "\n";
        std::fputs(said.c_str(), stderr);
        return 1;
    }
    displayFailure =
        std::string(kProgram) + " : impossible d'ouvrir l'affichage graphique demandé par ";
    displayFailure += displayAskedFor(argc, argv);
    displayFailure +=
        " (aucun serveur d'affichage n'y répond, ou Qt n'a pas cette plateforme ; "
        "QT_DEBUG_PLUGINS=1 dit pourquoi)\n";
    qtHandler = qInstallMessageHandler(holdStartMessage);
#if VENTOREL_LINUX_TUNING
    // Reading fontconfig's configuration and font caches takes 5 to 8 ms; the
    // window needs them only when it chooses its font, after the application
    // object has connected to the display, which takes longer. Fontconfig's
    // initialisation is thread-safe, and Qt's font database then finds it done.
    window::BesideThread readFontConfiguration([] { FcInit(); });
    QApplication app(argc, argv);
    readFontConfiguration.join();
#else
    QApplication app(argc, argv);
#endif
    releaseStartMessages();

    // The window is placed absolutely, as designed, left to right: Qt's
    // -reverse option (or a right-to-left translation) would mirror it.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    // The application title. No display name is set: Qt would append it to
    // every window caption, and the caption must read exactly as designed.
    QApplication::setApplicationName(QStringLiteral("Ventorel (4) le CD4060"));
    // The desktop entry's name: on Wayland the window finds its entry and
    // icon through it.
    QApplication::setDesktopFileName(QStringLiteral(VENTOREL_APP_ID));

    TForm1 form;
    reportSubstitutedFont(form);
    // The icon, for task bars and window switchers, goes to the display once
    // the first frame is drawn: sending its six sizes to the X server costs
    // about 0.8 ms that the window's first pixels need not wait for.
    QObject::connect(&form, &TForm1::firstFrameDrawn, &form,
                     [] { QApplication::setWindowIcon(window::applicationIcon()); });
    form.show();
    return QApplication::exec();
}
