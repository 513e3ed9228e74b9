#include "accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "result_field.h"
#include "updown.h"

namespace window {

namespace {

// A result field: read-only text, named by what it shows, the text itself as
// value; what its tooltip says (a period, parts that come near) as its
// description, since a screen reader user does not hover.
class AccessibleField : public QAccessibleWidget {
  public:
    explicit AccessibleField(ResultField* field)
        : QAccessibleWidget(field, QAccessible::StaticText) {}

    // A text has no parts: the child that draws it is none of the reader's.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        const auto* field = static_cast<const ResultField*>(widget());
        if (t == QAccessible::Value) return field->text();
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return field->text();
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
            return field->description();
        }
        return QAccessibleWidget::text(t);
    }
};

// An up-down: a spin box whose value is its digit. Setting the value goes
// through single arrow presses, each raising the control's click, as a held
// arrow does.
class AccessibleUpDown : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit AccessibleUpDown(UpDown* updown) : QAccessibleWidget(updown, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return QString::number(updown()->position());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return updown()->position(); }
    void setCurrentValue(const QVariant& value) override {
        const int wanted = value.toInt();
        for (int guard = 0; guard < UpDown::kMax - UpDown::kMin; ++guard) {
            const int now = updown()->position();
            if (now == wanted) break;
            updown()->press(wanted > now ? +1 : -1);
            if (updown()->position() == now) break;  // at the end of the range
        }
    }
    QVariant maximumValue() const override { return UpDown::kMax; }
    QVariant minimumValue() const override { return UpDown::kMin; }
    QVariant minimumStepSize() const override { return 1; }

  private:
    UpDown* updown() const { return static_cast<UpDown*>(widget()); }
};

// An editable list named by what it chooses; its shown text is its value.
// Children as Qt gives them: the drop-down list, then the edit field.
class AccessibleList : public QAccessibleWidget {
  public:
    explicit AccessibleList(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return box()->currentText();
        // Without a name of its own, a list is read by what it shows, as Qt does.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return box()->currentText();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = box()->isEditable();
        s.expandable = true;
        s.expanded = box()->view() && box()->view()->isVisible();
        return s;
    }

    int childCount() const override { return box()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->isEditable()) {
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        }
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child->object() == box()->view()) return 0;
        if (box()->isEditable() && child->object() == box()->lineEdit()) return 1;
        return -1;
    }
    // The box hands its focus to its edit field.
    QAccessibleInterface* focusChild() const override {
        return box()->isEditable() ? child(1) : nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) box()->showPopup();
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == showMenuAction()) return {QStringLiteral("Alt+Down")};
        return {};
    }

  private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("window::ResultField")) {
        return new AccessibleField(static_cast<ResultField*>(object));
    }
    if (className == QLatin1String("window::UpDown")) {
        return new AccessibleUpDown(static_cast<UpDown*>(object));
    }
    // Asked for while the box is being built, before it has a name: the
    // interface reads the name when it is asked for it.
    if (className == QLatin1String("QComboBox")) {
        return new AccessibleList(static_cast<QComboBox*>(object));
    }
    return nullptr;
}

}  // namespace

void installAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(makeInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace window
