// The window's look on any desktop: under a dark desktop palette it shows
// byte for byte what it shows under the light one it was designed with
// (both pages, a drop-down list, the output buttons); the control with the
// keyboard focus shows a clear ring without anything moving.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <ui/controls.h>
#include <ui/look.h>

#include <map>

#include "Unit1.h"

#include "../support/combo_list.h"
#include "../support/window_driver.h"

using namespace test_support;

namespace {

// A dark scheme as a desktop's colour settings give it: every role changed.
QPalette darkDesktop() {
    QPalette dark;
    const struct {
        QPalette::ColorRole role;
        QColor colour;
    } roles[] = {
        {QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE)},
        {QPalette::Button, QColor(0x35, 0x35, 0x35)},
        {QPalette::Light, QColor(0x50, 0x50, 0x50)},
        {QPalette::Midlight, QColor(0x45, 0x45, 0x45)},
        {QPalette::Dark, QColor(0x20, 0x20, 0x20)},
        {QPalette::Mid, QColor(0x2A, 0x2A, 0x2A)},
        {QPalette::Text, QColor(0xF0, 0xF0, 0xF0)},
        {QPalette::BrightText, QColor(0xFF, 0x40, 0x40)},
        {QPalette::ButtonText, QColor(0xE0, 0xE0, 0xE0)},
        {QPalette::Base, QColor(0x1E, 0x1E, 0x1E)},
        {QPalette::Window, QColor(0x30, 0x30, 0x30)},
        {QPalette::Shadow, QColor(0x05, 0x05, 0x05)},
        {QPalette::Highlight, QColor(0x2A, 0x82, 0xDA)},
        {QPalette::HighlightedText, QColor(0x10, 0x10, 0x10)},
        {QPalette::Link, QColor(0x60, 0xA0, 0xFF)},
        {QPalette::LinkVisited, QColor(0xC0, 0x80, 0xFF)},
        {QPalette::AlternateBase, QColor(0x28, 0x28, 0x28)},
        {QPalette::ToolTipBase, QColor(0x20, 0x20, 0x20)},
        {QPalette::ToolTipText, QColor(0xEE, 0xEE, 0xEE)},
        {QPalette::PlaceholderText, QColor(0x80, 0x80, 0x80)},
    };
    for (const auto& r : roles) {
        dark.setColor(QPalette::Active, r.role, r.colour);
        dark.setColor(QPalette::Inactive, r.role, r.colour.darker(110));
        dark.setColor(QPalette::Disabled, r.role, r.colour.darker(150));
    }
    return dark;
}

// What a user sees of the window: both pages, the C1 list opened, and each
// output button on its own (chosen and not).
std::map<QString, QImage> looks() {
    std::map<QString, QImage> shots;
    Shown form;
    for (int page = 0; page < 2; ++page) {
        showPage(*form, page);
        shots[QStringLiteral("page %1").arg(page + 1)] = form->grab().toImage();
    }
    showPage(*form, 0);
    for (const char* name : {"P1Q04", "P1QFB"}) {
        shots[QLatin1String(name)] = find<QPushButton>(*form, name)->grab().toImage();
    }
    auto* box = find<QComboBox>(*form, "P1CHC1");
    clickListArrow(box);
    QAbstractItemView* view = box->view();
    if (QTest::qWaitFor([view] { return view->isVisible(); }, 5000)) {
        QCoreApplication::processEvents();
        shots[QStringLiteral("C1 list")] = view->window()->grab().toImage();
        box->hidePopup();
    }
    return shots;
}

bool sameBytes(const QImage& a, const QImage& b) {
    return a.format() == b.format() && a.size() == b.size() &&
           a.devicePixelRatio() == b.devicePixelRatio() && a.sizeInBytes() == b.sizeInBytes() &&
           std::equal(a.constBits(), a.constBits() + a.sizeInBytes(), b.constBits());
}

QColor highlight() {
    const auto c = ui::look::kStyleEnabled.highlight;
    return QColor(c.r, c.g, c.b);
}

// Whether the outer `width` device pixels of `image` all are `colour`.
bool ringed(const QImage& image, const QColor& colour, int width) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool edge =
                x < width || y < width || x >= image.width() - width || y >= image.height() - width;
            if (edge && image.pixelColor(x, y) != colour) return false;
        }
    }
    return true;
}

QImage shot(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The place of every control of the table in its parent; the page control's
// own place is left out, which scrolling moves on a screen too small.
std::map<QString, QRect> places(const QWidget& form) {
    std::map<QString, QRect> at;
    for (const ui::ControlRow& row : ui::kControls) {
        const QString name = qs(row.name);
        if (name == QLatin1String("Feuillet")) continue;
        if (const auto* w = form.findChild<QWidget*>(name)) at[name] = w->geometry();
    }
    return at;
}

}  // namespace

class LookTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setDoubleClickInterval(20); }
    void darkDesktopKeepsTheDesignedLook();
    void focusRingFollowsTheKeyboard_data();
    void focusRingFollowsTheKeyboard();
    void noRingUntilTheKeyboardIsUsed();
};

void LookTest::darkDesktopKeepsTheDesignedLook() {
    const QPalette light = QApplication::palette();
    const std::map<QString, QImage> designed = looks();
    QCOMPARE(designed.size(), std::size_t(5));
    // The desktop's palette, set before the window is built, as a colour
    // scheme of the desktop sets it at start.
    QApplication::setPalette(darkDesktop());
    const std::map<QString, QImage> onDark = looks();
    QApplication::setPalette(light);
    QCOMPARE(onDark.size(), designed.size());
    for (const auto& [what, image] : designed) {
        const QImage& dark = onDark.at(what);
        if (!sameBytes(image, dark)) {
            image.save(QStringLiteral(SHOT_DIR "/designed %1.png").arg(what));
            dark.save(QStringLiteral(SHOT_DIR "/dark desktop %1.png").arg(what));
            QFAIL(qPrintable(
                QStringLiteral("%1 differs on a dark desktop (both saved in " SHOT_DIR ")")
                    .arg(what)));
        }
    }
}

void LookTest::focusRingFollowsTheKeyboard_data() {
    QTest::addColumn<int>("tabs");  // Tab presses from the page tabs
    QTest::addColumn<QString>("control");
    QTest::newRow("the C1 list") << 1 << "P1CHC1";
    QTest::newRow("the first output button") << 2 << "P1Q04";
    QTest::newRow("the chosen output button") << 12 << "P1QFB";
}

// Tabbing onto a control rings it, 2 px in the highlight colour over its own
// edge; no control moves, and nothing outside it changes.
void LookTest::focusRingFollowsTheKeyboard() {
    QFETCH(int, tabs);
    QFETCH(QString, control);
    Shown form;
    auto* target = form->findChild<QWidget*>(control);
    QVERIFY(target);
    const std::map<QString, QRect> before = places(*form);
    for (int i = 0; i < tabs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), target);
    QCoreApplication::processEvents();
    const QImage ringedShot = shot(target);
    const int width = qRound(ui::look::kFocusRingWidth * ringedShot.devicePixelRatio());
    QVERIFY2(ringed(ringedShot, highlight(), width), qPrintable(control));
    QCOMPARE(places(*form), before);
    // Tabbing on moves the ring: the control shows as it did before.
    const QImage whole = shot(form.form.get());
    const QPoint contents = find<QWidget>(*form, "Feuillet")->pos();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    QVERIFY(!ringed(shot(target), highlight(), width));
    QCOMPARE(places(*form), before);
    // Only the two controls' pixels changed (unless the window scrolled to
    // show the next one, on a screen too small for it).
    if (find<QWidget>(*form, "Feuillet")->pos() != contents) return;
    const QImage after = shot(form.form.get());
    const qreal dpr = after.devicePixelRatio();
    const QRect was = QRect(target->mapTo(form.form.get(), QPoint()), target->size());
    QWidget* now = QApplication::focusWidget();
    const QRect is = QRect(now->mapTo(form.form.get(), QPoint()), now->size());
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            const QPoint p(qFloor(x / dpr), qFloor(y / dpr));
            if (was.contains(p) || is.contains(p)) continue;
            if (after.pixel(x, y) != whole.pixel(x, y)) {
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 changed").arg(x).arg(y)));
            }
        }
    }
}

// Focus that comes from the mouse or from the program (the page tabs at
// start) shows as the style shows it; the ring comes with the first key.
void LookTest::noRingUntilTheKeyboardIsUsed() {
    Shown form;
    QTabBar* tabs = find<QTabWidget>(*form, "Feuillet")->tabBar();
    QCOMPARE(QApplication::focusWidget(), tabs);
    const QImage atStart = shot(tabs);
    auto* button = find<QPushButton>(*form, "P1Q05");
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), button);
    QCoreApplication::processEvents();
    const int width = qRound(ui::look::kFocusRingWidth * button->devicePixelRatioF());
    QVERIFY(!ringed(shot(button), highlight(), width));
    // A key on the focused button (Space presses it) brings the ring.
    QTest::keyClick(button, Qt::Key_Space);
    QCoreApplication::processEvents();
    QVERIFY(ringed(shot(button), highlight(), width));
    // Back on the tabs by keyboard: the ring rings the shown page's tab.
    QTest::keyClick(button, Qt::Key_Backtab, Qt::ShiftModifier);
    for (int i = 0; i < 10 && QApplication::focusWidget() != tabs; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    }
    QCOMPARE(QApplication::focusWidget(), tabs);
    QCoreApplication::processEvents();
    const QRect tab = tabs->tabRect(tabs->currentIndex())
                          .adjusted(0, 0, -ui::look::kTabGap,
                                    -(ui::look::kTabRowHeight - ui::look::kTabButtonHeight));
    const QImage ringedTab = tabs->grab(tab).toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(ringed(ringedTab, highlight(), width));
    QVERIFY(shot(tabs) != atStart);
}

QTEST_MAIN(LookTest)
#include "look_test.moc"
