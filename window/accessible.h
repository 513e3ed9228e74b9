// What assistive technologies are told of the window's own kinds of control,
// where Qt's stock answers fall short: the result fields and the up-downs
// expose what they show as their value, and a list with an accessible name
// is named by it (on X11 desktops Qt names a combo box by its current text).
#pragma once

namespace window {

// Registers the interfaces with QAccessible; once per program, before the
// first control is asked for.
void installAccessibleInterfaces();

}  // namespace window
