// What one request gives, and its two written forms: the lines the window
// copies, or a JSON object. Every text is the core's; the JSON numbers are
// the values behind those texts, as the core gives them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <calc_core/calc_core.hpp>
#include <calc_core/parts.hpp>

#include "command.hpp"
#include "json.hpp"

namespace cli {

// A field's value: none where the page shows a message, one number, or the
// two ends of the R2 range.
struct FieldValue {
    bool message = false;  // the field shows one of the page's messages
    int count = 0;         // 0 (null), 1, or 2 for a range
    std::array<double, 2> v{};
};

struct Results {
    Request request;
    std::vector<std::string> lines;                     // the line form
    std::vector<calc_core::ResultField> fields;         // the JSON form: texts …
    std::vector<FieldValue> values;                     // … and values, field by field
    std::optional<calc_core::Suggestions> suggestions;  // resistances --suggest
    std::optional<calc_core::Page2Bands> bands;         // frequences with a tolerance
    std::optional<calc_core::PartsResult> parts;        // composants (the JSON form)
    // Some result shows one of the page's messages in place of a number; for
    // composants, there is no solution or one has no frequency.
    bool shows_error = false;
};

enum class Form { lines, json };

Results compute(const Request& request, std::string_view separator, Form form);

// The result lines, then the suggestions or why there are none, or the
// bands; for composants, the core's lines.
void append_lines(std::string& out, const Results& r);

// One object; `line` is the batch line number, written first as "ligne".
void append_json(std::string& out, const Results& r, JsonWriter::Layout layout,
                 std::optional<long> line);

// A batch line that was not read: {"ligne": n, "erreur": "…"}, every
// complaint on a line of its own.
void append_json_error(std::string& out, long line, const std::vector<std::string>& complaints);

}  // namespace cli
