#include "beside.h"

#include <utility>

#if VENTOREL_LINUX_TUNING && defined(__linux__)
#include <pthread.h>
#include <sched.h>
#define VENTOREL_BESIDE_AFFINITY 1
#else
#include <system_error>
#include <thread>
#define VENTOREL_BESIDE_AFFINITY 0
#endif

namespace window {

#if VENTOREL_BESIDE_AFFINITY

struct BesideThread::Running {
    std::function<void()> work;
    pthread_t thread{};
};

namespace {

void* runWork(void* work) {
    (*static_cast<std::function<void()>*>(work))();
    return nullptr;
}

// The CPUs the calling thread may run on, less the one it is on now; false
// when that would leave none (or the system cannot tell).
bool otherCpus(cpu_set_t& cpus) {
    CPU_ZERO(&cpus);
    const int here = sched_getcpu();
    if (here < 0 || sched_getaffinity(0, sizeof cpus, &cpus) != 0) return false;
    if (here < CPU_SETSIZE) CPU_CLR(here, &cpus);
    return CPU_COUNT(&cpus) > 0;
}

}  // namespace

BesideThread::BesideThread(std::function<void()> work)
    : running_(std::make_unique<Running>(Running{std::move(work)})) {
    Running& r = *running_;
    bool started = false;
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) == 0) {
        cpu_set_t cpus;
        if (otherCpus(cpus)) pthread_attr_setaffinity_np(&attributes, sizeof cpus, &cpus);
        started = pthread_create(&r.thread, &attributes, runWork, &r.work) == 0;
        pthread_attr_destroy(&attributes);
    }
    // A mask the kernel refuses (CPUs taken offline meanwhile, say) is no
    // reason to lose the thread; with no thread to be had at all, the work is
    // done here, in turn.
    if (!started) started = pthread_create(&r.thread, nullptr, runWork, &r.work) == 0;
    if (!started) {
        r.work();
        running_.reset();
    }
}

void BesideThread::join() {
    if (!running_) return;
    pthread_join(running_->thread, nullptr);
    running_.reset();
}

#else

struct BesideThread::Running {
    std::thread thread;
};

BesideThread::BesideThread(std::function<void()> work) {
    try {
        running_ = std::make_unique<Running>(Running{std::thread(work)});
    } catch (const std::system_error&) {
        // No thread to be had: the work is done here, in turn.
        work();
    }
}

void BesideThread::join() {
    if (!running_) return;
    running_->thread.join();
    running_.reset();
}

#endif

BesideThread::BesideThread() = default;

BesideThread::BesideThread(BesideThread&& other) noexcept : running_(std::move(other.running_)) {}

BesideThread& BesideThread::operator=(BesideThread&& other) noexcept {
    if (this != &other) {
        join();
        running_ = std::move(other.running_);
    }
    return *this;
}

BesideThread::~BesideThread() {
    join();
}

}  // namespace window
