// What assistive technologies are told of the window's own kinds of control,
// where Qt's stock answers fall short, in the terms Qt's AT-SPI bridge passes
// on to a screen reader:
// - the window is a frame named by its caption;
// - a result field is a label whose shown text is read through the Text
//   interface, and whose changes are text changes;
// - the up-downs are spin buttons whose value is their digit, and the
//   frequency entry that holds them one spin button whose text is the entry
//   as shown ("0032768,00 Hertz") and whose value is the frequency;
// - an output button is a radio button, checked while it is the chosen one;
// - a list with an accessible name is named by it (on X11 desktops Qt names
//   a combo box by its current text);
// - after each recompute the window announces the result a user most likely
//   waits for, through a notification of its own (Qt 6.4 has no announcement
//   event: a screen reader such as Orca speaks a notification when it shows).
// Nothing here costs anything while no assistive technology listens.
#pragma once

#include <QString>
#include <string_view>

class QWidget;

namespace window {

class UpDown;

// Registers the interfaces with QAccessible; once per program, before the
// first control is asked for.
void installAccessibleInterfaces();

// A press moved `updown` from `before` to its position: its value and the
// frequency entry's text and value changed.
void digitStepped(UpDown* updown, int before);

// A result field's text changed: a reader hears it once, as the old text
// replaced by the new.
void resultTextChanged(QWidget* field, const QString& before, const QString& after);

// For the length of a recompute: when it ends having changed some result
// field's text, the result field of `window` named `field` (objectName) is
// announced as "name : text", once. A recompute that changes nothing (the
// same input picked again, a second change event for one pick) says nothing.
class Announcement {
  public:
    Announcement(QWidget* window, std::string_view field);
    ~Announcement();
    Announcement(const Announcement&) = delete;
    Announcement& operator=(const Announcement&) = delete;

  private:
    QWidget* window_;
    std::string_view field_;
    bool listening_;
    unsigned long long changesBefore_ = 0;
};

// The text a reader hears for the frequency entry panel `entry` ("0032768,00
// Hertz"), made of its digits, its separator and its unit as shown.
QString entryText(const QWidget* entry);

}  // namespace window
