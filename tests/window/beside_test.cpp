// The start-up helper threads: where they run, and that their work is done
// when they are joined or destroyed.
#include <beside.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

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
    int cpu = -1;
    std::vector<int> allowed;
};

// From a thread that runs on `first` and may also use `others`, starts a
// helper and reports where the helper ran and where it was allowed to.
Seen helperStartedFrom(int first, const std::vector<int>& others) {
    Seen seen;
    std::thread caller([&] {
        // On `first` alone, then widened: the caller stays where it is.
        if (!pinCallingThread({first})) return;
        std::vector<int> all = {first};
        all.insert(all.end(), others.begin(), others.end());
        if (!pinCallingThread(all)) return;
        ASSERT_EQ(sched_getcpu(), first);
        window::BesideThread helper([&seen] {
            seen.cpu = sched_getcpu();
            seen.allowed = allowedCpus();
        });
    });
    caller.join();
    return seen;
}

TEST(BesideThread, LeavesTheCpuOfTheThreadThatMadeIt) {
    const std::vector<int> cpus = allowedCpus();
    if (cpus.size() < 2) GTEST_SKIP() << "needs two CPUs";
    struct Row {
        const char* name;
        std::vector<int> others;
    };
    const Row rows[] = {
        {"one other CPU", {cpus[1]}},
        {"all the others", std::vector<int>(cpus.begin() + 1, cpus.end())},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Seen seen = helperStartedFrom(cpus[0], row.others);
        EXPECT_EQ(seen.allowed, row.others);
        EXPECT_NE(seen.cpu, cpus[0]);
    }
}

TEST(BesideThread, RunsWhereItCanWhenOnlyOneCpuIsAllowed) {
    const std::vector<int> cpus = allowedCpus();
    ASSERT_FALSE(cpus.empty());
    const Seen seen = helperStartedFrom(cpus.back(), {});
    EXPECT_EQ(seen.cpu, cpus.back());
    EXPECT_EQ(seen.allowed, std::vector<int>{cpus.back()});
}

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
