#pragma once

namespace footing {

/// The limits the design checks its sections against; the calculation sheet prints these.
namespace limits {

/// The over-reinforcement test 6.25 − 28 / C1² may not fall below this.
inline constexpr double kOverReinforcementTest = 0;
/// The neutral-axis ratio xi is raised to this floor ...
inline constexpr double kNeutralAxisFloor = 0.125;
/// ... and may not exceed this limit.
inline constexpr double kNeutralAxisLimit = 0.47;
/// The anchorage measure La, cm, must reach this.
inline constexpr double kAnchorageLength = 72.0;

}  // namespace limits
}  // namespace footing
