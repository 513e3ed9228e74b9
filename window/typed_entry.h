// Values typed into the window's fields, read when the text is committed:
// the pages' editable lists, and the fields of « Composants réels ».
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;

namespace window {

// Calls `commit` when the user commits what they edited in `edit`: Enter,
// or the focus leaving the field for anything but its own box's drop-down
// list (opening the list is no commit: the user may still pick). Nothing
// happens for a text left as it was last set, so tabbing through a field
// commits nothing. Every event still reaches the field as before.
class CommitWatch : public QObject {
    Q_OBJECT

  public:
    CommitWatch(QLineEdit* edit, std::function<void()> commit);
    ~CommitWatch() override;

    CommitWatch(const CommitWatch&) = delete;
    CommitWatch& operator=(const CommitWatch&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool ownListOpen() const;

    QPointer<QLineEdit> edit_;
    QPointer<QWidget> holder_;  // where the field's focus goes: its list box, if any
    std::function<void()> commit_;
};

// Says why a committed text was refused, in a tooltip at `at`, as soon as
// the event that committed it is over: a tooltip closes at the next focus
// change or mouse button event, and a commit by focus loss is still in the
// middle of one (after a click elsewhere, the tooltip waits for the
// button's release). The text is plain; it may be long. Set it as `at`'s
// accessible description first: the tooltip shows only while `at` still
// says so, never after the user went on.
void showRefusal(QWidget* at, const QString& why);

// A page's editable list. While the user types nothing is read; a commit
// (see CommitWatch) hands the text to the core (typed_capacitance or
// typed_resistance, the pages' ranges):
//   accepted: the box shows the value's list label (" 15nF", " 12,7k"); when
//     the list holds the value its item becomes the selected one, else no
//     item is; then `use` gets the value and that label;
//   refused: the box shows again the label of the value in use, and a
//     tooltip at the box says why, as does the box's accessible description
//     (and its edit field's), until the next edit or pick. Nothing else
//     changes.
// Picking an item, the keys and the wheel keep their own road: the page's
// change handler, which this leaves alone.
class TypedEntry : public QObject {
    Q_OBJECT

  public:
    enum class Quantity { Capacitance, Resistance };

    // inUse: the value the page computes with now (farads or ohms).
    // use:   makes `value` the page's value and recomputes the page.
    // Not owned by the box: the owner of what the callbacks reach holds the
    // entry and lets it go first, so that no commit (a focus loss while the
    // window closes) reaches anything half gone.
    TypedEntry(QComboBox* box, Quantity quantity, std::function<float()> inUse,
               std::function<void(float value, const QString& label)> use);
    ~TypedEntry() override;

    TypedEntry(const TypedEntry&) = delete;
    TypedEntry& operator=(const TypedEntry&) = delete;

  private:
    void commit();
    void accept(float value, const QString& label);
    void refuse(const QString& why);
    void forgetRefusal();
    QString labelInUse() const;
    int itemHolding(float value) const;

    QPointer<QComboBox> box_;
    Quantity quantity_;
    std::function<float()> inUse_;
    std::function<void(float, const QString&)> use_;
    CommitWatch watch_;
    QString designedDescription_;
    bool refused_ = false;
};

}  // namespace window
