// Short-lived helper threads for work that overlaps the start-up of the
// window: reading fontconfig's configuration, faulting in the backing store.
#pragma once

#include <pthread.h>

#include <functional>
#include <memory>

namespace window {

// A thread that runs `work` beside the thread that made it, and is joined at
// the latest when destroyed.
//
// Why not a plain std::thread: a new thread starts on its parent's CPU, and
// the scheduler may leave it there for a whole tick (4 ms) while the other
// CPUs idle. The two then take turns, and the parent waits for the very work
// that was meant to overlap it: measured under Xvfb, that made the
// application object 4 ms slower to build while fontconfig read its
// configuration. So the thread is made on any CPU the process may use but
// the one its parent runs on; with a single CPU allowed, anywhere.
class BesideThread {
  public:
    BesideThread() = default;
    explicit BesideThread(std::function<void()> work);
    BesideThread(BesideThread&& other) noexcept;
    BesideThread& operator=(BesideThread&& other) noexcept;
    BesideThread(const BesideThread&) = delete;
    BesideThread& operator=(const BesideThread&) = delete;
    ~BesideThread();

    // Waits for the work to end; does nothing when there is no thread or it
    // is joined already.
    void join();
    bool joinable() const { return running_; }

  private:
    pthread_t thread_{};
    bool running_ = false;
    // Owned here, not by the thread, so that a thread that could not be
    // started leaves nothing behind.
    std::unique_ptr<std::function<void()>> work_;
};

}  // namespace window
