// Short-lived helper threads for work that overlaps the start-up of the
// window: reading fontconfig's configuration, faulting in the backing store.
#pragma once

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
// configuration. So, on Linux with the start-up tuning built in
// (VENTOREL_LINUX_TUNING), the thread is made on any CPU the process may use
// but the one its parent runs on; with a single CPU allowed, anywhere.
// Elsewhere it is a plain std::thread.
class BesideThread {
  public:
    BesideThread();
    explicit BesideThread(std::function<void()> work);
    BesideThread(BesideThread&& other) noexcept;
    BesideThread& operator=(BesideThread&& other) noexcept;
    BesideThread(const BesideThread&) = delete;
    BesideThread& operator=(const BesideThread&) = delete;
    ~BesideThread();

    // Waits for the work to end; does nothing when there is no thread or it
    // is joined already.
    void join();
    bool joinable() const { return running_ != nullptr; }

  private:
    // The running thread with its work, owned here, not by the thread, so
    // that a thread that could not be started leaves nothing behind. Null
    // when there is none to join.
    struct Running;
    std::unique_ptr<Running> running_;
};

}  // namespace window
