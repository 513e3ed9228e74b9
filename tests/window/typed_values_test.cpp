// Values typed into the three lists, as a user types them: real key events,
// committed by Enter or by the focus leaving the box (Tab, a click
// elsewhere), never while typing. An accepted value is the page's value, in
// the box's label form, its item selected when the list holds it; a refused
// one puts the box back and says why at the box. Checked against the core
// for the same inputs.
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QWindow>

#include <calc_core/calc_core.hpp>

#include <array>
#include <memory>
#include <string>

#include "../support/expected_separator.h"
#include "../support/window_driver.h"

using namespace test_support;

namespace {

const std::array<int, 9> kStartDigits{0, 0, 3, 2, 7, 6, 8, 0, 0};

float startValue(const QString& box) {
    if (box == u"P2CHR1") return *calc_core::find_resistor(" 13k");
    return *calc_core::find_capacitor(" 1nF");
}

int pageOf(const QString& box) {
    return box == u"P1CHC1" ? 0 : 1;
}

calc_core::TypedValue typed(const QString& box, const QString& text) {
    const std::string bytes = text.toStdString();
    return box == u"P2CHR1" ? calc_core::typed_resistance(bytes)
                            : calc_core::typed_capacitance(bytes);
}

QStringList page1Expected(float c1) {
    const auto t =
        calc_core::resistor_calculation(kStartDigits, 0.0f, c1, separator().toStdString());
    QStringList texts{qs(t.base)};
    for (const auto& o : t.outputs) texts << qs(o);
    return texts << qs(t.r1) << qs(t.r2);
}

QStringList page2Expected(float r1, float c1) {
    const auto t = calc_core::frequency_calculation(r1, c1, separator().toStdString());
    QStringList texts{qs(t.r2), qs(t.base)};
    for (const auto& o : t.outputs) texts << qs(o);
    return texts;
}

// What the page of `box` shows for its list's value `value`, the other
// list of page 2 at its start value.
QStringList pageExpected(const QString& box, float value) {
    if (box == u"P1CHC1") return page1Expected(value);
    if (box == u"P2CHR1") return page2Expected(value, startValue("P2CHC1"));
    return page2Expected(startValue("P2CHR1"), value);
}

QStringList pageShown(TForm1& form, const QString& box) {
    return pageOf(box) == 0 ? page1Texts(form) : page2Texts(form);
}

QComboBox* box(TForm1& form, const QString& name) {
    return find<QComboBox>(form, qPrintable(name));
}

// Where the platform delivers keys: the focus widget (a list box, which
// passes them to its edit field).
QWidget* keyTarget() {
    return QApplication::focusWidget();
}

// Clicks into the box's text, clears it and types `text`, one key at a time.
void typeInto(QComboBox* box, const QString& text) {
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    QVERIFY(box->lineEdit()->hasFocus());
    QTest::keyClick(keyTarget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(keyTarget(), Qt::Key_Delete);
    for (const QChar c : text) {
        // Beyond ASCII the character comes as the event's text, as a
        // keyboard layout or an input method delivers it.
        if (c.unicode() < 0x80) {
            QTest::keyClick(keyTarget(), c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, keyTarget(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        }
    }
}

// A click as the platform delivers it, through the window: the application
// then knows a button is down until the release.
void clickThroughWindow(TForm1& form, QWidget* target) {
    const QPoint at = target->mapTo(&form, target->rect().center());
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, at);
}

// Commits what was typed: Enter, Tab, or a click on `elsewhere`.
void commit(TForm1& form, const QString& how, QWidget* elsewhere) {
    if (how == u"Enter") {
        QTest::keyClick(keyTarget(), Qt::Key_Return);
    } else if (how == u"Tab") {
        QTest::keyClick(keyTarget(), Qt::Key_Tab);
    } else {
        clickThroughWindow(form, elsewhere);
    }
}

QString descriptionOf(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Description) : QStringLiteral("<no interface>");
}

// The shown tooltip's words, as a reader sees them ("" when none shows).
QString toolTipShown() {
    return QToolTip::isVisible() ? QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText()
                                 : QString();
}

// The tooltip window, to know where it shows.
QWidget* toolTipWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowType() == Qt::ToolTip) return w;
    }
    return nullptr;
}

QString resultToolTip(TForm1& form, const char* name) {
    auto* field = find<QWidget>(form, name);
    const QPoint at = field->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, field->mapToGlobal(at));
    QApplication::sendEvent(field, &help);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

QStringList copied(TForm1& form) {
    QGuiApplication::clipboard()->clear();
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
    return lines;
}

QStringList asQt(const std::vector<std::string>& lines) {
    QStringList out;
    for (const std::string& l : lines) out << qs(l);
    return out;
}

}  // namespace

class TypedValuesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init() { QToolTip::hideText(); }
    void committed_data();
    void committed();
    void typingAloneChangesNoResult_data();
    void typingAloneChangesNoResult();
    void tabbingThroughCommitsNothing();
    void typedValueOverAPick();
    void refusalKeepsATypedValue();
    void refusalWaitsForTheClickToEnd();
    void aPickAfterARefusalClearsIt();
    void copyAndTooltipsUseTheTypedValue();
    void closingWhileTyping_data();
    void closingWhileTyping();
};

void TypedValuesTest::initTestCase() {
    QVERIFY2(separatorMismatch().isEmpty(), qPrintable(separatorMismatch()));
    QApplication::setDoubleClickInterval(20);
}

void TypedValuesTest::committed_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("how");    // Enter, Tab or Click
    QTest::addColumn<QString>("shown");  // the box's text once committed
    QTest::addColumn<QString>("item");   // the item then selected, "" for none
    QTest::addColumn<QString>("refusal");

    const QString notC = QStringLiteral(" n'est pas une capacité : formes acceptées : ") +
                         qs(calc_core::forms::kCapacitance) + QLatin1Char('.');
    // Accepted, the list holding the value or not.
    QTest::newRow("P1CHC1 4n7 by Enter, listed") << "P1CHC1"
                                                 << "4n7"
                                                 << "Enter"
                                                 << " 4,7nF"
                                                 << " 4,7nF"
                                                 << "";
    QTest::newRow("P1CHC1 4,7nF by Tab, listed") << "P1CHC1"
                                                 << "4,7nF"
                                                 << "Tab"
                                                 << " 4,7nF"
                                                 << " 4,7nF"
                                                 << "";
    QTest::newRow("P1CHC1 15n by Enter, not listed") << "P1CHC1"
                                                     << "15n"
                                                     << "Enter"
                                                     << " 15nF"
                                                     << ""
                                                     << "";
    QTest::newRow("P1CHC1 4.7e-9 by Tab") << "P1CHC1"
                                          << "4.7e-9"
                                          << "Tab"
                                          << " 4,7nF"
                                          << " 4,7nF"
                                          << "";
    QTest::newRow("P1CHC1 1 F, the top of the range") << "P1CHC1"
                                                      << "1F"
                                                      << "Enter"
                                                      << " 1F"
                                                      << ""
                                                      << "";
    QTest::newRow("P2CHR1 12.7k by Enter, not listed") << "P2CHR1"
                                                       << "12.7k"
                                                       << "Enter"
                                                       << " 12,7k"
                                                       << ""
                                                       << "";
    QTest::newRow("P2CHR1 4k7 by a click on C1, listed") << "P2CHR1"
                                                         << "4k7"
                                                         << "Click"
                                                         << " 4,7k"
                                                         << " 4,7k"
                                                         << "";
    QTest::newRow("P2CHR1 its own label again, by a click on C1") << "P2CHR1"
                                                                  << " 13k"
                                                                  << "Click"
                                                                  << " 13k"
                                                                  << " 13k"
                                                                  << "";
    QTest::newRow("P2CHR1 2200 by Tab, listed") << "P2CHR1"
                                                << "2200"
                                                << "Tab"
                                                << " 2,2k"
                                                << " 2,2k"
                                                << "";
    QTest::newRow("P2CHR1 1 Ω, the bottom of the range") << "P2CHR1"
                                                         << "1"
                                                         << "Enter"
                                                         << " 1"
                                                         << ""
                                                         << "";
    QTest::newRow("P2CHC1 470p by Enter, listed") << "P2CHC1"
                                                  << "470p"
                                                  << "Enter"
                                                  << " 470pF"
                                                  << " 470pF"
                                                  << "";
    QTest::newRow("P2CHC1 3u3 by a click on R1, listed") << "P2CHC1"
                                                         << "3u3"
                                                         << "Click"
                                                         << " 3,3µF"
                                                         << " 3,3µF"
                                                         << "";
    QTest::newRow("P2CHC1 8,2uF by Tab, not listed") << "P2CHC1"
                                                     << "8,2uF"
                                                     << "Tab"
                                                     << " 8,2µF"
                                                     << ""
                                                     << "";
    // Refused: not a value, or out of the page's range.
    QTest::newRow("P1CHC1 4,7x by Enter") << "P1CHC1"
                                          << "4,7x"
                                          << "Enter"
                                          << " 1nF"
                                          << ""
                                          << "« 4,7x »" + notC;
    QTest::newRow("P1CHC1 2F by Tab, out of range")
        << "P1CHC1"
        << "2F"
        << "Tab"
        << " 1nF"
        << ""
        << "« 2F » est hors de la plage de C1 : de 1 pF à 1 F.";
    QTest::newRow("P2CHR1 2G by Enter, out of range")
        << "P2CHR1"
        << "2G"
        << "Enter"
        << " 13k"
        << ""
        << "« 2G » est hors de la plage de R1 : de 1 Ω à 1 GΩ.";
    QTest::newRow("P2CHR1 a blank by a click on C1")
        << "P2CHR1"
        << " "
        << "Click"
        << " 13k"
        << "" << qs(calc_core::typed_resistance(" ").refusal);
    QTest::newRow("P2CHC1 0,5p by Tab, out of range")
        << "P2CHC1"
        << "0,5p"
        << "Tab"
        << " 1nF"
        << ""
        << "« 0,5p » est hors de la plage de C1 : de 1 pF à 1 F.";
    QTest::newRow("P2CHC1 a control character, quoted safely")
        << "P2CHC1" << QStringLiteral("1n\u202e") << "Enter"
        << " 1nF"
        << "" << QStringLiteral("« 1n\\u202e »") + notC;
}

void TypedValuesTest::committed() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, how);
    QFETCH(QString, shown);
    QFETCH(QString, item);
    QFETCH(QString, refusal);
    Shown form;
    if (pageOf(box) == 1) showPage(*form, 1);
    QComboBox* combo = ::box(*form, box);
    QVERIFY(combo);
    const QStringList otherPage = pageOf(box) == 0 ? page2Texts(*form) : page1Texts(*form);
    QWidget* elsewhere = ::box(*form, box == u"P2CHR1" ? "P2CHC1" : "P2CHR1");

    typeInto(combo, text);
    commit(*form, how, elsewhere);

    QCOMPARE(combo->currentText(), shown);
    QCOMPARE(combo->currentIndex(), item.isEmpty() ? -1 : itemIndex(combo, item));
    QVERIFY(!combo->lineEdit()->isModified());
    const calc_core::TypedValue core = typed(box, text);
    if (refusal.isEmpty()) {
        QVERIFY(core.value);
        QCOMPARE(qs(core.label), shown);
        QCOMPARE(pageShown(*form, box), pageExpected(box, *core.value));
        QCOMPARE(descriptionOf(combo), QString());
        QTest::qWait(20);
        QCOMPARE(toolTipShown(), QString());
    } else {
        QCOMPARE(qs(core.refusal), refusal);
        // The page computes with its value as before.
        QCOMPARE(pageShown(*form, box), pageExpected(box, startValue(box)));
        QCOMPARE(descriptionOf(combo), refusal);
        QCOMPARE(descriptionOf(combo->lineEdit()), refusal);
        QTRY_COMPARE(toolTipShown(), refusal);
        // At the box: just below it, from its left edge, or ending there
        // where the screen has no room on the right.
        const QWidget* tip = toolTipWindow();
        QVERIFY(tip);
        const QRect at = tip->geometry();
        const QPoint corner = combo->mapToGlobal(combo->rect().bottomLeft());
        QVERIFY2(at.top() >= corner.y() && at.top() <= corner.y() + 40 &&
                     (qAbs(at.left() - corner.x()) <= 8 || qAbs(at.right() - corner.x()) <= 8),
                 qPrintable(QStringLiteral("tooltip at %1,%2 (%3 wide), box corner at %4,%5")
                                .arg(at.left())
                                .arg(at.top())
                                .arg(at.width())
                                .arg(corner.x())
                                .arg(corner.y())));
    }
    QCOMPARE(pageOf(box) == 0 ? page2Texts(*form) : page1Texts(*form), otherPage);
}

void TypedValuesTest::typingAloneChangesNoResult_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::newRow("P1CHC1 15n") << "P1CHC1"
                                << "15n";
    QTest::newRow("P1CHC1 a listed label") << "P1CHC1"
                                           << " 10nF";
    QTest::newRow("P2CHR1 4k7") << "P2CHR1"
                                << "4k7";
    QTest::newRow("P2CHC1 junk") << "P2CHC1"
                                 << "4,7x";
}

void TypedValuesTest::typingAloneChangesNoResult() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    Shown form;
    if (pageOf(box) == 1) showPage(*form, 1);
    QComboBox* combo = ::box(*form, box);
    typeInto(combo, text);
    // Each key ran the page's change handler, with the value in use.
    QCOMPARE(combo->currentText(), text);
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(pageShown(*form, box), pageExpected(box, startValue(box)));
    QCOMPARE(descriptionOf(combo), QString());
    QTest::qWait(20);
    QCOMPARE(toolTipShown(), QString());
    // Opening the box's own list is no commit either.
    clickListArrow(combo);
    QTRY_VERIFY(combo->view()->isVisible());
    QCOMPARE(combo->currentText(), text);
    QCOMPARE(pageShown(*form, box), pageExpected(box, startValue(box)));
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    QTRY_VERIFY(!combo->view()->isVisible());
    QCOMPARE(combo->currentText(), text);
}

void TypedValuesTest::tabbingThroughCommitsNothing() {
    // With nothing typed, the shown label is no commit: at start nothing is
    // computed, so the texts keep their comma whatever the separator.
    Shown form;
    const QStringList start = page1Texts(*form);
    auto* pages = find<QTabWidget>(*form, "Feuillet");
    QTest::keyClick(pages->tabBar(), Qt::Key_Tab);
    QVERIFY(::box(*form, "P1CHC1")->lineEdit()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(page1Texts(*form), start);
    QCOMPARE(::box(*form, "P1CHC1")->currentIndex(), -1);
    QCOMPARE(::box(*form, "P1CHC1")->currentText(), QStringLiteral(" 1nF"));
}

void TypedValuesTest::typedValueOverAPick() {
    // A value the list does not hold replaces a picked one: the picked item
    // is no longer selected, so the change handler cannot bring it back.
    Shown form;
    QComboBox* combo = ::box(*form, "P1CHC1");
    pick(*form, "P1CHC1", " 22nF");
    typeInto(combo, "15n");
    QTest::keyClick(keyTarget(), Qt::Key_Return);
    const float fifteen = *calc_core::typed_capacitance("15n").value;
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->currentText(), QStringLiteral(" 15nF"));
    QCOMPARE(page1Texts(*form), page1Expected(fifteen));
    // Leaving the box afterwards commits nothing more.
    QTest::keyClick(keyTarget(), Qt::Key_Tab);
    QCOMPARE(page1Texts(*form), page1Expected(fifteen));
    // The digits compute with the typed value too.
    clickArrow(*form, "P1FF5", true);
    const auto t = calc_core::resistor_calculation({0, 0, 3, 2, 8, 6, 8, 0, 0}, 0.0f, fifteen,
                                                   separator().toStdString());
    QCOMPARE(textOf(*form, "P1RESR1"), qs(t.r1));
    // A pick still works as before.
    pick(*form, "P1CHC1", " 10nF");
    QCOMPARE(combo->currentText(), QStringLiteral(" 10nF"));
    QCOMPARE(textOf(*form, "P1RESR1"),
             qs(calc_core::resistor_calculation({0, 0, 3, 2, 8, 6, 8, 0, 0}, 0.0f,
                                                *calc_core::find_capacitor(" 10nF"),
                                                separator().toStdString())
                    .r1));
}

void TypedValuesTest::refusalKeepsATypedValue() {
    // A refusal puts back the label of the value in use, a typed one included.
    Shown form;
    showPage(*form, 1);
    QComboBox* combo = ::box(*form, "P2CHR1");
    typeInto(combo, "12.7k");
    QTest::keyClick(keyTarget(), Qt::Key_Return);
    const float r1 = *calc_core::typed_resistance("12.7k").value;
    typeInto(combo, "12.7q");
    QTest::keyClick(keyTarget(), Qt::Key_Return);
    QCOMPARE(combo->currentText(), QStringLiteral(" 12,7k"));
    QCOMPARE(page2Texts(*form), page2Expected(r1, startValue("P2CHC1")));
    QTRY_VERIFY(toolTipShown().startsWith(QStringLiteral("« 12.7q » n'est pas une résistance")));
    // Typing on takes the refusal back, from the description and the screen.
    QTest::keyClick(keyTarget(), Qt::Key_Backspace);
    QCOMPARE(descriptionOf(combo), QString());
    QTRY_COMPARE(toolTipShown(), QString());
}

void TypedValuesTest::refusalWaitsForTheClickToEnd() {
    // Leaving the box with a click: the tooltip shows once the button is
    // released, which would otherwise close it at once.
    Shown form;
    showPage(*form, 1);
    QComboBox* combo = ::box(*form, "P2CHC1");
    QComboBox* other = ::box(*form, "P2CHR1");
    typeInto(combo, "2F");
    const QPoint at = other->lineEdit()->mapTo(form.form.get(), other->lineEdit()->rect().center());
    QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, at);
    QTRY_VERIFY(other->lineEdit()->hasFocus());
    QCOMPARE(combo->currentText(), QStringLiteral(" 1nF"));
    QTest::qWait(30);
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, at);
    QTRY_COMPARE(toolTipShown(),
                 QStringLiteral("« 2F » est hors de la plage de C1 : de 1 pF à 1 F."));
    QTest::qWait(100);
    QCOMPARE(toolTipShown(), QStringLiteral("« 2F » est hors de la plage de C1 : de 1 pF à 1 F."));
}

void TypedValuesTest::aPickAfterARefusalClearsIt() {
    Shown form;
    QComboBox* combo = ::box(*form, "P1CHC1");
    typeInto(combo, "zz");
    QTest::keyClick(keyTarget(), Qt::Key_Return);
    QVERIFY(!descriptionOf(combo).isEmpty());
    pick(*form, "P1CHC1", " 47nF");
    QCOMPARE(descriptionOf(combo), QString());
    QCOMPARE(page1Texts(*form), page1Expected(*calc_core::find_capacitor(" 47nF")));
}

void TypedValuesTest::copyAndTooltipsUseTheTypedValue() {
    Shown form;
    QComboBox* c1 = ::box(*form, "P1CHC1");
    typeInto(c1, "15n");
    QTest::keyClick(keyTarget(), Qt::Key_Return);
    const float fifteen = *calc_core::typed_capacitance("15n").value;
    const std::string sep = separator().toStdString();
    QStringList want = asQt(calc_core::input_lines(kStartDigits, 0.0f, fifteen));
    want += asQt(
        calc_core::result_lines(calc_core::resistor_calculation(kStartDigits, 0.0f, fifteen, sep)));
    const QStringList got = copied(*form);
    QCOMPARE(got, want);
    QCOMPARE(got[2], QStringLiteral("C1: 15nF"));
    const calc_core::Suggestions s = calc_core::suggestions(kStartDigits, 0.0f, fifteen, sep);
    QCOMPARE(resultToolTip(*form, "P1RESR1"), asQt(s.lines).join(QLatin1Char('\n')));

    showPage(*form, 1);
    QComboBox* r1 = ::box(*form, "P2CHR1");
    typeInto(r1, "12.7k");
    QTest::keyClick(keyTarget(), Qt::Key_Tab);
    const float r = *calc_core::typed_resistance("12.7k").value;
    const float c = startValue("P2CHC1");
    QStringList want2 = asQt(calc_core::input_lines(r, c));
    want2 += asQt(calc_core::result_lines(calc_core::frequency_calculation(r, c, sep)));
    const QStringList got2 = copied(*form);
    QCOMPARE(got2, want2);
    QCOMPARE(got2[0], QStringLiteral("R1: 12,7k"));
    QCOMPARE(resultToolTip(*form, "P2RESF"), qs(calc_core::page2_periods(r, c, sep).base));
}

void TypedValuesTest::closingWhileTyping_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("a value") << "15n";
    QTest::newRow("a refusal") << "4,7x";
}

void TypedValuesTest::closingWhileTyping() {
    // The window goes with uncommitted text in a list that has the focus:
    // the focus leaves the list as the window goes, and nothing reads the
    // text then (the sanitizer build tells a page state reached half gone).
    QFETCH(QString, text);
    auto form = std::make_unique<Shown>();
    typeInto(::box(**form, "P1CHC1"), text);
    QVERIFY(::box(**form, "P1CHC1")->lineEdit()->isModified());
    form.reset();
    QTest::qWait(20);  // the tooltip that a commit would have sent
    QCOMPARE(toolTipShown(), QString());
}

QTEST_MAIN(TypedValuesTest)
#include "typed_values_test.moc"
