// Ventorel (4) le CD4060: the program's entry.
#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "Unit1.h"
#include "markers.h"

namespace {

bool hasDisplay() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    // An explicit platform (offscreen, vnc, …) needs no display server.
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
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
    QApplication app(argc, argv);
    // The application title. No display name is set: Qt would append it to
    // every window caption, and the caption must read exactly as designed.
    QApplication::setApplicationName(QStringLiteral("Ventorel (4) le CD4060"));
    QApplication::setDesktopFileName(QStringLiteral("ventorel-cd4060"));
    QApplication::setWindowIcon(window::applicationIcon());

    TForm1 form;
    form.show();
    return QApplication::exec();
}
