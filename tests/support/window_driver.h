// Driving the calculator window as a user does, and reading what it shows:
// the pieces every window test program shares.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <calc_core/calc_core.hpp>

#include <algorithm>
#include <memory>
#include <string_view>

#include "Unit1.h"
#include "combo_list.h"
#include "updown.h"

namespace test_support {

// Page-1 result fields in the order of the core's texts: base, Q4 … Q14, R1, R2.
inline const char* const kPage1Fields[] = {"P1QFBT", "P1Q04T",  "P1Q05T", "P1Q06T", "P1Q07T",
                                           "P1Q08T", "P1Q09T",  "P1Q10T", "P1Q12T", "P1Q13T",
                                           "P1Q14T", "P1RESR1", "P1RESR2"};
// Page-2 result fields: R2, base, Q4 … Q14.
inline const char* const kPage2Fields[] = {"P2RESR2", "P2RESF", "P2Q04T", "P2Q05T",
                                           "P2Q06T",  "P2Q07T", "P2Q08T", "P2Q09T",
                                           "P2Q10T",  "P2Q12T", "P2Q13T", "P2Q14T"};

// The system's decimal separator, as the window writes its results with it.
inline QString separator() {
    return QLocale::system().decimalPoint();
}

// A listed capacitor's value in farads; -1 when the label is not listed.
inline float capacitor(const char* label) {
    return calc_core::find_capacitor(label).value_or(-1.0f);
}

inline QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <typename T>
T* find(const QWidget& form, const char* name) {
    return form.findChild<T*>(QLatin1String(name));
}

inline QString textOf(const QWidget& form, const char* name) {
    const auto* label = find<QLabel>(form, name);
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
}

template <std::size_t N>
QStringList texts(const QWidget& form, const char* const (&names)[N]) {
    QStringList out;
    for (const char* name : names) out << textOf(form, name);
    return out;
}

inline QStringList page1Texts(const QWidget& form) {
    return texts(form, kPage1Fields);
}
inline QStringList page2Texts(const QWidget& form) {
    return texts(form, kPage2Fields);
}

// The window, shown and active, for the length of one test, with its first
// frame drawn (and so both pages built).
struct Shown {
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>();
    Shown() {
        QSignalSpy drawn(form.get(), &TForm1::firstFrameDrawn);
        form->show();
        form->activateWindow();
        (void)QTest::qWaitForWindowExposed(form.get());
        (void)QTest::qWaitForWindowActive(form.get());
        (void)QTest::qWaitFor([&] { return drawn.count() > 0; });
    }
    TForm1& operator*() { return *form; }
    TForm1* operator->() { return form.get(); }
};

inline void clickArrow(TForm1& form, const char* name, bool up) {
    auto* arrows = find<window::UpDown>(form, name);
    QVERIFY2(arrows, name);
    QTest::mouseClick(up ? static_cast<QWidget*>(arrows->upButton()) : arrows->downButton(),
                      Qt::LeftButton);
}

inline void clickButton(TForm1& form, const char* name) {
    auto* button = find<QPushButton>(form, name);
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Drags the window's scroll bars, where it has any, until `control` lies in
// the part of the window they leave visible.
inline void scrollIntoView(TForm1& form, const QWidget* control) {
    for (QScrollBar* bar : form.findChildren<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!bar->isVisible()) continue;
        const bool across = bar->orientation() == Qt::Horizontal;
        const QRect at(control->mapTo(&form, QPoint()), control->size());
        const int start = across ? at.left() : at.top();
        const int end = across ? at.right() + 1 : at.bottom() + 1;
        const int shown = bar->pageStep();
        if (end > shown) bar->setValue(bar->value() + std::min(start, end - shown));
        if (start < 0) bar->setValue(bar->value() + start);
    }
}

// A click on the page's tab.
inline void showPage(TForm1& form, int index) {
    auto* pages = find<QTabWidget>(form, "Feuillet");
    QVERIFY(pages);
    QTabBar* bar = pages->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QCOMPARE(pages->currentIndex(), index);
}

inline int itemIndex(const QComboBox* box, const QString& label) {
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i) == label) return i;
    }
    return -1;
}

// Opens the list with a click (on its arrow when it is editable, anywhere
// on it when not) and clicks the item, as a user does. Wants a short
// double-click time (QApplication::setDoubleClickInterval in initTestCase):
// the list ignores a release that comes within it of its opening.
inline void pickIn(QComboBox* box, const QString& label) {
    QVERIFY(box);
    const int index = itemIndex(box, label);
    QVERIFY2(index >= 0, qPrintable(label));
    if (box->isEditable()) {
        clickListArrow(box);
    } else {
        QTest::mouseClick(box, Qt::LeftButton);
    }
    QAbstractItemView* view = box->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex item = view->model()->index(index, 0);
    view->scrollTo(item);
    // On a loaded machine the first click can land before the list is ready
    // to take it, so a user's second click is allowed, as long as it picks
    // the same item.
    for (int attempt = 0; attempt < 5 && view->isVisible(); ++attempt) {
        QTest::qWait(QApplication::doubleClickInterval() + 5);
        // Within the list's width: an item may reach beyond a narrow list.
        const QPoint at(qMin(view->visualRect(item).center().x(), view->viewport()->width() / 2),
                        view->visualRect(item).center().y());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        if (QTest::qWaitFor([view] { return !view->isVisible(); }, 2000)) break;
    }
    QVERIFY(!view->isVisible());
    QCOMPARE(box->currentIndex(), index);
}

// The same for a list of the window, by its name.
inline void pick(TForm1& form, const char* boxName, const QString& label) {
    auto* box = find<QComboBox>(form, boxName);
    QVERIFY2(box, boxName);
    pickIn(box, label);
}

}  // namespace test_support
