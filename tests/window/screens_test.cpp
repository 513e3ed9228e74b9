// The window's own kinds of control as their window goes from one screen to
// another of another scale: after each move, a result field, a label and a
// pair of arrows must leave in the window's backing store exactly the pixels
// that a QLabel, a QLabel and two QToolButtons moved alike leave there, both
// for the first frame on the new screen and for each new text or state after
// it. Whatever the controls keep from one paint to the next (glyph tables,
// laid-out lines, the arrows' looks) must follow the screen.
//
// And the same as a field is changed through QLabel's own functions, which
// it does not draw itself: each such change is drawn in full, as QLabel
// draws it.
//
// The CTest entries give the offscreen platform three screens side by side
// (a configuration file) and their scales: device pixel ratios alone
// (QT_SCREEN_SCALE_FACTORS), or ratios rounded from each screen's dots per
// inch, which leaves the screens different logical dots per inch too (a
// font in points then has another pixel size on each, and a style draws
// its arrows to another size). SCREEN_RATIOS says which ratios to expect.
#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <vector>

#include <ui/look.h>

#include "Unit1.h"
#include "markers.h"
#include "plain_label.h"
#include "result_field.h"
#include "updown.h"
#include "widgets.h"

#include "../support/field_look.h"
#include "../support/on_screen.h"

namespace {

QScreen* screenNumber(int index) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return index < screens.size() ? screens[index] : nullptr;
}

// Puts `window` on screen `index`, inside it, and waits for its first frame
// there: a backing store of the window's size at that screen's scale. The
// platform keeps the window's size in device pixels; it is given its own
// size back, as a desktop does for a window that changes screens.
bool movedTo(QWidget& window, int index) {
    QScreen* screen = screenNumber(index);
    if (!screen) return false;
    const QSize size = window.size();
    window.windowHandle()->setScreen(screen);
    window.move(screen->geometry().topLeft() + QPoint(30, 30));
    const qreal ratio = screen->devicePixelRatio();
    const auto drawn = [&] {
        if (window.screen() != screen) return false;
        if (window.size() != size) {
            window.resize(size);
            return false;
        }
        const QImage store = backingStore(window);
        return window.windowHandle()->isExposed() && store.devicePixelRatio() == ratio &&
               store.size() == (QSizeF(size) * ratio).toSize();
    };
    // Once more after what the platform still had to say about the move.
    if (!QTest::qWaitFor(drawn, 5000)) return false;
    QTest::qWait(20);
    return QTest::qWaitFor(drawn, 5000);
}

// A font of the window's (in pixels), or the same face in points.
QFont textFont(bool inPoints) {
    QFont font(QStringLiteral("Liberation Sans"));
    if (inPoints) {
        font.setPointSize(12);
    } else {
        font.setPixelSize(16);
    }
    font.setBold(true);
    return font;
}

// The screens a case goes through, as indexes of the three screens, the
// first where the window is shown.
using Route = std::vector<int>;

void addRoutes(bool withFonts) {
    QTest::addColumn<Route>("route");
    QTest::addColumn<bool>("inPoints");
    const struct {
        const char* name;
        Route route;
    } routes[] = {
        {"first to second and back", {0, 1, 0}},
        {"second to first and back", {1, 0, 1}},
        {"first to third to second", {0, 2, 1}},
        {"third to first", {2, 0}},
    };
    for (const auto& r : routes) {
        if (!withFonts) {
            QTest::newRow(r.name) << r.route << false;
            continue;
        }
        for (const bool inPoints : {false, true}) {
            QTest::addRow("%s, font in %s", r.name, inPoints ? "points" : "pixels")
                << r.route << inPoints;
        }
    }
}

}  // namespace

class ScreensTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void fieldsFollowTheScreen_data() { addRoutes(true); }
    void fieldsFollowTheScreen();
    void labelsFollowTheScreen_data() { addRoutes(true); }
    void labelsFollowTheScreen();
    void arrowsFollowTheScreen_data() { addRoutes(false); }
    void arrowsFollowTheScreen();
    void picturesAndMarkersFollowTheScreen_data() { addRoutes(false); }
    void picturesAndMarkersFollowTheScreen();
    void fieldsChangedThroughQLabelDrawInFull();
};

void ScreensTest::initTestCase() {
    // Three screens of the ratios the CTest entry names, or the moves test
    // nothing.
    const QList<QScreen*> screens = QGuiApplication::screens();
    QList<qreal> ratios;
    for (const QScreen* screen : screens) ratios << screen->devicePixelRatio();
    QList<qreal> expected;
    for (const QByteArray& r : qgetenv("SCREEN_RATIOS").split(',')) expected << r.toDouble();
    QCOMPARE(ratios, expected);
    QCOMPARE(screens.size(), 3);
}

void ScreensTest::fieldsFollowTheScreen() {
    QFETCH(Route, route);
    QFETCH(bool, inPoints);
    // A field and a label styled alike, each in a window of its own.
    QWidget fieldWindow;
    QWidget labelWindow;
    auto* field = new window::ResultField(&fieldWindow);
    auto* label = new QLabel(&labelWindow);
    for (QLabel* l : {static_cast<QLabel*>(field), label}) {
        lookLikeAResultField(l);
        l->setFont(textFont(inPoints));
        l->setGeometry(10, 10, 305, 24);
        l->window()->resize(330, 50);
        l->window()->move(screenNumber(route.front())->geometry().topLeft() + QPoint(30, 30));
        l->setText(QStringLiteral("2048,0000 Hertz"));
    }
    QVERIFY(shown(fieldWindow));
    QVERIFY(shown(labelWindow));
    // On each screen: the first frame, then texts that change a digit, a
    // stretch, everything, as recomputes do.
    const QStringList texts{QStringLiteral("2110,5000 Hertz"), QStringLiteral("2110,5000 Ohms"),
                            QStringLiteral("ERREUR!   Valeur trop élevée."),
                            QStringLiteral("17  à  71 Ohms"), QStringLiteral("2048,0000 Hertz")};
    for (std::size_t step = 0; step < route.size(); ++step) {
        if (step > 0) {
            QVERIFY(movedTo(fieldWindow, route[step]));
            QVERIFY(movedTo(labelWindow, route[step]));
        }
        const QString where = QStringLiteral("on screen %1").arg(route[step]);
        QVERIFY2(onScreen(*field) == onScreen(*label), qPrintable(where + ", first frame"));
        for (const QString& text : texts) {
            field->setText(text);
            label->setText(text);
            QCoreApplication::processEvents();
            const QImage own = onScreen(*field);
            QVERIFY(!own.isNull());
            QVERIFY2(own == onScreen(*label), qPrintable(where + ", \"" + text + "\""));
        }
    }
}

void ScreensTest::labelsFollowTheScreen() {
    QFETCH(Route, route);
    QFETCH(bool, inPoints);
    // A label on a panel, beside a QLabel on a panel of the same look.
    QWidget window;
    window.resize(420, 140);
    setColour(&window, QPalette::Window, QColor(0xAB, 0xAB, 0xAB));
    window.setAutoFillBackground(true);
    window.move(screenNumber(route.front())->geometry().topLeft() + QPoint(30, 30));
    QLabel* labels[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto* panel = new window::Panel(&window);
        setColour(panel, QPalette::Window, QColor(0xBF, 0xCD, 0xDB));
        panel->setGeometry(10, 10 + 60 * i, 380, 50);
        labels[i] = i == 0 ? new window::PlainLabel(panel) : new QLabel(panel);
        labels[i]->setFont(textFont(inPoints));
        labels[i]->setTextFormat(Qt::PlainText);
        setColour(labels[i], QPalette::WindowText, Qt::black);
        labels[i]->move(20, 12);
        labels[i]->setText(QStringLiteral("Fréquence ->"));
        labels[i]->adjustSize();
    }
    QVERIFY(shown(window));
    const QStringList texts{QStringLiteral("7"), QStringLiteral("Condensateur C1 -->"),
                            QStringLiteral("R1 ="), QStringLiteral("Fréquence ->")};
    for (std::size_t step = 0; step < route.size(); ++step) {
        if (step > 0) QVERIFY(movedTo(window, route[step]));
        const QString where = QStringLiteral("on screen %1").arg(route[step]);
        QCOMPARE(labels[0]->sizeHint(), labels[1]->sizeHint());
        QVERIFY2(onScreen(*labels[0]) == onScreen(*labels[1]), qPrintable(where + ", first frame"));
        for (const QString& text : texts) {
            for (QLabel* l : labels) {
                l->setText(text);
                l->adjustSize();
            }
            QCoreApplication::processEvents();
            QCOMPARE(labels[0]->size(), labels[1]->size());
            const QImage own = onScreen(*labels[0]);
            QVERIFY(!own.isNull());
            QVERIFY2(own == onScreen(*labels[1]), qPrintable(where + ", \"" + text + "\""));
        }
    }
}

void ScreensTest::arrowsFollowTheScreen() {
    QFETCH(Route, route);
    // The window's arrows and two plain tool buttons on the same ground, in
    // one window, the pointer over neither, then held on each up arrow.
    QWidget window;
    window.resize(120, 60);
    setColour(&window, QPalette::Window, QColor(0xBF, 0xCD, 0xDB));
    window.setAutoFillBackground(true);
    window.move(screenNumber(route.front())->geometry().topLeft() + QPoint(30, 30));
    auto* mine = new window::UpDown(&window);
    mine->setGeometry(10, 10, 16, 29);
    auto* ground = new QWidget(&window);
    ground->setGeometry(60, 10, 16, 29);
    ground->setAutoFillBackground(true);
    auto* up = new QToolButton(ground);
    auto* down = new QToolButton(ground);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up, down}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
    }
    up->setGeometry(0, 0, 16, 14);
    down->setGeometry(0, 14, 16, 15);
    QVERIFY(shown(window));
    for (std::size_t step = 0; step < route.size(); ++step) {
        if (step > 0) QVERIFY(movedTo(window, route[step]));
        const QString where = QStringLiteral("on screen %1").arg(route[step]);
        QTest::mouseMove(&window, QPoint(100, 50));
        QCoreApplication::processEvents();
        QVERIFY(!onScreen(*mine).isNull());
        QVERIFY2(onScreen(*mine) == onScreen(*ground), qPrintable(where + ", at rest"));
        // Each up arrow under the pointer and held, in turn; the other at rest.
        QImage held[2];
        for (int i = 0; i < 2; ++i) {
            QToolButton* arrow = i == 0 ? mine->upButton() : up;
            const QPoint centre = arrow->rect().center();
            QTest::mouseMove(arrow, centre);
            QTest::mousePress(arrow, Qt::LeftButton, {}, centre);
            QCoreApplication::processEvents();
            held[i] = onScreen(i == 0 ? static_cast<QWidget&>(*mine) : *ground);
            QTest::mouseRelease(arrow, Qt::LeftButton, {}, centre);
            QTest::mouseMove(&window, QPoint(100, 50));
            QCoreApplication::processEvents();
        }
        QVERIFY2(held[0] == held[1], qPrintable(where + ", held down"));
    }
}

void ScreensTest::picturesAndMarkersFollowTheScreen() {
    QFETCH(Route, route);
    // The calculator: its schematic and arrows, and its output buttons'
    // markers, drawn for the screen it is on, as they are for the screen it
    // starts on.
    TForm1 form;
    form.move(screenNumber(route.front())->geometry().topLeft() + QPoint(30, 30));
    QVERIFY(shown(form));
    const QList<QPushButton*> buttons = form.findChildren<QPushButton*>();
    QVERIFY(!buttons.isEmpty());
    const auto image = [](const QIcon& icon, qreal ratio) {
        return icon.pixmap(QSize(ui::look::kMarkerSize, ui::look::kMarkerSize), ratio).toImage();
    };
    for (std::size_t step = 0; step < route.size(); ++step) {
        if (step > 0) QVERIFY(movedTo(form, route[step]));
        const qreal ratio = form.devicePixelRatioF();
        const QString where = QStringLiteral("on screen %1").arg(route[step]);
        for (const char* name : {"Schema", "P1fleche1", "P1fleche2", "Image1"}) {
            const auto* picture = form.findChild<QLabel*>(QLatin1String(name));
            QVERIFY2(picture, name);
            QVERIFY2(picture->pixmap().devicePixelRatio() == ratio, qPrintable(where + " " + name));
        }
        const QImage chosen = image(window::chosenMarker(ratio), ratio);
        const QImage notChosen = image(window::notChosenMarker(ratio), ratio);
        int chosenCount = 0;
        for (QPushButton* b : buttons) {
            const QImage shown = image(b->icon(), ratio);
            chosenCount += shown == chosen;
            QVERIFY2(shown == chosen || shown == notChosen,
                     qPrintable(where + " " + b->objectName()));
        }
        QCOMPARE(chosenCount, 1);
    }
}

void ScreensTest::fieldsChangedThroughQLabelDrawInFull() {
    QWidget fieldWindow;
    QWidget labelWindow;
    auto* field = new window::ResultField(&fieldWindow);
    auto* label = new QLabel(&labelWindow);
    for (QLabel* l : {static_cast<QLabel*>(field), label}) {
        lookLikeAResultField(l);
        l->setGeometry(10, 10, 305, 24);
        l->window()->resize(330, 50);
        l->setText(QStringLiteral("2048,0000 Hertz"));
    }
    QVERIFY(shown(fieldWindow));
    QVERIFY(shown(labelWindow));
    // Each step done to both, the field seen as the QLabel it is; between
    // them, texts set through the field's own setText.
    const struct {
        const char* name;
        void (*change)(QLabel*);
    } steps[] = {
        {"a text", [](QLabel* l) { l->setText(QStringLiteral("2110,5000 Hertz")); }},
        {"an indent", [](QLabel* l) { l->setIndent(6); }},
        {"a margin", [](QLabel* l) { l->setMargin(2); }},
        {"right aligned", [](QLabel* l) { l->setAlignment(Qt::AlignRight | Qt::AlignTop); }},
        {"left again", [](QLabel* l) { l->setAlignment(Qt::AlignLeft | Qt::AlignTop); }},
        {"disabled", [](QLabel* l) { l->setEnabled(false); }},
        {"enabled", [](QLabel* l) { l->setEnabled(true); }},
        {"another ground",
         [](QLabel* l) {
             QPalette p = l->palette();
             p.setColor(QPalette::Window, QColor(0xE0, 0xD0, 0xB0));
             l->setPalette(p);
         }},
    };
    const QStringList texts{QStringLiteral("17  à  71 Ohms"), QStringLiteral("2048,0000 Hertz")};
    for (const auto& step : steps) {
        step.change(field);
        step.change(label);
        QCoreApplication::processEvents();
        QVERIFY2(onScreen(*field) == onScreen(*label), step.name);
        for (const QString& text : texts) {
            field->setText(text);
            label->setText(text);
            QCoreApplication::processEvents();
            QVERIFY2(
                onScreen(*field) == onScreen(*label),
                qPrintable(QStringLiteral("%1, then \"%2\"").arg(QLatin1String(step.name), text)));
        }
    }
}

QTEST_MAIN(ScreensTest)
#include "screens_test.moc"
