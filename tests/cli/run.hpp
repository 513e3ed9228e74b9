// Running the built cd4060-calc as a script does: posix_spawn with a chosen
// locale and nothing else inherited that could change its texts, standard
// input from a text, standard output read, closed or full.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace cli_test {

enum class Locale { c, french };

enum class Stdout {
    pipe,      // read into Outcome::out
    closed,    // the program starts without file descriptor 1
    full,      // /dev/full: every write fails with ENOSPC
    discarded  // /dev/null
};

struct Invocation {
    std::vector<std::string> args;
    Locale locale = Locale::c;
    std::string input;  // standard input (from a file); empty: /dev/null
    Stdout out = Stdout::pipe;
    std::vector<std::string> env;  // NAME=value, added to (or replacing) the environment
    bool measure_memory = false;   // fill Outcome::peak_kib (through peak_memory)
};

struct Outcome {
    int status = -1;  // exit status, or -1 if it did not exit normally
    std::string out, err;
    long peak_kib = 0;      // with measure_memory: the program's peak resident set
    long launcher_kib = 0;  // and that of the launcher, which must be smaller
};

// Runs the program. Every JSON document a run with "--json" writes is
// checked against the schema (as one object, or one per line with --lot);
// a document that does not match fails the calling test.
Outcome run(const Invocation& invocation);
Outcome run(const std::vector<std::string>& args, Locale locale = Locale::c);

std::string joined(const std::vector<std::string>& lines);

// The lines of a text, without their "\n".
std::vector<std::string> split_lines(const std::string& text);

}  // namespace cli_test
