#include "parts_dialog.h"

#include <calc_core/calc_core.hpp>
#include <calc_core/parts.hpp>

#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStringList>
#include <QStyle>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include <ui/accessibility.h>
#include <ui/parts_texts.h>

#include "result_field.h"
#include "typed_entry.h"

namespace window {

namespace {

// The dialog's texts (kTitle, kSeries …), shared with the web page's panel.
// A label's "&" marks its Alt key; the accessible names are the same words
// without it.
using namespace ui::parts;

// A tolerance's refusal, as the core words those of typed values: the text
// quoted, then "n'est pas une tolérance : formes acceptées : <the core's forms>."
constexpr std::string_view kNotATolerance = " n'est pas une tolérance : formes acceptées : ";

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The name screen readers give a page of the window (its tab's caption
// without the trailing blanks).
QString pageName(std::string_view page) {
    for (const ui::AccessibleRow& row : ui::kAccessible) {
        if (row.control == page) return QString::fromUtf8(row.name.data(), row.name.size());
    }
    return {};
}

QString withoutMnemonic(std::string_view text) {
    return qs(text).remove(QLatin1Char('&'));
}

// A field's refusal: said in its accessible description, then in a tooltip.
void tellRefusal(QWidget* field, const QString& why) {
    field->setAccessibleDescription(why);
    showRefusal(field, why);
}

QStringList cells(const std::string& row) {
    return qs(row).split(QLatin1Char('\t'));
}

// A table that asks for the room its contents take, headers included. Qt's
// own hint stops at a few dozen lines of text; a table of full solutions is
// wider, and would open with its last column cut.
class FittingTable : public QTableWidget {
  public:
    using QTableWidget::QTableWidget;

    // Every column as wide as its header and its cells ask, the row header
    // as its own hint says (before the table first shows it has no width).
    QSize sizeHint() const override {
        const QHeaderView* rows = verticalHeader();
        const QHeaderView* columns = horizontalHeader();
        const int frame = 2 * frameWidth();
        int width = (rows->isHidden() ? 0 : rows->sizeHint().width()) + frame;
        for (int c = 0; c < columnCount(); ++c) {
            width += std::max(columns->sectionSizeHint(c), sizeHintForColumn(c));
        }
        return {width,
                (columns->isHidden() ? 0 : columns->sizeHint().height()) + rows->length() + frame};
    }
};

QTableWidget* makeTable(QWidget* parent) {
    auto* table = new FittingTable(parent);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the next control; the arrows move within it.
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    // Qt then tells the layouts whenever the contents change their room.
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // Each column as wide as its texts; a narrower table scrolls rather
    // than cut a column (as a stretched last one would be).
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return table;
}

void setCell(QTableWidget* table, int row, int column, const QString& text) {
    QTableWidgetItem* item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table->setItem(row, column, item);
    }
    if (item->text() != text) item->setText(text);
}

void setRowTitle(QTableWidget* table, int row, const QString& text) {
    QTableWidgetItem* item = table->verticalHeaderItem(row);
    if (!item) {
        item = new QTableWidgetItem;
        table->setVerticalHeaderItem(row, item);
    }
    if (item->text() != text) item->setText(text);
}

QPushButton* makeButton(std::string_view text, QWidget* parent) {
    auto* button = new QPushButton(qs(text), parent);
    button->setAccessibleName(withoutMnemonic(text));
    // Enter in a field commits the field; it must not press a button too.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// A value the dialog shows: a result field, so that a screen reader reads its
// text (a plain label's text does not reach it when the label has a name)
// and hears each change once. Centred vertically, as a plain label, it is
// drawn by QLabel itself. Not selectable: a selectable label's text control
// tells readers of a new text three more times, with blanks for the old one.
ResultField* makeValueLabel(std::string_view name, QWidget* parent) {
    auto* label = new ResultField(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAccessibleName(withoutMnemonic(name));
    return label;
}

}  // namespace

// ---------------------------------------------------------------------------
// A tolerance list: the core's choices, or a tolerance typed and committed
// (parse_tolerance). Keys and the wheel pick items as in any list.

class ToleranceList : public QComboBox {
  public:
    ToleranceList(int value, std::string_view label, QWidget* parent) : QComboBox(parent) {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);
        for (const int choice : calc_core::tolerance_choices()) {
            addItem(qs(calc_core::tolerance_text(choice)));
        }
        setAccessibleName(withoutMnemonic(label));
        showValue(value);
        watch_ = std::make_unique<CommitWatch>(lineEdit(), [this] { commit(); });
        connect(this, &QComboBox::activated, this, [this](int index) {
            const auto choices = calc_core::tolerance_choices();
            if (index < 0 || index >= static_cast<int>(choices.size())) return;
            forgetRefusal();
            value_ = choices[static_cast<std::size_t>(index)];
            chosen_ = true;
            if (changed_) changed_();
        });
    }

    int value() const { return value_; }
    // Whether the user picked or typed the value shown (else it is a default).
    bool chosen() const { return chosen_; }

    // A default: shown, its item selected when it has one; not a choice.
    void setDefault(int value) {
        chosen_ = false;
        showValue(value);
    }

    void onChange(std::function<void()> changed) { changed_ = std::move(changed); }
    // No more commits nor calls: the dialog is going.
    void detach() {
        watch_.reset();
        changed_ = nullptr;
    }

  private:
    void showValue(int value) {
        value_ = value;
        const auto choices = calc_core::tolerance_choices();
        const auto at = std::find(choices.begin(), choices.end(), value);
        setCurrentIndex(at == choices.end() ? -1 : static_cast<int>(at - choices.begin()));
        const QString text = qs(calc_core::tolerance_text(value));
        if (currentText() != text) setEditText(text);
    }

    void commit() {
        const std::string text = lineEdit()->text().toStdString();
        if (const std::optional<int> value = calc_core::parse_tolerance(text)) {
            forgetRefusal();
            showValue(*value);
            chosen_ = true;
            if (changed_) changed_();
            return;
        }
        showValue(value_);
        refused_ = true;
        tellRefusal(this, qs(calc_core::quoted(text, calc_core::kPageQuotedMax)) +
                              qs(kNotATolerance) + qs(calc_core::forms::kTolerance) +
                              QLatin1Char('.'));
    }

    void forgetRefusal() {
        if (!refused_) return;
        refused_ = false;
        setAccessibleDescription(QString());
        QToolTip::hideText();
    }

    int value_ = 0;
    bool chosen_ = false;
    bool refused_ = false;
    std::unique_ptr<CommitWatch> watch_;
    std::function<void()> changed_;
};

// ---------------------------------------------------------------------------

PartsDialog::PartsDialog(std::function<PageInputs()> inputs, QWidget* parent)
    : QDialog(parent), inputs_(std::move(inputs)) {
    setObjectName(QStringLiteral("PartsDialog"));
    setWindowTitle(qs(kTitle));
    setModal(false);
    setSizeGripEnabled(true);

    follows_ = new QLabel(this);
    follows_->setObjectName(QStringLiteral("Page"));
    follows_->setTextFormat(Qt::PlainText);

    pages_ = new QStackedWidget(this);
    pages_->addWidget(buildPage1());
    pages_->addWidget(buildPage2());

    auto* buttons = new QDialogButtonBox(this);
    close_ = makeButton(kClose, this);
    close_->setObjectName(QStringLiteral("Fermer"));
    buttons->addButton(close_, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(follows_);
    layout->addWidget(pages_, 1);
    layout->addWidget(buttons);

    buildTabOrder();
}

PartsDialog::~PartsDialog() {
    // The fields' commits would call back into a dialog half gone while its
    // base class hides it: they stop here, while everything is whole.
    fittedWatch_.reset();
    measuredWatch_.reset();
    for (ToleranceList* list :
         {toleranceR_, toleranceC_, toleranceP_, page2ToleranceR_, page2ToleranceC_}) {
        list->detach();
    }
}

QWidget* PartsDialog::buildPage1() {
    auto* page = new QWidget;

    series_ = new QComboBox(page);
    series_->setObjectName(QStringLiteral("Serie"));
    series_->setAccessibleName(qs(kSeriesName));
    for (const calc_core::Series s : calc_core::kSeries) {
        series_->addItem(qs(calc_core::series_name(s)));
    }
    const auto defaultSeries =
        std::find(calc_core::kSeries.begin(), calc_core::kSeries.end(), calc_core::kDefaultSeries);
    series_->setCurrentIndex(static_cast<int>(defaultSeries - calc_core::kSeries.begin()));
    connect(series_, &QComboBox::activated, this, &PartsDialog::seriesChosen);

    toleranceR_ = new ToleranceList(calc_core::default_tolerance(calc_core::kDefaultSeries),
                                    kToleranceR, page);
    toleranceR_->setObjectName(QStringLiteral("ToleranceR1"));
    toleranceC_ = new ToleranceList(calc_core::kDefaultCapacitorTolerance, kToleranceC, page);
    toleranceC_->setObjectName(QStringLiteral("ToleranceC1"));
    toleranceP_ = new ToleranceList(calc_core::kDefaultTrimmerTolerance, kToleranceP, page);
    toleranceP_->setObjectName(QStringLiteral("ToleranceAjustable"));
    for (ToleranceList* list : {toleranceR_, toleranceC_, toleranceP_}) {
        list->onChange([this] { recompute(); });
    }

    r1Exact_ = makeValueLabel(kR1Exact, page);
    r1Exact_->setObjectName(QStringLiteral("R1Exacte"));

    auto* settings = new QFormLayout;
    settings->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    const auto addRow = [&](std::string_view text, QWidget* field) {
        auto* label = new QLabel(qs(text), page);
        label->setBuddy(field);
        settings->addRow(label, field);
    };
    addRow(kSeries, series_);
    addRow(kToleranceR, toleranceR_);
    addRow(kToleranceC, toleranceC_);
    addRow(kToleranceP, toleranceP_);
    addRow(kR1Exact, r1Exact_);

    solutions_ = makeTable(page);
    solutions_->setObjectName(QStringLiteral("Solutions"));
    solutions_->setAccessibleName(qs(kSolutions));
    solutions_->setAccessibleDescription(qs(kSolutionsHelp));
    // The header is the table's first line, as the copy writes it.
    const QStringList header = cells(calc_core::parts_table(calc_core::PartsResult{}).front());
    solutions_->setColumnCount(static_cast<int>(header.size()));
    solutions_->setHorizontalHeaderLabels(header);

    reason_ = makeValueLabel(kReason, page);
    reason_->setObjectName(QStringLiteral("Raison"));
    reason_->setWordWrap(true);
    reason_->hide();

    fittedR1_ = new QLineEdit(page);
    fittedR1_->setObjectName(QStringLiteral("R1Montee"));
    fittedR1_->setAccessibleName(withoutMnemonic(kFittedR1));
    fittedR1_->setToolTip(qs(kFittedR1Help));
    fittedWatch_ = std::make_unique<CommitWatch>(fittedR1_, [this] { commitFittedR1(); });
    measured_ = new QLineEdit(page);
    measured_->setObjectName(QStringLiteral("FrequenceMesuree"));
    measured_->setAccessibleName(withoutMnemonic(kMeasured));
    measured_->setToolTip(qs(kMeasuredHelp));
    measuredWatch_ = std::make_unique<CommitWatch>(measured_, [this] { commitMeasured(); });
    // A refusal holds until the user goes on typing.
    for (QLineEdit* field : {fittedR1_, measured_}) {
        connect(field, &QLineEdit::textEdited, field,
                [field] { field->setAccessibleDescription(QString()); });
    }
    r1Corrected_ = makeValueLabel(kR1Corrected, page);
    r1Corrected_->setObjectName(QStringLiteral("R1Corrigee"));

    auto* calibration = new QGroupBox(qs(kCalibration), page);
    auto* calibrationForm = new QFormLayout(calibration);
    calibrationForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    const auto addCalibrationRow = [&](std::string_view text, QWidget* field) {
        auto* label = new QLabel(qs(text), calibration);
        label->setBuddy(field);
        calibrationForm->addRow(label, field);
    };
    addCalibrationRow(kFittedR1, fittedR1_);
    addCalibrationRow(kMeasured, measured_);
    addCalibrationRow(kR1Corrected, r1Corrected_);

    copy_ = makeButton(kCopyTable, page);
    copy_->setObjectName(QStringLiteral("CopierTableau"));
    connect(copy_, &QPushButton::clicked, this, &PartsDialog::copyTable);
    auto* copyRow = new QHBoxLayout;
    copyRow->addStretch(1);
    copyRow->addWidget(copy_);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(settings);
    layout->addWidget(solutions_, 1);
    layout->addWidget(reason_);
    layout->addWidget(calibration);
    layout->addLayout(copyRow);
    return page;
}

QWidget* PartsDialog::buildPage2() {
    auto* page = new QWidget;
    page2ToleranceR_ = new ToleranceList(calc_core::kListedResistorTolerance, kToleranceR, page);
    page2ToleranceR_->setObjectName(QStringLiteral("P2ToleranceR1"));
    page2ToleranceC_ = new ToleranceList(calc_core::kDefaultCapacitorTolerance, kToleranceC, page);
    page2ToleranceC_->setObjectName(QStringLiteral("P2ToleranceC1"));
    for (ToleranceList* list : {page2ToleranceR_, page2ToleranceC_}) {
        list->onChange([this] { recompute(); });
    }
    auto* settings = new QFormLayout;
    settings->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    for (auto [text, field] : {std::pair<std::string_view, QWidget*>{kToleranceR, page2ToleranceR_},
                               {kToleranceC, page2ToleranceC_}}) {
        auto* label = new QLabel(qs(text), page);
        label->setBuddy(field);
        settings->addRow(label, field);
    }

    bands_ = makeTable(page);
    bands_->setObjectName(QStringLiteral("Plages"));
    bands_->setAccessibleName(qs(kBands));
    bands_->setAccessibleDescription(qs(kBandsHelp));
    bands_->setColumnCount(2);
    bands_->setHorizontalHeaderLabels({qs(kFrequencyColumn), qs(kBandColumn)});

    page2Reason_ = makeValueLabel(kReason, page);
    page2Reason_->setObjectName(QStringLiteral("P2Raison"));
    page2Reason_->setWordWrap(true);
    page2Reason_->hide();

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(settings);
    layout->addWidget(bands_, 1);
    layout->addWidget(page2Reason_);
    return page;
}

void PartsDialog::buildTabOrder() {
    // The hidden page's controls are skipped: each page cycles through its own.
    QWidget* const order[] = {series_,          toleranceR_,      toleranceC_, toleranceP_,
                              solutions_,       fittedR1_,        measured_,   copy_,
                              page2ToleranceR_, page2ToleranceC_, bands_,      close_};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

void PartsDialog::showEvent(QShowEvent* event) {
    // While hidden the dialog follows nothing: it catches up as it shows.
    recompute();
    QDialog::showEvent(event);
}

void PartsDialog::resizeEvent(QResizeEvent* event) {
    // A size the user gave (through the window's frame) is kept.
    if (event->spontaneous() && isVisible()) userSized_ = true;
    QDialog::resizeEvent(event);
}

void PartsDialog::fitContents() {
    if (!isVisible() || userSized_) return;
    // The size its contents ask for, not the two thirds of the screen Qt
    // gives a window at most: so that every solution shows whole. It grows
    // for longer texts and never shrinks, within the screen's free area.
    // The layouts take the tables' new hints now, not at their next pass.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QSize wanted = sizeHint();
    if (const QScreen* s = screen()) {
        const QSize area = s->availableGeometry().size();
        // Narrower than its table, the dialog shows the table's scroll bar:
        // room for it, so that the rows still show whole.
        if (wanted.width() > area.width()) {
            wanted.rheight() += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        }
        wanted = wanted.expandedTo(size()).boundedTo(area);
    } else {
        wanted = wanted.expandedTo(size());
    }
    if (wanted != size()) resize(wanted);
}

void PartsDialog::inputsChanged() {
    if (isVisible()) recompute();
}

void PartsDialog::recompute() {
    const PageInputs in = inputs_();
    const int page = in.page == 0 ? 0 : 1;
    if (page != shownPage_) {
        const bool focusOnPage = !focusWidget() || pages_->isAncestorOf(focusWidget());
        shownPage_ = page;
        pages_->setCurrentIndex(page);
        follows_->setText(qs(kFollows).arg(pageName(page == 0 ? "P1page1" : "P2page2")));
        // The focus stays on the page's controls, from the first of them.
        if (focusOnPage)
            (page == 0 ? static_cast<QWidget*>(series_) : page2ToleranceR_)->setFocus();
    }
    // Both, the hidden one too: it then has its size when it shows, and a
    // page switch shows it up to date at once. Together well under a
    // millisecond.
    recomputePage1(in);
    recomputePage2(in);
    fitContents();
}

void PartsDialog::recomputePage1(const PageInputs& in) {
    calc_core::PartsQuery query;
    query.digits = in.digits;
    query.output = in.output;
    query.c1 = in.c1;
    query.series =
        calc_core::kSeries[static_cast<std::size_t>(std::max(0, series_->currentIndex()))];
    query.tolerance_r = toleranceR_->value();
    query.tolerance_c = toleranceC_->value();
    query.tolerance_p = toleranceP_->value();
    if (fitted_ && measuredDigits_) {
        query.calibration = calc_core::Calibration{*fitted_, *measuredDigits_};
    }
    const calc_core::PartsResult result = calc_core::real_parts(query, in.separator);
    table_ = calc_core::parts_table(result);

    r1Exact_->setText(qs(result.r1_exact_text));
    r1Corrected_->setText(qs(result.r1_corrected_text));
    const int rows = static_cast<int>(result.solutions.size());
    solutions_->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        setRowTitle(solutions_, r, qs(calc_core::solution_title(result.solutions[i].kind)));
        const QStringList row = cells(table_[i + 1]);
        for (int c = 0; c < solutions_->columnCount(); ++c) {
            setCell(solutions_, r, c, c < row.size() ? row[c] : QString());
        }
    }
    reason_->setText(qs(result.reason));
    reason_->setVisible(!result.reason.empty());
}

void PartsDialog::recomputePage2(const PageInputs& in) {
    // Page 2's default t_R for its R1, until the user chooses one.
    if (!page2ToleranceR_->chosen()) {
        page2ToleranceR_->setDefault(calc_core::page2_default_tolerance(in.r1));
    }
    const calc_core::Page2Texts texts =
        calc_core::frequency_calculation(in.r1, in.page2C1, in.separator);
    const calc_core::Page2Bands bands = calc_core::page2_bands(
        in.r1, in.page2C1, page2ToleranceR_->value(), page2ToleranceC_->value(), in.separator);
    // The page's fields by name come as R2, the base, then Q4 … Q14: the
    // frequencies are all but the first.
    std::vector<calc_core::ResultField> fields = calc_core::result_fields(texts);
    fields.erase(fields.begin());
    bands_->setRowCount(static_cast<int>(fields.size()));
    for (int r = 0; r < bands_->rowCount(); ++r) {
        const auto i = static_cast<std::size_t>(r);
        const calc_core::FrequencyBand& band = i == 0 ? bands.base : bands.outputs[i - 1];
        setRowTitle(bands_, r, qs(fields[i].name));
        setCell(bands_, r, 0, qs(fields[i].text));
        setCell(bands_, r, 1, qs(band.text));
    }
    page2Reason_->setText(qs(bands.reason));
    page2Reason_->setVisible(!bands.reason.empty());
}

void PartsDialog::seriesChosen() {
    // Each series has its usual tolerance: a new series brings its own,
    // until the user chooses one (as the web page's panel does).
    const auto series =
        calc_core::kSeries[static_cast<std::size_t>(std::max(0, series_->currentIndex()))];
    if (!toleranceR_->chosen()) toleranceR_->setDefault(calc_core::default_tolerance(series));
    recompute();
}

void PartsDialog::commitFittedR1() {
    const QString text = fittedR1_->text();
    if (text.trimmed().isEmpty()) {
        fitted_.reset();
        fittedText_.clear();
    } else {
        const calc_core::TypedValue typed = calc_core::typed_resistance(text.toStdString());
        if (!typed.value) {
            fittedR1_->setText(fittedText_);
            tellRefusal(fittedR1_, qs(typed.refusal));
            return;
        }
        fitted_ = typed.value;
        fittedText_ = qs(calc_core::resistor_label(*typed.value));
    }
    fittedR1_->setText(fittedText_);
    fittedR1_->setAccessibleDescription(QString());
    recompute();
}

void PartsDialog::commitMeasured() {
    const QString text = measured_->text();
    if (text.trimmed().isEmpty()) {
        measuredDigits_.reset();
        measuredText_.clear();
    } else {
        const calc_core::TypedFrequency typed = calc_core::typed_frequency(text.toStdString());
        if (!typed.digits) {
            measured_->setText(measuredText_);
            tellRefusal(measured_, qs(typed.refusal));
            return;
        }
        measuredDigits_ = typed.digits;
        measuredText_ = qs(typed.text);
    }
    measured_->setText(measuredText_);
    measured_->setAccessibleDescription(QString());
    recompute();
}

void PartsDialog::copyTable() {
    // The table as shown, one line each, each ending with a line break.
    QString text;
    for (const std::string& line : table_) text += qs(line) + QLatin1Char('\n');
    QGuiApplication::clipboard()->setText(text);
}

}  // namespace window
