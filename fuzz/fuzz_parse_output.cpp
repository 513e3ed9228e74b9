// Any bytes as an output name. The parser accepts exactly a finite set of
// texts: "base", and Q or q with the output number in one or two digits
// ("Q4", "q04", "Q14"); every text is checked against that set, and an
// accepted output, written back as a page names it, must read the same.
#include <cstdint>
#include <map>
#include <string>

#include "calc_core/calc_core.hpp"
#include "fuzz_input.hpp"

namespace {

const std::map<std::string, int>& accepted() {
    static const std::map<std::string, int> texts = [] {
        std::map<std::string, int> m{{"base", 0}};
        for (int n : calc_core::kOutputNumbers) {
            for (const char* q : {"Q", "q"}) {
                m[q + std::to_string(n)] = n;
                if (n < 10) m[std::string(q) + "0" + std::to_string(n)] = n;
            }
        }
        return m;
    }();
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto got = calc_core::parse_output(text);
    const auto it = accepted().find(text);
    const std::optional<int> want =
        it == accepted().end() ? std::nullopt : std::optional<int>(it->second);
    if (got != want) fuzz::fail("parse_output disagrees with the set of outputs: \"" + text + "\"");
    if (!got) return 0;
    const std::string shown = calc_core::input_fields({}, static_cast<float>(*got), 1e-9f)[1].text;
    if (calc_core::parse_output(shown) != got)
        fuzz::fail("the output as named does not read back: \"" + shown + "\"");
    return 0;
}
