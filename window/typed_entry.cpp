#include "typed_entry.h"

#include <calc_core/calc_core.hpp>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QToolTip>

#include <string>
#include <utility>

namespace window {

namespace {

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// One refusal's tooltip on its way: it lives on the widget it speaks of,
// and goes once shown (or with the widget).
class PendingTip : public QObject {
  public:
    PendingTip(QWidget* at, QString why) : QObject(at), at_(at), why_(std::move(why)) {
        if (QGuiApplication::mouseButtons() != Qt::NoButton) {
            qApp->installEventFilter(this);
        } else {
            QTimer::singleShot(0, this, &PendingTip::show);
        }
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            QGuiApplication::mouseButtons() == Qt::NoButton) {
            qApp->removeEventFilter(this);
            // After every receiver of the release, the tooltip's own included.
            QTimer::singleShot(0, this, &PendingTip::show);
        }
        return false;
    }

  private:
    void show() {
        if (at_->isVisible() && at_->accessibleDescription() == why_) {
            // Rich text, so that the tooltip wraps a long list of accepted
            // forms; the refusal quotes the user's text safely, and is
            // escaped here as HTML.
            // Blanks are kept as they are: they may be part of the quoted text.
            const QString tip = QStringLiteral("<p style=\"white-space:pre-wrap\">") +
                                why_.toHtmlEscaped() + QStringLiteral("</p>");
            QToolTip::showText(at_->mapToGlobal(at_->rect().bottomLeft()), tip, at_);
        }
        deleteLater();
    }

    QWidget* at_;
    QString why_;
};

}  // namespace

CommitWatch::CommitWatch(QLineEdit* edit, std::function<void()> commit)
    : edit_(edit), holder_(edit->focusProxy()), commit_(std::move(commit)) {
    // The edit field of a list box hands its focus to the box, which takes
    // the keys and focus changes and passes them to the field directly.
    edit_->installEventFilter(this);
    if (holder_) holder_->installEventFilter(this);
}

CommitWatch::~CommitWatch() {
    if (edit_) edit_->removeEventFilter(this);
    if (holder_) holder_->removeEventFilter(this);
}

bool CommitWatch::eventFilter(QObject* watched, QEvent* event) {
    if (!edit_ || (watched != edit_.data() && watched != holder_.data()) || !edit_->isModified()) {
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) commit_();
    } else if (event->type() == QEvent::FocusOut) {
        if (!ownListOpen()) commit_();
    }
    return false;
}

bool CommitWatch::ownListOpen() const {
    // The list is a pop-up window of its own, made by the box: opening it
    // takes the focus away (as a pop-up, then as the window made active).
    const QWidget* popup = QApplication::activePopupWidget();
    if (!popup || !holder_) return false;
    for (const QWidget* w = popup; w; w = w->parentWidget()) {
        if (w == holder_.data()) return true;
    }
    return false;
}

void showRefusal(QWidget* at, const QString& why) {
    new PendingTip(at, why);
}

TypedEntry::TypedEntry(QComboBox* box, Quantity quantity, std::function<float()> inUse,
                       std::function<void(float, const QString&)> use)
    : box_(box),
      quantity_(quantity),
      inUse_(std::move(inUse)),
      use_(std::move(use)),
      watch_(box->lineEdit(), [this] { commit(); }),
      designedDescription_(box->accessibleDescription()) {
    // A refusal holds until the user goes on: an edit or a pick.
    connect(box->lineEdit(), &QLineEdit::textEdited, this, &TypedEntry::forgetRefusal);
    connect(box, &QComboBox::activated, this, &TypedEntry::forgetRefusal);
}

TypedEntry::~TypedEntry() = default;

void TypedEntry::commit() {
    if (!box_) return;
    const std::string text = box_->lineEdit()->text().toStdString();
    const calc_core::TypedValue typed = quantity_ == Quantity::Capacitance
                                            ? calc_core::typed_capacitance(text)
                                            : calc_core::typed_resistance(text);
    if (typed.value) {
        accept(*typed.value, qs(typed.label));
    } else {
        refuse(qs(typed.refusal));
    }
}

void TypedEntry::accept(float value, const QString& label) {
    forgetRefusal();
    // The box first, then the value: the change handler that the box's own
    // signals run reads the selected item, which then is the value's or none.
    box_->setCurrentIndex(itemHolding(value));
    if (box_->currentText() != label) box_->setEditText(label);
    // Committed, also when the text typed was the label itself.
    box_->lineEdit()->setModified(false);
    use_(value, label);
}

void TypedEntry::refuse(const QString& why) {
    box_->setEditText(labelInUse());
    box_->lineEdit()->setModified(false);
    refused_ = true;
    box_->setAccessibleDescription(why);
    box_->lineEdit()->setAccessibleDescription(why);
    showRefusal(box_, why);
}

void TypedEntry::forgetRefusal() {
    if (!refused_ || !box_) return;
    refused_ = false;
    box_->setAccessibleDescription(designedDescription_);
    box_->lineEdit()->setAccessibleDescription(QString());
    QToolTip::hideText();
}

QString TypedEntry::labelInUse() const {
    const float value = inUse_();
    const auto listed = quantity_ == Quantity::Capacitance
                            ? calc_core::listed_capacitor_label(value)
                            : calc_core::listed_resistor_label(value);
    if (listed) return qs(*listed);
    // After the blank that every label of the lists starts with.
    return QLatin1Char(' ') + qs(quantity_ == Quantity::Capacitance
                                     ? calc_core::capacitor_label(value)
                                     : calc_core::resistor_label(value));
}

int TypedEntry::itemHolding(float value) const {
    for (int i = 0; i < box_->count(); ++i) {
        const std::string item = box_->itemText(i).toStdString();
        const auto listed = quantity_ == Quantity::Capacitance ? calc_core::find_capacitor(item)
                                                               : calc_core::find_resistor(item);
        if (listed && *listed == value) return i;
    }
    return -1;
}

}  // namespace window
