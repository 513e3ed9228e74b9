// The commands the window offers beyond its designed controls, as data: the
// French text of each and its keys. The window puts them in each page's
// context menu; the web page in its menu, its buttons and its key handler.
#pragma once

#include <string_view>

namespace ui {

struct CommandRow {
    std::string_view id;    // the web page's name for it
    std::string_view text;  // menu item or button, French
    // Qt's portable text of the keys ("Ctrl+Shift+C"; the web page writes
    // Ctrl as "Control"), or "" for none.
    std::string_view keys;
    bool window = true;  // the desktop window has it (the link exists on the web page only)
};

// The shown page's inputs and results, one "name: text" line each.
inline constexpr CommandRow kCopyResults{.id = "copyResults",
                                         .text = "Copier les résultats",
                                         .keys = "Ctrl+Shift+C"};
// The address that reopens the web page as it is.
inline constexpr CommandRow kCopyLink{
    .id = "copyLink", .text = "Copier le lien", .keys = "", .window = false};

inline constexpr CommandRow kCommands[] = {kCopyResults, kCopyLink};

// « Composants réels »: the real parts for the shown page, in a dialog of
// the window's own. Not among the web page's commands: the page shows the
// same controls in a panel of its own, always there.
inline constexpr CommandRow kRealParts{
    .id = "realParts", .text = "Composants réels…", .keys = "Ctrl+Shift+R"};

}  // namespace ui
