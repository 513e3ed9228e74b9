// « Composants réels » as a user meets it: opened from each page's context
// menu and by its shortcut, driven by real clicks and keys (the series, the
// tolerances, the calibration, the copy button), following the window's
// pages live; every text it shows compared with the core's for the same
// inputs. It leaves its picture beside the window's (parts-dialog.png).
#include <QAccessible>
#include <QClipboard>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <calc_core/calc_core.hpp>
#include <calc_core/parts.hpp>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "../support/expected_separator.h"
#include "../support/window_driver.h"

using namespace test_support;

namespace {

const std::array<int, 9> kStartDigits{0, 0, 3, 2, 7, 6, 8, 0, 0};
const QString kMenuText = QStringLiteral("Composants réels…");
const QKeySequence kShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_R);

float resistor(const char* label) {
    return calc_core::find_resistor(label).value_or(-1.0f);
}

QDialog* partsDialog(TForm1& form) {
    return form.findChild<QDialog*>(QStringLiteral("PartsDialog"));
}

template <typename T>
T* in(QDialog* dialog, const char* name) {
    return dialog ? dialog->findChild<T*>(QLatin1String(name)) : nullptr;
}

struct MenuSeen {
    QStringList offered;
    QKeySequence shortcut;
    bool shortcutShown = false;
};

// A right click on `target` through the window, as the platform delivers it;
// in the menu that opens, a click on « Composants réels… ». The menu runs
// its own event loop: what the user does in it is done from a timer.
MenuSeen openByMenu(TForm1& form, QWidget* target) {
    MenuSeen seen;
    QTimer inMenu;
    inMenu.setInterval(10);
    QObject::connect(&inMenu, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        inMenu.stop();
        for (QAction* a : menu->actions()) seen.offered << a->text();
        for (QAction* a : menu->actions()) {
            if (a->text() != kMenuText) continue;
            seen.shortcut = a->shortcut();
            seen.shortcutShown = a->isShortcutVisibleInContextMenu();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return;
        }
        menu->close();
    });
    inMenu.start();
    const QPoint at = target->mapTo(&form, QPoint(8, 8));
    QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, at);
    QTest::qWait(50);
    return seen;
}

void pressShortcut(TForm1& form) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
    QTest::keyClick(target, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
}

// The dialog, opened by the shortcut, shown and active.
QDialog* open(TForm1& form) {
    pressShortcut(form);
    QDialog* dialog = partsDialog(form);
    if (!dialog || !QTest::qWaitForWindowExposed(dialog)) return nullptr;
    (void)QTest::qWaitForWindowActive(dialog);
    return dialog;
}

// What a table shows, line by line: its header, then each row's title and
// cells, tab-separated.
QStringList shownTable(const QTableWidget* table) {
    QStringList header;
    for (int c = 0; c < table->columnCount(); ++c) {
        header << table->horizontalHeaderItem(c)->text();
    }
    QStringList lines{header.join(QLatin1Char('\t'))};
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList row{table->verticalHeaderItem(r)->text()};
        for (int c = 0; c < table->columnCount(); ++c) {
            const QTableWidgetItem* item = table->item(r, c);
            row << (item ? item->text() : QStringLiteral("<none>"));
        }
        lines << row.join(QLatin1Char('\t'));
    }
    return lines;
}

// The same for the core's solutions.
QStringList expectedSolutions(const calc_core::PartsResult& result) {
    const std::vector<std::string> table = calc_core::parts_table(result);
    QStringList lines{qs(table.front())};
    for (std::size_t i = 0; i < result.solutions.size(); ++i) {
        lines << qs(calc_core::solution_title(result.solutions[i].kind)) + QLatin1Char('\t') +
                     qs(table[i + 1]);
    }
    return lines;
}

// The decimal separator a page writes its texts with, as its base frequency
// field shows it: the start texts' comma until the page's first recompute,
// then the system's. The dialog agrees with the page. A field showing a
// message comes from a recompute: the system's separator then.
std::string pageSeparator(int page) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<TForm1*>(w);
        if (!form) continue;
        const QString text = textOf(*form, page == 0 ? "P1QFBT" : "P2RESF");
        qsizetype i = 0;
        while (i < text.size() && text[i].isDigit()) ++i;
        if (i > 0 && i < text.size() && (text[i] == u',' || text[i] == u'.')) {
            return QString(text[i]).toStdString();
        }
    }
    return separator().toStdString();
}

calc_core::PartsResult core(const std::array<int, 9>& digits, float output, float c1,
                            calc_core::Series series, std::optional<int> tr, int tc, int tp,
                            std::optional<calc_core::Calibration> calibration = std::nullopt) {
    calc_core::PartsQuery q;
    q.digits = digits;
    q.output = output;
    q.c1 = c1;
    q.series = series;
    q.tolerance_r = tr;
    q.tolerance_c = tc;
    q.tolerance_p = tp;
    q.calibration = calibration;
    return calc_core::real_parts(q, pageSeparator(0));
}

QStringList expectedBands(float r1, float c1, int tr, int tc) {
    const std::string sep = pageSeparator(1);
    const calc_core::Page2Texts texts = calc_core::frequency_calculation(r1, c1, sep);
    const calc_core::Page2Bands bands = calc_core::page2_bands(r1, c1, tr, tc, sep);
    QStringList lines{QStringLiteral("Fréquence\tPlage")};
    lines << "Fréquence de base\t" + qs(texts.base) + "\t" + qs(bands.base.text);
    for (std::size_t i = 0; i < 10; ++i) {
        lines << "Q" + QString::number(calc_core::kOutputNumbers[i]) + "\t" + qs(texts.outputs[i]) +
                     "\t" + qs(bands.outputs[i].text);
    }
    return lines;
}

// Brings a window to the front as a click on it would on a desktop (the
// test platform has no window manager to do it). A window counts as active
// while a dialog of its own is, so the check is the application's.
void activate(QWidget* window) {
    if (QApplication::activeWindow() == window) return;
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window);
}

// Clicks into a field, clears it, types `text` key by key, then Enter. The
// click first brings the field's window to the front, as on a desktop.
void typeAndEnter(QWidget* field, const QString& text) {
    QVERIFY(field);
    activate(field->window());
    QLineEdit* edit = qobject_cast<QLineEdit*>(field);
    if (!edit) edit = static_cast<QComboBox*>(field)->lineEdit();
    QTest::mouseClick(edit, Qt::LeftButton);
    QWidget* keys = QApplication::focusWidget();
    QVERIFY(keys == edit || keys == field);
    QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(keys, Qt::Key_Delete);
    QTest::keyClicks(keys, text);
    QTest::keyClick(keys, Qt::Key_Return);
}

QString toolTipShown() {
    return QToolTip::isVisible() ? QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText()
                                 : QString();
}

QString accessible(QWidget* widget, QAccessible::Text t) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(t) : QStringLiteral("<no interface>");
}

QStringList clipboardLines() {
    QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
    return lines;
}

QStringList asQt(const std::vector<std::string>& lines) {
    QStringList out;
    for (const std::string& l : lines) out << qs(l);
    return out;
}

const char* const kPage1Controls[] = {
    "Serie",     "ToleranceR1", "ToleranceC1",      "ToleranceAjustable",
    "Solutions", "R1Montee",    "FrequenceMesuree", "CopierTableau",
    "Fermer"};
const char* const kPage2Controls[] = {"P2ToleranceR1", "P2ToleranceC1", "Plages", "Fermer"};

}  // namespace

class PartsDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init() { QToolTip::hideText(); }
    void opensFromEachPagesMenu_data();
    void opensFromEachPagesMenu();
    void shortcutOpensItFromAnywhereInTheWindow();
    void shortcutClashesWithNothing();
    void startTableIsTheCores();
    void separatorIsThePages();
    void seriesAndTolerances_data();
    void seriesAndTolerances();
    void refusedToleranceSaysWhy();
    void followsThePageLive();
    void noSolutionSaysWhy_data();
    void noSolutionSaysWhy();
    void calibration();
    void refusedCalibrationSaysWhy_data();
    void refusedCalibrationSaysWhy();
    void copyButtonCopiesTheTable();
    void enterInAFieldPressesNoButton();
    void page2BandsFollowR1C1AndTolerances();
    void namedForScreenReaders();
    void keyboardReachesEveryControlInOrder();
    void resizableAndLaidOut();
    void windowMovesNothing();
    void closingWhileTyping();
    void picture();
};

void PartsDialogTest::initTestCase() {
    QVERIFY2(separatorMismatch().isEmpty(), qPrintable(separatorMismatch()));
    QApplication::setDoubleClickInterval(20);
}

void PartsDialogTest::opensFromEachPagesMenu_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("where");
    QTest::newRow("page 1, on the schematic") << 0 << "Schema";
    QTest::newRow("page 1, on a result field") << 0 << "P1Q07T";
    QTest::newRow("page 2, on the schematic") << 1 << "Image1";
    QTest::newRow("page 2, on the results panel") << 1 << "P2plan2";
}

void PartsDialogTest::opensFromEachPagesMenu() {
    QFETCH(int, page);
    QFETCH(QString, where);
    Shown form;
    if (page == 1) showPage(*form, 1);
    QVERIFY(!partsDialog(*form));
    const MenuSeen seen = openByMenu(*form, find<QWidget>(*form, qPrintable(where)));
    QCOMPARE(seen.offered, QStringList({"Copier les résultats", kMenuText}));
    QCOMPARE(seen.shortcut, kShortcut);
    QVERIFY(seen.shortcutShown);
    QDialog* dialog = partsDialog(*form);
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Composants réels"));
    // It shows what the page it was opened from needs.
    QCOMPARE(in<QWidget>(dialog, "Solutions")->isVisible(), page == 0);
    QCOMPARE(in<QWidget>(dialog, "Plages")->isVisible(), page == 1);
    QCOMPARE(in<QLabel>(dialog, "Page")->text(),
             page == 0 ? QStringLiteral("Pour la page « CALCUL des Résistances R1 et R2 »")
                       : QStringLiteral("Pour la page « CALCUL des Fréquences »"));
}

void PartsDialogTest::shortcutOpensItFromAnywhereInTheWindow() {
    Shown form;
    // From the page tabs, from a list's text (which keeps its own keys), and
    // on page 2; a second press brings the same dialog back.
    QDialog* first = open(*form);
    QVERIFY(first);
    first->close();
    QTRY_VERIFY(!first->isVisible());
    activate(form.form.get());
    auto* box = find<QComboBox>(*form, "P1CHC1");
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    QVERIFY(box->lineEdit()->hasFocus());
    QCOMPARE(open(*form), first);
    QVERIFY(first->isVisible());
    first->close();
    activate(form.form.get());
    showPage(*form, 1);
    QCOMPARE(open(*form), first);
    QVERIFY(in<QWidget>(first, "Plages")->isVisible());
    QCOMPARE(form->findChildren<QDialog*>().size(), 1);
}

void PartsDialogTest::shortcutClashesWithNothing() {
    Shown form;
    showPage(*form, 1);  // both pages built
    // No other action or shortcut of the window has these keys.
    int mine = 0;
    for (const QAction* a : form->findChildren<QAction*>()) {
        for (const QKeySequence& k : a->shortcuts()) {
            if (k != kShortcut) continue;
            QCOMPARE(a->text(), kMenuText);
            ++mine;
        }
    }
    QCOMPARE(mine, 2);  // one per page
    for (const QShortcut* s : form->findChildren<QShortcut*>()) {
        QVERIFY2(s->key() != kShortcut, qPrintable(s->key().toString()));
    }
    // Nor does any standard key of this platform (what the edit fields and
    // lists take for themselves).
    for (int key = QKeySequence::HelpContents; key <= QKeySequence::Backspace; ++key) {
        for (const QKeySequence& k :
             QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(key))) {
            QVERIFY2(k != kShortcut, qPrintable(QString::number(key)));
        }
    }
}

void PartsDialogTest::startTableIsTheCores() {
    Shown form;
    QDialog* dialog = open(*form);
    QVERIFY(dialog);
    const calc_core::PartsResult want =
        core(kStartDigits, 0.0f, capacitor(" 1nF"), calc_core::Series::E24, std::nullopt,
             calc_core::kDefaultCapacitorTolerance, calc_core::kDefaultTrimmerTolerance);
    QCOMPARE(want.solutions.size(), std::size_t{5});
    auto* table = in<QTableWidget>(dialog, "Solutions");
    QCOMPARE(shownTable(table), expectedSolutions(want));
    // The header and the defaults, as the dialog shows them.
    QCOMPARE(shownTable(table).front(),
             QStringLiteral("Composants\tFréquence à la sortie\tÉcart\tPlage"));
    QCOMPARE(in<QComboBox>(dialog, "Serie")->currentText(), QStringLiteral("E24"));
    QCOMPARE(in<QComboBox>(dialog, "ToleranceR1")->currentText(), QStringLiteral("5 %"));
    QCOMPARE(in<QComboBox>(dialog, "ToleranceC1")->currentText(), QStringLiteral("5 %"));
    QCOMPARE(in<QComboBox>(dialog, "ToleranceAjustable")->currentText(), QStringLiteral("10 %"));
    QCOMPARE(in<QLabel>(dialog, "R1Exacte")->text(), qs(want.r1_exact_text));
    QCOMPARE(in<QLabel>(dialog, "R1Exacte")->text(), QStringLiteral("13269 Ohms"));
    QVERIFY(!in<QLabel>(dialog, "Raison")->isVisible());
    QCOMPARE(in<QComboBox>(dialog, "Serie")->count(), 6);
}

void PartsDialogTest::separatorIsThePages() {
    // Until a page first recomputes, its texts keep the comma they start
    // with; the dialog writes its numbers as the page does.
    Shown form;
    QDialog* dialog = open(*form);
    QVERIFY(dialog);
    auto* table = in<QTableWidget>(dialog, "Solutions");
    QVERIFY(table->item(0, 1)->text().contains(QLatin1Char(',')));
    clickButton(*form, "P1QFB");  // the same inputs, recomputed
    QVERIFY(table->item(0, 1)->text().contains(separator()));
    QCOMPARE(in<QLabel>(dialog, "R1Exacte")->text(), QStringLiteral("13269 Ohms"));
    calc_core::PartsQuery query;
    query.digits = kStartDigits;
    query.c1 = capacitor(" 1nF");
    const calc_core::PartsResult want = calc_core::real_parts(query, separator().toStdString());
    QCOMPARE(shownTable(table), expectedSolutions(want));
}

void PartsDialogTest::seriesAndTolerances_data() {
    QTest::addColumn<QString>("series");    // picked ("then …": after t_R), "" to leave E24
    QTest::addColumn<QString>("tr");        // typed into t_R, "" to leave it
    QTest::addColumn<QString>("tcPicked");  // picked in t_C's list, "" to leave it
    QTest::addColumn<QString>("tp");        // typed into t_P, "" to leave it
    QTest::addColumn<int>("series_");       // the series, as calc_core::Series
    QTest::addColumn<int>("wantTr");        // t_R in hundredths, -1 for the series'
    QTest::addColumn<int>("wantTc");
    QTest::addColumn<int>("wantTp");
    QTest::addColumn<QString>("shownTr");  // what t_R's list shows
    const int e24 = int(calc_core::Series::E24);
    QTest::newRow("E96 brings 1 %")
        << "E96"
        << ""
        << ""
        << "" << int(calc_core::Series::E96) << -1 << 500 << 1000 << "1 %";
    QTest::newRow("E6 brings 20 %, t_C 10 % picked")
        << "E6"
        << ""
        << "10 %"
        << "" << int(calc_core::Series::E6) << -1 << 1000 << 1000 << "20 %";
    QTest::newRow("E192, t_P typed 20")
        << "E192"
        << ""
        << ""
        << "20" << int(calc_core::Series::E192) << -1 << 500 << 2000 << "0,5 %";
    QTest::newRow("E24, t_R typed 0,25") << ""
                                         << "0,25"
                                         << ""
                                         << "" << e24 << 25 << 500 << 1000 << "0,25 %";
    QTest::newRow("E48, t_R typed 3 %, not a choice")
        << "E48"
        << "3 %"
        << ""
        << "" << int(calc_core::Series::E48) << 300 << 500 << 1000 << "3 %";
    QTest::newRow("t_R typed, then E6: the choice stays")
        << "then E6"
        << "2"
        << ""
        << "" << int(calc_core::Series::E6) << 200 << 500 << 1000 << "2 %";
    QTest::newRow("E12, t_R typed with a point")
        << "E12"
        << "1.5"
        << "0,1 %"
        << "5" << int(calc_core::Series::E12) << 150 << 10 << 500 << "1,5 %";
}

void PartsDialogTest::seriesAndTolerances() {
    QFETCH(QString, series);
    QFETCH(QString, tr);
    QFETCH(QString, tcPicked);
    QFETCH(QString, tp);
    QFETCH(int, series_);
    QFETCH(int, wantTr);
    QFETCH(int, wantTc);
    QFETCH(int, wantTp);
    QFETCH(QString, shownTr);
    Shown form;
    clickButton(*form, "P1Q04");  // 32768 Hz wanted at Q4
    QDialog* dialog = open(*form);
    QVERIFY(dialog);
    const bool seriesLast = series.startsWith(QLatin1String("then "));
    if (seriesLast) series = series.mid(5);
    if (!series.isEmpty() && !seriesLast) pickIn(in<QComboBox>(dialog, "Serie"), series);
    if (!tr.isEmpty()) typeAndEnter(in<QComboBox>(dialog, "ToleranceR1"), tr);
    if (seriesLast) pickIn(in<QComboBox>(dialog, "Serie"), series);
    if (!tcPicked.isEmpty()) pickIn(in<QComboBox>(dialog, "ToleranceC1"), tcPicked);
    if (!tp.isEmpty()) typeAndEnter(in<QComboBox>(dialog, "ToleranceAjustable"), tp);
    const auto s = static_cast<calc_core::Series>(series_);
    const calc_core::PartsResult want =
        core(kStartDigits, 4.0f, capacitor(" 1nF"), s,
             wantTr < 0 ? std::nullopt : std::optional<int>(wantTr), wantTc, wantTp);
    QCOMPARE(want.series, s);
    QCOMPARE(shownTable(in<QTableWidget>(dialog, "Solutions")), expectedSolutions(want));
    QCOMPARE(in<QComboBox>(dialog, "ToleranceR1")->currentText(), shownTr);
    QCOMPARE(in<QComboBox>(dialog, "ToleranceR1")->currentText(),
             qs(calc_core::tolerance_text(want.tolerance_r)));
    QCOMPARE(in<QComboBox>(dialog, "ToleranceC1")->currentText(),
             qs(calc_core::tolerance_text(wantTc)));
    QCOMPARE(in<QComboBox>(dialog, "ToleranceAjustable")->currentText(),
             qs(calc_core::tolerance_text(wantTp)));
}

void PartsDialogTest::refusedToleranceSaysWhy() {
    Shown form;
    QDialog* dialog = open(*form);
    QVERIFY(dialog);
    auto* tc = in<QComboBox>(dialog, "ToleranceC1");
    const QStringList before = shownTable(in<QTableWidget>(dialog, "Solutions"));
    typeAndEnter(tc, "60");
    QCOMPARE(tc->currentText(), QStringLiteral("5 %"));
    QCOMPARE(shownTable(in<QTableWidget>(dialog, "Solutions")), before);
    const QString why = accessible(tc, QAccessible::Description);
    QCOMPARE(why, "« 60 » n'est pas une tolérance : formes acceptées : " +
                      qs(calc_core::forms::kTolerance) + ".");
    QTRY_COMPARE(toolTipShown(), why);
    // A pick takes the refusal back.
    pickIn(tc, "2 %");
    QCOMPARE(accessible(tc, QAccessible::Description), QString());
}

void PartsDialogTest::followsThePageLive() {
    Shown form;
    QDialog* dialog = open(*form);
    QVERIFY(dialog);
    auto* table = in<QTableWidget>(dialog, "Solutions");
    const auto e24 = calc_core::Series::E24;
    const int tc = calc_core::kDefaultCapacitorTolerance;
    const int tp = calc_core::kDefaultTrimmerTolerance;
    // The window takes input while the dialog is open: an arrow, an output,
    // a typed C1; the dialog follows each.
    clickArrow(*form, "P1FF4", true);
    std::array<int, 9> digits = kStartDigits;
    digits[3] += 1;
    QCOMPARE(shownTable(table),
             expectedSolutions(core(digits, 0.0f, capacitor(" 1nF"), e24, std::nullopt, tc, tp)));
    clickButton(*form, "P1Q06");
    QCOMPARE(shownTable(table),
             expectedSolutions(core(digits, 6.0f, capacitor(" 1nF"), e24, std::nullopt, tc, tp)));
    typeAndEnter(find<QComboBox>(*form, "P1CHC1"), "15n");
    const float fifteen = *calc_core::typed_capacitance("15n").value;
    const calc_core::PartsResult typed = core(digits, 6.0f, fifteen, e24, std::nullopt, tc, tp);
    QCOMPARE(shownTable(table), expectedSolutions(typed));
    QCOMPARE(in<QLabel>(dialog, "R1Exacte")->text(), qs(typed.r1_exact_text));
    // The page switch: page 2's bands; back: page 1's table again.
    showPage(*form, 1);
    QVERIFY(in<QWidget>(dialog, "Plages")->isVisible());
    QVERIFY(!table->isVisible());
    QCOMPARE(shownTable(in<QTableWidget>(dialog, "Plages")),
             expectedBands(resistor(" 13k"), capacitor(" 1nF"), 500, 500));
    showPage(*form, 0);
    QVERIFY(table->isVisible());
    QCOMPARE(shownTable(table), expectedSolutions(typed));
}

void PartsDialogTest::noSolutionSaysWhy_data() {
    QTest::addColumn<QString>("input");  // what the user does on page 1
    QTest::addColumn<QString>("reason");
    QTest::newRow("base frequency too high") << "P1Q14" << qs(calc_core::messages::kNoPartsTooHigh);
    QTest::newRow("R1 below 1 kΩ") << " 47nF" << qs(calc_core::messages::kNoPartsR1TooLow);
    QTest::newRow("R1 above 1 MΩ") << " 10pF" << qs(calc_core::messages::kNoPartsR1TooHigh);
    QTest::newRow("zero frequency") << "zero" << qs(calc_core::messages::kNoPartsZero);
}

void PartsDialogTest::noSolutionSaysWhy() {
    QFETCH(QString, input);
    QFETCH(QString, reason);
    Shown form;
    QDialog* dialog = open(*form);
    QVERIFY(dialog);
    std::array<int, 9> digits = kStartDigits;
    float output = 0.0f;
    float c1 = capacitor(" 1nF");
    if (input == u"P1Q14") {
        clickButton(*form, "P1Q14");
        output = 14.0f;
    } else if (input == u"zero") {
        for (const char* arrow : {"P1FF3", "P1FF4", "P1FF5", "P1FF6", "P1FF7"}) {
            while (find<window::UpDown>(*form, arrow)->position() > 0) {
                clickArrow(*form, arrow, false);
            }
        }
        digits = {};
    } else {
        pick(*form, "P1CHC1", input);
        c1 = capacitor(qPrintable(input));
    }
    const calc_core::PartsResult want =
        core(digits, output, c1, calc_core::Series::E24, std::nullopt, 500, 1000);
    QCOMPARE(qs(want.reason), reason);
    auto* why = in<QLabel>(dialog, "Raison");
    QVERIFY(why->isVisible());
    QCOMPARE(why->text(), reason);
    auto* table = in<QTableWidget>(dialog, "Solutions");
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(shownTable(table), expectedSolutions(want));
    QTest::mouseClick(in<QPushButton>(dialog, "CopierTableau"), Qt::LeftButton);
    QCOMPARE(clipboardLines(), QStringList({"Composants\tFréquence à la sortie\tÉcart\tPlage"}));
    // Back to a frequency with solutions: the reason goes.
    if (input == u"P1Q14") {
        clickButton(*form, "P1QFB");
        QVERIFY(!why->isVisible());
        QCOMPARE(table->rowCount(), 5);
    }
}

void PartsDialogTest::calibration() {
    Shown form;
    QDialog* dialog = open(*form);
    QVERIFY(dialog);
    auto* fitted = in<QLineEdit>(dialog, "R1Montee");
    auto* measured = in<QLineEdit>(dialog, "FrequenceMesuree");
    auto* corrected = in<QLabel>(dialog, "R1Corrigee");
    auto* table = in<QTableWidget>(dialog, "Solutions");
    const float c1 = capacitor(" 1nF");
    // One field alone is no calibration yet.
    typeAndEnter(fitted, "13 k");
    QCOMPARE(fitted->text(), QStringLiteral("13k"));
    QCOMPARE(corrected->text(), QString());
    QCOMPARE(shownTable(table),
             expectedSolutions(
                 core(kStartDigits, 0.0f, c1, calc_core::Series::E24, std::nullopt, 500, 1000)));
    typeAndEnter(measured, "33444,82");
    const calc_core::Calibration cal{*calc_core::typed_resistance("13k").value,
                                     *calc_core::parse_frequency("33444,82")};
    const calc_core::PartsResult want =
        core(kStartDigits, 0.0f, c1, calc_core::Series::E24, std::nullopt, 500, 1000, cal);
    QVERIFY(!want.r1_corrected_text.empty());
    QCOMPARE(corrected->text(), qs(want.r1_corrected_text));
    QCOMPARE(shownTable(table), expectedSolutions(want));
    // Shown in the entry's form, as the web page's panel shows it.
    QCOMPARE(measured->text(), QStringLiteral("0033444,82"));
    // A new fitted R1, then the calibration cleared by emptying a field.
    typeAndEnter(fitted, "4k7");
    QCOMPARE(fitted->text(), QStringLiteral("4,7k"));
    const calc_core::Calibration cal2{*calc_core::typed_resistance("4k7").value, cal.measured};
    const calc_core::PartsResult want2 =
        core(kStartDigits, 0.0f, c1, calc_core::Series::E24, std::nullopt, 500, 1000, cal2);
    QCOMPARE(corrected->text(), qs(want2.r1_corrected_text));
    QCOMPARE(shownTable(table), expectedSolutions(want2));
    typeAndEnter(measured, "");
    QCOMPARE(corrected->text(), QString());
    QCOMPARE(shownTable(table),
             expectedSolutions(
                 core(kStartDigits, 0.0f, c1, calc_core::Series::E24, std::nullopt, 500, 1000)));
}

void PartsDialogTest::refusedCalibrationSaysWhy_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("R1 montée, not a resistance")
        << "R1Montee"
        << "13x" << qs(calc_core::typed_resistance("13x").refusal);
    QTest::newRow("R1 montée, out of range")
        << "R1Montee"
        << "2G"
        << "« 2G » est hors de la plage de R1 : de 1 Ω à 1 GΩ.";
    QTest::newRow("Fréquence mesurée, three decimals")
        << "FrequenceMesuree"
        << "12,345"
        << "« 12,345 » n'est pas une fréquence : formes acceptées : " +
               qs(calc_core::forms::kFrequency) + ".";
}

void PartsDialogTest::refusedCalibrationSaysWhy() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    Shown form;
    QDialog* dialog = open(*form);
    QVERIFY(dialog);
    auto* edit = in<QLineEdit>(dialog, qPrintable(field));
    // A value accepted first (typed in the form the field shows it), which
    // the refusal keeps.
    const QString kept =
        field == u"R1Montee" ? QStringLiteral("12k") : QStringLiteral("0032000,00");
    typeAndEnter(edit, kept);
    typeAndEnter(edit, text);
    QCOMPARE(edit->text(), kept);
    QCOMPARE(accessible(edit, QAccessible::Description), refusal);
    QTRY_COMPARE(toolTipShown(), refusal);
    QVERIFY(dialog->isVisible());
}

void PartsDialogTest::copyButtonCopiesTheTable() {
    Shown form;
    clickButton(*form, "P1Q10");
    QDialog* dialog = open(*form);
    QVERIFY(dialog);
    pickIn(in<QComboBox>(dialog, "Serie"), "E96");
    const calc_core::PartsResult want = core(kStartDigits, 10.0f, capacitor(" 1nF"),
                                             calc_core::Series::E96, std::nullopt, 500, 1000);
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(in<QPushButton>(dialog, "CopierTableau"), Qt::LeftButton);
    QCOMPARE(clipboardLines(), asQt(calc_core::parts_table(want)));
    QVERIFY(QGuiApplication::clipboard()->text().endsWith(QLatin1Char('\n')));
    // By its Alt key too, and what it copies is what the table shows.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
    // The button shows itself pressed a moment, then copies.
    QTRY_VERIFY(!QGuiApplication::clipboard()->text().isEmpty());
    const QStringList lines = clipboardLines();
    QCOMPARE(lines, asQt(calc_core::parts_table(want)));
    const QStringList shown = shownTable(in<QTableWidget>(dialog, "Solutions"));
    QCOMPARE(lines.size(), shown.size());
    QCOMPARE(lines.front(), shown.front());
    for (int i = 1; i < lines.size(); ++i) QVERIFY(shown[i].endsWith(lines[i]));
}

void PartsDialogTest::enterInAFieldPressesNoButton() {
    Shown form;
    QDialog* dialog = open(*form);
    QVERIFY(dialog);
    QGuiApplication::clipboard()->setText(QStringLiteral("sentinelle"));
    typeAndEnter(in<QLineEdit>(dialog, "R1Montee"), "13k");
    typeAndEnter(in<QComboBox>(dialog, "ToleranceR1"), "1");
    QVERIFY(dialog->isVisible());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("sentinelle"));
}

void PartsDialogTest::page2BandsFollowR1C1AndTolerances() {
    Shown form;
    showPage(*form, 1);
    QDialog* dialog = open(*form);
    QVERIFY(dialog);
    auto* bands = in<QTableWidget>(dialog, "Plages");
    auto* tr = in<QComboBox>(dialog, "P2ToleranceR1");
    QCOMPARE(shownTable(bands), expectedBands(resistor(" 13k"), capacitor(" 1nF"), 500, 500));
    QCOMPARE(tr->currentText(), QStringLiteral("5 %"));
    // An R1 of E48 brings its usual tolerance, until one is chosen.
    typeAndEnter(find<QComboBox>(*form, "P2CHR1"), "12.7k");
    const float r127 = *calc_core::typed_resistance("12.7k").value;
    QCOMPARE(calc_core::page2_default_tolerance(r127), 200);
    QCOMPARE(tr->currentText(), QStringLiteral("2 %"));
    QCOMPARE(shownTable(bands), expectedBands(r127, capacitor(" 1nF"), 200, 500));
    pick(*form, "P2CHC1", " 10nF");
    QCOMPARE(shownTable(bands), expectedBands(r127, capacitor(" 10nF"), 200, 500));
    pickIn(tr, "1 %");
    typeAndEnter(in<QComboBox>(dialog, "P2ToleranceC1"), "10");
    pick(*form, "P2CHR1", " 4,7k");
    QCOMPARE(tr->currentText(), QStringLiteral("1 %"));
    QCOMPARE(shownTable(bands), expectedBands(resistor(" 4,7k"), capacitor(" 10nF"), 100, 1000));
    // A base frequency too high for page 2: no band, and why.
    pick(*form, "P2CHR1", " 1,0k");
    pick(*form, "P2CHC1", " 10pF");
    auto* why = in<QLabel>(dialog, "P2Raison");
    QVERIFY(why->isVisible());
    QCOMPARE(why->text(), qs(calc_core::messages::kNoBandTooHigh));
    QCOMPARE(shownTable(bands), expectedBands(resistor(" 1,0k"), capacitor(" 10pF"), 100, 1000));
}

void PartsDialogTest::namedForScreenReaders() {
    Shown form;
    QDialog* dialog = open(*form);
    QVERIFY(dialog);
    struct Named {
        const char* control;
        const char* name;
    };
    const Named names[] = {
        {"Serie", "Série des résistances"},
        {"ToleranceR1", "Tolérance de R1"},
        {"ToleranceC1", "Tolérance de C1"},
        {"ToleranceAjustable", "Tolérance de l'ajustable"},
        {"R1Exacte", "R1 exacte"},
        {"Solutions", "Solutions"},
        {"Raison", "Raison"},
        {"R1Montee", "R1 montée"},
        {"FrequenceMesuree", "Fréquence mesurée"},
        {"R1Corrigee", "R1 corrigée"},
        {"CopierTableau", "Copier le tableau"},
        {"Fermer", "Fermer"},
        {"P2ToleranceR1", "Tolérance de R1"},
        {"P2ToleranceC1", "Tolérance de C1"},
        {"Plages", "Plages des fréquences"},
        {"P2Raison", "Raison"},
    };
    for (const Named& n : names) {
        QWidget* w = in<QWidget>(dialog, n.control);
        QVERIFY2(w, n.control);
        QCOMPARE(accessible(w, QAccessible::Name), QString::fromUtf8(n.name));
    }
    QVERIFY(!accessible(in<QWidget>(dialog, "Solutions"), QAccessible::Description).isEmpty());
    QVERIFY(
        !accessible(in<QWidget>(dialog, "FrequenceMesuree"), QAccessible::Description).isEmpty());
    // A table's cells are read with their column's header.
    QAccessibleInterface* table =
        QAccessible::queryAccessibleInterface(in<QWidget>(dialog, "Solutions"));
    QVERIFY(table && table->tableInterface());
    QCOMPARE(table->tableInterface()->columnCount(), 4);
    QAccessibleInterface* cell = table->tableInterface()->cellAt(0, 1);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name),
             in<QTableWidget>(dialog, "Solutions")->item(0, 1)->text());
    // Every label of a field names that field, and shows its Alt key.
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        if (!label->buddy()) continue;
        QVERIFY2(label->text().contains(QLatin1Char('&')) || label->buddy()->inherits("QLabel"),
                 qPrintable(label->text()));
    }
}

void PartsDialogTest::keyboardReachesEveryControlInOrder() {
    Shown form;
    QDialog* dialog = open(*form);
    QVERIFY(dialog);
    const auto focused = [dialog]() -> QString {
        for (QWidget* w = QApplication::focusWidget(); w && w != dialog; w = w->parentWidget()) {
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                return w->objectName();
        }
        return QStringLiteral("<none>");
    };
    QCOMPARE(focused(), QStringLiteral("Serie"));
    QStringList walked;
    for (std::size_t i = 1; i < std::size(kPage1Controls); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << focused();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    walked << focused();
    QStringList want;
    for (std::size_t i = 1; i < std::size(kPage1Controls); ++i) want << kPage1Controls[i];
    want << kPage1Controls[0];
    QCOMPARE(walked, want);
    // The Alt keys of the labels.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
    QCOMPARE(focused(), QStringLiteral("R1Montee"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    QCOMPARE(focused(), QStringLiteral("ToleranceC1"));
    // Series by the keyboard: the arrows pick as in any list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    QCOMPARE(focused(), QStringLiteral("Serie"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(in<QComboBox>(dialog, "Serie")->currentText(), QStringLiteral("E48"));
    QCOMPARE(in<QComboBox>(dialog, "ToleranceR1")->currentText(), QStringLiteral("2 %"));
    QCOMPARE(shownTable(in<QTableWidget>(dialog, "Solutions")),
             expectedSolutions(core(kStartDigits, 0.0f, capacitor(" 1nF"), calc_core::Series::E48,
                                    std::nullopt, 500, 1000)));

    // Page 2: its own controls only.
    dialog->close();
    activate(form.form.get());
    showPage(*form, 1);
    QCOMPARE(open(*form), dialog);
    QCOMPARE(focused(), QStringLiteral("P2ToleranceR1"));
    walked.clear();
    for (std::size_t i = 0; i < std::size(kPage2Controls); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << focused();
    }
    QCOMPARE(walked, QStringList({"P2ToleranceC1", "Plages", "Fermer", "P2ToleranceR1"}));
    // Esc closes it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!dialog->isVisible());
}

void PartsDialogTest::resizableAndLaidOut() {
    Shown form;
    QDialog* dialog = open(*form);
    QVERIFY(dialog);
    QVERIFY(dialog->layout());
    QVERIFY(dialog->isSizeGripEnabled());
    QVERIFY(dialog->minimumSize() != dialog->maximumSize());
    auto* table = in<QTableWidget>(dialog, "Solutions");
    const QRect area = dialog->screen()->availableGeometry();
    if (dialog->sizeHint().width() > area.width()) {
        // A screen too narrow: the dialog takes its width, and the table
        // scrolls with every column whole.
        QCOMPARE(dialog->width(), area.width());
        QVERIFY(table->horizontalScrollBar()->isVisible());
        QVERIFY(!table->verticalScrollBar()->isVisible());
        for (int c = 0; c < table->columnCount(); ++c) {
            const QTableWidgetItem* item = table->item(4, c);
            QVERIFY2(table->columnWidth(c) >=
                         QFontMetrics(table->font()).horizontalAdvance(item->text()),
                     qPrintable(item->text()));
        }
    } else {
        // At its first size every solution shows whole, in one line each.
        QVERIFY(table->rowCount() == 5);
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                const QTableWidgetItem* item = table->item(r, c);
                QVERIFY2(table->columnWidth(c) >=
                             QFontMetrics(table->font()).horizontalAdvance(item->text()),
                         qPrintable(item->text()));
            }
        }
        QVERIFY(table->horizontalHeader()->length() <= table->viewport()->width());
        QVERIFY(table->verticalHeader()->length() <= table->viewport()->height());
    }
    const QSize first = dialog->size();
    const int tableHeight = table->height();
    dialog->resize(first + QSize(200, 150));
    QTRY_COMPARE(dialog->size(), first + QSize(200, 150));
    QTRY_VERIFY(table->height() > tableHeight);
    QVERIFY(table->width() > first.width() - 100);
}

void PartsDialogTest::windowMovesNothing() {
    // The window looks the same, pixel for pixel, before the dialog, with it
    // open, and after it.
    Shown form;
    const QImage before = form->grab().toImage();
    QDialog* dialog = open(*form);
    QVERIFY(dialog);
    pickIn(in<QComboBox>(dialog, "Serie"), "E12");
    typeAndEnter(in<QLineEdit>(dialog, "R1Montee"), "13k");
    QCOMPARE(form->grab().toImage(), before);
    dialog->close();
    QCOMPARE(form->grab().toImage(), before);
}

void PartsDialogTest::closingWhileTyping() {
    // The window goes, its dialog open with uncommitted text in a field that
    // has the focus: nothing reads it then (the sanitizer build tells a
    // dialog or page state reached half gone).
    auto form = std::make_unique<Shown>();
    QDialog* dialog = open(**form);
    QVERIFY(dialog);
    auto* fitted = in<QLineEdit>(dialog, "R1Montee");
    QTest::mouseClick(fitted, Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("13k"));
    QVERIFY(fitted->isModified());
    form.reset();
    QTest::qWait(20);
    QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
            std::none_of(QApplication::topLevelWidgets().begin(),
                         QApplication::topLevelWidgets().end(),
                         [](QWidget* w) { return w->isVisible() && qobject_cast<QDialog*>(w); }));
}

void PartsDialogTest::picture() {
    Shown form;
    QDialog* dialog = open(*form);
    QVERIFY(dialog);
    pickIn(in<QComboBox>(dialog, "Serie"), "E96");
    typeAndEnter(in<QLineEdit>(dialog, "R1Montee"), "13,3k");
    typeAndEnter(in<QLineEdit>(dialog, "FrequenceMesuree"), "33120");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    QToolTip::hideText();
    const QString suffix = separator() == "," ? "" : "-point";
    const QString path = QStringLiteral(SHOT_DIR "/parts-dialog%1.png").arg(suffix);
    QVERIFY2(dialog->grab().toImage().save(path), qPrintable(path));
    dialog->close();
    activate(form.form.get());
    showPage(*form, 1);
    QCOMPARE(open(*form), dialog);
    const QString path2 = QStringLiteral(SHOT_DIR "/parts-dialog-page2%1.png").arg(suffix);
    QVERIFY2(dialog->grab().toImage().save(path2), qPrintable(path2));
}

QTEST_MAIN(PartsDialogTest)
#include "parts_dialog_test.moc"
