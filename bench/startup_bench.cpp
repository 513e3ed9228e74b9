// Start-up of the calculator against a bare Qt window, as an X server sees it.
//
// Each launch is timed from just before the program is spawned until the X
// server reports the first damage to its window after that window was mapped:
// the moment its first pixels are on screen. The program is then asked to
// close (WM_DELETE_WINDOW) and its peak resident memory is read from wait4().
//
// Rounds alternate the order, A B then B A, so that a drift of the machine
// weighs on both programs alike; the figures are medians of the per-round
// ratios (first paint) and differences (peak memory).
//
// Needs an X server with the DAMAGE extension (Xvfb has it) in DISPLAY, and
// is meant to run under a session bus, as a desktop program does:
//   dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" startup_bench
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    std::string window = WINDOW_PROGRAM;
    std::string bare = BARE_PROGRAM;
    int rounds = 15;
    int settle_ms = 400;  // left running after its first paint, for work it defers
};

struct Launch {
    double first_paint_ms = 0;
    double peak_rss_mib = 0;
};

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "startup_bench: %s\n", what);
    std::exit(1);
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

xcb_atom_t atom(xcb_connection_t* c, std::string_view name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.data()), nullptr);
    if (!reply) fail("cannot intern an atom");
    const xcb_atom_t a = reply->atom;
    std::free(reply);
    return a;
}

class Screen {
  public:
    Screen() {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_)) fail("cannot open the display (is DISPLAY set?)");
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c_, &xcb_damage_id);
        if (!ext || !ext->present) fail("the X server has no DAMAGE extension");
        damage_event_ = ext->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(c_, xcb_damage_query_version(c_, 1, 1), nullptr));
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        // Top-level windows are the root's children: their creation and mapping.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
        protocols_ = atom(c_, "WM_PROTOCOLS");
        delete_ = atom(c_, "WM_DELETE_WINDOW");
        xcb_flush(c_);
    }
    ~Screen() { xcb_disconnect(c_); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    Launch run(const std::string& program, int settle_ms) {
        drain();
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            // The program must draw on this X server, not on a platform of the caller's.
            if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0) env.emplace_back(*e);
        }
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string arg0 = program;
        char* argv[] = {arg0.data(), nullptr};

        std::set<xcb_window_t> created, mapped;
        std::optional<xcb_window_t> shown;
        const Clock::time_point start = Clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
            fail("cannot start the program");
        }
        Launch result;
        const auto handle = [&](xcb_generic_event_t* ev) {
            const uint8_t type = ev->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* e = reinterpret_cast<xcb_create_notify_event_t*>(ev);
                // Watched from its creation, before it can draw. An input-only
                // window answers with an error, which is ignored.
                xcb_damage_create(c_, xcb_generate_id(c_), e->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(c_);
                created.insert(e->window);
            } else if (type == XCB_MAP_NOTIFY) {
                const auto* e = reinterpret_cast<xcb_map_notify_event_t*>(ev);
                if (created.count(e->window)) mapped.insert(e->window);
            } else if (type == damage_event_) {
                const auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(ev);
                if (!shown && mapped.count(e->drawable)) {
                    result.first_paint_ms = msSince(start);
                    shown = e->drawable;
                }
            }
        };

        while (!shown) {
            if (msSince(start) > 20000) {
                kill(pid, SIGKILL);
                fail("no window was drawn within 20 s");
            }
            wait(50, handle);
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) fail("the program ended before drawing");
        }
        const Clock::time_point drawn = Clock::now();
        while (msSince(drawn) < settle_ms) wait(10, handle);

        xcb_client_message_event_t close{};
        close.response_type = XCB_CLIENT_MESSAGE;
        close.format = 32;
        close.window = *shown;
        close.type = protocols_;
        close.data.data32[0] = delete_;
        close.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c_, 0, *shown, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<char*>(&close));
        xcb_flush(c_);

        const Clock::time_point asked = Clock::now();
        rusage usage{};
        int status = 0;
        for (;;) {
            const pid_t done = wait4(pid, &status, WNOHANG, &usage);
            if (done == pid) break;
            if (msSince(asked) > 10000) {
                kill(pid, SIGKILL);
                wait4(pid, &status, 0, &usage);
                std::fputs("startup_bench: the program did not close; killed\n", stderr);
                break;
            }
            wait(10, handle);
        }
        result.peak_rss_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
        return result;
    }

  private:
    template <typename Handle>
    void wait(int timeout_ms, Handle& handle) {
        pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
        poll(&fd, 1, timeout_ms);
        while (xcb_generic_event_t* ev = xcb_poll_for_event(c_)) {
            handle(ev);
            std::free(ev);
        }
        if (xcb_connection_has_error(c_)) fail("lost the display");
    }

    void drain() {
        while (xcb_generic_event_t* ev = xcb_poll_for_event(c_)) std::free(ev);
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    uint8_t damage_event_ = 0;
    xcb_atom_t protocols_ = 0;
    xcb_atom_t delete_ = 0;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

Options parse(int argc, char* argv[]) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&]() -> const char* {
            if (i + 1 >= argc) fail("an option lacks its value");
            return argv[++i];
        };
        if (arg == "--rounds") {
            o.rounds = std::atoi(value());
        } else if (arg == "--settle-ms") {
            o.settle_ms = std::atoi(value());
        } else if (arg == "--window") {
            o.window = value();
        } else if (arg == "--bare") {
            o.bare = value();
        } else {
            std::fputs(
                "usage: startup_bench [--rounds N] [--settle-ms MS] [--window PROGRAM] "
                "[--bare PROGRAM]\n",
                stderr);
            std::exit(2);
        }
    }
    if (o.rounds < 1) fail("--rounds must be at least 1");
    return o;
}

// A desktop session gives its programs a private runtime folder; without one
// Qt warns on every start. Made for this run when the caller has none.
class RuntimeFolder {
  public:
    RuntimeFolder() {
        const char* set = std::getenv("XDG_RUNTIME_DIR");
        if (set && *set) return;
        std::string pattern = (std::filesystem::temp_directory_path() / "startup-bench-XXXXXX");
        if (!mkdtemp(pattern.data())) fail("cannot make a runtime folder");  // mode 0700
        path_ = pattern;
        setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
    }
    ~RuntimeFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

  private:
    std::string path_;
};

}  // namespace

int main(int argc, char* argv[]) {
    const Options o = parse(argc, argv);
    const RuntimeFolder runtime;
    Screen screen;
    // One launch of each first, unmeasured: it fills the file cache.
    screen.run(o.window, 0);
    screen.run(o.bare, 0);

    std::vector<double> ratios, rss_differences, window_ms, bare_ms, window_rss, bare_rss;
    std::printf("%5s %12s %12s %7s %12s %12s\n", "round", "window ms", "bare ms", "ratio",
                "window MiB", "bare MiB");
    for (int round = 0; round < o.rounds; ++round) {
        Launch w, b;
        if (round % 2 == 0) {
            w = screen.run(o.window, o.settle_ms);
            b = screen.run(o.bare, o.settle_ms);
        } else {
            b = screen.run(o.bare, o.settle_ms);
            w = screen.run(o.window, o.settle_ms);
        }
        ratios.push_back(w.first_paint_ms / b.first_paint_ms);
        rss_differences.push_back(w.peak_rss_mib - b.peak_rss_mib);
        window_ms.push_back(w.first_paint_ms);
        bare_ms.push_back(b.first_paint_ms);
        window_rss.push_back(w.peak_rss_mib);
        bare_rss.push_back(b.peak_rss_mib);
        std::printf("%5d %12.2f %12.2f %7.3f %12.2f %12.2f\n", round + 1, w.first_paint_ms,
                    b.first_paint_ms, ratios.back(), w.peak_rss_mib, b.peak_rss_mib);
        std::fflush(stdout);
    }
    std::printf("\nmedians over %d rounds\n", o.rounds);
    std::printf("first paint: window %.2f ms, bare %.2f ms, ratio %.3f\n", median(window_ms),
                median(bare_ms), median(ratios));
    std::printf("peak RSS:    window %.2f MiB, bare %.2f MiB, difference %+.2f MiB\n",
                median(window_rss), median(bare_rss), median(rss_differences));
    return 0;
}
