#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace footing::testing {

/// How long the soak runs. The defaults suit CI; the environment lengthens a run or
/// replays a failure:
///   FOOTING_SOAK_SEED     one seed, or several separated by commas (default 1,2,3)
///   FOOTING_SOAK_EVENTS   events per seed (default 2000)
///   FOOTING_SOAK_SECONDS  time allowed for all seeds together (default 90); a seed that
///                         runs out of its share fails
class SoakSettings {
public:
    /// Throws std::invalid_argument for a variable that is set but not a count.
    static SoakSettings FromEnvironment();

    std::vector<std::uint32_t> seeds{1, 2, 3};
    std::size_t events = 2000;
    std::chrono::seconds budget{90};
    /// One event that takes longer than this hangs the window: the soak stops there.
    std::chrono::seconds eventLimit{60};
};

}  // namespace footing::testing
