// The JSON a test reads from the program's output: the value, or a test
// failure that says why (GoogleTest), so that a test goes on to its next
// check instead of stopping at the first malformed line.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "json_check.hpp"

namespace cli_test {

// The one value `text` holds; a failure with the reader's reason, and a null
// value, when it holds none.
inline json_check::Value parse(const std::string& text) {
    std::string error;
    auto v = json_check::parse(text, error);
    EXPECT_TRUE(v.has_value()) << error << "\n" << text;
    return v ? *v : json_check::Value{};
}

// The member `key` of `v`; a failure, and a null value, when it has none.
inline const json_check::Value& member(const json_check::Value& v, const std::string& key) {
    static const json_check::Value kMissing;
    const json_check::Value* m = v.find(key);
    EXPECT_NE(m, nullptr) << "no member " << key;
    return m ? *m : kMissing;
}

}  // namespace cli_test
