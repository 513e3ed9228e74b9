// Ventorel (4) le CD4060: the program's entry.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

#if VENTOREL_LINUX_TUNING
#include <fontconfig/fontconfig.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Unit1.h"
#include "beside.h"
#include "markers.h"

#ifndef VENTOREL_APP_ID
#error "VENTOREL_APP_ID must name the desktop entry (without .desktop)"
#endif

namespace {

const char* variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

bool hasDisplay() {
    // An explicit platform (offscreen, vnc, …) needs no display server.
    return variable("DISPLAY") || variable("WAYLAND_DISPLAY") || variable("QT_QPA_PLATFORM");
}

// Appends a value from the environment or the command line, quoted, with
// control characters replaced so that it cannot drive the terminal it is
// printed on.
void appendQuoted(std::string& text, const char* value) {
    text += '"';
    for (const char* c = value; *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        text += byte < 0x20 || byte == 0x7f ? '?' : *c;
    }
    text += '"';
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
        text += "DISPLAY not set";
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
                 "ventorel-cd4060: the font \"%s\" is missing, texts are drawn in \"%s\" and some "
                 "may be clipped; Liberation Sans comes with the Debian package "
                 "fonts-liberation2\n",
                 qPrintable(wanted.family()), qPrintable(used));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!hasDisplay()) {
        std::fputs(
            "ventorel-cd4060: no graphical display found (DISPLAY is not set); to run "
            "without a screen use: xvfb-run ./ventorel-cd4060\n",
            stderr);
        return 1;
    }
    displayFailure = "ventorel-cd4060: cannot open the graphical display asked for by ";
    displayFailure += displayAskedFor(argc, argv);
    displayFailure +=
        " (no display server answers there, or Qt has no such platform; QT_DEBUG_PLUGINS=1 "
        "shows why)\n";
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
