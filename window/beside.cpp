#include "beside.h"

#include <sched.h>

#include <utility>

namespace window {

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
    : work_(std::make_unique<std::function<void()>>(std::move(work))) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) == 0) {
        cpu_set_t cpus;
        if (otherCpus(cpus)) pthread_attr_setaffinity_np(&attributes, sizeof cpus, &cpus);
        running_ = pthread_create(&thread_, &attributes, runWork, work_.get()) == 0;
        pthread_attr_destroy(&attributes);
    }
    // A mask the kernel refuses (CPUs taken offline meanwhile, say) is no
    // reason to lose the thread; with no thread to be had at all, the work is
    // done here, in turn.
    if (!running_) running_ = pthread_create(&thread_, nullptr, runWork, work_.get()) == 0;
    if (!running_) (*work_)();
}

BesideThread::BesideThread(BesideThread&& other) noexcept
    : thread_(other.thread_),
      running_(std::exchange(other.running_, false)),
      work_(std::move(other.work_)) {}

BesideThread& BesideThread::operator=(BesideThread&& other) noexcept {
    if (this != &other) {
        join();
        thread_ = other.thread_;
        running_ = std::exchange(other.running_, false);
        work_ = std::move(other.work_);
    }
    return *this;
}

BesideThread::~BesideThread() {
    join();
}

void BesideThread::join() {
    if (!running_) return;
    pthread_join(thread_, nullptr);
    running_ = false;
}

}  // namespace window
