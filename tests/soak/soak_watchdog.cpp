/*
 * Ends the process when one soak event does not return in time, from a watcher thread. Begin arms
 * a deadline for an event and End disarms it. Both bump a generation count under the mutex and
 * wake the thread, so a wait that began for one event ends as soon as anything changes. If the
 * deadline passes with the generation unchanged, the thread calls onHang with the event's index
 * and flushes every stream. It then exits through _Exit, because the main thread is stuck and
 * destructors would never get their turn. The destructor sets stopping_ and joins the thread.
 */
#include "tests/soak/soak_watchdog.h"

#include <cstdio>
#include <cstdlib>

namespace footing::testing {

SoakWatchdog::SoakWatchdog(std::chrono::seconds limit,
                           std::function<void(std::size_t event)> onHang)
    : limit_(limit), onHang_(std::move(onHang)), thread_([this] { watch(); }) {}

SoakWatchdog::~SoakWatchdog() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_one();
    thread_.join();
}

void SoakWatchdog::Begin(std::size_t event) {
    {
        const std::lock_guard lock(mutex_);
        running_ = true;
        event_ = event;
        deadline_ = std::chrono::steady_clock::now() + limit_;
        ++generation_;
    }
    changed_.notify_one();
}

void SoakWatchdog::End() {
    {
        const std::lock_guard lock(mutex_);
        running_ = false;
        ++generation_;
    }
    changed_.notify_one();
}

void SoakWatchdog::watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!running_) {
            changed_.wait(lock);
            continue;
        }
        const std::size_t generation = generation_;
        // Returns true when woken by a change or a stop, so the loop looks again; false only when
        // the deadline passed with this same event still running.
        if (changed_.wait_until(lock, deadline_,
                                [&] { return stopping_ || generation_ != generation; })) {
            continue;
        }
        onHang_(event_);
        std::fflush(nullptr);
        std::_Exit(EXIT_FAILURE);
    }
}

}  // namespace footing::testing
