#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>

namespace footing::testing {

/// Ends the process when one event does not return in time. A hung event never gives the
/// test its turn again, so the report is written from this thread before the exit.
///
///     SoakWatchdog watchdog(std::chrono::seconds(60), [&](std::size_t event) { ... });
///     watchdog.Begin(i);  perform event i;  watchdog.End();
class SoakWatchdog {
public:
    /// onHang runs on the watchdog's thread; it may read only what no event changes.
    SoakWatchdog(std::chrono::seconds limit, std::function<void(std::size_t event)> onHang);
    ~SoakWatchdog();
    SoakWatchdog(const SoakWatchdog&) = delete;
    SoakWatchdog& operator=(const SoakWatchdog&) = delete;

    void Begin(std::size_t event);
    void End();

private:
    void watch();

    const std::chrono::seconds limit_;
    const std::function<void(std::size_t)> onHang_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t generation_ = 0;  ///< counts Begin and End, so a wait sees any change
    bool running_ = false;
    std::size_t event_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace footing::testing
