#include "accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <array>
#include <cmath>

#include <ui/accessibility.h>
#include <ui/controls.h>

#include "output_button.h"
#include "result_field.h"
#include "updown.h"
#include "widgets.h"

namespace window {

namespace {

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What the window announces last; a screen reader reads it as a
// notification that shows each time the window announces something.
class Announcer : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;
    QString message;
};

Announcer* announcerOf(const QWidget* window) {
    return window->findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly);
}

// A text that is read, never edited: no selection, the caret at its start.
class ReadOnlyText : public QAccessibleTextInterface {
  public:
    virtual QString shownText() const = 0;

    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        const QString all = shownText();
        const auto size = static_cast<int>(all.size());
        if (endOffset < 0 || endOffset > size) endOffset = size;
        startOffset = std::clamp(startOffset, 0, endOffset);
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(shownText().size()); }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
};

// A result field: read-only text, named by what it shows, its text read
// through the Text interface (and as its value, for clients that ask); what
// its tooltip says (a period, parts that come near) as its description,
// since a screen reader user does not hover.
class AccessibleField : public QAccessibleWidget, public ReadOnlyText {
  public:
    explicit AccessibleField(ResultField* field)
        : QAccessibleWidget(field, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // A text has no parts: the child that draws it is none of the reader's.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return field()->text();
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return field()->text();
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
            return field()->description();
        }
        return QAccessibleWidget::text(t);
    }
    using ReadOnlyText::text;

    QString shownText() const override { return field()->text(); }

    // Where the field puts its line: the contents less the indent, on one line.
    QRect characterRect(int offset) const override {
        const QString all = field()->text();
        if (offset < 0 || offset >= all.size()) return {};
        const QFontMetrics metrics(field()->font());
        const QRect contents = field()->contentsRect();
        const int left = contents.left() + std::max(0, field()->indent()) +
                         metrics.horizontalAdvance(all.left(offset));
        const QRect local(left, contents.top() + std::max(0, field()->indent()),
                          metrics.horizontalAdvance(all.at(offset)), metrics.height());
        return QRect(field()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        for (int i = 0; i < characterCount(); ++i) {
            if (characterRect(i).contains(point)) return i;
        }
        return -1;
    }

  private:
    const ResultField* field() const { return static_cast<const ResultField*>(widget()); }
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
    void setCurrentValue(const QVariant& value) override { stepTo(updown(), value.toInt()); }
    QVariant maximumValue() const override { return UpDown::kMax; }
    QVariant minimumValue() const override { return UpDown::kMin; }
    QVariant minimumStepSize() const override { return 1; }

    static void stepTo(UpDown* updown, int wanted) {
        for (int guard = 0; guard < UpDown::kMax - UpDown::kMin; ++guard) {
            const int now = updown->position();
            if (now == wanted) break;
            updown->press(wanted > now ? +1 : -1);
            if (updown->position() == now) break;  // at the end of the range
        }
    }

  private:
    UpDown* updown() const { return static_cast<UpDown*>(widget()); }
};

// The up-downs of the frequency entry, most significant digit first.
std::array<UpDown*, ui::kDigits.size()> entryDigits(const QWidget* entry) {
    std::array<UpDown*, ui::kDigits.size()> digits{};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        digits[i] =
            entry->findChild<UpDown*>(qs(ui::kDigits[i].updown), Qt::FindDirectChildrenOnly);
    }
    return digits;
}

QString labelText(const QWidget* entry, std::string_view name) {
    const auto* label = entry->findChild<QLabel*>(qs(name), Qt::FindDirectChildrenOnly);
    return label ? label->text() : QString();
}

// The entry's text with the digit of `changed` read as `position` (or as it
// stands, for a null `changed`).
QString entryTextWith(const QWidget* entry, const UpDown* changed, int position) {
    QString text;
    const auto digits = entryDigits(entry);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i == ui::kEntry.integer_digits) text += labelText(entry, ui::kEntry.separator);
        if (!digits[i]) return {};
        text += QString::number(digits[i] == changed ? position : digits[i]->position());
    }
    return text + QLatin1Char(' ') + labelText(entry, ui::kEntry.unit);
}

constexpr std::size_t kDecimals = ui::kDigits.size() - ui::kEntry.integer_digits;

// The entry in hundredths (for two decimals) of a hertz.
long long entrySteps(const QWidget* entry) {
    long long steps = 0;
    for (const UpDown* digit : entryDigits(entry))
        steps = steps * 10 + (digit ? digit->position() : 0);
    return steps;
}

double stepsPerHertz() {
    return std::pow(10.0, static_cast<double>(kDecimals));
}

// A panel; the one that holds the frequency entry is the entry itself to a
// reader: a spin button whose children are its digits' up-downs, whose text
// is the entry as shown and whose value is the frequency in hertz. Setting
// the value steps each digit through its arrow presses.
class AccessiblePanel : public QAccessibleWidget,
                        public QAccessibleValueInterface,
                        public ReadOnlyText {
  public:
    explicit AccessiblePanel(Panel* panel) : QAccessibleWidget(panel, QAccessible::Pane) {}

    bool isEntry() const { return widget()->objectName() == qs(ui::kEntry.panel); }

    QAccessible::Role role() const override {
        return isEntry() ? QAccessible::SpinBox : QAccessible::Pane;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (isEntry() && t == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        if (isEntry() && t == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (isEntry() && t == QAccessible::Value) return shownText();
        if (isEntry() && t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return qs(ui::kEntry.name);
        }
        return QAccessibleWidget::text(t);
    }
    using ReadOnlyText::text;

    int childCount() const override {
        return isEntry() ? static_cast<int>(ui::kDigits.size()) : QAccessibleWidget::childCount();
    }
    QAccessibleInterface* child(int index) const override {
        if (!isEntry()) return QAccessibleWidget::child(index);
        const auto digits = entryDigits(widget());
        if (index < 0 || index >= static_cast<int>(digits.size()) || !digits[index]) return nullptr;
        return QAccessible::queryAccessibleInterface(digits[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!isEntry()) return QAccessibleWidget::indexOfChild(child);
        const auto digits = entryDigits(widget());
        const auto at = std::find(digits.begin(), digits.end(), child->object());
        return at == digits.end() ? -1 : static_cast<int>(at - digits.begin());
    }

    QString shownText() const override { return entryText(widget()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }

    QVariant currentValue() const override {
        return static_cast<double>(entrySteps(widget())) / stepsPerHertz();
    }
    void setCurrentValue(const QVariant& value) override {
        const double most = std::pow(10.0, static_cast<double>(ui::kDigits.size())) - 1;
        const double wanted = std::clamp(std::round(value.toDouble() * stepsPerHertz()), 0.0, most);
        auto steps = static_cast<long long>(wanted);
        const auto digits = entryDigits(widget());
        for (std::size_t i = digits.size(); i-- > 0;) {
            if (digits[i]) AccessibleUpDown::stepTo(digits[i], static_cast<int>(steps % 10));
            steps /= 10;
        }
    }
    QVariant maximumValue() const override {
        return (std::pow(10.0, static_cast<double>(ui::kDigits.size())) - 1) / stepsPerHertz();
    }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 1.0 / stepsPerHertz(); }
};

// An output button: a radio button to a reader, checked while chosen,
// pressed as a click presses it.
class AccessibleOutput : public QAccessibleWidget {
  public:
    explicit AccessibleOutput(OutputButton* button)
        : QAccessibleWidget(button, QAccessible::RadioButton) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChosen();
        return s;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled()) names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            button()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction()) return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

  private:
    OutputButton* button() const { return static_cast<OutputButton*>(widget()); }
};

// The window: a frame named by its caption. Its last child is what it
// announces through.
class AccessibleForm : public QAccessibleWidget {
  public:
    explicit AccessibleForm(QWidget* form) : QAccessibleWidget(form, QAccessible::Window) {
        if (!announcerOf(form)) new Announcer(form);
    }

    int childCount() const override { return QAccessibleWidget::childCount() + 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == QAccessibleWidget::childCount()) {
            return QAccessible::queryAccessibleInterface(announcerOf(widget()));
        }
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child->object() && child->object() == announcerOf(widget())) {
            return QAccessibleWidget::childCount();
        }
        return QAccessibleWidget::indexOfChild(child);
    }
};

// The window's announcements: a notification whose name is the last one.
class AccessibleAnnouncer : public QAccessibleObject {
  public:
    explicit AccessibleAnnouncer(Announcer* announcer) : QAccessibleObject(announcer) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? static_cast<const Announcer*>(object())->message
                                      : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = static_cast<const Announcer*>(object())->message.isEmpty();
        return s;
    }
    QWindow* window() const override {
        const auto* form = qobject_cast<const QWidget*>(object()->parent());
        return form ? form->windowHandle() : nullptr;
    }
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
    if (className == QLatin1String("window::Panel")) {
        return new AccessiblePanel(static_cast<Panel*>(object));
    }
    if (className == QLatin1String("window::OutputButton")) {
        return new AccessibleOutput(static_cast<OutputButton*>(object));
    }
    if (className == QLatin1String("window::Announcer")) {
        return new AccessibleAnnouncer(static_cast<Announcer*>(object));
    }
    if (className == QLatin1String("TForm1")) {
        return new AccessibleForm(static_cast<QWidget*>(object));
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

QString entryText(const QWidget* entry) {
    return entryTextWith(entry, nullptr, 0);
}

void digitStepped(UpDown* updown, int before) {
    if (!QAccessible::isActive()) return;
    QAccessibleValueChangeEvent digit(updown, updown->position());
    QAccessible::updateAccessibility(&digit);
    QWidget* entry = updown->parentWidget();
    if (!entry || entry->objectName() != qs(ui::kEntry.panel)) return;
    const QString was = entryTextWith(entry, updown, before);
    const QString is = entryText(entry);
    QAccessibleTextUpdateEvent text(entry, 0, was, is);
    QAccessible::updateAccessibility(&text);
    QAccessibleValueChangeEvent value(entry,
                                      static_cast<double>(entrySteps(entry)) / stepsPerHertz());
    QAccessible::updateAccessibility(&value);
}

namespace {

// Result field texts changed while a reader listens, since the start.
unsigned long long resultChanges = 0;

}  // namespace

void resultTextChanged(QWidget* field, const QString& before, const QString& after) {
    if (!QAccessible::isActive()) return;
    ++resultChanges;
    QAccessibleTextUpdateEvent event(field, 0, before, after);
    QAccessible::updateAccessibility(&event);
}

Announcement::Announcement(QWidget* window, std::string_view field)
    : window_(window), field_(field), listening_(QAccessible::isActive()) {
    if (listening_) changesBefore_ = resultChanges;
}

Announcement::~Announcement() {
    if (!listening_ || resultChanges == changesBefore_ || !QAccessible::isActive()) return;
    const auto* shown = window_->findChild<const ResultField*>(qs(field_));
    Announcer* announcer = announcerOf(window_);
    if (!shown || !announcer) return;  // no reader has read the window yet
    announcer->message = shown->accessibleName() + qs(ui::kAnnouncementJoiner) + shown->text();
    // The name first, so that a reader that keeps names hears the new one.
    QAccessibleEvent name(announcer, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleEvent show(announcer, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&show);
}

}  // namespace window

#include "accessible.moc"
