// The start-up helper threads: where they run, and that their work is done
// when they are joined or destroyed. Where they run depends on the build:
// with the Linux start-up tuning, off the CPU of the thread that made them;
// without it (VENTOREL_LINUX_TUNING=OFF), wherever that thread may run.
#include <beside.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

namespace {

#if defined(__linux__)

// The CPUs this process may use, in order.
std::vector<int> allowedCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    if (sched_getaffinity(0, sizeof set, &set) != 0) return cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
    }
    return cpus;
}

bool pinCallingThread(const std::vector<int>& cpus) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const int cpu : cpus) CPU_SET(cpu, &set);
    return pthread_setaffinity_np(pthread_self(), sizeof set, &set) == 0;
}

struct Seen {
    int callerCpu = -1;  // where the caller ran when it made the helper
    int cpu = -1;        // where the helper ran
    std::vector<int> allowed;
};

// From a thread that may use `cpus`, starts a helper and reports where the
// helper ran and where it was allowed to. The scheduler may move the caller
// while it makes the helper; such a try says nothing and is made again.
Seen helperStartedFrom(const std::vector<int>& cpus) {
    Seen seen;
    std::thread caller([&] {
        if (!pinCallingThread(cpus)) return;
        for (int attempt = 0; attempt < 50; ++attempt) {
            Seen here;
            const int before = sched_getcpu();
            bool moved = false;
            {
                window::BesideThread helper([&here] {
                    here.cpu = sched_getcpu();
                    here.allowed = allowedCpus();
                });
                moved = sched_getcpu() != before;
            }
            if (moved) continue;
            here.callerCpu = before;
            seen = here;
            return;
        }
    });
    caller.join();
    return seen;
}

#if VENTOREL_LINUX_TUNING

std::vector<int> without(std::vector<int> cpus, int cpu) {
    std::erase(cpus, cpu);
    return cpus;
}

TEST(BesideThread, LeavesTheCpuOfTheThreadThatMadeIt) {
    const std::vector<int> cpus = allowedCpus();
    if (cpus.size() < 2) GTEST_SKIP() << "needs two CPUs";
    struct Row {
        const char* name;
        std::vector<int> callerMay;
    };
    const Row rows[] = {
        {"two CPUs", {cpus[0], cpus[1]}},
        {"all of them", cpus},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Seen seen = helperStartedFrom(row.callerMay);
        ASSERT_NE(seen.callerCpu, -1) << "the caller never stayed put";
        EXPECT_EQ(seen.allowed, without(row.callerMay, seen.callerCpu));
        EXPECT_NE(seen.cpu, seen.callerCpu);
    }
}

TEST(BesideThread, RunsWhereItCanWhenOnlyOneCpuIsAllowed) {
    const std::vector<int> cpus = allowedCpus();
    ASSERT_FALSE(cpus.empty());
    const Seen seen = helperStartedFrom({cpus.back()});
    EXPECT_EQ(seen.callerCpu, cpus.back());
    EXPECT_EQ(seen.cpu, cpus.back());
    EXPECT_EQ(seen.allowed, std::vector<int>{cpus.back()});
}

#else

// The plain fallback: a helper may run wherever its maker may, whichever CPU
// that is on.
TEST(BesideThread, RunsWhereverItsMakerMayWithoutTheTuning) {
    const std::vector<int> cpus = allowedCpus();
    ASSERT_FALSE(cpus.empty());
    const struct {
        const char* name;
        std::vector<int> callerMay;
    } rows[] = {
        {"one CPU", {cpus.back()}},
        {"all of them", cpus},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Seen seen = helperStartedFrom(row.callerMay);
        ASSERT_NE(seen.callerCpu, -1) << "the caller never stayed put";
        EXPECT_EQ(seen.allowed, row.callerMay);
    }
}

#endif  // VENTOREL_LINUX_TUNING
#endif  // __linux__

// Work slow enough that a missing join would be seen.
auto slowWork(std::atomic<bool>& done) {
    return [&done] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        done = true;
    };
}

TEST(BesideThread, WorkIsDoneWhenJoinedOrDestroyed) {
    std::atomic<bool> joined{false};
    window::BesideThread helper(slowWork(joined));
    EXPECT_TRUE(helper.joinable());
    helper.join();
    EXPECT_TRUE(joined);
    EXPECT_FALSE(helper.joinable());
    helper.join();  // a second join is harmless

    std::atomic<bool> destroyed{false};
    { window::BesideThread scoped(slowWork(destroyed)); }
    EXPECT_TRUE(destroyed);
}

TEST(BesideThread, MovingHandsTheThreadOver) {
    std::atomic<bool> first{false};
    std::atomic<bool> second{false};
    window::BesideThread owner(slowWork(first));
    window::BesideThread taken(std::move(owner));
    EXPECT_FALSE(owner.joinable());  // NOLINT(bugprone-use-after-move): checked on purpose
    EXPECT_TRUE(taken.joinable());
    // Assigning over a running thread waits for it first.
    taken = window::BesideThread(slowWork(second));
    EXPECT_TRUE(first);
    taken.join();
    EXPECT_TRUE(second);

    window::BesideThread idle;
    EXPECT_FALSE(idle.joinable());
}

}  // namespace
