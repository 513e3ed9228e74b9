// Prints the window's control table as the script the web page builds itself
// from: every control with its kind, parent, place, size, start text and
// font, the accessible names, and the small tables that tie controls
// together (digits, output buttons, result fields). The page and its layout
// test read this output; no place or size is written anywhere else.
//
// usage: ventorel_web_layout > layout.js
#include <ui/accessibility.h>
#include <ui/controls.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "json.hpp"

namespace {

using web_host::quoted;

std::string_view kind_name(ui::Kind kind) {
    switch (kind) {
        case ui::Kind::PageControl:
            return "PageControl";
        case ui::Kind::Page:
            return "Page";
        case ui::Kind::Panel:
            return "Panel";
        case ui::Kind::Label:
            return "Label";
        case ui::Kind::StaticText:
            return "StaticText";
        case ui::Kind::ComboBox:
            return "ComboBox";
        case ui::Kind::UpDown:
            return "UpDown";
        case ui::Kind::BitButton:
            return "BitButton";
        case ui::Kind::Picture:
            return "Picture";
    }
    return "";
}

std::string_view list_name(ui::List list) {
    switch (list) {
        case ui::List::Page1Capacitors:
            return "page1Capacitors";
        case ui::List::Page2Capacitors:
            return "page2Capacitors";
        case ui::List::Page2Resistors:
            return "page2Resistors";
        case ui::List::None:
            break;
    }
    return "";
}

// The site serves each resource under its own file name: ":/schema.svg" is
// "schema.svg" beside the page.
std::string_view site_file(ui::Picture picture) {
    std::string_view path = ui::resource(picture).path;
    if (path.substr(0, 2) == ":/") path.remove_prefix(2);
    return path;
}

const ui::AccessibleRow* accessible(std::string_view control) {
    for (const ui::AccessibleRow& row : ui::kAccessible) {
        if (row.control == control) return &row;
    }
    return nullptr;
}

void print_control(const ui::ControlRow& row, bool last) {
    std::printf("    {\"name\": %s, \"kind\": %s, \"parent\": %s, ", quoted(row.name).c_str(),
                quoted(kind_name(row.kind)).c_str(), quoted(row.parent).c_str());
    std::printf("\"x\": %d, \"y\": %d, \"w\": %d, \"h\": %d, ", row.x, row.y, row.w, row.h);
    std::printf("\"text\": %s, \"fontPx\": %d, \"bold\": %s, \"ink\": %s", quoted(row.text).c_str(),
                row.font_px, row.bold ? "true" : "false",
                row.ink == ui::Ink::White ? "\"white\"" : "\"black\"");
    if (row.kind == ui::Kind::ComboBox) {
        std::printf(", \"list\": %s", quoted(list_name(row.list)).c_str());
    }
    if (row.kind == ui::Kind::UpDown) std::printf(", \"start\": %d", row.start);
    if (row.kind == ui::Kind::Picture) {
        std::printf(", \"picture\": %s", quoted(site_file(row.picture)).c_str());
    }
    if (const ui::AccessibleRow* a = accessible(row.name)) {
        std::printf(", \"a11y\": {\"name\": %s, \"description\": %s, \"up\": %s, \"down\": %s}",
                    quoted(a->name).c_str(), quoted(a->description).c_str(), quoted(a->up).c_str(),
                    quoted(a->down).c_str());
    }
    std::printf("}%s\n", last ? "" : ",");
}

template <typename Range>
void print_names(const char* key, const Range& names) {
    std::printf("  \"%s\": [", key);
    bool first = true;
    for (const std::string_view name : names) {
        std::printf("%s%s", first ? "" : ", ", quoted(name).c_str());
        first = false;
    }
    std::printf("],\n");
}

}  // namespace

int main() {
    std::printf("// Generated from the window's control table at build time. Do not edit.\n");
    std::printf("const VENTOREL_LAYOUT = {\n");
    std::printf(
        "  \"form\": {\"name\": %s, \"caption\": %s, \"width\": %d, \"height\": %d, "
        "\"fontPx\": %d},\n",
        quoted(ui::kFormName).c_str(), quoted(ui::kCaption).c_str(), ui::kClientWidth,
        ui::kClientHeight, ui::kDefaultFontPx);
    std::printf("  \"chosenOutput\": %s,\n", quoted(ui::kChosenOutput).c_str());
    std::printf("  \"notChosenOutput\": %s,\n", quoted(ui::kNotChosenOutput).c_str());

    std::printf("  \"digits\": [");
    for (std::size_t i = 0; i < ui::kDigits.size(); ++i) {
        std::printf("%s{\"updown\": %s, \"label\": %s}", i ? ", " : "",
                    quoted(ui::kDigits[i].updown).c_str(), quoted(ui::kDigits[i].label).c_str());
    }
    std::printf("],\n");
    std::printf("  \"outputButtons\": [");
    for (std::size_t i = 0; i < ui::kOutputButtons.size(); ++i) {
        std::printf("%s{\"button\": %s, \"output\": %d}", i ? ", " : "",
                    quoted(ui::kOutputButtons[i].button).c_str(), ui::kOutputButtons[i].output);
    }
    std::printf("],\n");
    print_names("page1OutputFields", ui::kPage1OutputFields);
    print_names("page2OutputFields", ui::kPage2OutputFields);

    std::printf("  \"controls\": [\n");
    constexpr std::size_t count = std::size(ui::kControls);
    for (std::size_t i = 0; i < count; ++i) print_control(ui::kControls[i], i + 1 == count);
    std::printf("  ]\n};\n");
    return std::ferror(stdout) ? 1 : 0;
}
