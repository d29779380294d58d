#pragma once

#include <cmath>

#include "engine/design_limits.h"
#include "engine/number_rules.h"
#include "engine/real.h"

namespace footing {

/// The rules the shear, punching and anchorage checks follow, each written once: the
/// classic run and the run with moments both work through these, so the two methods can
/// never check one footing by two different rules. Each is computed in the grouping the
/// sheet's formula for it gives.
namespace rules {

/// The effective depth of the checks, m: the pad less its bottom cover.
///
///     CheckDepth(50) == 0.45
inline Real CheckDepth(Real t) {
    return t / 100 - limits::kCoverCm / 100;
}

/// The allowable one-way shear stress, t/m2.
///
///     ShearCapacity(250) ≈ 64.55
inline Real ShearCapacity(Real fcu) {
    return 5.0 * Power(fcu / 1.5, 0.5);
}

/// A side of the punching section, m: the column side plus the pad less its cover.
///
///     PunchingSide(60, 50) == 1.05
inline Real PunchingSide(Real column, Real t) {
    return (column / 100 + t / 100) - limits::kCoverCm / 100;
}

/// The allowable punching stress, t/m2: 10 × the smaller of (0.5 + a / b) √(fcu / 1.5) and
/// √(fcu / 1.5), a / b the shorter column side over the longer. The ratio reduces the
/// strength of an elongated column, so it must be at most 1 whichever side is given first.
///
///     PunchingCapacity(30, 80, 250) == PunchingCapacity(80, 30, 250)   // ≈ 113.0
Real PunchingCapacity(Real bc, Real tc, Real fcu);

/// The anchorage measure La of one cantilever, cm: beyond the column face less the end
/// cover, and up the pad between the bottom and top covers.
///
///     AnchorageMeasure(2.0, 60, 50) == 105
inline Real AnchorageMeasure(Real pad, Real column, Real t) {
    return (((100 * pad - column) / 2) + t) - 3 * limits::kCoverCm;
}

/// A demand may exceed its capacity by this share of the capacity and still pass: the
/// last digits of the arithmetic, never a margin of the design.
inline constexpr double kCapacityTolerance = 1e-9;

/// Whether a demand is within its capacity, give or take the tolerance: a base sized for
/// exactly qa passes its own check although its pressure comes out 15.000000000000002.
///
///     WithinCapacity(15.000000000000002, 15)   // true
///     WithinCapacity(15.01, 15)                // false
inline bool WithinCapacity(double demand, double capacity) {
    return demand <= capacity + kCapacityTolerance * std::abs(capacity);
}

}  // namespace rules
}  // namespace footing
