// From a real input event to the window's pixels: clicks on a digit's arrows
// of page 1 (the same arrow again, and its two arrows in turn) and a Down key
// in the page-2 R1 list of the real calculator window, each until every field
// it updates is painted into the window's backing store (pending events
// processed), beside the same input on a bare widget of the same kind that
// has no handler, in the same run.
//
// The events enter where the platform's would, through the window, so that
// Qt routes them to the widget under the pointer or with the focus.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise:
//   event_to_screen_bench --benchmark_repetitions=15
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <calc_core/calc_core.hpp>

#include <cstdlib>
#include <memory>

#include "Unit1.h"
#include "updown.h"

namespace {

// Shown and active, as the window a user works in; each benchmark starts so,
// since the others' windows take the activation in turn.
void settle(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
    (void)QTest::qWaitForWindowExposed(window);
    (void)QTest::qWaitForWindowActive(window);
    QCoreApplication::processEvents();
}

// What follows an input until the screen is up to date: the posted update
// requests and every other pending event.
void processPending() {
    QCoreApplication::processEvents();
}

void click(QWidget* target) {
    QWidget* top = target->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                      target->mapTo(top, target->rect().center()));
}

void key(QWidget* window, Qt::Key k) {
    QTest::keyClick(window->windowHandle(), k);
}

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The calculator, shown once for the whole run.
TForm1& calculator() {
    static TForm1* form = [] {
        auto* f = new TForm1;
        settle(f);
        return f;
    }();
    return *form;
}

// The thousands digit of page 1, the calculator shown on that page: its
// up-down, its label and the position it had.
struct ThousandsDigit {
    window::UpDown* updown;
    QLabel* label;
    int start;

    bool shown() const { return label->text() == QString::number(updown->position()); }
    // Sets the digit as a program change (the pointer does not move) and
    // shows what follows from it.
    void set(int position) const {
        updown->setPosition(position);
        emit updown->clicked();
        processPending();
    }
};

ThousandsDigit thousandsDigit() {
    TForm1& form = calculator();
    settle(&form);
    form.findChild<QTabWidget*>(QStringLiteral("Feuillet"))->setCurrentIndex(0);
    auto* updown = form.findChild<window::UpDown*>(QStringLiteral("P1FF4"));
    auto* label = form.findChild<QLabel*>(QStringLiteral("P1FR4"));
    processPending();
    return {updown, label, updown->position()};
}

// The thousands digit's up arrow, clicked again and again as a user steps a
// digit up: every click changes the digit and recomputes page 1, and each of
// its thirteen result fields gets a new text. At 9 the digit is taken back to
// 0 outside the timing, as a program change, so that the pointer stays on
// the arrow as it does on the bare one.
void BM_DigitArrowClick_Window(benchmark::State& state) {
    const ThousandsDigit thousands = thousandsDigit();
    window::UpDown* updown = thousands.updown;
    for (auto _ : state) {
        if (updown->position() == window::UpDown::kMax) {
            state.PauseTiming();
            thousands.set(window::UpDown::kMin);
            state.ResumeTiming();
        }
        const int before = updown->position();
        click(updown->upButton());
        processPending();
        if (updown->position() != before + 1) {
            state.SkipWithError("a click did not step the digit up");
            break;
        }
    }
    if (!thousands.shown()) {
        state.SkipWithError("the digit label does not follow its arrow");
    }
    thousands.set(thousands.start);
}

// A bare up-down: two arrow buttons of the window's arrows' sizes, stacked,
// with no handler.
QWidget* bareArrows() {
    static QWidget* window = [] {
        auto* w = new QWidget;
        w->resize(64, 64);
        const struct {
            const char* name;
            Qt::ArrowType arrow;
            QRect place;
        } arrows[] = {{"up", Qt::UpArrow, {8, 8, 16, 14}},
                      {"down", Qt::DownArrow, {8, 22, 16, 15}}};
        for (const auto& a : arrows) {
            auto* button = new QToolButton(w);
            button->setObjectName(QLatin1StringView(a.name));
            button->setArrowType(a.arrow);
            button->setFocusPolicy(Qt::NoFocus);
            button->setAutoRepeat(true);
            button->setGeometry(a.place);
        }
        settle(w);
        return w;
    }();
    settle(window);
    return window;
}

void BM_DigitArrowClick_Bare(benchmark::State& state) {
    auto* up = bareArrows()->findChild<QToolButton*>(QStringLiteral("up"));
    for (auto _ : state) {
        click(up);
        processPending();
    }
}

// The same digit's two arrows clicked in turn, so that it goes 2, 3, 2, 3 …:
// each click also moves the pointer from one arrow to the other, which
// takes the hover look off one and puts it on the other.
void BM_DigitArrowsInTurn_Window(benchmark::State& state) {
    const ThousandsDigit thousands = thousandsDigit();
    window::UpDown* updown = thousands.updown;
    const int start = thousands.start;
    for (auto _ : state) {
        const bool up = updown->position() == start;
        click(up ? updown->upButton() : updown->downButton());
        processPending();
        if (updown->position() != (up ? start + 1 : start)) {
            state.SkipWithError("a click did not step the digit");
            break;
        }
    }
    if (!thousands.shown()) {
        state.SkipWithError("the digit label does not follow its arrows");
    }
    thousands.set(start);
}

void BM_DigitArrowsInTurn_Bare(benchmark::State& state) {
    QWidget* window = bareArrows();
    QToolButton* arrows[] = {window->findChild<QToolButton*>(QStringLiteral("up")),
                             window->findChild<QToolButton*>(QStringLiteral("down"))};
    std::size_t next = 0;
    for (auto _ : state) {
        click(arrows[next]);
        next = 1 - next;
        processPending();
    }
}

// Down in the R1 list: the next resistor, a recompute of page 2. Back at the
// top, outside the timing, before the list's end.
void BM_R1ListDown_Window(benchmark::State& state) {
    TForm1& form = calculator();
    settle(&form);
    form.findChild<QTabWidget*>(QStringLiteral("Feuillet"))->setCurrentIndex(1);
    auto* box = form.findChild<QComboBox*>(QStringLiteral("P2CHR1"));
    box->setFocus();
    processPending();
    for (auto _ : state) {
        if (box->currentIndex() >= box->count() - 2) {
            state.PauseTiming();
            box->setCurrentIndex(0);
            processPending();
            state.ResumeTiming();
        }
        key(&form, Qt::Key_Down);
        processPending();
    }
    if (!box->hasFocus()) state.SkipWithError("the R1 list lost the focus");
}

void BM_R1ListDown_Bare(benchmark::State& state) {
    static QComboBox* box = [] {
        auto* w = new QWidget;
        w->resize(120, 48);
        auto* b = new QComboBox(w);
        b->setEditable(true);
        b->setInsertPolicy(QComboBox::NoInsert);
        b->setCompleter(nullptr);
        for (const std::string_view item : calc_core::page2_resistor_items()) b->addItem(qs(item));
        b->setGeometry(8, 8, 77, 24);
        return b;
    }();
    QWidget* window = box->window();
    settle(window);
    box->setFocus();
    processPending();
    for (auto _ : state) {
        if (box->currentIndex() >= box->count() - 2) {
            state.PauseTiming();
            box->setCurrentIndex(0);
            processPending();
            state.ResumeTiming();
        }
        key(window, Qt::Key_Down);
        processPending();
    }
}

BENCHMARK(BM_DigitArrowClick_Window)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DigitArrowClick_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DigitArrowsInTurn_Window)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DigitArrowsInTurn_Bare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_R1ListDown_Window)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_R1ListDown_Bare)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
