// A strict JSON reader (RFC 8259: UTF-8 text, no duplicate member) and a
// checker for the part of JSON Schema (draft 2020-12) that the schema of
// cd4060-calc's output uses. A keyword the checker does not know makes the
// check fail, so that a schema never passes by being half read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace json_check {

struct Value {
    enum class Type { null, boolean, number, string, array, object };
    Type type = Type::null;
    bool boolean = false;
    double number = 0.0;
    std::string text;  // a string's value, or a number as written
    std::vector<Value> items;
    std::vector<std::pair<std::string, Value>> members;  // in document order

    const Value* find(std::string_view key) const;
};

// The one value `text` holds, blanks around it allowed; nothing, and why in
// `error`, for anything else.
std::optional<Value> parse(std::string_view text, std::string& error);

// Where `doc` departs from `schema` ("/valeurs/R2: expected 2 items at
// most"), nothing when it matches.
std::vector<std::string> check(const Value& schema, const Value& doc);

}  // namespace json_check
