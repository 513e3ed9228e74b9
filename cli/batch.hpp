// Batches: one command a line, each line's results written in its place.
#pragma once

#include <cstdio>
#include <string>

#include "output.hpp"

namespace cli {

struct BatchOptions {
    std::string separator;
    bool json = false;
    bool suggest = false;  // for every resistances line
};

// Lines are cut at this many bytes: a longer one is a bad line, and what
// lies beyond is skipped unread, so that memory stays flat.
inline constexpr std::size_t kMaxLine = 4096;

// Reads `in` to its end and writes each line's results to `out` in order:
// a block of lines (blocks separated by an empty line) or one JSON object a
// line. A bad line is said in its place, on standard error naming its number
// or as {"ligne": n, "erreur": "…"}, and the batch goes on. Returns the exit
// status: 1 when reading or writing failed (said on standard error), else 2
// when some line was bad, else 3 when some line's page shows a message, else 0.
int run_batch(std::FILE* in, const BatchOptions& options, Output& out);

}  // namespace cli
