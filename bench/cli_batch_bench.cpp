// A script's batch against the same work done in process: 100,000 random
// page-2 lines and 100,000 random page-1 lines through
// `cd4060-calc --lot --json`, timed from the program's start to its exit
// (standard input from a file, standard output to /dev/null), beside the
// core's calculation of the same inputs called in this process, in the same
// run. The goal is a batch within 3 × the in-process time per line: the
// program starts once, then only reads words and writes JSON.
//
// Counters: batch_ns_per_line and core_ns_per_line (each the mean over the
// iterations), and ratio, their quotient. EmptyBatch is the start and exit
// of the program alone.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <calc_core/calc_core.hpp>

extern char** environ;

namespace {

constexpr int kLines = 100000;
using Clock = std::chrono::steady_clock;

struct Page1Input {
    std::array<int, 9> digits;
    float output;
    float c1;
};
struct Page2Input {
    float r1, c1;
};

std::string label_of(const calc_core::CatalogueEntry& e) {
    return std::string(e.label.substr(1));
}

std::string write_input(const char* name, const std::string& text) {
    const std::string path = std::string(CLI_BENCH_DIR) + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Pairs from the two lists, as the page lists them.
struct Page2Batch {
    std::vector<Page2Input> inputs;
    std::string path;
};
const Page2Batch& page2_batch() {
    static const Page2Batch batch = [] {
        std::mt19937 rng(2);
        const auto caps = calc_core::capacitor_catalogue();
        const auto ress = calc_core::resistor_catalogue();
        Page2Batch b;
        std::string text;
        for (int i = 0; i < kLines; ++i) {
            const auto& r = ress[rng() % ress.size()];
            const auto& c = caps[rng() % caps.size()];
            b.inputs.push_back({r.value, c.value});
            text += "frequences " + label_of(r) + " " + label_of(c) + "\n";
        }
        b.path = write_input("batch_page2.txt", text);
        return b;
    }();
    return batch;
}

// Entries of every magnitude with two decimals, at every output, with a
// capacitor of the list.
struct Page1Batch {
    std::vector<Page1Input> inputs;
    std::string path;
};
const Page1Batch& page1_batch() {
    static const Page1Batch batch = [] {
        std::mt19937 rng(1);
        const auto caps = calc_core::capacitor_catalogue();
        Page1Batch b;
        std::string text;
        for (int i = 0; i < kLines; ++i) {
            Page1Input in{};
            const int lead = static_cast<int>(rng() % 9);
            for (int d = lead; d < 9; ++d) in.digits[d] = static_cast<int>(rng() % 10);
            const auto out = rng() % 11;
            const int output = out == 10 ? 0 : calc_core::kOutputNumbers[out];
            in.output = static_cast<float>(output);
            const auto& c = caps[rng() % caps.size()];
            in.c1 = c.value;
            b.inputs.push_back(in);
            std::string entry;
            for (int d = 0; d < 9; ++d) {
                if (d == 7) entry += ',';
                entry += static_cast<char>('0' + in.digits[d]);
            }
            text += "resistances " + entry + " " +
                    (output == 0 ? std::string("base") : "Q" + std::to_string(output)) + " " +
                    label_of(c) + "\n";
        }
        b.path = write_input("batch_page1.txt", text);
        return b;
    }();
    return batch;
}

// Runs `cd4060-calc --lot --json` on the file; the time from spawn to exit,
// or a negative value when it did not end with status 0 or 3.
double run_batch_seconds(const std::string& input) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char program[] = CD4060_CALC_PATH;
    char lot[] = "--lot";
    char json[] = "--json";
    char* argv[] = {program, lot, json, nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1.0;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 3)) return -1.0;
    return seconds;
}

template <class Inputs, class Call>
double core_seconds(const Inputs& inputs, Call call) {
    const auto start = Clock::now();
    for (const auto& in : inputs) benchmark::DoNotOptimize(call(in));
    return std::chrono::duration<double>(Clock::now() - start).count();
}

template <class Batch, class Call>
void batch_against_core(benchmark::State& state, const Batch& batch, Call call) {
    double batch_total = 0.0, core_total = 0.0;
    for (auto _ : state) {
        const double seconds = run_batch_seconds(batch.path);
        if (seconds < 0.0) {
            state.SkipWithError("cd4060-calc --lot --json failed");
            return;
        }
        state.SetIterationTime(seconds);
        batch_total += seconds;
        core_total += core_seconds(batch.inputs, call);
    }
    const double lines = static_cast<double>(state.iterations()) * kLines;
    state.counters["batch_ns_per_line"] = 1e9 * batch_total / lines;
    state.counters["core_ns_per_line"] = 1e9 * core_total / lines;
    state.counters["ratio"] = batch_total / core_total;
    state.SetItemsProcessed(static_cast<std::int64_t>(lines));
}

void Page2BatchJson(benchmark::State& state) {
    batch_against_core(state, page2_batch(), [](const Page2Input& in) {
        return calc_core::frequency_calculation(in.r1, in.c1, ".");
    });
}
BENCHMARK(Page2BatchJson)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void Page1BatchJson(benchmark::State& state) {
    batch_against_core(state, page1_batch(), [](const Page1Input& in) {
        return calc_core::resistor_calculation(in.digits, in.output, in.c1, ".");
    });
}
BENCHMARK(Page1BatchJson)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void EmptyBatch(benchmark::State& state) {
    const std::string empty = write_input("batch_empty.txt", "");
    for (auto _ : state) {
        const double seconds = run_batch_seconds(empty);
        if (seconds < 0.0) {
            state.SkipWithError("cd4060-calc --lot --json failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(EmptyBatch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
