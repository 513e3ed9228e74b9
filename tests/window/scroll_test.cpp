// The window on a screen too small for it (the CTest entry's scale factor
// makes the offscreen screen so): it takes no more than the screen's free
// area and scrolls, every control can be brought into view with the scroll
// bars, and the keyboard brings what it reaches into view; at a size that
// holds the design, nothing of this shows.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <ui/controls.h>

#include "Unit1.h"
#include "updown.h"

#include "../support/window_driver.h"

using namespace test_support;

namespace {

const QSize kDesigned(ui::kClientWidth, ui::kClientHeight);

QScrollBar* bar(TForm1& form, Qt::Orientation orientation) {
    for (QScrollBar* b : form.findChildren<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (b->orientation() == orientation && b->isVisible()) return b;
    }
    return nullptr;
}

// The part of the window the scroll bars leave.
QRect view(TForm1& form) {
    QRect shown = form.rect();
    if (QScrollBar* b = bar(form, Qt::Vertical)) shown.setRight(b->x() - 1);
    if (QScrollBar* b = bar(form, Qt::Horizontal)) shown.setBottom(b->y() - 1);
    return shown;
}

QRect placeOf(TForm1& form, const QWidget* w) {
    return QRect(w->mapTo(&form, QPoint()), w->size());
}

// A click on one of the bar's arrows, as a user scrolls a line.
void clickArrow(QScrollBar* b, bool forward) {
    QStyleOptionSlider option;
    option.initFrom(b);
    option.orientation = b->orientation();
    option.minimum = b->minimum();
    option.maximum = b->maximum();
    option.sliderPosition = b->sliderPosition();
    option.sliderValue = b->value();
    option.singleStep = b->singleStep();
    option.pageStep = b->pageStep();
    option.subControls = QStyle::SC_All;
    const QRect arrow = b->style()->subControlRect(
        QStyle::CC_ScrollBar, &option,
        forward ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine, b);
    QTest::mouseClick(b, Qt::LeftButton, {}, arrow.center());
}

// Clicks the arrows of the bar until `point` (window coordinates of the
// contents as they are now) lies in the view along the bar; false when the
// bar cannot bring it there.
bool scrollTo(TForm1& form, const QWidget* w, QPoint inWidget, Qt::Orientation orientation) {
    for (int clicks = 0; clicks < 200; ++clicks) {
        const QPoint p = w->mapTo(&form, inWidget);
        const QRect shown = view(form);
        const int at = orientation == Qt::Horizontal ? p.x() : p.y();
        const int from = orientation == Qt::Horizontal ? shown.left() : shown.top();
        const int to = orientation == Qt::Horizontal ? shown.right() : shown.bottom();
        if (at >= from && at <= to) return true;
        QScrollBar* b = bar(form, orientation);
        if (!b) return false;
        const int before = b->value();
        clickArrow(b, at > to);
        if (b->value() == before) return false;
    }
    return false;
}

bool inView(TForm1& form, const QWidget* w) {
    return view(form).contains(placeOf(form, w));
}

}  // namespace

class ScrollTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void takesNoMoreThanTheFreeArea();
    void everyControlReachableByTheScrollBars_data();
    void everyControlReachableByTheScrollBars();
    void keyboardBringsItsControlsIntoView();
    void digitCursorComesIntoView();
    void wheelScrolls();
    void atTheDesignedSizeNothingShows();

  private:
    bool small_ = false;  // this run's screen cannot hold the window
};

void ScrollTest::initTestCase() {
    QApplication::setDoubleClickInterval(20);
    Shown form;
    const QRect area = form->screen()->availableGeometry();
    small_ = kDesigned.width() > area.width() || kDesigned.height() > area.height();
    // Each CTest entry says which screen it means.
    QCOMPARE(small_, qgetenv("SCREEN") == "small");
}

void ScrollTest::takesNoMoreThanTheFreeArea() {
    Shown form;
    const QRect area = form->screen()->availableGeometry();
    QVERIFY(area.contains(form->frameGeometry()));
    if (!small_) {
        QCOMPARE(form->size(), kDesigned);
        QVERIFY(!bar(*form, Qt::Horizontal) && !bar(*form, Qt::Vertical));
        return;
    }
    QVERIFY(bar(*form, Qt::Horizontal) || bar(*form, Qt::Vertical));
    // The scroll bars never take the keyboard from the controls.
    for (QScrollBar* b : form->findChildren<QScrollBar*>()) QCOMPARE(b->focusPolicy(), Qt::NoFocus);
}

void ScrollTest::everyControlReachableByTheScrollBars_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("page");
    for (const ui::ControlRow& row : ui::kControls) {
        if (row.kind == ui::Kind::Page || row.kind == ui::Kind::PageControl) continue;
        QTest::newRow(row.name.data()) << qs(row.name) << (ui::onSecondPage(row) ? 1 : 0);
    }
}

// Each corner of each control can be brought into view with the bars'
// arrows (a control larger than the view cannot be shown whole).
void ScrollTest::everyControlReachableByTheScrollBars() {
    QFETCH(QString, control);
    QFETCH(int, page);
    Shown form;
    showPage(*form, page);
    const QWidget* w = form->findChild<QWidget*>(control);
    QVERIFY(w);
    const QRect r = w->rect();
    for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
        QVERIFY2(scrollTo(*form, w, corner, Qt::Horizontal), "out of reach across");
        QVERIFY2(scrollTo(*form, w, corner, Qt::Vertical), "out of reach down");
        QVERIFY(view(*form).contains(w->mapTo(form.form.get(), corner)));
    }
    if (w->width() <= view(*form).width() && w->height() <= view(*form).height()) {
        // Small enough: shown whole once its far corner is, from its near one.
        QVERIFY(scrollTo(*form, w, r.topLeft(), Qt::Horizontal));
        QVERIFY(scrollTo(*form, w, r.topLeft(), Qt::Vertical));
        QVERIFY(scrollTo(*form, w, r.bottomRight(), Qt::Horizontal));
        QVERIFY(scrollTo(*form, w, r.bottomRight(), Qt::Vertical));
        QVERIFY2(inView(*form, w), qPrintable(control));
    }
}

// Tab and Shift+Tab go through every control that takes the focus, on both
// pages: each one is in view when it has the focus.
void ScrollTest::keyboardBringsItsControlsIntoView() {
    Shown form;
    for (int page = 0; page < 2; ++page) {
        showPage(*form, page);
        QTabBar* tabs = find<QTabWidget>(*form, "Feuillet")->tabBar();
        tabs->setFocus(Qt::TabFocusReason);
        QStringList seen;
        for (int i = 0; i < 14; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            if (now == tabs) break;
            seen << now->objectName();
            QVERIFY2(inView(*form, now), qPrintable(now->objectName()));
        }
        QCOMPARE(seen.size(), page == 0 ? 12 : 2);
        for (int i = 0; i < seen.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QWidget* now = QApplication::focusWidget();
            if (now != tabs) QVERIFY2(inView(*form, now), qPrintable(now->objectName()));
        }
    }
}

// Ctrl+Left and Ctrl+Right move the digit cursor: its digit and arrows come
// into view, wherever the window was scrolled.
void ScrollTest::digitCursorComesIntoView() {
    Shown form;
    const char* const labels[] = {"P1FR1", "P1FR2", "P1FR3", "P1FR4", "P1FR5",
                                  "P1FR6", "P1FR7", "P1FRA", "P1FRB"};
    const char* const updowns[] = {"P1FF1", "P1FF2", "P1FF3", "P1FF4", "P1FF5",
                                   "P1FF6", "P1FF7", "P1FFA", "P1FFB"};
    // Away from the entry: the bottom left corner of the page.
    const QWidget* far = find<QWidget>(*form, "Label1");
    QVERIFY(scrollTo(*form, far, far->rect().bottomLeft(), Qt::Horizontal));
    QVERIFY(scrollTo(*form, far, far->rect().bottomLeft(), Qt::Vertical));
    int cursor = 6;  // the units
    for (const Qt::Key key :
         {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left,
          Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left}) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
        cursor = std::clamp(cursor + (key == Qt::Key_Right ? 1 : -1), 0, 8);
        QVERIFY2(inView(*form, find<QWidget>(*form, labels[cursor])), labels[cursor]);
        QVERIFY2(inView(*form, find<QWidget>(*form, updowns[cursor])), updowns[cursor]);
    }
}

// Over a part of the window that does not take the wheel for itself, the
// wheel scrolls down and, with Shift, across.
void ScrollTest::wheelScrolls() {
    Shown form;
    QScrollBar* down = bar(*form, Qt::Vertical);
    if (!small_ || !down) {
        QVERIFY(!down);
        return;
    }
    const QPoint over = find<QWidget>(*form, "Schema")->mapTo(form.form.get(), QPoint(5, 5));
    const int before = down->value();
    // A turn that no control under the pointer takes reaches the window (Qt
    // hands a platform's wheel events on to the parents), as here.
    QWheelEvent turn(over, form->mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form.form.get(), &turn);
    QVERIFY(turn.isAccepted());
    QVERIFY(down->value() > before);
    QScrollBar* across = bar(*form, Qt::Horizontal);
    QVERIFY(across);
    const int left = across->value();
    QWheelEvent sideways(over, form->mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form.form.get(), &sideways);
    QVERIFY(across->value() > left);
}

// At the designed size the window shows exactly what it shows when it was
// never made smaller: no bar, the contents in their place.
void ScrollTest::atTheDesignedSizeNothingShows() {
    Shown form;
    form->resize(kDesigned);
    QTRY_COMPARE(form->size(), kDesigned);
    const QImage designed = form->grab().toImage();
    QVERIFY(!bar(*form, Qt::Horizontal) && !bar(*form, Qt::Vertical));
    QCOMPARE(find<QWidget>(*form, "Feuillet")->pos(), QPoint(4, 4));
    form->resize(kDesigned / 2);
    QTRY_COMPARE(form->size(), kDesigned / 2);
    QScrollBar* across = bar(*form, Qt::Horizontal);
    QScrollBar* down = bar(*form, Qt::Vertical);
    QVERIFY(across && down);
    across->setValue(across->maximum());
    down->setValue(down->maximum());
    QVERIFY(find<QWidget>(*form, "Feuillet")->pos() != QPoint(4, 4));
    form->resize(kDesigned);
    QTRY_COMPARE(form->size(), kDesigned);
    QCOMPARE(form->grab().toImage(), designed);
}

QTEST_MAIN(ScrollTest)
#include "scroll_test.moc"
