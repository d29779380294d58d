#pragma once

#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>
#include <vector>

namespace footing::testing {

/// Acts on the popups and modal boxes a command opens, one step after another, as they
/// appear: each step returns false until its widget is there, then does what a user would
/// and returns true.
class StepDriver : public QObject {
public:
    using Step = std::function<bool()>;
    /// How long a test waits for its steps: generous, as a loaded machine opens a box in
    /// seconds rather than milliseconds. A wait ends as soon as what it waits for is there.
    static constexpr int kDeadlineMs = 60'000;

    explicit StepDriver(std::vector<Step> steps) : steps_(steps.begin(), steps.end()) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            while (!steps_.empty() && steps_.front()()) {
                steps_.pop_front();
            }
        });
        timer_.start(20);
    }
    bool Done() const { return steps_.empty(); }

private:
    std::deque<Step> steps_;
    QTimer timer_;
};

}  // namespace footing::testing
