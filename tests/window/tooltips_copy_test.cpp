// What the window tells beyond its fields: each frequency field's period and
// R1's standard parts in their tooltips, and "Copier les résultats" (context
// menu, Ctrl+Shift+C), checked as a user meets them and against the command
// line for the same inputs.
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QProcess>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <calc_core/calc_core.hpp>

#include <array>
#include <span>

#include "../support/expected_separator.h"
#include "../support/splitmix.hpp"
#include "../support/window_driver.h"

using namespace test_support;

namespace {

// The tooltip the field shows when the pointer rests on it ("" for none), as
// the help event that resting sends asks for it. A help event that nothing
// takes, from the field up to the window, shows no tooltip.
QString toolTipOf(TForm1& form, const char* name) {
    auto* field = find<QWidget>(form, name);
    if (!field) return QStringLiteral("<no field %1>").arg(QLatin1String(name));
    const QPoint at = field->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, field->mapToGlobal(at));
    QApplication::sendEvent(field, &help);
    const QString shown = help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

QStringList lines(const QString& text) {
    QStringList out = text.split(QLatin1Char('\n'));
    if (!out.isEmpty() && out.back().isEmpty()) out.pop_back();
    return out;
}

// Ctrl+Shift+C, typed into whatever has the focus.
QString copiedByShortcut(TForm1& form) {
    QGuiApplication::clipboard()->clear();
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    return QGuiApplication::clipboard()->text();
}

// The command line, given the inputs the window copied, with the same separator.
// It exits with 3 when the page shows one of its messages (the texts are
// written all the same), with 0 when every result is a number.
QStringList commandLine(const QStringList& arguments) {
    QProcess cli;
    cli.start(QStringLiteral(CLI_PATH), arguments);
    if (!cli.waitForFinished(10000) || (cli.exitCode() != 0 && cli.exitCode() != 3)) {
        return {QStringLiteral("<cd4060-calc failed: %1>")
                    .arg(QString::fromUtf8(cli.readAllStandardError()))};
    }
    return lines(QString::fromUtf8(cli.readAllStandardOutput()));
}

// "name: text" → text.
QString valueOf(const QString& line) {
    return line.mid(line.indexOf(QLatin1String(": ")) + 2);
}

const QStringList kStartCopy1 = {
    "Fréquence voulue: 0032768,00",
    "Sortie: base",
    "C1: 1nF",
    "Fréquence de base: 32768,0000 Hertz",
    "Q4: 2048,0000 Hertz",
    "Q5: 1024,0000 Hertz",
    "Q6: 512,0000 Hertz",
    "Q7: 256,0000 Hertz",
    "Q8: 128,0000 Hertz",
    "Q9: 64,0000 Hertz",
    "Q10: 32,0000 Hertz",
    "Q12: 8,0000 Hertz",
    "Q13: 4,0000 Hertz",
    "Q14: 2,0000 Hertz",
    "R1: 13269 Ohms",
    "R2: 26537  à  106148 Ohms",
};

const QStringList kStartCopy2 = {
    "R1: 13k",
    "C1: 1nF",
    "R2: 26000  à  104000 Ohms",
    "Fréquence de base: 33444,82 Hertz",
    "Q4: 2090,30 Hertz",
    "Q5: 1045,15 Hertz",
    "Q6: 522,58 Hertz",
    "Q7: 261,29 Hertz",
    "Q8: 130,64 Hertz",
    "Q9: 65,32 Hertz",
    "Q10: 32,66 Hertz",
    "Q12: 8,17 Hertz",
    "Q13: 4,08 Hertz",
    "Q14: 2,04 Hertz",
};

// The frequency fields: the base, then Q4 … Q14.
const std::span<const char* const> kP1Frequencies = std::span(kPage1Fields).first(11);
const std::span<const char* const> kP2Frequencies = std::span(kPage2Fields).subspan(1);

QStringList periodsShown(TForm1& form, std::span<const char* const> fields) {
    QStringList out;
    for (const char* f : fields) out << toolTipOf(form, f);
    return out;
}

QStringList expectedPeriods(const std::string& base, const std::array<std::string, 10>& outs) {
    QStringList out{qs(base)};
    for (const auto& o : outs) out << qs(o);
    return out;
}

}  // namespace

class TooltipsCopyTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void startTooltipsMatchTheStartTexts();
    void restingThePointerShowsThePeriod();
    void periodsFollowTheInputs();
    void screenReadersReadWhatTooltipsSay();
    void fieldsShowingAMessageHaveNoTooltip_data();
    void fieldsShowingAMessageHaveNoTooltip();
    void suggestionsAtStart();
    void suggestionsAtTheListsEnds_data();
    void suggestionsAtTheListsEnds();
    void copyByShortcut();
    void copyFromTheListsText();
    void copyByContextMenu_data();
    void copyByContextMenu();
    void copyAndTooltipAgreeWithTheCommandLine();
};

void TooltipsCopyTest::initTestCase() {
    QVERIFY2(separatorMismatch().isEmpty(), qPrintable(separatorMismatch()));
    QApplication::setDoubleClickInterval(20);
}

void TooltipsCopyTest::startTooltipsMatchTheStartTexts() {
    // Nothing is computed at start and the start texts carry a comma whatever
    // the system's separator: so do their tooltips, until the first recompute.
    Shown form;
    QCOMPARE(toolTipOf(*form, "P1QFBT"), QStringLiteral("Période : 30,52 µs"));
    QCOMPARE(toolTipOf(*form, "P1Q04T"), QStringLiteral("Période : 488,3 µs"));
    QCOMPARE(toolTipOf(*form, "P1Q14T"), QStringLiteral("Période : 500,0 ms"));
    QCOMPARE(toolTipOf(*form, "P1RESR2"), QString());  // only R1 tells more
    showPage(*form, 1);
    QCOMPARE(toolTipOf(*form, "P2RESF"), QStringLiteral("Période : 29,90 µs"));
    QCOMPARE(toolTipOf(*form, "P2Q14T"), QStringLiteral("Période : 489,9 ms"));
    QCOMPARE(toolTipOf(*form, "P2RESR2"), QString());
}

void TooltipsCopyTest::restingThePointerShowsThePeriod() {
    Shown form;
    auto* field = find<QWidget>(*form, "P1Q05T");
    QVERIFY(field);
    QToolTip::hideText();
    QTest::mouseMove(field, QPoint(20, 10));
    QTest::mouseMove(field, QPoint(24, 12));
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 5000);
    QCOMPARE(QToolTip::text(), QStringLiteral("Période : 976,6 µs"));
    QToolTip::hideText();
}

// What a screen reader reads as a field's description, through the
// window's own accessibility interfaces.
QString descriptionOf(TForm1& form, const char* name) {
    auto* field = find<QWidget>(form, name);
    if (!field) return QStringLiteral("<no field %1>").arg(QLatin1String(name));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field);
    return iface ? iface->text(QAccessible::Description) : QStringLiteral("<no interface>");
}

void TooltipsCopyTest::screenReadersReadWhatTooltipsSay() {
    // A screen reader user does not hover: each field's description is its
    // tooltip, computed from the inputs when it is read.
    Shown form;
    constexpr std::array kPage1{"P1QFBT", "P1Q04T", "P1Q14T", "P1RESR1", "P1RESR2"};
    constexpr std::array kPage2{"P2RESF", "P2Q04T", "P2Q14T", "P2RESR2"};
    QCOMPARE(descriptionOf(*form, "P1Q04T"), QStringLiteral("Période : 488,3 µs"));
    clickArrow(*form, "P1FF4", true);  // 0033768,00 Hz
    clickButton(*form, "P1Q04");
    for (const char* name : kPage1) {
        QCOMPARE(descriptionOf(*form, name), toolTipOf(*form, name));
    }
    // 33768 Hz wanted at Q4: 540288 Hz at the base, 1,851 µs.
    QCOMPARE(descriptionOf(*form, "P1QFBT"), "Période : 1" + separator() + "851 µs");
    QCOMPARE(descriptionOf(*form, "P1Q04T"), "Période : 29" + separator() + "61 µs");
    QVERIFY(descriptionOf(*form, "P1RESR1").startsWith(QStringLiteral("R1 du catalogue")));
    QCOMPARE(descriptionOf(*form, "P1RESR2"), QString());  // nothing more to say of R2

    showPage(*form, 1);
    pick(*form, "P2CHR1", " 1,0M");
    for (const char* name : kPage2) {
        QCOMPARE(descriptionOf(*form, name), toolTipOf(*form, name));
    }
    // 1,0 MΩ and 1 nF: 434,8 Hz at the base, 2,300 ms.
    QCOMPARE(descriptionOf(*form, "P2RESF"), "Période : 2" + separator() + "300 ms");
    QCOMPARE(descriptionOf(*form, "P2RESR2"), QString());
}

void TooltipsCopyTest::periodsFollowTheInputs() {
    Shown form;
    clickArrow(*form, "P1FFB", true);  // 0032768,01 Hz, at the base
    clickButton(*form, "P1Q04");       // … wanted at Q4
    const std::array<int, 9> digits{0, 0, 3, 2, 7, 6, 8, 0, 1};
    const auto p1 =
        calc_core::page1_periods(digits, 4.0f, capacitor(" 1nF"), separator().toStdString());
    QCOMPARE(periodsShown(*form, kP1Frequencies), expectedPeriods(p1.base, p1.outputs));
    QCOMPARE(toolTipOf(*form, "P1Q04T"), "Période : 30" + separator() + "52 µs");
    QCOMPARE(toolTipOf(*form, "P1QFBT"), "Période : 1" + separator() + "907 µs");

    showPage(*form, 1);
    pick(*form, "P2CHR1", " 1,0M");
    pick(*form, "P2CHC1", " 10µF");
    const auto p2 = calc_core::page2_periods(1e6f, capacitor(" 10µF"), separator().toStdString());
    QCOMPARE(periodsShown(*form, kP2Frequencies), expectedPeriods(p2.base, p2.outputs));
    // The slowest fields are in seconds and hours, though they show 0,00 Hertz.
    QCOMPARE(toolTipOf(*form, "P2RESF"), "Période : 23" + separator() + "00 s");
    QCOMPARE(textOf(*form, "P2Q14T"), "0" + separator() + "00 Hertz");
    QCOMPARE(toolTipOf(*form, "P2Q14T"), "Période : 104" + separator() + "7 h");
}

void TooltipsCopyTest::fieldsShowingAMessageHaveNoTooltip_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("what");  // the input that brings the message
    QTest::addColumn<QString>("r1Tip");
    QTest::newRow("page 1, base too high") << 1 << "P1Q14"
                                           << "Aucune suggestion : fréquence de base trop élevée.";
    QTest::newRow("page 1, zero entry") << 1 << "zero"
                                        << "Aucune suggestion : fréquence nulle.";
    QTest::newRow("page 2, base too high") << 2 << "1,0k 10pF"
                                           << "";
}

void TooltipsCopyTest::fieldsShowingAMessageHaveNoTooltip() {
    QFETCH(int, page);
    QFETCH(QString, what);
    QFETCH(QString, r1Tip);
    Shown form;
    if (page == 1) {
        if (what == "zero") {
            for (const char* arrow : {"P1FF3", "P1FF4", "P1FF5", "P1FF6", "P1FF7"}) {
                auto* updown = find<window::UpDown>(*form, arrow);
                QVERIFY(updown);
                while (updown->position() > 0) clickArrow(*form, arrow, false);
            }
        } else {
            clickButton(*form, qPrintable(what));
        }
        QCOMPARE(textOf(*form, "P1Q04T"), QStringLiteral("? ..."));
        for (const char* f : kP1Frequencies) QCOMPARE(toolTipOf(*form, f), QString());
        QCOMPARE(toolTipOf(*form, "P1RESR1"), r1Tip);
    } else {
        showPage(*form, 1);
        pick(*form, "P2CHR1", " 1,0k");
        pick(*form, "P2CHC1", " 10pF");
        QCOMPARE(textOf(*form, "P2RESF"), QStringLiteral("Fréquence de base trop élevée!"));
        for (const char* f : kP2Frequencies) QCOMPARE(toolTipOf(*form, f), QString());
    }
}

void TooltipsCopyTest::suggestionsAtStart() {
    Shown form;
    QCOMPARE(lines(toolTipOf(*form, "P1RESR1")),
             QStringList({
                 "R1 du catalogue en dessous: 13k donne 33444,82 Hertz (+2,07 %)",
                 "R1 du catalogue au-dessus: 15k donne 28985,51 Hertz (-11,54 %)",
                 "Meilleur couple du catalogue: R1 240k, C1 56pF donne 32349,90 Hertz (-1,28 %)",
             }));
}

void TooltipsCopyTest::suggestionsAtTheListsEnds_data() {
    QTest::addColumn<QString>("c1");
    QTest::addColumn<QStringList>("expected");  // {s}: the decimal separator
    // 32768 Hz at the base: R1 ≈ 282 Ω with 47 nF, ≈ 1,33 MΩ with 10 pF: one
    // neighbour each, at the list's ends.
    QTest::newRow("R1 below 1,0k")
        << " 47nF"
        << QStringList{
               "R1 du catalogue au-dessus: 1,0k donne 9250{s}69 Hertz (-71{s}77 %)",
               "Meilleur couple du catalogue: R1 240k, C1 56pF donne 32349{s}90 Hertz (-1{s}28 %)"};
    QTest::newRow("R1 above 1,0M")
        << " 10pF"
        << QStringList{
               "R1 du catalogue en dessous: 1,0M donne 43478{s}26 Hertz (+32{s}69 %)",
               "Meilleur couple du catalogue: R1 240k, C1 56pF donne 32349{s}90 Hertz (-1{s}28 %)"};
}

void TooltipsCopyTest::suggestionsAtTheListsEnds() {
    QFETCH(QString, c1);
    QFETCH(QStringList, expected);
    Shown form;
    pick(*form, "P1CHC1", c1);
    expected.replaceInStrings(QStringLiteral("{s}"), separator());
    QCOMPARE(lines(toolTipOf(*form, "P1RESR1")), expected);
}

void TooltipsCopyTest::copyByShortcut() {
    Shown form;
    // Page 1 at start, the focus on the page tabs.
    QCOMPARE(lines(copiedByShortcut(*form)), kStartCopy1);
    // Page 2 at start: its own inputs and results.
    showPage(*form, 1);
    QCOMPARE(lines(copiedByShortcut(*form)), kStartCopy2);
    // After input, the copy is what the window shows, and ends each line.
    pick(*form, "P2CHR1", " 4,7k");
    const QString copied = copiedByShortcut(*form);
    QVERIFY(copied.endsWith(QLatin1Char('\n')));
    QStringList shown = {"R1: 4,7k", "C1: 1nF"};
    const QStringList fieldNames = {
        "R2", "Fréquence de base", "Q4", "Q5", "Q6", "Q7", "Q8", "Q9", "Q10", "Q12", "Q13", "Q14"};
    const QStringList texts = page2Texts(*form);
    for (int i = 0; i < texts.size(); ++i) shown << fieldNames[i] + ": " + texts[i];
    QCOMPARE(lines(copied), shown);
    // Back on page 1, its copy again, unchanged by page 2.
    showPage(*form, 0);
    QCOMPARE(lines(copiedByShortcut(*form)), kStartCopy1);
}

void TooltipsCopyTest::copyFromTheListsText() {
    // The list's edit field keeps Ctrl+C for its own text; Ctrl+Shift+C still
    // copies the page.
    Shown form;
    auto* box = find<QComboBox>(*form, "P1CHC1");
    QVERIFY(box);
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    QVERIFY(box->lineEdit()->hasFocus());
    QCOMPARE(lines(copiedByShortcut(*form)), kStartCopy1);
}

void TooltipsCopyTest::copyByContextMenu_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("where");  // a control that leaves the right click to its page
    QTest::newRow("page 1, on the schematic") << 0 << "Schema";
    QTest::newRow("page 1, on a result field") << 0 << "P1Q07T";
    QTest::newRow("page 1, on an output button") << 0 << "P1Q04";
    QTest::newRow("page 2, on the schematic") << 1 << "Image1";
    QTest::newRow("page 2, on the results panel") << 1 << "P2plan2";
}

void TooltipsCopyTest::copyByContextMenu() {
    QFETCH(int, page);
    QFETCH(QString, where);
    Shown form;
    if (page == 1) showPage(*form, 1);
    auto* target = find<QWidget>(*form, qPrintable(where));
    QVERIFY(target);
    QGuiApplication::clipboard()->clear();
    // The menu runs its own event loop until it closes: what a user does in
    // it is done from a timer inside that loop.
    bool menuSeen = false;
    QString offered;
    QKeySequence shortcut;
    QTimer inMenu;
    inMenu.setInterval(10);
    connect(&inMenu, &QTimer::timeout, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        inMenu.stop();
        menuSeen = true;
        for (QAction* a : menu->actions()) {
            offered += a->text() + QLatin1Char('|');
            if (a->text() != QStringLiteral("Copier les résultats")) continue;
            shortcut = a->shortcut();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return;
        }
        menu->close();
    });
    inMenu.start();
    // Through the window, as the platform delivers a click: it is the window
    // that turns a right click into a context-menu request.
    const QPoint at = target->mapTo(form.form.get(), QPoint(8, 8));
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, at);
    QTest::qWait(50);
    inMenu.stop();
    QVERIFY2(menuSeen, "a right click opened no menu");
    QCOMPARE(offered, QStringLiteral("Copier les résultats|"));
    QCOMPARE(shortcut, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    QCOMPARE(lines(QGuiApplication::clipboard()->text()), page == 0 ? kStartCopy1 : kStartCopy2);
}

void TooltipsCopyTest::copyAndTooltipAgreeWithTheCommandLine() {
    // A seeded session of page-1 input; after each step the copied inputs are
    // given to the command line, whose results and suggestions must be the
    // copied results and R1's tooltip, line for line.
    Shown form;
    test_support::SplitMix64 rng(4060);
    const char* const arrows[] = {"P1FF1", "P1FF2", "P1FF3", "P1FF4", "P1FF5",
                                  "P1FF6", "P1FF7", "P1FFA", "P1FFB"};
    const char* const outputs[] = {"P1Q04", "P1Q05", "P1Q06", "P1Q07", "P1Q08", "P1Q09",
                                   "P1Q10", "P1Q12", "P1Q13", "P1Q14", "P1QFB"};
    const char* const capacitors[] = {" 10pF", " 470pF", " 2,2nF", " 10nF", " 68nF", " 1µF"};
    for (int step = 0; step < 24; ++step) {
        const std::uint32_t kind = rng.below(4);
        if (kind == 0) {
            const char* output = outputs[rng.below(11)];
            clickButton(*form, output);
        } else if (kind == 1 && step % 3 == 0) {
            const char* c1 = capacitors[rng.below(6)];
            pick(*form, "P1CHC1", QString::fromUtf8(c1));
        } else {
            const char* arrow = arrows[rng.below(9)];
            const bool up = rng.below(2) == 0;
            clickArrow(*form, arrow, up);
        }
        const QStringList copied = lines(copiedByShortcut(*form));
        QCOMPARE(copied.size(), 16);
        const QStringList names = {"Fréquence de base",
                                   "Q4",
                                   "Q5",
                                   "Q6",
                                   "Q7",
                                   "Q8",
                                   "Q9",
                                   "Q10",
                                   "Q12",
                                   "Q13",
                                   "Q14",
                                   "R1",
                                   "R2"};
        const QStringList texts = page1Texts(*form);
        QStringList shown;
        for (int i = 0; i < texts.size(); ++i) shown << names[i] + ": " + texts[i];
        QCOMPARE(copied.mid(3), shown);
        const QStringList cli =
            commandLine({"resistances", valueOf(copied[0]), valueOf(copied[1]), valueOf(copied[2]),
                         "--suggest", "--separator", separator()});
        QCOMPARE(cli.mid(0, 13), copied.mid(3));
        QCOMPARE(cli.mid(13), lines(toolTipOf(*form, "P1RESR1")));
    }
}

QTEST_MAIN(TooltipsCopyTest)
#include "tooltips_copy_test.moc"
