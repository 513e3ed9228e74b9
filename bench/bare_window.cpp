// The yardstick of the start-up benchmark: the least a Qt Widgets program
// can show, one QLabel in its own window, built with the calculator's flags.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Ventorel"));
    label.show();
    return QApplication::exec();
}
