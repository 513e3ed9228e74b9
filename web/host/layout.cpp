// Prints the window's control table as the script the web page builds itself
// from: every control with its kind, parent, place, size, start text and
// font, the accessible names, and the small tables that tie controls
// together (digits, output buttons, result fields). The page and its layout
// test read this output; no place or size is written anywhere else.
//
// usage: ventorel_web_layout > layout.js
#include <accessibility.h>
#include <controls.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "json.hpp"

namespace {

using web_host::quoted;

std::string_view kind_name(window::Kind kind) {
    switch (kind) {
        case window::Kind::PageControl:
            return "PageControl";
        case window::Kind::Page:
            return "Page";
        case window::Kind::Panel:
            return "Panel";
        case window::Kind::Label:
            return "Label";
        case window::Kind::StaticText:
            return "StaticText";
        case window::Kind::ComboBox:
            return "ComboBox";
        case window::Kind::UpDown:
            return "UpDown";
        case window::Kind::BitButton:
            return "BitButton";
        case window::Kind::Picture:
            return "Picture";
    }
    return "";
}

std::string_view list_name(window::List list) {
    switch (list) {
        case window::List::Page1Capacitors:
            return "page1Capacitors";
        case window::List::Page2Capacitors:
            return "page2Capacitors";
        case window::List::Page2Resistors:
            return "page2Resistors";
        case window::List::None:
            break;
    }
    return "";
}

// The site serves each resource under its own file name: ":/schema.svg" is
// "schema.svg" beside the page.
std::string_view site_file(window::Picture picture) {
    std::string_view path = window::resource(picture).path;
    if (path.substr(0, 2) == ":/") path.remove_prefix(2);
    return path;
}

const window::AccessibleRow* accessible(std::string_view control) {
    for (const window::AccessibleRow& row : window::kAccessible) {
        if (row.control == control) return &row;
    }
    return nullptr;
}

void print_control(const window::ControlRow& row, bool last) {
    std::printf("    {\"name\": %s, \"kind\": %s, \"parent\": %s, ", quoted(row.name).c_str(),
                quoted(kind_name(row.kind)).c_str(), quoted(row.parent).c_str());
    std::printf("\"x\": %d, \"y\": %d, \"w\": %d, \"h\": %d, ", row.x, row.y, row.w, row.h);
    std::printf("\"text\": %s, \"fontPx\": %d, \"bold\": %s, \"ink\": %s", quoted(row.text).c_str(),
                row.font_px, row.bold ? "true" : "false",
                row.ink == window::Ink::White ? "\"white\"" : "\"black\"");
    if (row.kind == window::Kind::ComboBox) {
        std::printf(", \"list\": %s", quoted(list_name(row.list)).c_str());
    }
    if (row.kind == window::Kind::UpDown) std::printf(", \"start\": %d", row.start);
    if (row.kind == window::Kind::Picture) {
        std::printf(", \"picture\": %s", quoted(site_file(row.picture)).c_str());
    }
    if (const window::AccessibleRow* a = accessible(row.name)) {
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
        quoted(window::kFormName).c_str(), quoted(window::kCaption).c_str(), window::kClientWidth,
        window::kClientHeight, window::kDefaultFontPx);
    std::printf("  \"chosenOutput\": %s,\n", quoted(window::kChosenOutput).c_str());
    std::printf("  \"notChosenOutput\": %s,\n", quoted(window::kNotChosenOutput).c_str());

    std::printf("  \"digits\": [");
    for (std::size_t i = 0; i < window::kDigits.size(); ++i) {
        std::printf("%s{\"updown\": %s, \"label\": %s}", i ? ", " : "",
                    quoted(window::kDigits[i].updown).c_str(),
                    quoted(window::kDigits[i].label).c_str());
    }
    std::printf("],\n");
    std::printf("  \"outputButtons\": [");
    for (std::size_t i = 0; i < window::kOutputButtons.size(); ++i) {
        std::printf("%s{\"button\": %s, \"output\": %d}", i ? ", " : "",
                    quoted(window::kOutputButtons[i].button).c_str(),
                    window::kOutputButtons[i].output);
    }
    std::printf("],\n");
    print_names("page1OutputFields", window::kPage1OutputFields);
    print_names("page2OutputFields", window::kPage2OutputFields);

    std::printf("  \"controls\": [\n");
    constexpr std::size_t count = std::size(window::kControls);
    for (std::size_t i = 0; i < count; ++i) print_control(window::kControls[i], i + 1 == count);
    std::printf("  ]\n};\n");
    return std::ferror(stdout) ? 1 : 0;
}
