#include "run.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

#include "json_check.hpp"

extern char** environ;

namespace cli_test {
namespace {

// The environment of the test run without what selects a locale, then the
// chosen locale.
std::vector<std::string> environment(Locale locale, const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view v = *e;
        if (v.starts_with("LANG=") || v.starts_with("LANGUAGE=") || v.starts_with("LC_") ||
            v.starts_with("LOCPATH="))
            continue;
        const bool replaced = std::any_of(extra.begin(), extra.end(), [&](const std::string& x) {
            return v.starts_with(x.substr(0, x.find('=') + 1));
        });
        if (!replaced) env.emplace_back(v);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    if (locale == Locale::french) {
        env.emplace_back("LOCPATH=" CLI_LOCALE_DIR);
        env.emplace_back("LC_ALL=fr_FR.UTF-8");
    } else {
        env.emplace_back("LC_ALL=C");
    }
    return env;
}

const json_check::Value& schema() {
    static const json_check::Value value = [] {
        std::ifstream in(CLI_SCHEMA_PATH, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto v = json_check::parse(text.str(), error);
        if (!v) {
            ADD_FAILURE() << CLI_SCHEMA_PATH << ": " << error;
            return json_check::Value{};
        }
        return *v;
    }();
    return value;
}

void check_document(const std::string& text) {
    std::string error;
    const auto doc = json_check::parse(text, error);
    if (!doc) {
        ADD_FAILURE() << "not JSON (" << error << "):\n" << text;
        return;
    }
    for (const auto& e : json_check::check(schema(), *doc))
        ADD_FAILURE() << "against the schema: " << e << "\n" << text;
}

bool has(const std::vector<std::string>& args, std::string_view word) {
    for (const auto& a : args) {
        if (a == "--") return false;
        if (a == word) return true;
    }
    return false;
}

// Every JSON document the run wrote, against the schema.
void check_json(const Invocation& inv, const Outcome& r) {
    if (!has(inv.args, "--json") || has(inv.args, "--help") || has(inv.args, "-h") ||
        has(inv.args, "--version") || r.out.empty())
        return;
    if (!has(inv.args, "--lot")) return check_document(r.out);
    for (const auto& line : split_lines(r.out)) check_document(line);
    EXPECT_TRUE(r.out.ends_with('\n')) << "JSON Lines end with a line end";
}

// Standard input from a file of its own, removed once the child has it.
std::string input_file(const std::string& text) {
    std::string path = std::string(CLI_WORK_DIR) + "/stdin-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0) {
        ADD_FAILURE() << "mkstemp: " << std::strerror(errno);
        return "/dev/null";
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            ADD_FAILURE() << "write " << path << ": " << std::strerror(errno);
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    close(fd);
    return path;
}

}  // namespace

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s.append(l).push_back('\n');
    return s;
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    return lines;
}

Outcome run(const Invocation& inv) {
    Outcome r;
    int out_pipe[2], err_pipe[2];
    if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return r;
    }
    const std::string input = inv.input.empty() ? "" : input_file(inv.input);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.empty() ? "/dev/null" : input.c_str(),
                                     O_RDONLY, 0);
    switch (inv.out) {
        case Stdout::pipe:
            posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
            break;
        case Stdout::closed:
            posix_spawn_file_actions_addclose(&actions, 1);
            break;
        case Stdout::full:
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
            break;
        case Stdout::discarded:
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            break;
    }
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
    for (int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]})
        posix_spawn_file_actions_addclose(&actions, fd);

    std::vector<std::string> argv_text{CD4060_CALC_PATH};
    if (inv.measure_memory) argv_text.insert(argv_text.begin(), CLI_PEAK_MEMORY_PATH);
    argv_text.insert(argv_text.end(), inv.args.begin(), inv.args.end());
    std::vector<char*> argv;
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env_text = environment(inv.locale, inv.env);
    std::vector<char*> envp;
    for (auto& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out_pipe[1]);
    close(err_pipe[1]);
    if (!input.empty()) unlink(input.c_str());
    if (spawned != 0) {
        ADD_FAILURE() << "posix_spawn " << CD4060_CALC_PATH << ": " << std::strerror(spawned);
        close(out_pipe[0]);
        close(err_pipe[0]);
        return r;
    }
    // Both pipes at once, so that neither can fill up while the other waits.
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&r.out, &r.err};
    int open_count = 2;
    while (open_count > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            ADD_FAILURE() << "poll: " << std::strerror(errno);
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buf[65536];
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_count;
            }
        }
    }
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    if (inv.measure_memory) {
        // The launcher's last line: "peak_memory: CHILD OWN".
        constexpr std::string_view kLead = "peak_memory: ";
        const std::size_t at = r.err.rfind(kLead);
        if (at == std::string::npos || std::sscanf(r.err.c_str() + at + kLead.size(), "%ld %ld",
                                                   &r.peak_kib, &r.launcher_kib) != 2) {
            ADD_FAILURE() << "no peak from the launcher:\n" << r.err;
        } else {
            r.err.erase(at);
        }
    }
    check_json(inv, r);
    return r;
}

Outcome run(const std::vector<std::string>& args, Locale locale) {
    return run(Invocation{args, locale, {}, Stdout::pipe, {}});
}

}  // namespace cli_test
