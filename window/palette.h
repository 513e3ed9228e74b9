// The palette the window is built with: every colour role the widget style
// draws with, from the look table, so that the desktop's palette or colour
// scheme (a dark one, say) cannot change the window's designed look.
#pragma once

#include <QPalette>

namespace window {

QPalette designedPalette();

}  // namespace window
