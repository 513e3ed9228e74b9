// The calculator window: both pages, their controls, the page state and one
// handler per input event.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <ui/controls.h>

#include "beside.h"
#include "parts_dialog.h"
#include "typed_entry.h"

class QAction;
class QComboBox;
class QLabel;
class QShortcut;
class QTabWidget;

namespace window {
class FocusRing;
class OutputButton;
class Scroller;
class ResultField;
class UpDown;
}  // namespace window

class TForm1 : public QWidget {
    Q_OBJECT

  public:
    // Builds every control, then runs FormCreate(). Nothing is computed: the
    // initial texts are those the calculations give for the initial inputs.
    explicit TForm1(QWidget* parent = nullptr);

  signals:
    // The window's first frame is drawn (once, whichever page it shows);
    // page 2 is built right after, if it is not yet.
    void firstFrameDrawn();

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Smaller than its design, the window scrolls its contents.
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    // Event handlers, named after the control and its event.
    void FormCreate();
    // Makes the native window and its backing store, whose memory another
    // thread then faults in; that thread is joined before the first frame.
    void prepareBackingStore();
    // Right after the window's first exposure has drawn its first frame:
    // tells so, and builds what the frame did not show.
    void afterFirstExpose();
    // Draws the output markers and the pictures anew for the screen's
    // device pixel ratio, when it is not the one they were drawn for.
    void followScreenRatio();
    void P1FF1Click();
    void P1FF2Click();
    void P1FF3Click();
    void P1FF4Click();
    void P1FF5Click();
    void P1FF6Click();
    void P1FF7Click();
    void P1FFAClick();
    void P1FFBClick();
    void P1CHC1Change();
    void P1Q04Click();
    void P1Q05Click();
    void P1Q06Click();
    void P1Q07Click();
    void P1Q08Click();
    void P1Q09Click();
    void P1Q10Click();
    void P1Q12Click();
    void P1Q13Click();
    void P1Q14Click();
    void P1QFBClick();
    void P2CHR1Change();
    void P2CHC1Change();

    // Recompute page 1 from the nine digits, P1SORTIE and P1C1; page 2 from
    // P2R1 and P2C1. Each rewrites every result field of its page and nothing else.
    void P1CAL();
    void P2CAL();

    // Page state, kept for the whole run. The calculations' working values
    // (frequencies, period, R1) live in the core: nothing here reads them.
    float P1SORTIE = 0.0f;  // 0 = base frequency, else the output number 4 … 14
    float P1C1 = 0.0f;      // farads
    QString P1C1TXT;        // last label read from P1CHC1
    float P2R1 = 0.0f;      // ohms
    QString P2R1TXT;        // last label read from P2CHR1
    float P2C1 = 0.0f;      // farads
    QString P2C1TXT;        // last label read from P2CHC1

    // The decimal separator each page's result texts are written with: the
    // start texts' comma until the page's first recompute, then the
    // system's as that recompute read it. Tooltips and copies follow it, so
    // that they agree with the texts on screen.
    std::string p1Separator_ = ",";
    std::string p2Separator_ = ",";

    // The nine digits of the page-1 entry, as their up-downs hold them.
    std::array<int, 9> entryDigits() const;

    // What a field's tooltip and accessible description say, computed when
    // they are asked for (a hover, a help key, a screen reader): the period
    // of a page's base frequency (output -1) or of output field `output`,
    // the standard parts that come near the wanted frequency for R1. Empty
    // where the field shows a message: none then.
    QString page1Period(int output) const;
    QString page2Period(int output) const;
    QString r1Suggestions() const;

    // "Copier les résultats" (context menu of each page, Ctrl+Shift+C): the
    // page's inputs, then its results, one "name: text" line each.
    void addCopyAction(QWidget* page, int pageIndex);
    void copyResults(int pageIndex) const;

    // "Composants réels…" (context menu of each page, Ctrl+Shift+R): the
    // dialog that follows the shown page, made at its first opening.
    void addPartsAction(QWidget* page);
    void openPartsDialog();
    window::PageInputs pageInputs() const;

    // Page 1 and the page tabs are built with the window; page 2 right after
    // the window's first frame (or at a page switch before it), so that the
    // first frame waits for nothing it does not show.
    enum class Stage { First, Second };
    void buildControls(Stage stage);
    void buildSecondPage();
    void connectEvents();
    void connectSecondPageEvents();
    void connectListChange(QComboBox* box, void (TForm1::*handler)());
    void buildTabOrder();
    void nameForAssistiveTechnologies();
    void buildKeyboardEntry();
    QWidget* control(std::string_view name) const;
    void digitChanged(int digit);
    void outputChosen(int button);
    // Gives `chosen` the chosen marker and every other output button the
    // not-chosen one, in looks and in what assistive technologies are told.
    void markOutputs(int chosen);

    // Keyboard entry of the frequency: a cursor over one of the nine digits,
    // moved and stepped by shortcuts; shown from its first use on.
    void moveDigitCursor(int delta);
    void stepDigitAtCursor(int direction);
    void showDigitCursor();

    QTabWidget* Feuillet = nullptr;
    std::array<window::UpDown*, 9> digitUpDowns_{};
    std::array<QLabel*, 9> digitLabels_{};
    std::array<window::OutputButton*, 11> outputButtons_{};
    std::array<window::ResultField*, 10> p1OutputFields_{};
    std::array<window::ResultField*, 10> p2OutputFields_{};
    window::ResultField* P1QFBT = nullptr;
    window::ResultField* P1RESR1 = nullptr;
    window::ResultField* P1RESR2 = nullptr;
    window::ResultField* P2RESF = nullptr;
    window::ResultField* P2RESR2 = nullptr;
    QComboBox* P1CHC1 = nullptr;
    QComboBox* P2CHR1 = nullptr;
    QComboBox* P2CHC1 = nullptr;
    QIcon chosenIcon_;
    QIcon notChosenIcon_;
    std::array<QShortcut*, 4> digitKeys_{};
    window::FocusRing* focusRing_ = nullptr;
    window::Scroller* scroller_ = nullptr;  // made when the window is first smaller than its design
    int digitCursor_ = 6;                   // the units: where a first step lands
    bool placed_ = false;
    bool secondPageBuilt_ = false;
    bool firstFrameDrawn_ = false;
    // Drawings made for the first stage that the second shows too (the schematic).
    std::map<ui::Picture, QPixmap> pictures_;
    qreal drawnForRatio_ = 1;  // the device pixel ratio the markers and pictures are drawn for
    // Running from construction until the first show; joined at the latest
    // when the form goes, before its backing store does.
    window::BesideThread backingStorePrefault_;
    // Values typed into the three lists, read when committed. Held here, and
    // with the dialog let go before the page state they reach.
    std::unique_ptr<window::TypedEntry> p1c1Typed_;
    std::unique_ptr<window::TypedEntry> p2r1Typed_;
    std::unique_ptr<window::TypedEntry> p2c1Typed_;
    std::unique_ptr<window::PartsDialog> partsDialog_;
};
