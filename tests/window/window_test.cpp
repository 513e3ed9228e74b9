// The calculator window as a user meets it: every control in its place with
// its text and font, and every input road driven by real mouse and key events.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <calc_core/calc_core.hpp>

#include <algorithm>
#include <bit>
#include <memory>

#include "Unit1.h"
#include "markers.h"
#include "updown.h"

#include "../support/window_driver.h"

using window::UpDown;
using namespace test_support;

namespace {

// ---------------------------------------------------------------------------
// The designed window, written out here on its own so that a slip in the
// program's control table shows up as a difference.

enum class K { Pages, Page, Panel, Label, Field, Combo, Arrows, Button, Picture };

struct Row {
    const char* name;
    K kind;
    const char* parent;
    int x, y, w, h;
    const char* text;
    int px;
    bool bold;
    bool white;
};

const QString kTab1 = QStringLiteral("CALCUL des Résistances R1 et R2") + QString(34, u' ');
const QString kTab2 = QStringLiteral("CALCUL des Fréquences") + QString(48, u' ');

// Page captions are checked apart (kTab1, kTab2); their rows hold no text.
const Row kRows[] = {
    {"Feuillet", K::Pages, "Form1", 4, 4, 783, 557, "", 13, true, false},
    {"P1page1", K::Page, "Feuillet", 0, 0, 0, 0, "", 13, false, false},
    {"P2page2", K::Page, "Feuillet", 0, 0, 0, 0, "", 0, false, false},
    // Page 1
    {"Schema", K::Picture, "P1page1", 16, 98, 393, 413, "", 0, false, false},
    {"P1fleche1", K::Picture, "P1page1", 416, 120, 24, 24, "", 0, false, false},
    {"P1fleche2", K::Picture, "P1page1", 416, 448, 24, 24, "", 0, false, false},
    {"Label2", K::Label, "P1page1", 414, 510, 168, 13, "QUENTARO", 11, true, true},
    {"Label4", K::Label, "P1page1", 622, 510, 136, 13, nullptr, 11, true, true},
    {"P1plan3", K::Panel, "P1page1", 40, 2, 333, 93, "", 0, false, false},
    {"P1texte4", K::Label, "P1plan3", 32, 9, 264, 16, "RESULTATS D'APRES LES CALCULS", 13, true,
     false},
    {"P1texte5", K::Label, "P1plan3", 10, 32, 39, 20, "R1 =", 16, true, false},
    {"P1RESR1", K::Field, "P1plan3", 56, 32, 261, 20, "13269 Ohms", 16, true, false},
    {"P1texte6", K::Label, "P1plan3", 10, 60, 39, 20, "R2 =", 16, true, false},
    {"P1RESR2", K::Field, "P1plan3", 56, 60, 261, 20, "26537  à  106148 Ohms", 16, true, false},
    {"P1plan2", K::Panel, "P1page1", 416, 44, 341, 73, "", 0, false, false},
    {"P1texte2", K::Label, "P1plan2", 23, 13, 108, 20, "Fréquence ->", 16, true, false},
    {"P1FR1", K::Label, "P1plan2", 138, 13, 11, 20, "0", 16, true, false},
    {"P1FR2", K::Label, "P1plan2", 154, 13, 11, 20, "0", 16, true, false},
    {"P1FR3", K::Label, "P1plan2", 170, 13, 11, 20, "3", 16, true, false},
    {"P1FR4", K::Label, "P1plan2", 186, 13, 11, 20, "2", 16, true, false},
    {"P1FR5", K::Label, "P1plan2", 202, 13, 11, 20, "7", 16, true, false},
    {"P1FR6", K::Label, "P1plan2", 218, 13, 11, 20, "6", 16, true, false},
    {"P1FR7", K::Label, "P1plan2", 234, 13, 11, 20, "8", 16, true, false},
    {"P1FRA", K::Label, "P1plan2", 258, 13, 11, 20, "0", 16, true, false},
    {"P1FRB", K::Label, "P1plan2", 274, 13, 11, 20, "0", 16, true, false},
    {"P1virgule", K::Label, "P1plan2", 250, 9, 7, 24, ",", 19, true, false},
    {"P1texte3", K::Label, "P1plan2", 292, 13, 37, 16, "Hertz", 13, true, false},
    {"P1FF1", K::Arrows, "P1plan2", 137, 32, 16, 29, "0", 0, false, false},
    {"P1FF2", K::Arrows, "P1plan2", 153, 32, 16, 29, "0", 0, false, false},
    {"P1FF3", K::Arrows, "P1plan2", 169, 32, 16, 29, "3", 0, false, false},
    {"P1FF4", K::Arrows, "P1plan2", 185, 32, 16, 29, "2", 0, false, false},
    {"P1FF5", K::Arrows, "P1plan2", 201, 32, 16, 29, "7", 0, false, false},
    {"P1FF6", K::Arrows, "P1plan2", 217, 32, 16, 29, "6", 0, false, false},
    {"P1FF7", K::Arrows, "P1plan2", 233, 32, 16, 29, "8", 0, false, false},
    {"P1FFA", K::Arrows, "P1plan2", 257, 32, 16, 29, "0", 0, false, false},
    {"P1FFB", K::Arrows, "P1plan2", 273, 32, 16, 29, "0", 0, false, false},
    {"P1plan1", K::Panel, "P1page1", 452, 2, 281, 37, "", 0, false, false},
    {"P1texte1", K::Label, "P1plan1", 6, 5, 168, 20, "Condensateur C1 -->", 16, true, false},
    {"P1CHC1", K::Combo, "P1plan1", 189, 5, 80, 24, " 1nF", 13, true, false},
    {"P1Q04", K::Button, "P1page1", 412, 146, 29, 25, "", 0, false, false},
    {"P1Q05", K::Button, "P1page1", 412, 176, 29, 25, "", 0, false, false},
    {"P1Q06", K::Button, "P1page1", 412, 206, 29, 25, "", 0, false, false},
    {"P1Q07", K::Button, "P1page1", 412, 237, 29, 25, "", 0, false, false},
    {"P1Q08", K::Button, "P1page1", 412, 267, 29, 25, "", 0, false, false},
    {"P1Q09", K::Button, "P1page1", 412, 297, 29, 25, "", 0, false, false},
    {"P1Q10", K::Button, "P1page1", 412, 327, 29, 25, "", 0, false, false},
    {"P1Q12", K::Button, "P1page1", 412, 358, 29, 25, "", 0, false, false},
    {"P1Q13", K::Button, "P1page1", 412, 388, 29, 25, "", 0, false, false},
    {"P1Q14", K::Button, "P1page1", 412, 418, 29, 25, "", 0, false, false},
    {"P1QFB", K::Button, "P1page1", 412, 476, 29, 25, "", 0, false, false},
    {"P1Q04T", K::Field, "P1page1", 452, 146, 305, 24, "2048,0000 Hertz", 16, true, false},
    {"P1Q05T", K::Field, "P1page1", 452, 176, 305, 24, "1024,0000 Hertz", 16, true, false},
    {"P1Q06T", K::Field, "P1page1", 452, 206, 305, 24, "512,0000 Hertz", 16, true, false},
    {"P1Q07T", K::Field, "P1page1", 452, 237, 305, 24, "256,0000 Hertz", 16, true, false},
    {"P1Q08T", K::Field, "P1page1", 452, 267, 305, 24, "128,0000 Hertz", 16, true, false},
    {"P1Q09T", K::Field, "P1page1", 452, 297, 305, 24, "64,0000 Hertz", 16, true, false},
    {"P1Q10T", K::Field, "P1page1", 452, 327, 305, 24, "32,0000 Hertz", 16, true, false},
    {"P1Q12T", K::Field, "P1page1", 452, 358, 305, 24, "8,0000 Hertz", 16, true, false},
    {"P1Q13T", K::Field, "P1page1", 452, 388, 305, 24, "4,0000 Hertz", 16, true, false},
    {"P1Q14T", K::Field, "P1page1", 452, 418, 305, 24, "2,0000 Hertz", 16, true, false},
    {"P1QFBT", K::Field, "P1page1", 452, 476, 305, 24, "32768,0000 Hertz", 16, true, false},
    // Page 2
    {"Image1", K::Picture, "P2page2", 16, 94, 393, 413, "", 0, false, false},
    {"Label1", K::Label, "P2page2", 18, 510, 168, 13, "QUENTARO", 11, true, true},
    {"Label3", K::Label, "P2page2", 616, 510, 136, 13, nullptr, 11, true, true},
    {"P2plan3", K::Panel, "P2page2", 18, 6, 389, 81, "", 0, false, false},
    {"P2texte1", K::Label, "P2plan3", 40, 17, 75, 20, "R1 ------>", 16, true, false},
    {"P2CHR1", K::Combo, "P2plan3", 124, 16, 77, 24, " 13k", 13, true, false},
    {"P2texte5", K::Label, "P2plan3", 40, 49, 39, 20, "R2 =", 16, true, false},
    {"P2RESR2", K::Field, "P2plan3", 100, 49, 261, 20, "26000  à  104000 Ohms", 16, true, false},
    {"P2plan1", K::Panel, "P2page2", 442, 24, 287, 39, "", 0, false, false},
    {"P2texte2", K::Label, "P2plan1", 16, 8, 168, 20, "Condensateur C1 -->", 16, true, false},
    {"P2CHC1", K::Combo, "P2plan1", 193, 6, 76, 24, " 1nF", 13, true, false},
    {"P2plan2", K::Panel, "P2page2", 418, 448, 333, 57, "", 0, false, false},
    {"P2texte3", K::Label, "P2plan2", 32, 5, 264, 16, "RESULTATS D'APRES LES CALCULS", 13, true,
     false},
    {"P2RESF", K::Field, "P2plan2", 32, 24, 261, 20, "33444,82 Hertz", 16, true, false},
    {"P2Q04T", K::Field, "P2page2", 418, 144, 333, 24, "2090,30 Hertz", 16, true, false},
    {"P2Q05T", K::Field, "P2page2", 418, 174, 333, 24, "1045,15 Hertz", 16, true, false},
    {"P2Q06T", K::Field, "P2page2", 418, 204, 333, 24, "522,58 Hertz", 16, true, false},
    {"P2Q07T", K::Field, "P2page2", 418, 234, 333, 24, "261,29 Hertz", 16, true, false},
    {"P2Q08T", K::Field, "P2page2", 418, 264, 333, 24, "130,64 Hertz", 16, true, false},
    {"P2Q09T", K::Field, "P2page2", 418, 294, 333, 24, "65,32 Hertz", 16, true, false},
    {"P2Q10T", K::Field, "P2page2", 418, 324, 333, 24, "32,66 Hertz", 16, true, false},
    {"P2Q12T", K::Field, "P2page2", 418, 354, 333, 24, "8,17 Hertz", 16, true, false},
    {"P2Q13T", K::Field, "P2page2", 418, 384, 333, 24, "4,08 Hertz", 16, true, false},
    {"P2Q14T", K::Field, "P2page2", 418, 414, 333, 24, "2,04 Hertz", 16, true, false},
};

const Row* findRow(const QString& name) {
    for (const Row& row : kRows) {
        if (name == QLatin1String(row.name)) return &row;
    }
    return nullptr;
}

// Output buttons in marker order with the output each selects.
struct Output {
    const char* button;
    int number;
};
const Output kOutputs[] = {{"P1Q04", 4},  {"P1Q05", 5},  {"P1Q06", 6},  {"P1Q07", 7},
                           {"P1Q08", 8},  {"P1Q09", 9},  {"P1Q10", 10}, {"P1Q12", 12},
                           {"P1Q13", 13}, {"P1Q14", 14}, {"P1QFB", 0}};

const char* const kDigitArrows[] = {"P1FF1", "P1FF2", "P1FF3", "P1FF4", "P1FF5",
                                    "P1FF6", "P1FF7", "P1FFA", "P1FFB"};
const char* const kDigitLabels[] = {"P1FR1", "P1FR2", "P1FR3", "P1FR4", "P1FR5",
                                    "P1FR6", "P1FR7", "P1FRA", "P1FRB"};
const std::array<int, 9> kStartDigits{0, 0, 3, 2, 7, 6, 8, 0, 0};

float resistor(const char* label) {
    return calc_core::find_resistor(label).value_or(-1.0f);
}

QStringList page1Expected(const std::array<int, 9>& digits, float output, float c1) {
    const auto t = calc_core::resistor_calculation(digits, output, c1, separator().toStdString());
    QStringList texts{qs(t.base)};
    for (const auto& o : t.outputs) texts << qs(o);
    texts << qs(t.r1) << qs(t.r2);
    return texts;
}

QStringList page2Expected(float r1, float c1) {
    const auto t = calc_core::frequency_calculation(r1, c1, separator().toStdString());
    QStringList texts{qs(t.r2), qs(t.base)};
    for (const auto& o : t.outputs) texts << qs(o);
    return texts;
}

// Everything the window writes: both result sets and the digit labels.
QStringList allTexts(const QWidget& form) {
    return page1Texts(form) + page2Texts(form) + texts(form, kDigitLabels);
}

QStringList initialPage1() {
    return {"32768,0000 Hertz",     "2048,0000 Hertz", "1024,0000 Hertz", "512,0000 Hertz",
            "256,0000 Hertz",       "128,0000 Hertz",  "64,0000 Hertz",   "32,0000 Hertz",
            "8,0000 Hertz",         "4,0000 Hertz",    "2,0000 Hertz",    "13269 Ohms",
            "26537  à  106148 Ohms"};
}

QStringList initialPage2() {
    return {"26000  à  104000 Ohms", "33444,82 Hertz", "2090,30 Hertz", "1045,15 Hertz",
            "522,58 Hertz",          "261,29 Hertz",   "130,64 Hertz",  "65,32 Hertz",
            "32,66 Hertz",           "8,17 Hertz",     "4,08 Hertz",    "2,04 Hertz"};
}

QStringList withSeparator(QStringList texts) {
    for (QString& t : texts) t.replace(u',', separator());
    return texts;
}

// What a button's marker shows: counts of clearly green and clearly red pixels.
struct MarkerColours {
    int green = 0;
    int red = 0;
};

MarkerColours markerColours(QWidget* button) {
    const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    MarkerColours c;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (p.green() > 110 && p.red() < 90 && p.blue() < 90) ++c.green;
            if (p.red() > 160 && p.green() < 80 && p.blue() < 80) ++c.red;
        }
    }
    return c;
}

bool showsChosen(QWidget* button) {
    const MarkerColours c = markerColours(button);
    return c.green > 20 && c.red == 0;
}

bool showsNotChosen(QWidget* button) {
    const MarkerColours c = markerColours(button);
    return c.red > 20 && c.green == 0;
}

// Also through the pop-up list of a combo box, which is a window of its own.
bool isInside(const QWidget* widget, const QWidget* container) {
    for (; widget; widget = widget->parentWidget()) {
        if (widget == container) return true;
    }
    return false;
}

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();

    // Layout and looks
    void controls_data();
    void controls();
    void everyControlIsDesigned();
    void pageCaptionsKeepTheirBlanks();
    void lists_data();
    void lists();
    void onlyTabsListsAndOutputButtonsTakeFocus();
    void fontIsNotTheWideSubstitute();
    void textsFitTheirRoom_data();
    void textsFitTheirRoom();
    void windowFrame();
    void growingMovesNothing();
    void centredOnScreen();
    void picturesAndIconLoad();
    void renderPages();

    // Start
    void firstFrameIsToldOnce_data();
    void firstFrameIsToldOnce();
    void startState();
    void startTextsAreTheCommaResults();

    // Inputs
    void hundredthsUpOnce();
    void everyArrowWritesItsDigit_data();
    void everyArrowWritesItsDigit();
    void pressAtTheLimitDoesNothing_data();
    void pressAtTheLimitDoesNothing();
    void heldArrowRepeatsUpToNine();
    void outputButtons_data();
    void outputButtons();
    void q14AtStartIsTooHigh();
    void baseButtonAtStartRewritesWithSeparator();
    void pickedItems_data();
    void pickedItems();
    void pickingTheTrailingItemKeepsTheValue_data();
    void pickingTheTrailingItemKeepsTheValue();
    void page2CapacitorLeavesPage1Alone();
    void typedTextIsUsedWhenCommitted_data();
    void typedTextIsUsedWhenCommitted();
    void junkOfAnyLength();
    void pageSwitchChangesNoText();
    void tabOrder();
    void keysPressTheFocusedOutputButton_data();
    void keysPressTheFocusedOutputButton();
    void escapeChangesNothing();
    void separatorFollowsTheSystem();
    void programWithoutDisplay();
};

void WindowTest::initTestCase() {
    // Only the wait before a click into an opened list depends on this.
    QApplication::setDoubleClickInterval(20);
}

// ---------------------------------------------------------------------------
// Layout and looks

void WindowTest::controls_data() {
    QTest::addColumn<QString>("name");
    for (const Row& row : kRows) QTest::newRow(row.name) << QString::fromLatin1(row.name);
}

void WindowTest::controls() {
    QFETCH(QString, name);
    const Row& row = *findRow(name);
    Shown form;
    auto* widget = form->findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(form->findChildren<QWidget*>(name).size(), 1);

    auto* pages = find<QTabWidget>(*form, "Feuillet");
    QVERIFY(pages);
    if (row.kind == K::Page) {
        QVERIFY(pages->indexOf(widget) >= 0);
    } else if (row.kind == K::Pages) {
        QCOMPARE(widget->parentWidget(), form.form.get());
    } else {
        QCOMPARE(widget->parentWidget()->objectName(), QLatin1String(row.parent));
    }

    const QString text = row.text ? QString::fromUtf8(row.text) : QString();
    QFont font = widget->font();
    switch (row.kind) {
        case K::Pages:
            QVERIFY(qobject_cast<QTabWidget*>(widget));
            // The tab captions carry the page control's font.
            font = pages->tabBar()->font();
            break;
        case K::Page:
            break;
        case K::Panel:
            QVERIFY(qobject_cast<QFrame*>(widget));
            QCOMPARE(widget->palette().color(QPalette::Window), QColor(0xBF, 0xCD, 0xDB));
            break;
        case K::Label: {
            auto* label = qobject_cast<QLabel*>(widget);
            QVERIFY(label);
            QCOMPARE(label->frameShape(), QFrame::NoFrame);
            QVERIFY(!label->autoFillBackground());
            if (row.text) QCOMPARE(label->text(), text);
            QVERIFY(!label->text().isEmpty());
            QCOMPARE(label->palette().color(QPalette::WindowText),
                     row.white ? QColor(Qt::white) : QColor(Qt::black));
            break;
        }
        case K::Field: {
            auto* field = qobject_cast<QLabel*>(widget);
            QVERIFY(field);
            QCOMPARE(field->text(), text);
            QCOMPARE(field->frameShadow(), QFrame::Sunken);
            QVERIFY(field->frameWidth() > 0);
            QVERIFY(field->alignment() & Qt::AlignLeft);
            QVERIFY(field->autoFillBackground());
            QCOMPARE(field->palette().color(QPalette::Window), QColor(0xC8, 0xC8, 0xC8));
            QCOMPARE(field->palette().color(QPalette::WindowText), QColor(Qt::black));
            break;
        }
        case K::Combo: {
            auto* box = qobject_cast<QComboBox*>(widget);
            QVERIFY(box);
            QCOMPARE(box->currentText(), text);
            QCOMPARE(box->currentIndex(), -1);
            QCOMPARE(box->palette().color(QPalette::Base), QColor(0xC8, 0xC8, 0xC8));
            break;
        }
        case K::Arrows: {
            auto* arrows = qobject_cast<UpDown*>(widget);
            QVERIFY(arrows);
            QCOMPARE(arrows->position(), text.toInt());
            QCOMPARE(arrows->cursor().shape(), Qt::PointingHandCursor);
            QCOMPARE(arrows->upButton()->cursor().shape(), Qt::PointingHandCursor);
            QCOMPARE(arrows->downButton()->cursor().shape(), Qt::PointingHandCursor);
            // Up on top, down below, together filling the control.
            QVERIFY(arrows->upButton()->geometry().bottom() <
                    arrows->downButton()->geometry().top());
            QCOMPARE(arrows->upButton()->geometry().united(arrows->downButton()->geometry()),
                     arrows->rect());
            break;
        }
        case K::Button: {
            auto* button = qobject_cast<QPushButton*>(widget);
            QVERIFY(button);
            QVERIFY(button->text().isEmpty());
            QVERIFY(!button->icon().isNull());
            break;
        }
        case K::Picture: {
            auto* picture = qobject_cast<QLabel*>(widget);
            QVERIFY(picture);
            QVERIFY(picture->text().isEmpty());
            const QPixmap pixmap = picture->pixmap();
            QVERIFY(!pixmap.isNull());
            QCOMPARE(pixmap.deviceIndependentSize().toSize(), QSize(row.w, row.h));
            break;
        }
    }

    if (row.kind == K::Label) {
        // Sized to its text, placed at its corner.
        QCOMPARE(widget->pos(), QPoint(row.x, row.y));
        QCOMPARE(widget->size(), widget->sizeHint());
    } else if (row.kind != K::Page) {
        QCOMPARE(widget->geometry(), QRect(row.x, row.y, row.w, row.h));
    }
    if (row.px > 0) {
        QCOMPARE(font.pixelSize(), row.px);
        QCOMPARE(font.bold(), row.bold);
    }
}

void WindowTest::everyControlIsDesigned() {
    Shown form;
    const QTabBar* tabs = find<QTabWidget>(*form, "Feuillet")->tabBar();
    QStringList live;
    for (const QWidget* w : form->findChildren<QWidget*>()) {
        // Qt names some parts of its own widgets (the tab bar's scroll arrows).
        if (tabs->isAncestorOf(w)) continue;
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) {
            live << w->objectName();
        }
    }
    QStringList designed;
    for (const Row& row : kRows) designed << QString::fromLatin1(row.name);
    live.sort();
    designed.sort();
    QCOMPARE(live, designed);
    QCOMPARE(form->objectName(), QStringLiteral("Form1"));
}

void WindowTest::pageCaptionsKeepTheirBlanks() {
    Shown form;
    auto* pages = find<QTabWidget>(*form, "Feuillet");
    QVERIFY(pages);
    QCOMPARE(pages->count(), 2);
    QCOMPARE(pages->tabText(0), kTab1);
    QCOMPARE(pages->tabText(1), kTab2);
    QCOMPARE(pages->widget(0)->objectName(), QStringLiteral("P1page1"));
    QCOMPARE(pages->widget(1)->objectName(), QStringLiteral("P2page2"));
    // The blanks make the buttons wide: each holds its whole caption, blanks included.
    const QFontMetrics fm(pages->tabBar()->font());
    for (int i = 0; i < 2; ++i) {
        QVERIFY(pages->tabBar()->tabRect(i).width() >= fm.horizontalAdvance(pages->tabText(i)));
    }
    QVERIFY(pages->tabBar()->tabRect(1).right() < pages->width());
    // The pages must hold their lowest controls (labels at y = 510, 13 high).
    QVERIFY(pages->widget(0)->height() >= 523);
    QVERIFY(pages->widget(0)->width() >= 758);
}

void WindowTest::lists_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("probeIndex");
    QTest::addColumn<QString>("probe");
    QTest::newRow("P1CHC1") << "P1CHC1" << 38 << " 10pF"
                            << "" << 36 << " 10µF";
    QTest::newRow("P2CHC1") << "P2CHC1" << 37 << " 10pF"
                            << " 10µF" << 12 << " 1nF";
    QTest::newRow("P2CHR1") << "P2CHR1" << 74 << " 1,0k"
                            << " " << 27 << " 13k";
}

void WindowTest::lists() {
    QFETCH(QString, box);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(int, probeIndex);
    QFETCH(QString, probe);
    Shown form;
    auto* combo = form->findChild<QComboBox*>(box);
    QVERIFY(combo);
    QCOMPARE(combo->count(), count);
    QCOMPARE(combo->itemText(0), first);
    QCOMPARE(combo->itemText(count - 1), last);
    QCOMPARE(combo->itemText(probeIndex), probe);

    const auto items = box == "P1CHC1"   ? calc_core::page1_capacitor_items()
                       : box == "P2CHC1" ? calc_core::page2_capacitor_items()
                                         : calc_core::page2_resistor_items();
    QStringList expected;
    for (const auto item : items) expected << qs(item);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
    QCOMPARE(shown, expected);

    QVERIFY(combo->isEditable());
    QCOMPARE(combo->insertPolicy(), QComboBox::NoInsert);
    QCOMPARE(combo->completer(), nullptr);
    QCOMPARE(combo->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(combo->view()->sizeHintForRow(0), 16);
    QCOMPARE(combo->view()->sizeHintForRow(count - 1), 16);
}

void WindowTest::onlyTabsListsAndOutputButtonsTakeFocus() {
    Shown form;
    auto* pages = find<QTabWidget>(*form, "Feuillet");
    QVERIFY(pages);
    QList<const QWidget*> allowed{pages->tabBar()};
    for (const char* name : {"P1CHC1", "P2CHC1", "P2CHR1"}) allowed << find<QComboBox>(*form, name);
    for (const Output& o : kOutputs) allowed << find<QPushButton>(*form, o.button);
    for (const QWidget* w : std::as_const(allowed)) {
        QVERIFY(w);
        QVERIFY(w->focusPolicy() & Qt::TabFocus);
    }
    for (const QWidget* w : form->findChildren<QWidget*>()) {
        if (w->focusPolicy() == Qt::NoFocus || w == pages)
            continue;  // pages hands focus to its tabs
        const bool inside = std::any_of(allowed.begin(), allowed.end(),
                                        [w](const QWidget* a) { return isInside(w, a); });
        QVERIFY2(inside, qPrintable(w->objectName() + " " + w->metaObject()->className()));
    }
    QCOMPARE(pages->focusProxy(), pages->tabBar());
}

void WindowTest::fontIsNotTheWideSubstitute() {
    Shown form;
    for (const char* name : {"P1QFBT", "P1texte2", "P1CHC1", "Label2", "Feuillet"}) {
        auto* widget = form->findChild<QWidget*>(QLatin1String(name));
        QVERIFY(widget);
        const QFontInfo info(widget->font());
        QVERIFY2(info.family() == "MS Sans Serif" || info.family() == "Liberation Sans",
                 qPrintable(info.family()));
        QVERIFY(!info.family().contains(QLatin1String("DejaVu")));
        QCOMPARE(info.pixelSize(), widget->font().pixelSize());
    }
    QCOMPARE(form->font().pixelSize(), 11);
    QVERIFY(!form->font().bold());
}

void WindowTest::textsFitTheirRoom_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Labels, with their own texts.
    for (const Row& row : kRows) {
        if (row.kind == K::Label) {
            // The credit line's text is the program's own choice: read it live.
            QTest::newRow(row.name) << row.name << (row.text ? QString::fromUtf8(row.text) : "");
        }
    }
    // Result fields, with the longest texts the calculations give in each.
    const QString s = separator();
    const struct {
        const char* tag;
        const char* field;
        QString text;
    } longest[] = {
        {"P1QFBT too high", "P1QFBT", "Fréquence de base trop élevée!"},
        {"P1QFBT zero", "P1QFBT", "Erreur: Fréquence nulle!"},
        {"P1QFBT widest value", "P1QFBT", "9999999" + s + "9999 Hertz"},
        {"P1Q04T widest value", "P1Q04T", "624999" + s + "9999 Hertz"},
        {"P1Q14T no value", "P1Q14T", "? ..."},
        {"P1RESR1 too high", "P1RESR1", "ERREUR!   Valeur trop élevée."},
        {"P1RESR1 too low", "P1RESR1", "ERREUR!   Valeur trop faible."},
        {"P1RESR1 widest value", "P1RESR1", "1000000 Ohms"},
        {"P1RESR2 change C1", "P1RESR2", "... Changez la valeur de C1."},
        {"P1RESR2 widest range", "P1RESR2", "2000000  à  8000000 Ohms"},
        {"P2RESF too high", "P2RESF", "Fréquence de base trop élevée!"},
        {"P2RESF widest value", "P2RESF", "9999999" + s + "99 Hertz"},
        {"P2RESR2 widest range", "P2RESR2", "2000000  à  8000000 Ohms"},
        {"P2Q04T widest value", "P2Q04T", "624999" + s + "99 Hertz"},
    };
    for (const auto& l : longest) QTest::newRow(l.tag) << l.field << l.text;
}

void WindowTest::textsFitTheirRoom() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    Shown form;
    auto* label = form->findChild<QLabel*>(name);
    QVERIFY(label);
    const Row& row = *findRow(name);
    if (text.isEmpty()) text = label->text();
    QVERIFY(!text.isEmpty());
    const QFontMetrics fm(label->font());
    const int advance = fm.horizontalAdvance(text);
    if (row.kind == K::Label) {
        // A label takes its text's size; its room is the designed width.
        QVERIFY2(advance <= row.w,
                 qPrintable(QStringLiteral("%1 px for %2 px").arg(advance).arg(row.w)));
    } else {
        const int room = label->contentsRect().width() - label->indent();
        QVERIFY2(advance <= room,
                 qPrintable(QStringLiteral("%1 px for %2 px").arg(advance).arg(room)));
        QVERIFY(fm.ascent() <= label->contentsRect().height());
    }
}

void WindowTest::windowFrame() {
    Shown form;
    QCOMPARE(form->windowTitle(), QStringLiteral("Ventorel: Le CD4060"));
    QCOMPARE(form->windowHandle()->title(), QStringLiteral("Ventorel: Le CD4060"));
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QCOMPARE(form->size(), QSize(791, 565));
    // Sizeable: nothing pins the size.
    QVERIFY(form->minimumSize() != form->maximumSize());
    QCOMPARE(form->palette().color(QPalette::Window), QColor(0xAB, 0xAB, 0xAB));
    auto* pages = find<QTabWidget>(*form, "Feuillet");
    QCOMPARE(pages->currentIndex(), 0);
}

void WindowTest::growingMovesNothing() {
    Shown form;
    QHash<QString, QRect> before;
    for (const Row& row : kRows) {
        if (const auto* w = form->findChild<QWidget*>(row.name)) before[row.name] = w->geometry();
    }
    form->resize(1100, 900);
    QTRY_COMPARE(form->size(), QSize(1100, 900));
    for (const Row& row : kRows) {
        const auto* w = form->findChild<QWidget*>(row.name);
        QVERIFY(w);
        QCOMPARE(w->geometry(), before.value(row.name));
    }
}

void WindowTest::centredOnScreen() {
    Shown form;
    const QRect area = form->screen()->availableGeometry();
    const QPoint offset = form->frameGeometry().center() - area.center();
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("off by %1,%2").arg(offset.x()).arg(offset.y())));
}

void WindowTest::picturesAndIconLoad() {
    const QIcon icon = window::applicationIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
    Shown form;
    // The arrow's ground is see-through: its bottom-left corner shows the page.
    auto* arrow = find<QLabel>(*form, "P1fleche1");
    QVERIFY(arrow);
    const QImage image = arrow->pixmap().toImage();
    QCOMPARE(qAlpha(image.pixel(0, image.height() - 1)), 0);
    QVERIFY(qAlpha(image.pixel(image.width() / 2, image.height() / 2)) > 0);
    // The schematic is opaque and the same on both pages.
    const QImage schema = find<QLabel>(*form, "Schema")->pixmap().toImage();
    QCOMPARE(qAlpha(schema.pixel(schema.width() / 2, schema.height() / 2)), 255);
    QCOMPARE(find<QLabel>(*form, "Image1")->pixmap().toImage(), schema);
}

void WindowTest::renderPages() {
    Shown form;
    auto* pages = find<QTabWidget>(*form, "Feuillet");
    QVERIFY(pages);
    const QString suffix = separator() == "," ? "" : "-point";
    for (int i = 0; i < 2; ++i) {
        showPage(*form, i);
        const QImage shot = form->grab().toImage();
        const QString path = QStringLiteral(SHOT_DIR "/page%1%2.png").arg(i + 1).arg(suffix);
        QVERIFY2(shot.save(path), qPrintable(path));
        // A result field shows its grey ground where the page says it is.
        const QWidget* field = find<QWidget>(*form, i == 0 ? "P1QFBT" : "P2RESF");
        const QPoint inField = field->mapTo(form.form.get(), QPoint(field->width() - 4, 4));
        QCOMPARE(shot.pixelColor(inField * shot.devicePixelRatio()), QColor(0xC8, 0xC8, 0xC8));
    }
}

// ---------------------------------------------------------------------------
// Start

// The program hands the window's icon to the display when the window says
// its first frame is drawn: it says so once, also when page 2 was chosen
// (and so built) before the window first showed.
void WindowTest::firstFrameIsToldOnce_data() {
    QTest::addColumn<int>("page");
    QTest::newRow("page 1") << 0;
    QTest::newRow("page 2 chosen before the first show") << 1;
}

void WindowTest::firstFrameIsToldOnce() {
    QFETCH(int, page);
    TForm1 form;
    QSignalSpy drawn(&form, &TForm1::firstFrameDrawn);
    find<QTabWidget>(form, "Feuillet")->setCurrentIndex(page);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(drawn.count(), 1);
    // Both pages are there once the first frame is drawn.
    QVERIFY(find<QWidget>(form, "P2RESF"));
    form.hide();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(50);
    QCOMPARE(drawn.count(), 1);
}

void WindowTest::startState() {
    Shown form;
    QString entry;
    for (const char* name : kDigitLabels) {
        entry += textOf(*form, name);
        if (QLatin1String(name) == QLatin1String("P1FR7")) entry += textOf(*form, "P1virgule");
    }
    QCOMPARE(entry, QStringLiteral("0032768,00"));
    for (const Output& o : kOutputs) {
        auto* button = find<QPushButton>(*form, o.button);
        QVERIFY(button);
        QVERIFY(button->text().isEmpty());
        QVERIFY2(o.number == 0 ? showsChosen(button) : showsNotChosen(button), o.button);
    }
    // Nothing was computed: with a point as the system's separator, a
    // recompute would have rewritten these comma texts.
    QCOMPARE(page1Texts(*form), initialPage1());
    QCOMPARE(page2Texts(*form), initialPage2());
    auto* pages = find<QTabWidget>(*form, "Feuillet");
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(form->focusWidget(), pages->tabBar());
}

void WindowTest::startTextsAreTheCommaResults() {
    const auto p1 = calc_core::resistor_calculation(kStartDigits, 0.0f, capacitor(" 1nF"), ",");
    QStringList one{qs(p1.base)};
    for (const auto& o : p1.outputs) one << qs(o);
    one << qs(p1.r1) << qs(p1.r2);
    QCOMPARE(one, initialPage1());
    const auto p2 = calc_core::frequency_calculation(resistor(" 13k"), capacitor(" 1nF"), ",");
    QStringList two{qs(p2.r2), qs(p2.base)};
    for (const auto& o : p2.outputs) two << qs(o);
    QCOMPARE(two, initialPage2());
}

// ---------------------------------------------------------------------------
// Inputs

void WindowTest::hundredthsUpOnce() {
    Shown form;
    clickArrow(*form, "P1FFB", true);
    QCOMPARE(textOf(*form, "P1FRB"), QStringLiteral("1"));
    QCOMPARE(textOf(*form, "P1QFBT"), "32768" + separator() + "0117 Hertz");
    QCOMPARE(textOf(*form, "P1Q04T"), "2048" + separator() + "0007 Hertz");
    QCOMPARE(textOf(*form, "P1RESR1"), QStringLiteral("13269 Ohms"));
    QCOMPARE(page2Texts(*form), initialPage2());
}

void WindowTest::everyArrowWritesItsDigit_data() {
    QTest::addColumn<int>("digit");
    QTest::addColumn<bool>("up");
    for (int i = 0; i < 9; ++i) {
        QTest::addRow("%s up", kDigitArrows[i]) << i << true;
        if (kStartDigits[i] > 0) QTest::addRow("%s down", kDigitArrows[i]) << i << false;
    }
}

void WindowTest::everyArrowWritesItsDigit() {
    QFETCH(int, digit);
    QFETCH(bool, up);
    Shown form;
    auto* arrows = find<UpDown>(*form, kDigitArrows[digit]);
    QVERIFY(arrows);
    QSignalSpy spy(arrows, &UpDown::clicked);
    clickArrow(*form, kDigitArrows[digit], up);
    QCOMPARE(spy.count(), 1);
    std::array<int, 9> digits = kStartDigits;
    digits[digit] += up ? 1 : -1;
    QCOMPARE(arrows->position(), digits[digit]);
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(textOf(*form, kDigitLabels[i]), QString::number(digits[i]));
    }
    QCOMPARE(page1Texts(*form), page1Expected(digits, 0.0f, capacitor(" 1nF")));
    QCOMPARE(page2Texts(*form), initialPage2());
}

void WindowTest::pressAtTheLimitDoesNothing_data() {
    QTest::addColumn<int>("digit");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("stepsFirst");  // up presses that bring the digit to its limit
    QTest::newRow("P1FF1 down at 0") << 0 << false << 0;
    QTest::newRow("P1FFB down at 0") << 8 << false << 0;
    QTest::newRow("P1FF7 up at 9") << 6 << true << 1;
    QTest::newRow("P1FF3 up at 9") << 2 << true << 6;
}

void WindowTest::pressAtTheLimitDoesNothing() {
    QFETCH(int, digit);
    QFETCH(bool, up);
    QFETCH(int, stepsFirst);
    Shown form;
    for (int i = 0; i < stepsFirst; ++i) clickArrow(*form, kDigitArrows[digit], true);
    auto* arrows = find<UpDown>(*form, kDigitArrows[digit]);
    QVERIFY(arrows);
    QCOMPARE(arrows->position(), up ? 9 : 0);
    const QStringList before = allTexts(*form);
    QSignalSpy spy(arrows, &UpDown::clicked);
    clickArrow(*form, kDigitArrows[digit], up);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(arrows->position(), up ? 9 : 0);
    QCOMPARE(allTexts(*form), before);
    if (stepsFirst == 0) {
        // Nothing has been computed yet, and nothing is now.
        QCOMPARE(before, initialPage1() + initialPage2() + texts(*form, kDigitLabels));
    }
}

void WindowTest::heldArrowRepeatsUpToNine() {
    Shown form;
    // One click is one step.
    auto* second = find<UpDown>(*form, "P1FF2");
    QVERIFY(second);
    QSignalSpy once(second, &UpDown::clicked);
    QTest::mouseClick(second->upButton(), Qt::LeftButton);
    QCOMPARE(once.count(), 1);
    QCOMPARE(second->position(), 1);

    // Held, the arrow keeps stepping by one, and stops at 9 without raising more.
    auto* third = find<UpDown>(*form, "P1FF3");
    QVERIFY(third);
    QSignalSpy held(third, &UpDown::clicked);
    QStringList seen;
    connect(third, &UpDown::clicked, third, [&] { seen << textOf(*form, "P1FR3"); });
    QTest::mousePress(third->upButton(), Qt::LeftButton);
    QCOMPARE(third->position(), 4);  // the press itself steps, before any release
    QTRY_COMPARE_WITH_TIMEOUT(third->position(), 9, 15000);
    QTest::qWait(400);  // still held at 9: further repeats must raise nothing
    QTest::mouseRelease(third->upButton(), Qt::LeftButton);
    QCOMPARE(held.count(), 6);
    QCOMPARE(seen, QStringList({"4", "5", "6", "7", "8", "9"}));
    std::array<int, 9> digits = kStartDigits;
    digits[1] = 1;
    digits[2] = 9;
    QCOMPARE(page1Texts(*form), page1Expected(digits, 0.0f, capacitor(" 1nF")));
}

void WindowTest::outputButtons_data() {
    QTest::addColumn<int>("button");
    for (int i = 0; i < 11; ++i) QTest::newRow(kOutputs[i].button) << i;
}

void WindowTest::outputButtons() {
    QFETCH(int, button);
    Shown form;
    const Output& chosen = kOutputs[button];
    clickButton(*form, chosen.button);
    for (const Output& o : kOutputs) {
        auto* b = find<QPushButton>(*form, o.button);
        QVERIFY(b->text().isEmpty());
        QVERIFY2(&o == &chosen ? showsChosen(b) : showsNotChosen(b), o.button);
    }
    QCOMPARE(page1Texts(*form),
             page1Expected(kStartDigits, static_cast<float>(chosen.number), capacitor(" 1nF")));
    QCOMPARE(page2Texts(*form), initialPage2());
    // Clicking the chosen button again keeps it chosen, and it still recomputes
    // with that output: step a digit first so that the recompute shows.
    clickArrow(*form, "P1FF7", true);
    std::array<int, 9> digits = kStartDigits;
    digits[6] += 1;
    clickButton(*form, chosen.button);
    QVERIFY(showsChosen(find<QPushButton>(*form, chosen.button)));
    QCOMPARE(page1Texts(*form),
             page1Expected(digits, static_cast<float>(chosen.number), capacitor(" 1nF")));
}

void WindowTest::q14AtStartIsTooHigh() {
    Shown form;
    clickButton(*form, "P1Q14");
    QCOMPARE(textOf(*form, "P1QFBT"), QStringLiteral("Fréquence de base trop élevée!"));
    for (int i = 1; i <= 10; ++i) QCOMPARE(textOf(*form, kPage1Fields[i]), QStringLiteral("? ..."));
    QCOMPARE(textOf(*form, "P1RESR1"), QStringLiteral("ERREUR !"));
    QCOMPARE(textOf(*form, "P1RESR2"), QStringLiteral("ERREUR !"));
}

void WindowTest::baseButtonAtStartRewritesWithSeparator() {
    Shown form;
    clickButton(*form, "P1QFB");
    QCOMPARE(page1Texts(*form), withSeparator(initialPage1()));
    QCOMPARE(page2Texts(*form), initialPage2());
    QVERIFY(showsChosen(find<QPushButton>(*form, "P1QFB")));
}

void WindowTest::pickedItems_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("label");
    QTest::newRow("P1CHC1 10nF") << "P1CHC1"
                                 << " 10nF";
    QTest::newRow("P1CHC1 10pF") << "P1CHC1"
                                 << " 10pF";
    QTest::newRow("P1CHC1 1nF, the shown text") << "P1CHC1"
                                                << " 1nF";
    QTest::newRow("P1CHC1 10µF") << "P1CHC1"
                                 << " 10µF";
    QTest::newRow("P2CHC1 2,2nF") << "P2CHC1"
                                  << " 2,2nF";
    QTest::newRow("P2CHC1 10pF") << "P2CHC1"
                                 << " 10pF";
    QTest::newRow("P2CHR1 1,0k") << "P2CHR1"
                                 << " 1,0k";
    QTest::newRow("P2CHR1 1,0M") << "P2CHR1"
                                 << " 1,0M";
    QTest::newRow("P2CHR1 13k, the shown text") << "P2CHR1"
                                                << " 13k";
}

void WindowTest::pickedItems() {
    QFETCH(QString, box);
    QFETCH(QString, label);
    Shown form;
    pick(*form, qPrintable(box), label);
    const std::string bytes = label.toStdString();
    if (box == "P1CHC1") {
        QCOMPARE(page1Texts(*form), page1Expected(kStartDigits, 0.0f, capacitor(bytes.c_str())));
        QCOMPARE(page2Texts(*form), initialPage2());
    } else {
        const float r1 = box == "P2CHR1" ? resistor(bytes.c_str()) : resistor(" 13k");
        const float c1 = box == "P2CHC1" ? capacitor(bytes.c_str()) : capacitor(" 1nF");
        QCOMPARE(page2Texts(*form), page2Expected(r1, c1));
        QCOMPARE(page1Texts(*form), initialPage1());
    }
    QCOMPARE(find<QComboBox>(*form, qPrintable(box))->currentText(), label);
}

void WindowTest::pickingTheTrailingItemKeepsTheValue_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("trailing");
    QTest::newRow("P1CHC1 empty item") << "P1CHC1"
                                       << " 10nF"
                                       << "";
    QTest::newRow("P2CHR1 blank item") << "P2CHR1"
                                       << " 1,0M"
                                       << " ";
}

void WindowTest::pickingTheTrailingItemKeepsTheValue() {
    QFETCH(QString, box);
    QFETCH(QString, before);
    QFETCH(QString, trailing);
    Shown form;
    pick(*form, qPrintable(box), before);
    // Break the page-1 texts away from the picked value's results, so the
    // recompute after the trailing pick is seen.
    clickArrow(*form, "P1FF6", true);
    pick(*form, qPrintable(box), trailing);
    auto* combo = find<QComboBox>(*form, qPrintable(box));
    QCOMPARE(combo->itemText(combo->currentIndex()), trailing);
    std::array<int, 9> digits = kStartDigits;
    digits[5] += 1;
    const std::string kept = before.toStdString();
    if (box == "P1CHC1") {
        QCOMPARE(page1Texts(*form), page1Expected(digits, 0.0f, capacitor(kept.c_str())));
    } else {
        QCOMPARE(page2Texts(*form), page2Expected(resistor(kept.c_str()), capacitor(" 1nF")));
    }
}

void WindowTest::page2CapacitorLeavesPage1Alone() {
    Shown form;
    clickArrow(*form, "P1FF5", true);  // page 1 now holds computed texts
    const QStringList page1 = page1Texts(*form) + texts(*form, kDigitLabels);
    showPage(*form, 1);
    pick(*form, "P2CHC1", " 10µF");
    QCOMPARE(page1Texts(*form) + texts(*form, kDigitLabels), page1);
    QCOMPARE(page2Texts(*form), page2Expected(13000.0f, capacitor(" 10µF")));
    // Page 1 still computes with its own C1.
    showPage(*form, 0);
    clickArrow(*form, "P1FF5", true);
    std::array<int, 9> digits = kStartDigits;
    digits[4] += 2;
    QCOMPARE(page1Texts(*form), page1Expected(digits, 0.0f, capacitor(" 1nF")));
}

void WindowTest::typedTextIsUsedWhenCommitted_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("picked");  // "" for none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");  // the box's text once committed
    QTest::newRow("P1CHC1 a label, nothing picked") << "P1CHC1"
                                                    << ""
                                                    << " 10nF"
                                                    << " 10nF";
    QTest::newRow("P1CHC1 a label over a pick") << "P1CHC1"
                                                << " 22nF"
                                                << " 100nF"
                                                << " 100nF";
    QTest::newRow("P1CHC1 a number") << "P1CHC1"
                                     << ""
                                     << "4.7e-9"
                                     << " 4,7nF";
    QTest::newRow("P2CHC1 a label, nothing picked") << "P2CHC1"
                                                    << ""
                                                    << " 10µF"
                                                    << " 10µF";
    QTest::newRow("P2CHR1 a label over a pick") << "P2CHR1"
                                                << " 1,0k"
                                                << " 1,0M"
                                                << " 1,0M";
    // Refused: the box shows the value in use again.
    QTest::newRow("P2CHR1 the blank label") << "P2CHR1"
                                            << ""
                                            << " "
                                            << " 13k";
    QTest::newRow("P2CHR1 the blank label over a pick") << "P2CHR1"
                                                        << " 1,0k"
                                                        << " "
                                                        << " 1,0k";
}

void WindowTest::typedTextIsUsedWhenCommitted() {
    QFETCH(QString, box);
    QFETCH(QString, picked);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Shown form;
    if (!picked.isEmpty()) pick(*form, qPrintable(box), picked);
    if (box != "P1CHC1") showPage(*form, 1);
    auto* combo = find<QComboBox>(*form, qPrintable(box));
    QVERIFY(combo);
    const int selected = combo->currentIndex();
    const int count = combo->count();
    // The values in force: the pick, else the start value.
    const std::string pickedBytes = picked.toStdString();
    float p1c1 =
        box == "P1CHC1" && !picked.isEmpty() ? capacitor(pickedBytes.c_str()) : capacitor(" 1nF");
    float p2c1 =
        box == "P2CHC1" && !picked.isEmpty() ? capacitor(pickedBytes.c_str()) : capacitor(" 1nF");
    float p2r1 =
        box == "P2CHR1" && !picked.isEmpty() ? resistor(pickedBytes.c_str()) : resistor(" 13k");

    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(combo->lineEdit(), typed);
    // Typing alone recomputes the page with the value in force.
    if (box == "P1CHC1") {
        QCOMPARE(page1Texts(*form), page1Expected(kStartDigits, 0.0f, p1c1));
    } else {
        QCOMPARE(page2Texts(*form), page2Expected(p2r1, p2c1));
    }
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Tab);  // leave the box

    const std::string typedBytes = typed.toStdString();
    const calc_core::TypedValue value = box == "P2CHR1" ? calc_core::typed_resistance(typedBytes)
                                                        : calc_core::typed_capacitance(typedBytes);
    QCOMPARE(combo->currentText(), shown);
    QCOMPARE(combo->count(), count);
    if (value.value) {
        QCOMPARE(combo->currentIndex(), itemIndex(combo, shown));
        (box == "P1CHC1" ? p1c1 : box == "P2CHC1" ? p2c1 : p2r1) = *value.value;
    } else {
        QCOMPARE(combo->currentIndex(), selected);
    }
    if (box == "P1CHC1") {
        QCOMPARE(page1Texts(*form), page1Expected(kStartDigits, 0.0f, p1c1));
    } else {
        QCOMPARE(page2Texts(*form), page2Expected(p2r1, p2c1));
    }
}

void WindowTest::junkOfAnyLength() {
    Shown form;
    auto* combo = find<QComboBox>(*form, "P1CHC1");
    QVERIFY(combo);
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    const QString junk = QString(200000, u'µ') + QStringLiteral("\t\n<b>x</b>%s%n\u0000");
    QElapsedTimer timer;
    timer.start();
    combo->lineEdit()->insert(junk);  // what a paste does
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("9,9 x"));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(combo->count(), 38);
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(page1Texts(*form), withSeparator(initialPage1()));
    // Refused: the box shows the value in use again, and the refusal quotes
    // only the text's start, its controls written as escapes.
    QCOMPARE(combo->currentText(), QStringLiteral(" 1nF"));
    const QString refusal = combo->accessibleDescription();
    QVERIFY2(refusal.startsWith(QStringLiteral("«  1nFµµµµ")), qPrintable(refusal));
    QVERIFY2(refusal.indexOf(QStringLiteral("… » n'est pas une capacité")) > 0 &&
                 refusal.indexOf(QStringLiteral("… »")) <= 50,
             qPrintable(refusal));
}

void WindowTest::pageSwitchChangesNoText() {
    Shown form;
    auto* pages = find<QTabWidget>(*form, "Feuillet");
    const QStringList start = allTexts(*form);
    showPage(*form, 1);
    QVERIFY(find<QWidget>(*form, "P2page2")->isVisible());
    QVERIFY(!find<QWidget>(*form, "P1page1")->isVisible());
    QCOMPARE(allTexts(*form), start);
    showPage(*form, 0);
    QCOMPARE(allTexts(*form), start);
    // And after a computation, too.
    clickArrow(*form, "P1FF4", true);
    const QStringList computed = allTexts(*form);
    QTest::keyClick(pages->tabBar(), Qt::Key_Right);
    QCOMPARE(pages->currentIndex(), 1);
    QCOMPARE(allTexts(*form), computed);
}

void WindowTest::tabOrder() {
    Shown form;
    auto* pages = find<QTabWidget>(*form, "Feuillet");
    QTabBar* bar = pages->tabBar();
    QCOMPARE(form->focusWidget(), bar);

    const auto focusedControl = [&]() -> QString {
        QWidget* w = QApplication::focusWidget();
        while (w && (w->objectName().isEmpty() || w->objectName().startsWith("qt_"))) {
            if (w == bar) return QStringLiteral("tabs");
            w = w->parentWidget();
        }
        return w ? w->objectName() : QStringLiteral("<none>");
    };
    const auto walk = [&](int steps) {
        QStringList seen;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << focusedControl();
        }
        return seen;
    };

    QCOMPARE(focusedControl(), QStringLiteral("tabs"));
    QStringList page1{"P1CHC1"};
    for (const Output& o : kOutputs) page1 << o.button;
    page1 << "tabs";
    QCOMPARE(walk(page1.size()), page1);

    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(pages->currentIndex(), 1);
    QCOMPARE(focusedControl(), QStringLiteral("tabs"));
    QCOMPARE(walk(3), QStringList({"P2CHC1", "P2CHR1", "tabs"}));
}

void WindowTest::keysPressTheFocusedOutputButton_data() {
    QTest::addColumn<int>("tabs");  // Tab presses from the page tabs
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("button");
    QTest::newRow("Return on P1Q04") << 2 << int(Qt::Key_Return) << 0;
    QTest::newRow("Enter on P1Q07") << 5 << int(Qt::Key_Enter) << 3;
    QTest::newRow("Space on P1Q14") << 11 << int(Qt::Key_Space) << 9;
}

void WindowTest::keysPressTheFocusedOutputButton() {
    QFETCH(int, tabs);
    QFETCH(int, key);
    QFETCH(int, button);
    Shown form;
    for (int i = 0; i < tabs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* target = find<QPushButton>(*form, kOutputs[button].button);
    QCOMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(target, static_cast<Qt::Key>(key));
    QVERIFY(showsChosen(target));
    QVERIFY(showsNotChosen(find<QPushButton>(*form, "P1QFB")));
    QCOMPARE(page1Texts(*form),
             page1Expected(kStartDigits, static_cast<float>(kOutputs[button].number),
                           capacitor(" 1nF")));
}

void WindowTest::escapeChangesNothing() {
    Shown form;
    const QStringList start = allTexts(*form);
    auto* pages = find<QTabWidget>(*form, "Feuillet");
    QTest::keyClick(pages->tabBar(), Qt::Key_Escape);
    for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), find<QWidget>(*form, "P1Q05"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(allTexts(*form), start);
    QVERIFY(showsChosen(find<QPushButton>(*form, "P1QFB")));
    QVERIFY(showsNotChosen(find<QPushButton>(*form, "P1Q04")));
    QVERIFY(form->isVisible());
}

void WindowTest::separatorFollowsTheSystem() {
    // Each CTest entry sets LC_ALL; the window must follow it.
    const QByteArray variant = qgetenv("WINDOW_TEST_VARIANT");
    if (variant == "comma") QCOMPARE(separator(), QStringLiteral(","));
    if (variant == "point") QCOMPARE(separator(), QStringLiteral("."));
    Shown form;
    clickButton(*form, "P1Q04");
    QCOMPARE(textOf(*form, "P1QFBT"), "524288" + separator() + "0000 Hertz");
    QCOMPARE(textOf(*form, "P1Q14T"), "32" + separator() + "0000 Hertz");
    pick(*form, "P2CHR1", " 13k");
    QCOMPARE(textOf(*form, "P2RESF"), "33444" + separator() + "82 Hertz");
}

void WindowTest::programWithoutDisplay() {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(PROGRAM_PATH), {});
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(err.count(u'\n'), 1);
    QVERIFY2(err.startsWith(QStringLiteral("ventorel-cd4060 : aucun affichage graphique trouvé")),
             qPrintable(err));
    // Started from the build tree, not from the PATH: the way to run it names its path.
    QVERIFY2(err.endsWith(QStringLiteral("xvfb-run " PROGRAM_PATH "\n")), qPrintable(err));
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
