// « Composants réels »: the real parts for what the shown page computes.
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace window {

class CommitWatch;
class ResultField;
class ToleranceList;

// What the dialog follows: the shown page and the inputs as the pages hold
// them (their page state), with the decimal separator the page writes its
// texts with.
struct PageInputs {
    int page = 0;                 // 0: R1 for a wanted frequency, 1: the frequencies of R1 and C1
    std::array<int, 9> digits{};  // page 1: the wanted frequency's nine digits
    float output = 0.0f;          // page 1: 0 for the base frequency, else 4 … 14
    float c1 = 0.0f;              // page 1: farads
    float r1 = 0.0f;              // page 2: ohms
    float page2C1 = 0.0f;         // page 2: farads
    std::string separator = ",";
};

// A non-modal dialog that follows the shown page live.
//   Page 1: the resistor series (E24 unless chosen), the tolerances of R1
//   (the series' usual one until chosen), C1 (5 %) and the
//   trimmer (10 %), the table of solutions the core finds for the page's
//   inputs (or why there are none), the calibration (« R1 montée »,
//   « Fréquence mesurée ») with the corrected R1, and a button that copies
//   the table as tab-separated lines.
//   Page 2: the tolerances of R1 (page 2's default for its R1 until chosen)
//   and C1, and the band of every frequency of the page.
// Every text comes from the core; typed values are read when committed
// (Enter or focus loss), a refused one says why in a tooltip and in its
// field's accessible description, and its field shows again the value in use.
class PartsDialog : public QDialog {
    Q_OBJECT

  public:
    // `inputs` is asked at each recompute; the dialog must go before what it reaches.
    PartsDialog(std::function<PageInputs()> inputs, QWidget* parent);
    ~PartsDialog() override;

    PartsDialog(const PartsDialog&) = delete;
    PartsDialog& operator=(const PartsDialog&) = delete;

    // The page's inputs or the shown page changed: recomputes, if shown.
    void inputsChanged();

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* buildPage1();
    QWidget* buildPage2();
    void buildTabOrder();
    void recompute();
    void fitContents();
    void recomputePage1(const PageInputs& in);
    void recomputePage2(const PageInputs& in);
    void seriesChosen();
    void commitFittedR1();
    void commitMeasured();
    void copyTable();

    std::function<PageInputs()> inputs_;
    int shownPage_ = -1;
    bool userSized_ = false;

    QLabel* follows_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QPushButton* close_ = nullptr;

    // Page 1
    QComboBox* series_ = nullptr;
    ToleranceList* toleranceR_ = nullptr;
    ToleranceList* toleranceC_ = nullptr;
    ToleranceList* toleranceP_ = nullptr;
    ResultField* r1Exact_ = nullptr;
    QTableWidget* solutions_ = nullptr;
    ResultField* reason_ = nullptr;
    QLineEdit* fittedR1_ = nullptr;
    QLineEdit* measured_ = nullptr;
    ResultField* r1Corrected_ = nullptr;
    QPushButton* copy_ = nullptr;
    std::optional<float> fitted_;                       // ohms, once accepted
    std::optional<std::array<int, 9>> measuredDigits_;  // once accepted
    QString fittedText_, measuredText_;                 // what the fields show for them
    std::vector<std::string> table_;                    // parts_table() of the shown solutions

    // Page 2
    ToleranceList* page2ToleranceR_ = nullptr;
    ToleranceList* page2ToleranceC_ = nullptr;
    QTableWidget* bands_ = nullptr;
    ResultField* page2Reason_ = nullptr;

    // Held here, not by the fields: they go first, with the dialog's state.
    std::unique_ptr<CommitWatch> fittedWatch_;
    std::unique_ptr<CommitWatch> measuredWatch_;
};

}  // namespace window
