// The window as assistive technologies and keyboard users meet it: the
// accessibility tree read through QAccessible on both pages, the keyboard
// entry of the frequency, the mouse wheel over the arrows, and where the
// window opens on a screen too small for it.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QBackingStore>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QResource>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <calc_core/calc_core.hpp>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "Unit1.h"
#include "markers.h"
#include "pictures.h"
#include "plain_label.h"
#include "result_field.h"
#include "updown.h"
#include "widgets.h"

#include "../support/expected_separator.h"
#include "../support/field_look.h"
#include "../support/window_driver.h"

#include <ui/controls.h>

using namespace test_support;

namespace {

// ---------------------------------------------------------------------------
// What a screen reader must be told, written out here on its own so that a
// slip in the program's table shows up as a difference.

struct Said {
    const char* control;
    int page;  // 0 or 1: the page that must be shown to read it
    QAccessible::Role role;
    const char* name;
    const char* description;  // nullptr: not checked
};

const Said kSaid[] = {
    {"Schema", 0, QAccessible::Graphic, "Schéma du CD4060",
     "Câblage du CD4060 : C1, R1 et R2 sur les broches 9, 10 et 11 ; les sorties Q4 à Q14 à "
     "droite, la fréquence de base en bas."},
    {"P1fleche1", 0, QAccessible::Graphic, "Flèche", "Les sorties Q4 à Q14 suivent."},
    {"P1fleche2", 0, QAccessible::Graphic, "Flèche", "La fréquence de base suit."},
    {"P1CHC1", 0, QAccessible::ComboBox, "Condensateur C1", nullptr},
    {"P1FF1", 0, QAccessible::SpinBox, "Chiffre des millions", nullptr},
    {"P1FF4", 0, QAccessible::SpinBox, "Chiffre des milliers", nullptr},
    {"P1FF7", 0, QAccessible::SpinBox, "Chiffre des unités", nullptr},
    {"P1FFA", 0, QAccessible::SpinBox, "Chiffre des dixièmes", nullptr},
    {"P1FFB", 0, QAccessible::SpinBox, "Chiffre des centièmes", nullptr},
    {"P1Q04", 0, QAccessible::RadioButton, "Sortie Q4", "Sortie non choisie"},
    {"P1Q05", 0, QAccessible::RadioButton, "Sortie Q5", "Sortie non choisie"},
    {"P1Q06", 0, QAccessible::RadioButton, "Sortie Q6", "Sortie non choisie"},
    {"P1Q07", 0, QAccessible::RadioButton, "Sortie Q7", "Sortie non choisie"},
    {"P1Q08", 0, QAccessible::RadioButton, "Sortie Q8", "Sortie non choisie"},
    {"P1Q09", 0, QAccessible::RadioButton, "Sortie Q9", "Sortie non choisie"},
    {"P1Q10", 0, QAccessible::RadioButton, "Sortie Q10", "Sortie non choisie"},
    {"P1Q12", 0, QAccessible::RadioButton, "Sortie Q12", "Sortie non choisie"},
    {"P1Q13", 0, QAccessible::RadioButton, "Sortie Q13", "Sortie non choisie"},
    {"P1Q14", 0, QAccessible::RadioButton, "Sortie Q14", "Sortie non choisie"},
    {"P1QFB", 0, QAccessible::RadioButton, "Fréquence de base", "Sortie choisie"},
    {"P1QFBT", 0, QAccessible::StaticText, "Fréquence de base", nullptr},
    {"P1Q04T", 0, QAccessible::StaticText, "Fréquence à la sortie Q4", nullptr},
    {"P1Q09T", 0, QAccessible::StaticText, "Fréquence à la sortie Q9", nullptr},
    {"P1Q12T", 0, QAccessible::StaticText, "Fréquence à la sortie Q12", nullptr},
    {"P1Q14T", 0, QAccessible::StaticText, "Fréquence à la sortie Q14", nullptr},
    {"P1RESR1", 0, QAccessible::StaticText, "R1", nullptr},
    {"P1RESR2", 0, QAccessible::StaticText, "Plage de R2", nullptr},
    {"Image1", 1, QAccessible::Graphic, "Schéma du CD4060", nullptr},
    {"P2CHR1", 1, QAccessible::ComboBox, "Résistance R1", nullptr},
    {"P2CHC1", 1, QAccessible::ComboBox, "Condensateur C1", nullptr},
    {"P2RESR2", 1, QAccessible::StaticText, "Plage de R2", nullptr},
    {"P2RESF", 1, QAccessible::StaticText, "Fréquence de base", nullptr},
    {"P2Q04T", 1, QAccessible::StaticText, "Fréquence à la sortie Q4", nullptr},
    {"P2Q10T", 1, QAccessible::StaticText, "Fréquence à la sortie Q10", nullptr},
    {"P2Q13T", 1, QAccessible::StaticText, "Fréquence à la sortie Q13", nullptr},
};

// The up-downs, most significant digit first, with what their arrows say.
struct Arrows {
    const char* updown;
    const char* label;
    const char* up;
    const char* down;
};
const Arrows kArrows[] = {
    {"P1FF1", "P1FR1", "Augmenter le chiffre des millions", "Diminuer le chiffre des millions"},
    {"P1FF2", "P1FR2", "Augmenter le chiffre des centaines de milliers",
     "Diminuer le chiffre des centaines de milliers"},
    {"P1FF3", "P1FR3", "Augmenter le chiffre des dizaines de milliers",
     "Diminuer le chiffre des dizaines de milliers"},
    {"P1FF4", "P1FR4", "Augmenter le chiffre des milliers", "Diminuer le chiffre des milliers"},
    {"P1FF5", "P1FR5", "Augmenter le chiffre des centaines", "Diminuer le chiffre des centaines"},
    {"P1FF6", "P1FR6", "Augmenter le chiffre des dizaines", "Diminuer le chiffre des dizaines"},
    {"P1FF7", "P1FR7", "Augmenter le chiffre des unités", "Diminuer le chiffre des unités"},
    {"P1FFA", "P1FRA", "Augmenter le chiffre des dixièmes", "Diminuer le chiffre des dixièmes"},
    {"P1FFB", "P1FRB", "Augmenter le chiffre des centièmes", "Diminuer le chiffre des centièmes"},
};
const std::array<int, 9> kStartDigits{0, 0, 3, 2, 7, 6, 8, 0, 0};

const char* const kOutputButtons[] = {"P1Q04", "P1Q05", "P1Q06", "P1Q07", "P1Q08", "P1Q09",
                                      "P1Q10", "P1Q12", "P1Q13", "P1Q14", "P1QFB"};
const int kOutputNumbers[] = {4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 0};

// Page-1 result fields in the order of the core's text set: base, Q4 … Q14, R1, R2.
QStringList page1Expected(const std::array<int, 9>& digits, float output) {
    const auto t = calc_core::resistor_calculation(digits, output, capacitor(" 1nF"),
                                                   separator().toStdString());
    QStringList texts{qs(t.base)};
    for (const auto& o : t.outputs) texts << qs(o);
    texts << qs(t.r1) << qs(t.r2);
    return texts;
}

QStringList initialPage1() {
    return {"32768,0000 Hertz",     "2048,0000 Hertz", "1024,0000 Hertz", "512,0000 Hertz",
            "256,0000 Hertz",       "128,0000 Hertz",  "64,0000 Hertz",   "32,0000 Hertz",
            "8,0000 Hertz",         "4,0000 Hertz",    "2,0000 Hertz",    "13269 Ohms",
            "26537  à  106148 Ohms"};
}

std::array<int, 9> shownDigits(const QWidget& form) {
    std::array<int, 9> digits{};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        digits[i] = textOf(form, kArrows[i].label).toInt();
    }
    return digits;
}

void walk(QAccessibleInterface* iface, QList<QAccessibleInterface*>& out) {
    if (!iface || out.contains(iface)) return;
    out << iface;
    for (int i = 0; i < iface->childCount(); ++i) walk(iface->child(i), out);
}

QList<QAccessibleInterface*> tree(TForm1& form) {
    QList<QAccessibleInterface*> out;
    walk(QAccessible::queryAccessibleInterface(&form), out);
    return out;
}

QAccessibleInterface* inTree(TForm1& form, const char* name) {
    for (QAccessibleInterface* iface : tree(form)) {
        if (iface->object() && iface->object()->objectName() == QLatin1String(name)) return iface;
    }
    return nullptr;
}

// Cursor digit: drawn as selected text, its ground the highlight colour.
bool looksSelected(QLabel* digit) {
    QWidget* window = digit->window();
    const QImage image =
        window->grab(QRect(digit->mapTo(window, QPoint()), digit->size())).toImage();
    const QColor highlight = window->palette().color(QPalette::Highlight);
    return image.pixelColor(QPoint(1, 1) * image.devicePixelRatio()) == highlight;
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();

    void namesAndDescriptions_data();
    void namesAndDescriptions();
    void fieldsAndListsExposeWhatTheyShow();
    void arrowsNameTheirDigitAndDirection_data();
    void arrowsNameTheirDigitAndDirection();
    void pageTabsCarryNoTrailingBlanks();
    void nothingUsableIsUnnamed();
    void chosenOutputFollowsTheClick_data();
    void chosenOutputFollowsTheClick();
    void valuesFollowTheInput();
    void settingADigitThroughItsValue();

    void keyboardEntry_data();
    void keyboardEntry();
    void keyboardCursorHiddenUntilUsed();
    void keyboardLeavesPage2Alone();
    void keyboardKeepsTabOrderAndFocus();
    void wheelStepsTheDigit_data();
    void wheelStepsTheDigit();

    void placement();
    void picturesMatchTheScreen();
    void buildPicturesAreTheDrawings_data();
    void buildPicturesAreTheDrawings();
    void storedPicturesAreReadInPlace_data();
    void storedPicturesAreReadInPlace();
    void fieldsShowWhatALabelShows_data();
    void fieldsShowWhatALabelShows();
};

void AccessibilityTest::initTestCase() {
    QVERIFY2(separatorMismatch().isEmpty(), qPrintable(separatorMismatch()));
    QApplication::setDoubleClickInterval(20);
}

void AccessibilityTest::namesAndDescriptions_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < static_cast<int>(std::size(kSaid)); ++i) {
        QTest::newRow(kSaid[i].control) << i;
    }
}

void AccessibilityTest::namesAndDescriptions() {
    QFETCH(int, row);
    const Said& said = kSaid[row];
    Shown form;
    if (said.page == 1) showPage(*form, 1);
    QAccessibleInterface* iface = inTree(*form, said.control);
    QVERIFY2(iface, "not reached from the window's interface");
    QVERIFY(!iface->state().invisible);
    QCOMPARE(iface->role(), said.role);
    QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8(said.name));
    if (said.description) {
        QCOMPARE(iface->text(QAccessible::Description), QString::fromUtf8(said.description));
    }
}

void AccessibilityTest::fieldsAndListsExposeWhatTheyShow() {
    Shown form;
    for (int page = 0; page < 2; ++page) {
        showPage(*form, page);
        const auto fields =
            page == 0 ? QList<const char*>(std::begin(kPage1Fields), std::end(kPage1Fields))
                      : QList<const char*>(std::begin(kPage2Fields), std::end(kPage2Fields));
        for (const char* name : fields) {
            QAccessibleInterface* iface = inTree(*form, name);
            QVERIFY2(iface, name);
            QCOMPARE(iface->text(QAccessible::Value), textOf(*form, name));
            QVERIFY2(iface->text(QAccessible::Name) != iface->text(QAccessible::Value), name);
        }
    }
    const struct {
        const char* box;
        int page;
        const char* shown;
    } lists[] = {{"P1CHC1", 0, " 1nF"}, {"P2CHR1", 1, " 13k"}, {"P2CHC1", 1, " 1nF"}};
    for (const auto& l : lists) {
        showPage(*form, l.page);
        QAccessibleInterface* iface = inTree(*form, l.box);
        QVERIFY2(iface, l.box);
        QCOMPARE(iface->text(QAccessible::Value), QString::fromUtf8(l.shown));
        // The list of items and the edit field are reachable below it.
        QCOMPARE(iface->childCount(), 2);
        QCOMPARE(iface->child(1)->object(), find<QComboBox>(*form, l.box)->lineEdit());
        QVERIFY(iface->child(0)->childCount() > 0);
    }
}

void AccessibilityTest::arrowsNameTheirDigitAndDirection_data() {
    QTest::addColumn<int>("digit");
    for (int i = 0; i < 9; ++i) QTest::newRow(kArrows[i].updown) << i;
}

void AccessibilityTest::arrowsNameTheirDigitAndDirection() {
    QFETCH(int, digit);
    const Arrows& a = kArrows[digit];
    Shown form;
    QAccessibleInterface* iface = inTree(*form, a.updown);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::SpinBox);
    QCOMPARE(iface->text(QAccessible::Value), QString::number(kStartDigits[digit]));
    auto* updown = find<window::UpDown>(*form, a.updown);
    QStringList names;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* arrow = iface->child(i);
        QCOMPARE(arrow->role(), QAccessible::Button);
        names << arrow->text(QAccessible::Name);
        // Each name belongs to the arrow that does what it says.
        if (arrow->object() == updown->upButton()) {
            QCOMPARE(arrow->text(QAccessible::Name), QString::fromUtf8(a.up));
        } else {
            QCOMPARE(arrow->object(), updown->downButton());
            QCOMPARE(arrow->text(QAccessible::Name), QString::fromUtf8(a.down));
        }
    }
    QCOMPARE(names.size(), 2);
    // Pressing the named "up" arrow through its interface raises the digit.
    for (int i = 0; i < iface->childCount(); ++i) {
        if (iface->child(i)->object() != updown->upButton()) continue;
        QAccessibleActionInterface* action = iface->child(i)->actionInterface();
        QVERIFY(action);
        action->doAction(QAccessibleActionInterface::pressAction());
    }
    QTRY_COMPARE(textOf(*form, a.label), QString::number(kStartDigits[digit] + 1));
}

void AccessibilityTest::pageTabsCarryNoTrailingBlanks() {
    Shown form;
    QTabBar* bar = find<QTabWidget>(*form, "Feuillet")->tabBar();
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(bar);
    QVERIFY(tree(*form).contains(tabs));
    QStringList names;
    for (int i = 0; i < tabs->childCount(); ++i) {
        if (tabs->child(i)->role() == QAccessible::PageTab) {
            names << tabs->child(i)->text(QAccessible::Name);
        }
    }
    QCOMPARE(names, QStringList({"CALCUL des Résistances R1 et R2", "CALCUL des Fréquences"}));
    // What is drawn keeps its blanks.
    QVERIFY(bar->tabText(0).endsWith(QLatin1String("  ")));
}

void AccessibilityTest::nothingUsableIsUnnamed() {
    Shown form;
    for (int page = 0; page < 2; ++page) {
        showPage(*form, page);
        for (QAccessibleInterface* iface : tree(*form)) {
            if (iface->state().invisible) continue;
            const QAccessible::Role role = iface->role();
            const QString name = iface->text(QAccessible::Name);
            const QString what = QStringLiteral("%1 (role %2)")
                                     .arg(iface->object() ? iface->object()->objectName() : "?")
                                     .arg(int(role));
            switch (role) {
                case QAccessible::Button:
                case QAccessible::RadioButton:
                case QAccessible::PageTab:
                case QAccessible::SpinBox:
                case QAccessible::Graphic:
                    QVERIFY2(!name.trimmed().isEmpty(), qPrintable(what));
                    QCOMPARE(name, name.trimmed());
                    break;
                case QAccessible::ComboBox:
                    QVERIFY2(!name.isEmpty() && name != iface->text(QAccessible::Value),
                             qPrintable(what));
                    break;
                default:
                    break;
            }
        }
    }
}

void AccessibilityTest::chosenOutputFollowsTheClick_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("chosen");
    QTest::newRow("Q4") << QStringList{"P1Q04"} << 0;
    QTest::newRow("Q14") << QStringList{"P1Q14"} << 9;
    QTest::newRow("Q7 then Q12") << QStringList{"P1Q07", "P1Q12"} << 7;
    QTest::newRow("Q5 then back to the base") << QStringList{"P1Q05", "P1QFB"} << 10;
}

void AccessibilityTest::chosenOutputFollowsTheClick() {
    QFETCH(QStringList, clicks);
    QFETCH(int, chosen);
    Shown form;
    for (const QString& c : clicks) clickButton(*form, qPrintable(c));
    for (int i = 0; i < 11; ++i) {
        QAccessibleInterface* iface = inTree(*form, kOutputButtons[i]);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Description), i == chosen
                                                            ? QStringLiteral("Sortie choisie")
                                                            : QStringLiteral("Sortie non choisie"));
        // A radio button to a reader: the chosen one, and it alone, is checked.
        QVERIFY(iface->state().checkable);
        QCOMPARE(bool(iface->state().checked), i == chosen);
    }
    // And the fields it recomputed say their new texts.
    QCOMPARE(page1Texts(*form), page1Expected(kStartDigits, float(kOutputNumbers[chosen])));
    QCOMPARE(inTree(*form, "P1QFBT")->text(QAccessible::Value), textOf(*form, "P1QFBT"));
}

void AccessibilityTest::valuesFollowTheInput() {
    Shown form;
    auto* updown = find<window::UpDown>(*form, "P1FFB");
    QTest::mouseClick(updown->upButton(), Qt::LeftButton);
    const QString sep = QLocale::system().decimalPoint();
    QCOMPARE(inTree(*form, "P1FFB")->text(QAccessible::Value), QStringLiteral("1"));
    QCOMPARE(inTree(*form, "P1QFBT")->text(QAccessible::Value), "32768" + sep + "0117 Hertz");
    QCOMPARE(inTree(*form, "P1Q04T")->text(QAccessible::Value), "2048" + sep + "0007 Hertz");

    pick(*form, "P1CHC1", " 10nF");
    QAccessibleInterface* list = inTree(*form, "P1CHC1");
    QCOMPARE(list->text(QAccessible::Value), QStringLiteral(" 10nF"));
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Condensateur C1"));
    QCOMPARE(inTree(*form, "P1RESR1")->text(QAccessible::Value), textOf(*form, "P1RESR1"));
    QVERIFY(textOf(*form, "P1RESR1") != QStringLiteral("13269 Ohms"));
}

void AccessibilityTest::settingADigitThroughItsValue() {
    Shown form;
    QAccessibleInterface* iface = inTree(*form, "P1FF3");
    QVERIFY(iface);
    QAccessibleValueInterface* value = iface->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 9);
    value->setCurrentValue(5);
    std::array<int, 9> digits = kStartDigits;
    digits[2] = 5;
    QCOMPARE(shownDigits(*form), digits);
    QCOMPARE(page1Texts(*form), page1Expected(digits, 0.0f));
    value->setCurrentValue(12);  // beyond the range: stops at 9
    digits[2] = 9;
    QCOMPARE(shownDigits(*form), digits);
    QCOMPARE(page1Texts(*form), page1Expected(digits, 0.0f));
}

// ---------------------------------------------------------------------------
// Keyboard and wheel

void AccessibilityTest::keyboardEntry_data() {
    QTest::addColumn<int>("tabs");      // Tab presses from the page tabs before the keys
    QTest::addColumn<QString>("keys");  // L, R, U, D: Ctrl with Left, Right, Up, Down
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("cursor");  // digit under the cursor afterwards
    QTest::newRow("Ctrl+Up steps the units") << 0 << "U"
                                             << "0032769,00" << 6;
    QTest::newRow("Ctrl+Down steps the units down") << 0 << "D"
                                                    << "0032767,00" << 6;
    QTest::newRow("Ctrl+Left twice reaches the hundreds") << 0 << "LLU"
                                                          << "0032868,00" << 4;
    QTest::newRow("Ctrl+Right crosses the comma") << 0 << "RUU"
                                                  << "0032768,20" << 7;
    QTest::newRow("the cursor stops at the hundredths") << 0 << "RRRRRU"
                                                        << "0032768,01" << 8;
    QTest::newRow("the cursor stops at the millions") << 0 << "LLLLLLLLLLUU"
                                                      << "2032768,00" << 0;
    QTest::newRow("a digit stops at 9") << 0 << "UUUU"
                                        << "0032769,00" << 6;
    QTest::newRow("from an output button") << 3 << "LU"
                                           << "0032778,00" << 5;
    QTest::newRow("from the last output button") << 12 << "RD"
                                                 << "0032768,00" << 7;
    // In the list's text Ctrl+Left moves by words, as in any edit field;
    // Ctrl+Up, which the list has no use for, still steps the digit.
    QTest::newRow("from the capacitor list") << 1 << "LU"
                                             << "0032769,00" << 6;
}

void AccessibilityTest::keyboardEntry() {
    QFETCH(int, tabs);
    QFETCH(QString, keys);
    QFETCH(QString, entry);
    QFETCH(int, cursor);
    Shown form;
    for (int i = 0; i < tabs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    for (const QChar k : keys) {
        const Qt::Key key = k == u'L'   ? Qt::Key_Left
                            : k == u'R' ? Qt::Key_Right
                            : k == u'U' ? Qt::Key_Up
                                        : Qt::Key_Down;
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
    }
    QCOMPARE(QApplication::focusWidget(), focused);
    const QString plain = QString(entry).remove(u',');
    std::array<int, 9> digits{};
    for (int i = 0; i < 9; ++i) {
        digits[i] = plain.at(i).digitValue();
        QCOMPARE(find<window::UpDown>(*form, kArrows[i].updown)->position(), digits[i]);
    }
    QCOMPARE(shownDigits(*form), digits);
    if (digits == kStartDigits) {
        // Nothing changed, so nothing was recomputed: the designed comma texts stay.
        QCOMPARE(page1Texts(*form), initialPage1());
    } else {
        QCOMPARE(page1Texts(*form), page1Expected(digits, 0.0f));
    }
    // The cursor shows where it is, on that digit only.
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(looksSelected(find<QLabel>(*form, kArrows[i].label)), i == cursor);
    }
}

void AccessibilityTest::keyboardCursorHiddenUntilUsed() {
    Shown form;
    for (const Arrows& a : kArrows) QVERIFY(!looksSelected(find<QLabel>(*form, a.label)));
    // A mouse user never sees it.
    QTest::mouseClick(find<window::UpDown>(*form, "P1FF5")->upButton(), Qt::LeftButton);
    clickButton(*form, "P1Q06");
    for (const Arrows& a : kArrows) QVERIFY(!looksSelected(find<QLabel>(*form, a.label)));
    auto* tenths = find<QLabel>(*form, "P1FRA");
    const QRect place = tenths->geometry();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ControlModifier);
    QVERIFY(looksSelected(tenths));
    // The digit keeps its text and place; only its colours change.
    QCOMPARE(tenths->text(), QStringLiteral("0"));
    QCOMPARE(tenths->geometry(), place);
}

void AccessibilityTest::keyboardLeavesPage2Alone() {
    Shown form;
    showPage(*form, 1);
    QTabBar* bar = find<QTabWidget>(*form, "Feuillet")->tabBar();
    bar->setFocus();
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down}) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
    }
    QCOMPARE(shownDigits(*form), kStartDigits);
    QCOMPARE(page1Texts(*form), initialPage1());
    QCOMPARE(find<QTabWidget>(*form, "Feuillet")->currentIndex(), 1);
    // Back on page 1 the keys work again.
    showPage(*form, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::ControlModifier);
    std::array<int, 9> digits = kStartDigits;
    digits[6] += 1;
    QCOMPARE(shownDigits(*form), digits);
}

void AccessibilityTest::keyboardKeepsTabOrderAndFocus() {
    Shown form;
    QTabBar* bar = find<QTabWidget>(*form, "Feuillet")->tabBar();
    QCOMPARE(QApplication::focusWidget(), bar);
    QTest::keyClick(bar, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(bar, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), bar);
    QStringList seen;
    for (int i = 0; i < 13; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* w = QApplication::focusWidget();
        seen << (w == bar ? QStringLiteral("tabs") : w->objectName());
    }
    QStringList designed{"P1CHC1"};
    for (const char* b : kOutputButtons) designed << b;
    designed << "tabs";
    QCOMPARE(seen, designed);
    // Plain arrows on the tabs still switch pages.
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(find<QTabWidget>(*form, "Feuillet")->currentIndex(), 1);
    for (const Arrows& a : kArrows) {
        QCOMPARE(find<window::UpDown>(*form, a.updown)->focusPolicy(), Qt::NoFocus);
    }
}

void AccessibilityTest::wheelStepsTheDigit_data() {
    QTest::addColumn<QString>("updown");
    QTest::addColumn<bool>("overUp");  // over the up arrow, else the down arrow
    QTest::addColumn<QList<int>>("turns");
    QTest::addColumn<int>("position");
    QTest::newRow("one notch up over the up arrow") << "P1FF3" << true << QList<int>{120} << 4;
    QTest::newRow("one notch up over the down arrow") << "P1FF3" << false << QList<int>{120} << 4;
    QTest::newRow("one notch down") << "P1FF4" << true << QList<int>{-120} << 1;
    QTest::newRow("two half notches make one") << "P1FF7" << true << QList<int>{60, 60} << 9;
    QTest::newRow("half a notch does nothing") << "P1FF7" << false << QList<int>{60} << 8;
    QTest::newRow("turning back drops the half") << "P1FF6" << true << QList<int>{60, -60, 60} << 6;
    QTest::newRow("stops at 9") << "P1FF7" << true << QList<int>{120, 120, 120} << 9;
    QTest::newRow("down at 0 does nothing") << "P1FF1" << true << QList<int>{-120} << 0;
    QTest::newRow("three notches down") << "P1FF5" << false << QList<int>{-360} << 4;
}

void AccessibilityTest::wheelStepsTheDigit() {
    QFETCH(QString, updown);
    QFETCH(bool, overUp);
    QFETCH(QList<int>, turns);
    QFETCH(int, position);
    Shown form;
    auto* control = form->findChild<window::UpDown*>(updown);
    QVERIFY(control);
    QWidget* arrow = overUp ? static_cast<QWidget*>(control->upButton()) : control->downButton();
    // On a screen too small for the window, the user scrolls to the arrow first.
    scrollIntoView(*form, arrow);
    const QPointF at = arrow->mapTo(form.form.get(), arrow->rect().center());
    const QPointF global = form->mapToGlobal(at);
    for (const int turn : turns) {
        // Delivered to the window, as the platform delivers it: Qt finds the widget under it.
        QWheelEvent event(at, global, QPoint(), QPoint(0, turn), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->windowHandle(), &event);
    }
    QCOMPARE(control->position(), position);
    int digit = 0;
    while (QLatin1String(kArrows[digit].updown) != updown) ++digit;
    std::array<int, 9> digits = kStartDigits;
    digits[digit] = position;
    QCOMPARE(textOf(*form, kArrows[digit].label), QString::number(position));
    if (digits == kStartDigits) {
        QCOMPARE(page1Texts(*form), initialPage1());
    } else {
        QCOMPARE(page1Texts(*form), page1Expected(digits, 0.0f));
    }
}

// ---------------------------------------------------------------------------
// Screen

void AccessibilityTest::placement() {
    // Each CTest entry says what its screen calls for.
    const QByteArray expected = qgetenv("PLACEMENT");
    QVERIFY2(expected == "centred" || expected == "corner", "PLACEMENT is not set");
    Shown form;
    const QRect area = form->screen()->availableGeometry();
    const QRect frame = form->frameGeometry();
    if (expected == "corner") {
        // The screen is too small for the window as designed: its title bar
        // and top left corner stay on screen, and it takes no more than the
        // screen's free area (it scrolls what does not fit).
        const QSize decoration = frame.size() - form->size();
        const QSize designed = QSize(ui::kClientWidth, ui::kClientHeight) + decoration;
        QVERIFY2(designed.width() > area.width() || designed.height() > area.height(),
                 "this run's screen holds the window");
        QCOMPARE(frame.topLeft(), area.topLeft());
        QVERIFY(area.contains(frame));
    } else {
        QVERIFY(area.contains(frame));
        const QPoint offset = frame.center() - area.center();
        QVERIFY2(offset.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("off by %1,%2").arg(offset.x()).arg(offset.y())));
    }
    QVERIFY(area.contains(form->geometry().topLeft()));
}

void AccessibilityTest::picturesMatchTheScreen() {
    Shown form;
    const qreal dpr = form->devicePixelRatioF();
    const struct {
        const char* name;
        QSize size;
    } pictures[] = {{"Schema", {393, 413}},
                    {"Image1", {393, 413}},
                    {"P1fleche1", {24, 24}},
                    {"P1fleche2", {24, 24}}};
    for (const auto& p : pictures) {
        const QPixmap pixmap = find<QLabel>(*form, p.name)->pixmap();
        QVERIFY2(!pixmap.isNull(), p.name);
        // Drawn for the screen's own pixels: sharp, not scaled up.
        QCOMPARE(pixmap.devicePixelRatio(), dpr);
        QCOMPARE(pixmap.size(), (QSizeF(p.size) * dpr).toSize());
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), p.size);
    }
}

void AccessibilityTest::buildPicturesAreTheDrawings_data() {
    QTest::addColumn<QString>("svg");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<qreal>("scale");
    for (const qreal scale : {1.0, 1.5, 2.0}) {
        QTest::addRow("schematic at %g", scale)
            << ":/schema.svg" << QSize(393, 413) << false << scale;
        QTest::addRow("arrow at %g", scale) << ":/fleche.svg" << QSize(24, 24) << true << scale;
    }
}

void AccessibilityTest::buildPicturesAreTheDrawings() {
    QFETCH(QString, svg);
    QFETCH(QSize, size);
    QFETCH(bool, transparent);
    QFETCH(qreal, scale);
    Shown form;  // the resources are the window's
    // What the window shows at this scale is what the SVG draws here and now.
    const QImage drawn = window::renderSvg(svg, size, transparent, scale);
    QVERIFY(!drawn.isNull());
    const QImage shown = window::renderPicture(svg, size, transparent, scale).toImage();
    QCOMPARE(shown.devicePixelRatio(), scale);
    QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied), drawn);
    // And it was made by the build, not drawn again.
    const QString stem = svg.section(u'/', -1).section(u'.', 0, 0);
    QFile made(QStringLiteral(":/prerendered/") +
               window::prerenderedName(stem.toStdString(), scale));
    QVERIFY2(made.open(QIODevice::ReadOnly), qPrintable(made.fileName()));
    QCOMPARE(window::decodePixels(made.readAll()), drawn);
    // Shown from the program's bytes, not from a copy of them.
    const QResource stored(made.fileName());
    QCOMPARE(shown.constBits(), stored.data() + stored.size() - shown.sizeInBytes());
}

// A picture the build stored is shown from the program's own bytes when
// they are aligned for whole pixels, and from a copy when they are not;
// both give the stored pixels. Data that is not a whole picture gives none.
void AccessibilityTest::storedPicturesAreReadInPlace_data() {
    QTest::addColumn<int>("offset");  // where the picture starts in its buffer
    QTest::addColumn<int>("cut");     // bytes left off its end
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("aligned") << 0 << 0 << true;
    QTest::newRow("aligned further on") << 4 << 0 << true;
    QTest::newRow("one byte off") << 1 << 0 << false;
    QTest::newRow("two bytes off") << 2 << 0 << false;
    QTest::newRow("last pixel missing") << 0 << 4 << false;
    QTest::newRow("header only") << 0 << 3 * 2 * 4 << false;
}

void AccessibilityTest::storedPicturesAreReadInPlace() {
    QFETCH(int, offset);
    QFETCH(int, cut);
    QFETCH(bool, inPlace);
    QImage picture(3, 2, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, qPremultiply(qRgba(40 * x, 90 * y, 200, 120 + 60 * x)));
        }
    }
    picture.setDevicePixelRatio(1.5);
    const QByteArray stored = window::encodePixels(picture);
    // A buffer aligned for pixels, with the picture `offset` bytes in.
    std::vector<std::uint32_t> buffer(static_cast<std::size_t>(stored.size()) / 4 + 2);
    char* start = reinterpret_cast<char*>(buffer.data()) + offset;
    std::memcpy(start, stored.constData(), static_cast<std::size_t>(stored.size()));
    const QImage read = window::viewPixels(start, stored.size() - cut);
    if (cut != 0) {
        QVERIFY(read.isNull());
        return;
    }
    QCOMPARE(read, picture);
    QCOMPARE(read.devicePixelRatio(), 1.5);
    const uchar* pixels = reinterpret_cast<const uchar*>(start) + (stored.size() - 3 * 2 * 4);
    QCOMPARE(read.constBits() == pixels, inPlace);
    // Shown as a pixmap, a picture read in place is still not copied.
    const QPixmap shown = QPixmap::fromImage(QImage(read));
    QCOMPARE(shown.toImage(), picture);
    if (inPlace) QCOMPARE(shown.toImage().constBits(), pixels);
}

// A result field repaints only the part of its text that changed; what it
// then shows on screen must be what a label showing the new text shows.
void AccessibilityTest::fieldsShowWhatALabelShows_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("one digit") << "32768,0000 Hertz"
                               << "33768,0000 Hertz";
    QTest::newRow("every digit") << "2048,0000 Hertz"
                                 << "2110,5117 Hertz";
    QTest::newRow("a kerned pair appears") << "2048,0007 Hertz"
                                           << "1111,0007 Hertz";
    QTest::newRow("longer") << "8,0000 Hertz"
                            << "524288,0000 Hertz";
    QTest::newRow("shorter") << "524288,0000 Hertz"
                             << "8,0000 Hertz";
    QTest::newRow("the separator") << "32768,0117 Hertz"
                                   << "32768.0117 Hertz";
    QTest::newRow("a range") << "26537  à  106148 Ohms"
                             << "26000  à  104000 Ohms";
    QTest::newRow("a message") << "13269 Ohms"
                               << "ERREUR!   Valeur trop élevée.";
    QTest::newRow("back from a message") << "Fréquence de base trop élevée!"
                                         << "32768,0000 Hertz";
    QTest::newRow("from nothing") << ""
                                  << "? ...";
    QTest::newRow("to nothing") << "? ..."
                                << "";
    QTest::newRow("wider than the field") << "1 Hertz" << QString(40, u'W');
}

void AccessibilityTest::fieldsShowWhatALabelShows() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QWidget window;
    window.resize(340, 80);
    auto* field = new window::ResultField(&window);
    lookLikeAResultField(field);
    field->setGeometry(10, 6, 305, 24);
    field->setText(before);
    auto* label = new QLabel(&window);
    lookLikeAResultField(label);
    label->setGeometry(10, 44, 305, 24);
    label->setText(after);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    field->setText(after);
    QCoreApplication::processEvents();
    QCOMPARE(field->text(), after);
    // What the window holds for the screen, not a fresh rendering of the widget.
    QPaintDevice* store = window.backingStore()->paintDevice();
    QVERIFY(store && store->devType() == QInternal::Image);
    const QImage screen = *static_cast<QImage*>(store);
    const qreal dpr = screen.devicePixelRatio();
    const auto part = [&](const QWidget* w) {
        return screen.copy(
            QRect((QPointF(w->pos()) * dpr).toPoint(), (QSizeF(w->size()) * dpr).toSize()));
    };
    QCOMPARE(part(field), part(label));
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
