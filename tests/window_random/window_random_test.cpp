// A long seeded session of random user input on the real window: arrow
// clicks and held arrows (at 0 and 9 too), output buttons, list picks by
// mouse and by keyboard (the empty and blank items included), typed and
// pasted junk of up to 100 kB, typed values, page switches, Enter and Esc.
//
// After every event each result field of both pages must equal what calc_core
// gives for the inputs a user reads off the window: the nine digit labels, the
// output button that shows the chosen marker, and for each list the value of
// the label it shows while the user is not editing its text (a pick, a typed
// value once committed, or the value in use put back after a refusal), else
// the last such value. A list the focus has left holds no uncommitted text.
// Until a page has certainly been recomputed it may still show its initial
// texts instead.
//
// WINDOW_RANDOM_SEED and WINDOW_RANDOM_EVENTS override the defaults.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <calc_core/calc_core.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "Unit1.h"
#include "updown.h"

#include "../support/combo_list.h"
#include "../support/expected_separator.h"
#include "../support/splitmix.hpp"

namespace {

const char* const kDigitArrows[9] = {"P1FF1", "P1FF2", "P1FF3", "P1FF4", "P1FF5",
                                     "P1FF6", "P1FF7", "P1FFA", "P1FFB"};
const char* const kDigitLabels[9] = {"P1FR1", "P1FR2", "P1FR3", "P1FR4", "P1FR5",
                                     "P1FR6", "P1FR7", "P1FRA", "P1FRB"};
struct OutputButton {
    const char* name;
    int number;
};
const OutputButton kOutputButtons[11] = {{"P1Q04", 4},  {"P1Q05", 5},  {"P1Q06", 6},  {"P1Q07", 7},
                                         {"P1Q08", 8},  {"P1Q09", 9},  {"P1Q10", 10}, {"P1Q12", 12},
                                         {"P1Q13", 13}, {"P1Q14", 14}, {"P1QFB", 0}};
// In the order of the core's text sets.
const char* const kPage1Fields[13] = {"P1QFBT", "P1Q04T",  "P1Q05T", "P1Q06T", "P1Q07T",
                                      "P1Q08T", "P1Q09T",  "P1Q10T", "P1Q12T", "P1Q13T",
                                      "P1Q14T", "P1RESR1", "P1RESR2"};
const char* const kPage2Fields[12] = {"P2RESR2", "P2RESF", "P2Q04T", "P2Q05T", "P2Q06T", "P2Q07T",
                                      "P2Q08T",  "P2Q09T", "P2Q10T", "P2Q12T", "P2Q13T", "P2Q14T"};

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
    const char* v = std::getenv(name);
    return (v && *v) ? std::strtoull(v, nullptr, 10) : fallback;
}

// The shared seeded generator, drawing ints as the widgets count them.
class Random : test_support::SplitMix64 {
  public:
    using SplitMix64::SplitMix64;
    // Precondition: n > 0.
    int below(int n) { return static_cast<int>(SplitMix64::below(static_cast<std::uint32_t>(n))); }
    bool chance(int percent) { return below(100) < percent; }
};

// Text no list offers: printable characters from several scripts, blanks,
// label fragments and whole labels (which are used once committed).
QString junk(Random& rng, int length, bool anyCodePoint) {
    static const QString pieces[] = {QStringLiteral(" 1nF"), QStringLiteral(" 10µF"),
                                     QStringLiteral(" 13k"), QStringLiteral(" 1,0M"),
                                     QStringLiteral(","),    QStringLiteral("µ"),
                                     QStringLiteral("μ"),    QStringLiteral(" ")};
    QString s;
    s.reserve(length + 8);
    while (s.size() < length) {
        const int kind = rng.below(10);
        if (kind == 0) {
            s += pieces[rng.below(static_cast<int>(std::size(pieces)))];
        } else if (kind <= 5) {
            s += QChar(0x20 + rng.below(0x5F));  // printable ASCII
        } else if (kind <= 7) {
            s += QChar(0xA0 + rng.below(0x700));  // Latin, Greek, Cyrillic, Arabic…
        } else if (anyCodePoint) {
            const char32_t cp = static_cast<char32_t>(rng.below(0x110000));
            if (cp < 0xD800 || cp > 0xDFFF) s += QString::fromUcs4(&cp, 1);
        } else {
            s += QChar(0x4E00 + rng.below(0x500));  // CJK
        }
    }
    return s;
}

// The offscreen platform warns on every list it opens that it cannot raise
// windows or grab the keyboard, and the font engine notes each family that
// cannot shape a script of the junk text; thousands of those would bury real
// messages.
QtMessageHandler previousHandler = nullptr;

void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && (message == u"This plugin does not support raise()" ||
                                 message == u"This plugin does not support grabbing the keyboard" ||
                                 message.contains(u"OpenType support missing for"))) {
        return;
    }
    previousHandler(type, context, message);
}

}  // namespace

class WindowRandomTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void randomSession();
    void cleanupTestCase();

  private:
    template <typename T>
    T* widget(const char* name) {
        T* w = form_->findChild<T*>(QLatin1String(name));
        if (!w) qFatal("no widget %s", name);
        return w;
    }

    // What the user reads off the window.
    std::array<int, 9> readDigits();
    std::optional<int> readChosenOutput(bool byPixels);
    QStringList readFields(const char* const* names, int count);

    // Events
    void clickArrow(int digit, bool up);
    void holdArrow(int digit, bool up);
    void clickOutput(int index);
    void mousePick(QComboBox* box, int index);
    void keyPick(QComboBox* box, Qt::Key key);
    void typeJunk(QComboBox* box);
    void pasteJunk(QComboBox* box);
    void pressKey(Qt::Key key);
    void switchPage();

    int pickIndex(QComboBox* box);
    void pickOutcome(QComboBox* box, int index);
    bool check(QString& why);
    void log(const QString& event);

    std::unique_ptr<TForm1> form_;
    std::unique_ptr<Random> rng_;
    std::string separator_;
    QStringList initialPage1_, initialPage2_;
    std::array<int, 9> initialDigits_{};
    QString lastP1C1_ = QStringLiteral(" 1nF");
    QString lastP2R1_ = QStringLiteral(" 13k");
    QString lastP2C1_ = QStringLiteral(" 1nF");
    bool page1Recomputed_ = false;
    bool page2Recomputed_ = false;
    qint64 chosenKey_ = 0;
    qint64 notChosenKey_ = 0;
    std::deque<QString> recent_;
    long eventsDone_ = 0;
    long holds_ = 0, holdsAtLimit_ = 0, picks_ = 0, trailingPicks_ = 0, pastedBytes_ = 0;
    long repeatedClicks_ = 0;
    long typedValuesUsed_ = 0;  // unlisted values the lists came to show
};

void WindowRandomTest::initTestCase() {
    previousHandler = qInstallMessageHandler(quietOffscreen);
    // Only the pause before a click into an opened list depends on this.
    QApplication::setDoubleClickInterval(10);
    QVERIFY2(separatorMismatch().isEmpty(), qPrintable(separatorMismatch()));
    separator_ = QLocale::system().decimalPoint().toStdString();

    form_ = std::make_unique<TForm1>();
    QSignalSpy drawn(form_.get(), &TForm1::firstFrameDrawn);
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    (void)QTest::qWaitForWindowActive(form_.get());
    // Page 2 is built right after the first frame.
    QVERIFY(QTest::qWaitFor([&] { return drawn.count() > 0; }));

    // A held arrow repeats after the platform's delay; shorter delays keep the
    // session short without changing what a repeat does.
    for (const char* name : kDigitArrows) {
        auto* arrows = widget<window::UpDown>(name);
        for (QToolButton* b : {arrows->upButton(), arrows->downButton()}) {
            b->setAutoRepeatDelay(40);
            b->setAutoRepeatInterval(15);
        }
    }

    initialPage1_ = readFields(kPage1Fields, 13);
    initialPage2_ = readFields(kPage2Fields, 12);
    initialDigits_ = readDigits();

    // The markers are told apart by their pixels once; after that each event
    // only compares icon identities, with a pixel check every so often.
    const auto chosen = readChosenOutput(true);
    QVERIFY2(chosen && *chosen == 0, "at start the base-frequency button is the chosen one");
    chosenKey_ = widget<QPushButton>("P1QFB")->icon().cacheKey();
    notChosenKey_ = widget<QPushButton>("P1Q04")->icon().cacheKey();
    QVERIFY(chosenKey_ != notChosenKey_);
}

std::array<int, 9> WindowRandomTest::readDigits() {
    std::array<int, 9> d{};
    for (int i = 0; i < 9; ++i) {
        const QString t = widget<QLabel>(kDigitLabels[i])->text();
        d[i] = (t.size() == 1 && t[0] >= u'0' && t[0] <= u'9') ? t[0].unicode() - u'0' : -1;
    }
    return d;
}

// The output whose button shows the chosen marker, when exactly one does and
// every other shows the not-chosen marker.
std::optional<int> WindowRandomTest::readChosenOutput(bool byPixels) {
    std::optional<int> chosen;
    for (const OutputButton& b : kOutputButtons) {
        auto* button = widget<QPushButton>(b.name);
        bool isChosen = false;
        if (byPixels) {
            const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
            int green = 0, red = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor p = image.pixelColor(x, y);
                    if (p.green() > 110 && p.red() < 90 && p.blue() < 90) ++green;
                    if (p.red() > 160 && p.green() < 80 && p.blue() < 80) ++red;
                }
            }
            if (green > 20 && red == 0) {
                isChosen = true;
            } else if (!(red > 20 && green == 0)) {
                return std::nullopt;  // neither marker
            }
        } else {
            const qint64 key = button->icon().cacheKey();
            if (key == chosenKey_) {
                isChosen = true;
            } else if (key != notChosenKey_) {
                return std::nullopt;
            }
        }
        if (!button->text().isEmpty()) return std::nullopt;  // captions stay empty
        if (isChosen) {
            if (chosen) return std::nullopt;  // two chosen
            chosen = b.number;
        }
    }
    return chosen;
}

QStringList WindowRandomTest::readFields(const char* const* names, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i) out << widget<QLabel>(names[i])->text();
    return out;
}

void WindowRandomTest::log(const QString& event) {
    recent_.push_back(QStringLiteral("#%1 %2").arg(eventsDone_).arg(event));
    if (recent_.size() > 12) recent_.pop_front();
}

void WindowRandomTest::clickArrow(int digit, bool up) {
    auto* arrows = widget<window::UpDown>(kDigitArrows[digit]);
    const int before = readDigits()[digit];
    log(QStringLiteral("click %1 %2 (shows %3)")
            .arg(kDigitArrows[digit], up ? "up" : "down")
            .arg(before));
    QTest::mouseClick(up ? arrows->upButton() : arrows->downButton(), Qt::LeftButton);
    const int want = std::clamp(before + (up ? 1 : -1), 0, 9);
    const int after = readDigits()[digit];
    if (after != want) {
        QFAIL(qPrintable(QStringLiteral("%1: one click from %2 shows %3, not %4")
                             .arg(kDigitArrows[digit])
                             .arg(before)
                             .arg(after)
                             .arg(want)));
    }
    if (after != before) page1Recomputed_ = true;
}

void WindowRandomTest::holdArrow(int digit, bool up) {
    auto* arrows = widget<window::UpDown>(kDigitArrows[digit]);
    QToolButton* arrow = up ? arrows->upButton() : arrows->downButton();
    const int before = readDigits()[digit];
    const int hold = 10 + rng_->below(70);
    log(QStringLiteral("hold %1 %2 for %3 ms (shows %4)")
            .arg(kDigitArrows[digit], up ? "up" : "down")
            .arg(hold)
            .arg(before));
    ++holds_;
    if (before == (up ? 9 : 0)) ++holdsAtLimit_;
    QTest::mousePress(arrow, Qt::LeftButton);
    QTest::qWait(hold);
    QTest::mouseRelease(arrow, Qt::LeftButton);
    const int after = readDigits()[digit];
    // The press itself steps once; repeats add single steps and stop at the limit.
    const bool ok = (up ? (before == 9 ? after == 9 : after > before && after <= 9)
                        : (before == 0 ? after == 0 : after < before && after >= 0));
    if (!ok) {
        QFAIL(qPrintable(QStringLiteral("%1: holding %2 from %3 shows %4")
                             .arg(kDigitArrows[digit], up ? "up" : "down")
                             .arg(before)
                             .arg(after)));
    }
    if (after != before) page1Recomputed_ = true;
}

void WindowRandomTest::clickOutput(int index) {
    log(QStringLiteral("click %1").arg(kOutputButtons[index].name));
    QTest::mouseClick(widget<QPushButton>(kOutputButtons[index].name), Qt::LeftButton);
    const auto chosen = readChosenOutput(false);
    if (!chosen || *chosen != kOutputButtons[index].number) {
        QFAIL(qPrintable(QStringLiteral("after a click on %1 its button is not the one chosen")
                             .arg(kOutputButtons[index].name)));
    }
    page1Recomputed_ = true;
}

// A pick shows the picked label; a label the catalogue knows becomes the
// value the page computes with, any other item leaves the last one.
void WindowRandomTest::pickOutcome(QComboBox* box, int index) {
    ++picks_;
    const QString label = box->itemText(index);
    if (box->currentText() != label) {
        QFAIL(qPrintable(QStringLiteral("%1 shows \"%2\" after picking \"%3\"")
                             .arg(box->objectName(), box->currentText(), label)));
    }
    const std::string utf8 = label.toStdString();
    const QString name = box->objectName();
    if (name == u"P1CHC1") {
        if (calc_core::find_capacitor(utf8)) lastP1C1_ = label;
        page1Recomputed_ = true;
    } else if (name == u"P2CHR1") {
        if (calc_core::find_resistor(utf8)) lastP2R1_ = label;
        page2Recomputed_ = true;
    } else {
        if (calc_core::find_capacitor(utf8)) lastP2C1_ = label;
        page2Recomputed_ = true;
    }
    if (label.trimmed().isEmpty()) ++trailingPicks_;
}

// Any item, the trailing empty or blank one more often than its share.
int WindowRandomTest::pickIndex(QComboBox* box) {
    return rng_->chance(15) ? box->count() - 1 : rng_->below(box->count());
}

// Opens the list with a click on its arrow and clicks the item.
void WindowRandomTest::mousePick(QComboBox* box, int index) {
    log(QStringLiteral("pick item %1 \"%2\" of %3 with the mouse")
            .arg(index)
            .arg(box->itemText(index), box->objectName()));
    test_support::clickListArrow(box);
    QAbstractItemView* view = box->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex item = view->model()->index(index, 0);
    view->scrollTo(item);
    // The list ignores a release within the double-click time of its opening,
    // measured by a timer that only runs when the event loop does: on a busy
    // machine the first click can come too early, and a user clicks again.
    const QRect where = view->visualRect(item);
    for (int attempt = 0; attempt < 5 && view->isVisible(); ++attempt) {
        QTest::qWait(QApplication::doubleClickInterval() + 5 + 50 * attempt);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, where.center());
        QTest::qWait(1);
        if (attempt > 0) ++repeatedClicks_;
    }
    QTRY_VERIFY2(!view->isVisible(),
                 qPrintable(QStringLiteral("list still open after clicks at item rect %1,%2 %3x%4 "
                                           "in viewport %5x%6")
                                .arg(where.x())
                                .arg(where.y())
                                .arg(where.width())
                                .arg(where.height())
                                .arg(view->viewport()->width())
                                .arg(view->viewport()->height())));
    pickOutcome(box, index);
}

// Up, Down, PageUp or PageDown in the box's edit field moves the selection.
void WindowRandomTest::keyPick(QComboBox* box, Qt::Key key) {
    log(QStringLiteral("key %1 in %2 (item %3)")
            .arg(key)
            .arg(box->objectName())
            .arg(box->currentIndex()));
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    const int before = box->currentIndex();
    QTest::keyClick(box->lineEdit(), key);
    const int after = box->currentIndex();
    if (after != before && after >= 0) pickOutcome(box, after);
}

void WindowRandomTest::typeJunk(QComboBox* box) {
    // Now and then a whole value in place of the text: a value of the page's
    // range or beyond it, in the command line's forms.
    static const char* const values[] = {"4n7", "15n",  "12.7k", "4k7", "2200", "1",   "1F",
                                         "3u3", "470p", "13 k",  "2F",  "2G",   "0,5p"};
    const bool value = rng_->chance(40);
    const QString text =
        value ? QString::fromUtf8(values[rng_->below(static_cast<int>(std::size(values)))])
              : junk(*rng_, 1 + rng_->below(24), false);
    log(QStringLiteral("type \"%1\" into %2").arg(text, box->objectName()));
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    if (value) {
        QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    } else if (rng_->chance(30)) {
        QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    }
    // One key event per character; beyond ASCII the character comes as the
    // event's text, as a keyboard layout or input method delivers it.
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(box->lineEdit(), static_cast<char>(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Click, box->lineEdit(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        }
    }
}

void WindowRandomTest::pasteJunk(QComboBox* box) {
    // Lengths spread over every magnitude up to 100 kB.
    const int digits = 1 + rng_->below(5);
    int length = 1;
    for (int i = 0; i < digits; ++i) length *= 10;
    length = 1 + rng_->below(length);
    const QString text = junk(*rng_, length, true);
    pastedBytes_ += text.toUtf8().size();
    log(QStringLiteral("paste %1 characters into %2").arg(text.size()).arg(box->objectName()));
    QApplication::clipboard()->setText(text);
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    if (rng_->chance(50)) QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box->lineEdit(), Qt::Key_V, Qt::ControlModifier);
}

void WindowRandomTest::pressKey(Qt::Key key) {
    QWidget* target = QApplication::focusWidget();
    log(QStringLiteral("key %1 on %2")
            .arg(key == Qt::Key_Escape ? "Esc" : "Enter",
                 target ? target->objectName() : QStringLiteral("(no focus)")));
    QTest::keyClick(target ? target : form_.get(), key);
}

void WindowRandomTest::switchPage() {
    auto* pages = widget<QTabWidget>("Feuillet");
    const int to = 1 - pages->currentIndex();
    log(QStringLiteral("show page %1").arg(to + 1));
    QTabBar* bar = pages->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(to).center());
    QCOMPARE(pages->currentIndex(), to);
}

bool WindowRandomTest::check(QString& why) {
    const std::array<int, 9> digits = readDigits();
    for (int d : digits) {
        if (d < 0) {
            why = QStringLiteral("a digit label does not show one digit");
            return false;
        }
    }
    const bool pixels = eventsDone_ % 250 == 0;
    const std::optional<int> output = readChosenOutput(pixels);
    if (!output) {
        why = QStringLiteral("not exactly one output button shows the chosen marker%1")
                  .arg(pixels ? " (pixels)" : "");
        return false;
    }

    // The lists' values as the user reads them off the boxes.
    const auto follow = [this, &why](QComboBox* box, QString& last, bool resistor) {
        QLineEdit* edit = box->lineEdit();
        if (edit->isModified()) {
            if (!edit->hasFocus() && !QApplication::activePopupWidget()) {
                why = QStringLiteral("%1 holds uncommitted text \"%2\" after the focus left it")
                          .arg(box->objectName(), edit->text().left(40));
            }
            return;
        }
        const std::string text = box->currentText().toStdString();
        const calc_core::TypedValue typed =
            resistor ? calc_core::typed_resistance(text) : calc_core::typed_capacitance(text);
        if (typed.value) {
            if (last != box->currentText() && !calc_core::find_capacitor(text) &&
                !calc_core::find_resistor(text)) {
                ++typedValuesUsed_;  // no pick shows this label: a typed value
            }
            last = box->currentText();
        }
    };
    follow(widget<QComboBox>("P1CHC1"), lastP1C1_, false);
    follow(widget<QComboBox>("P2CHR1"), lastP2R1_, true);
    follow(widget<QComboBox>("P2CHC1"), lastP2C1_, false);
    if (!why.isEmpty()) return false;
    const auto capacitance = [](const QString& label) {
        return *calc_core::typed_capacitance(label.toStdString()).value;
    };
    const auto resistance = [](const QString& label) {
        return *calc_core::typed_resistance(label.toStdString()).value;
    };

    const auto p1 = calc_core::resistor_calculation(digits, static_cast<float>(*output),
                                                    capacitance(lastP1C1_), separator_);
    QStringList want1{qs(p1.base)};
    for (const auto& o : p1.outputs) want1 << qs(o);
    want1 << qs(p1.r1) << qs(p1.r2);

    const auto p2 =
        calc_core::frequency_calculation(resistance(lastP2R1_), capacitance(lastP2C1_), separator_);
    QStringList want2{qs(p2.r2), qs(p2.base)};
    for (const auto& o : p2.outputs) want2 << qs(o);

    const QStringList have1 = readFields(kPage1Fields, 13);
    const QStringList have2 = readFields(kPage2Fields, 12);
    if (have1 != initialPage1_) page1Recomputed_ = true;
    if (have2 != initialPage2_) page2Recomputed_ = true;

    auto differ = [&why](const char* const* names, const QStringList& have,
                         const QStringList& want) {
        for (int i = 0; i < have.size(); ++i) {
            if (have[i] != want[i]) {
                why += QStringLiteral("\n  %1 shows \"%2\", calc_core gives \"%3\"")
                           .arg(QLatin1String(names[i]), have[i], want[i]);
            }
        }
    };
    const bool ok1 = have1 == want1 || (!page1Recomputed_ && have1 == initialPage1_);
    const bool ok2 = have2 == want2 || (!page2Recomputed_ && have2 == initialPage2_);
    if (!ok1) differ(kPage1Fields, have1, want1);
    if (!ok2) differ(kPage2Fields, have2, want2);
    if (!ok1 || !ok2) {
        QString inputs = QStringLiteral("inputs read off the window: digits ");
        for (int i = 0; i < 9; ++i)
            inputs += (i == 7 ? QStringLiteral(",") : QString()) + QString::number(digits[i]);
        inputs += QStringLiteral(", output %1, C1 \"%2\"; page 2: R1 \"%3\", C1 \"%4\"")
                      .arg(*output)
                      .arg(lastP1C1_, lastP2R1_, lastP2C1_);
        why = inputs + why;
        return false;
    }
    return true;
}

void WindowRandomTest::randomSession() {
    const std::uint64_t seed = envNumber("WINDOW_RANDOM_SEED", 4060);
    const long events = static_cast<long>(envNumber("WINDOW_RANDOM_EVENTS", 20000));
    rng_ = std::make_unique<Random>(seed);
    auto* pages = widget<QTabWidget>("Feuillet");
    auto* p1c1 = widget<QComboBox>("P1CHC1");
    auto* p2r1 = widget<QComboBox>("P2CHR1");
    auto* p2c1 = widget<QComboBox>("P2CHC1");
    const Qt::Key pickKeys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown};

    QString why;
    QVERIFY2(check(why), qPrintable(why));
    for (eventsDone_ = 1; eventsDone_ <= events; ++eventsDone_) {
        const int roll = rng_->below(100);
        if (pages->currentIndex() == 0) {
            if (roll < 34) {
                const int digit = rng_->below(9);
                const bool up = rng_->chance(50);
                clickArrow(digit, up);
            } else if (roll < 36) {
                // Half of the holds press against a limit when a digit is at one.
                const std::array<int, 9> d = readDigits();
                int digit = rng_->below(9);
                bool up = rng_->chance(50);
                if (rng_->chance(50)) {
                    for (int i = 0; i < 9; ++i) {
                        if (d[i] == 0 || d[i] == 9) {
                            digit = i;
                            up = d[i] == 9;
                            break;
                        }
                    }
                }
                holdArrow(digit, up);
            } else if (roll < 52) {
                clickOutput(rng_->below(11));
            } else if (roll < 57) {
                mousePick(p1c1, pickIndex(p1c1));
            } else if (roll < 66) {
                keyPick(p1c1, pickKeys[rng_->below(4)]);
            } else if (roll < 74) {
                typeJunk(p1c1);
            } else if (roll < 76) {
                pasteJunk(p1c1);
            } else if (roll < 84) {
                pressKey(Qt::Key_Return);
            } else if (roll < 92) {
                pressKey(Qt::Key_Escape);
            } else {
                switchPage();
            }
        } else {
            QComboBox* box = rng_->chance(50) ? p2r1 : p2c1;
            if (roll < 14) {
                mousePick(box, pickIndex(box));
            } else if (roll < 40) {
                keyPick(box, pickKeys[rng_->below(4)]);
            } else if (roll < 58) {
                typeJunk(box);
            } else if (roll < 62) {
                pasteJunk(box);
            } else if (roll < 72) {
                pressKey(Qt::Key_Return);
            } else if (roll < 82) {
                pressKey(Qt::Key_Escape);
            } else {
                switchPage();
            }
        }
        if (QTest::currentTestFailed()) {
            QString context;
            for (const QString& e : recent_) context += QStringLiteral("\n    ") + e;
            qInfo("seed %llu, failed at event %ld; last events:%s",
                  static_cast<unsigned long long>(seed), eventsDone_, qPrintable(context));
            return;
        }
        if (!check(why)) {
            QString context;
            for (const QString& e : recent_) context += QStringLiteral("\n    ") + e;
            QFAIL(qPrintable(QStringLiteral("seed %1, after event %2:\n  %3\n  last events:%4")
                                 .arg(seed)
                                 .arg(eventsDone_)
                                 .arg(why, context)));
        }
    }
    qInfo(
        "seed %llu: %ld events, every field matched calc_core after each; %ld holds (%ld at "
        "a limit), %ld picks (%ld of the empty or blank item, %ld list clicks repeated), "
        "%ld bytes pasted, %ld unlisted typed values used",
        static_cast<unsigned long long>(seed), eventsDone_ - 1, holds_, holdsAtLimit_, picks_,
        trailingPicks_, repeatedClicks_, pastedBytes_, typedValuesUsed_);
}

void WindowRandomTest::cleanupTestCase() {
    form_.reset();
}

QTEST_MAIN(WindowRandomTest)
#include "window_random_test.moc"
