#include "json_check.hpp"

#include <charconv>
#include <cmath>

namespace json_check {

const Value* Value::find(std::string_view key) const {
    for (const auto& [k, v] : members) {
        if (k == key) return &v;
    }
    return nullptr;
}

namespace {

class Parser {
  public:
    explicit Parser(std::string_view s) : s_(s) {}

    std::optional<Value> document(std::string& error) {
        Value v;
        blanks();
        if (!value(v, 0)) {
            error = error_ + " at byte " + std::to_string(pos_);
            return std::nullopt;
        }
        blanks();
        if (pos_ != s_.size()) {
            error = "text after the value at byte " + std::to_string(pos_);
            return std::nullopt;
        }
        return v;
    }

  private:
    bool fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
        return false;
    }
    bool at_end() const { return pos_ >= s_.size(); }
    char peek() const { return at_end() ? '\0' : s_[pos_]; }
    void blanks() {
        while (!at_end() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++pos_;
    }
    bool literal(std::string_view word) {
        if (s_.substr(pos_, word.size()) != word) return fail("unknown literal");
        pos_ += word.size();
        return true;
    }

    bool value(Value& v, int depth) {
        if (depth > 64) return fail("nested too deep");
        switch (peek()) {
            case '{':
                return object(v, depth);
            case '[':
                return array(v, depth);
            case '"':
                v.type = Value::Type::string;
                return string(v.text);
            case 't':
                v.type = Value::Type::boolean;
                v.boolean = true;
                return literal("true");
            case 'f':
                v.type = Value::Type::boolean;
                return literal("false");
            case 'n':
                v.type = Value::Type::null;
                return literal("null");
            default:
                return number(v);
        }
    }

    bool object(Value& v, int depth) {
        v.type = Value::Type::object;
        ++pos_;
        blanks();
        if (peek() == '}') {
            ++pos_;
            return true;
        }
        for (;;) {
            blanks();
            std::string key;
            if (peek() != '"' || !string(key)) return fail("expected a member name");
            if (v.find(key) != nullptr) return fail("duplicate member \"" + key + "\"");
            blanks();
            if (peek() != ':') return fail("expected ':'");
            ++pos_;
            blanks();
            Value member;
            if (!value(member, depth + 1)) return false;
            v.members.emplace_back(std::move(key), std::move(member));
            blanks();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            if (peek() == '}') {
                ++pos_;
                return true;
            }
            return fail("expected ',' or '}'");
        }
    }

    bool array(Value& v, int depth) {
        v.type = Value::Type::array;
        ++pos_;
        blanks();
        if (peek() == ']') {
            ++pos_;
            return true;
        }
        for (;;) {
            blanks();
            Value item;
            if (!value(item, depth + 1)) return false;
            v.items.push_back(std::move(item));
            blanks();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            if (peek() == ']') {
                ++pos_;
                return true;
            }
            return fail("expected ',' or ']'");
        }
    }

    static void append_utf8(std::string& out, char32_t cp) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }

    bool hex4(char32_t& v) {
        if (pos_ + 4 > s_.size()) return fail("short \\u escape");
        v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = s_[pos_++];
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= static_cast<char32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= static_cast<char32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= static_cast<char32_t>(c - 'A' + 10);
            else
                return fail("bad \\u escape");
        }
        return true;
    }

    // One well-formed UTF-8 character, copied.
    bool utf8(std::string& out) {
        const auto b0 = static_cast<unsigned char>(s_[pos_]);
        std::size_t n = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            n = 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            n = 3;
            if (b0 == 0xE0) lo = 0xA0;
            if (b0 == 0xED) hi = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            n = 4;
            if (b0 == 0xF0) lo = 0x90;
            if (b0 == 0xF4) hi = 0x8F;
        } else {
            return fail("invalid UTF-8");
        }
        if (pos_ + n > s_.size()) return fail("truncated UTF-8");
        for (std::size_t i = 1; i < n; ++i) {
            const auto b = static_cast<unsigned char>(s_[pos_ + i]);
            if (b < (i == 1 ? lo : 0x80) || b > (i == 1 ? hi : 0xBF)) return fail("invalid UTF-8");
        }
        out.append(s_.substr(pos_, n));
        pos_ += n;
        return true;
    }

    bool string(std::string& out) {
        ++pos_;  // the opening quote
        for (;;) {
            if (at_end()) return fail("unterminated string");
            const char c = s_[pos_];
            const auto b = static_cast<unsigned char>(c);
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (b < 0x20) return fail("raw control character in a string");
            if (b >= 0x80) {
                if (!utf8(out)) return false;
                continue;
            }
            ++pos_;
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (at_end()) return fail("unterminated escape");
            const char e = s_[pos_++];
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out.push_back(e);
                    break;
                case 'b':
                    out.push_back('\b');
                    break;
                case 'f':
                    out.push_back('\f');
                    break;
                case 'n':
                    out.push_back('\n');
                    break;
                case 'r':
                    out.push_back('\r');
                    break;
                case 't':
                    out.push_back('\t');
                    break;
                case 'u': {
                    char32_t cp = 0;
                    if (!hex4(cp)) return false;
                    if (cp >= 0xDC00 && cp <= 0xDFFF) return fail("lone low surrogate");
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        char32_t low = 0;
                        if (s_.substr(pos_, 2) != "\\u") return fail("lone high surrogate");
                        pos_ += 2;
                        if (!hex4(low)) return false;
                        if (low < 0xDC00 || low > 0xDFFF) return fail("bad surrogate pair");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    append_utf8(out, cp);
                    break;
                }
                default:
                    return fail("unknown escape");
            }
        }
    }

    bool digits() {
        const std::size_t start = pos_;
        while (!at_end() && peek() >= '0' && peek() <= '9') ++pos_;
        return pos_ > start;
    }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    bool number(Value& v) {
        const std::size_t start = pos_;
        if (peek() == '-') ++pos_;
        if (peek() == '0') {
            ++pos_;
        } else if (peek() >= '1' && peek() <= '9') {
            digits();
        } else {
            return fail("expected a value");
        }
        if (peek() == '.') {
            ++pos_;
            if (!digits()) return fail("no digit after the decimal point");
        }
        if (peek() == 'e' || peek() == 'E') {
            ++pos_;
            if (peek() == '+' || peek() == '-') ++pos_;
            if (!digits()) return fail("no digit in the exponent");
        }
        v.type = Value::Type::number;
        v.text = std::string(s_.substr(start, pos_ - start));
        const auto [end, ec] =
            std::from_chars(v.text.data(), v.text.data() + v.text.size(), v.number);
        if (ec != std::errc() || end != v.text.data() + v.text.size())
            return fail("number out of range: " + v.text);
        return true;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    std::string error_;
};

// ---------------------------------------------------------------------------

std::string type_name(Value::Type t) {
    switch (t) {
        case Value::Type::null:
            return "null";
        case Value::Type::boolean:
            return "boolean";
        case Value::Type::number:
            return "number";
        case Value::Type::string:
            return "string";
        case Value::Type::array:
            return "array";
        case Value::Type::object:
            return "object";
    }
    return "?";
}

bool has_type(const Value& v, std::string_view type) {
    if (type == "integer") return v.type == Value::Type::number && std::floor(v.number) == v.number;
    return type_name(v.type) == type;
}

bool equal(const Value& a, const Value& b) {
    if (a.type != b.type) return false;
    switch (a.type) {
        case Value::Type::null:
            return true;
        case Value::Type::boolean:
            return a.boolean == b.boolean;
        case Value::Type::number:
            return a.number == b.number;
        case Value::Type::string:
            return a.text == b.text;
        case Value::Type::array:
            if (a.items.size() != b.items.size()) return false;
            for (std::size_t i = 0; i < a.items.size(); ++i) {
                if (!equal(a.items[i], b.items[i])) return false;
            }
            return true;
        case Value::Type::object:
            if (a.members.size() != b.members.size()) return false;
            for (const auto& [k, v] : a.members) {
                const Value* w = b.find(k);
                if (w == nullptr || !equal(v, *w)) return false;
            }
            return true;
    }
    return false;
}

std::size_t code_points(std::string_view s) {
    std::size_t n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

class Checker {
  public:
    explicit Checker(const Value& root) : root_(root) {}

    void check(const Value& schema, const Value& doc, const std::string& at,
               std::vector<std::string>& errors) const {
        if (schema.type == Value::Type::boolean) {
            if (!schema.boolean) errors.push_back(at + ": no value allowed here");
            return;
        }
        if (schema.type != Value::Type::object) {
            errors.push_back(at + ": the schema is not an object");
            return;
        }
        for (const auto& [keyword, arg] : schema.members)
            keyword_check(keyword, arg, schema, doc, at, errors);
    }

  private:
    const Value* resolve(const std::string& ref) const {
        constexpr std::string_view kDefs = "#/$defs/";
        if (!std::string_view(ref).starts_with(kDefs)) return nullptr;
        const Value* defs = root_.find("$defs");
        return defs ? defs->find(ref.substr(kDefs.size())) : nullptr;
    }

    static double number_of(const Value& v) { return v.number; }

    void keyword_check(const std::string& k, const Value& arg, const Value& schema,
                       const Value& doc, const std::string& at,
                       std::vector<std::string>& errors) const {
        using T = Value::Type;
        if (k == "$schema" || k == "$id" || k == "title" || k == "description" || k == "$comment" ||
            k == "$defs")
            return;
        if (k == "$ref") {
            const Value* target = resolve(arg.text);
            if (target == nullptr)
                errors.push_back(at + ": unresolved $ref " + arg.text);
            else
                check(*target, doc, at, errors);
        } else if (k == "type") {
            bool ok = false;
            if (arg.type == T::string) ok = has_type(doc, arg.text);
            for (const Value& t : arg.items) ok = ok || has_type(doc, t.text);
            if (!ok) errors.push_back(at + ": unexpected " + type_name(doc.type));
        } else if (k == "const") {
            if (!equal(arg, doc)) errors.push_back(at + ": not the constant value");
        } else if (k == "enum") {
            bool ok = false;
            for (const Value& e : arg.items) ok = ok || equal(e, doc);
            if (!ok) errors.push_back(at + ": not one of the listed values");
        } else if (k == "properties") {
            if (doc.type != T::object) return;
            for (const auto& [name, sub] : arg.members) {
                if (const Value* m = doc.find(name)) check(sub, *m, at + "/" + name, errors);
            }
        } else if (k == "required") {
            if (doc.type != T::object) return;
            for (const Value& name : arg.items) {
                if (doc.find(name.text) == nullptr)
                    errors.push_back(at + ": missing member \"" + name.text + "\"");
            }
        } else if (k == "additionalProperties") {
            if (doc.type != T::object) return;
            const Value* props = schema.find("properties");
            for (const auto& [name, v] : doc.members) {
                if (props != nullptr && props->find(name) != nullptr) continue;
                check(arg, v, at + "/" + name, errors);
            }
        } else if (k == "dependentRequired") {
            if (doc.type != T::object) return;
            for (const auto& [name, needed] : arg.members) {
                if (doc.find(name) == nullptr) continue;
                for (const Value& n : needed.items) {
                    if (doc.find(n.text) == nullptr)
                        errors.push_back(at + ": \"" + name + "\" without \"" + n.text + "\"");
                }
            }
        } else if (k == "items") {
            if (doc.type != T::array) return;
            const Value* prefix = schema.find("prefixItems");
            const std::size_t from = prefix ? prefix->items.size() : 0;
            for (std::size_t i = from; i < doc.items.size(); ++i)
                check(arg, doc.items[i], at + "/" + std::to_string(i), errors);
        } else if (k == "prefixItems") {
            if (doc.type != T::array) return;
            for (std::size_t i = 0; i < arg.items.size() && i < doc.items.size(); ++i)
                check(arg.items[i], doc.items[i], at + "/" + std::to_string(i), errors);
        } else if (k == "minItems" || k == "maxItems") {
            if (doc.type != T::array) return;
            const double n = static_cast<double>(doc.items.size());
            if (k == "minItems" ? n < number_of(arg) : n > number_of(arg))
                errors.push_back(at + ": " + std::to_string(doc.items.size()) + " items, " + k +
                                 " " + arg.text);
        } else if (k == "minLength") {
            if (doc.type == T::string &&
                static_cast<double>(code_points(doc.text)) < number_of(arg))
                errors.push_back(at + ": string shorter than " + arg.text);
        } else if (k == "minimum" || k == "maximum" || k == "exclusiveMinimum") {
            if (doc.type != T::number) return;
            const double x = doc.number, lim = number_of(arg);
            const bool ok = k == "minimum" ? x >= lim : k == "maximum" ? x <= lim : x > lim;
            if (!ok) errors.push_back(at + ": " + doc.text + " breaks " + k + " " + arg.text);
        } else if (k == "oneOf" || k == "anyOf") {
            std::size_t matches = 0;
            std::vector<std::string> why;
            for (const Value& sub : arg.items) {
                std::vector<std::string> e;
                check(sub, doc, at, e);
                if (e.empty())
                    ++matches;
                else
                    why.insert(why.end(), e.begin(), e.end());
            }
            if (matches == 0) {
                errors.push_back(at + ": matches none of " + k + " (" +
                                 (why.empty() ? std::string() : why.front()) + ", …)");
            } else if (k == "oneOf" && matches > 1) {
                errors.push_back(at + ": matches more than one of oneOf");
            }
        } else {
            errors.push_back(at + ": keyword \"" + k + "\" not supported by this checker");
        }
    }

    const Value& root_;
};

}  // namespace

std::optional<Value> parse(std::string_view text, std::string& error) {
    return Parser(text).document(error);
}

std::vector<std::string> check(const Value& schema, const Value& doc) {
    std::vector<std::string> errors;
    Checker(schema).check(schema, doc, "", errors);
    return errors;
}

}  // namespace json_check
