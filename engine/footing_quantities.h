#pragma once

#include <map>
#include <optional>

#include "engine/bar_schedule.h"
#include "engine/built_footing.h"

namespace footing {

/// Where a footing is built: how deep and how wide its pit is dug.
struct SiteOptions {
    static constexpr double kDefaultFoundingDepth = 1.5;  ///< m
    static constexpr double kDefaultWorkingSpace = 50;    ///< cm

    /// From the ground to the underside of the plain base, m.
    double foundingDepth = kDefaultFoundingDepth;
    /// Dug beyond the plain base on each side, cm: room to set the formwork.
    double workingSpace = kDefaultWorkingSpace;
    /// Column starter bars of every footing that gives none of its own.
    std::optional<Starters> starters;
};

/// What one footing takes to build, or many summed: concrete and excavation in m3,
/// formwork in m2, steel in kg.
///
///     FootingQuantities q = QuantitiesOf(built, bbs, site);
///     q.plainConcrete;        // 2.34: BP × LP × tpc of the shown sizes
///     total += q;             // a building's totals
struct FootingQuantities {
    double plainConcrete = 0;               ///< the base, BP × LP × tpc
    double reinforcedConcrete = 0;          ///< the pad, BR × LR × t
    double baseFormwork = 0;                ///< the base's sides, 2 (BP + LP) tpc
    double padFormwork = 0;                 ///< the pad's sides, 2 (BR + LR) t
    double excavation = 0;                  ///< (BP + 2 w)(LP + 2 w) D
    double backfill = 0;                    ///< the pit less the concrete and column below ground
    std::map<int, double> steelByDiameter;  ///< kg by φ, mm
    double steel = 0;                       ///< kg

    FootingQuantities& operator+=(const FootingQuantities& other);
};

/// How far the base, the pad and the column reach below the ground, m: the base from the
/// founding depth up, the pad on it, the column on the pad up to the ground.
struct BelowGround {
    double base = 0, pad = 0, column = 0;
};
BelowGround BelowGroundOf(const BuiltFooting& built, const SiteOptions& site);

/// The quantities of a footing as built, its steel from its bar schedule. The pit has
/// vertical sides; the backfill is the pit less the base, the pad and the column up to the
/// ground, each as far as it lies below it.
FootingQuantities QuantitiesOf(const BuiltFooting& built, const BarSchedule& bbs,
                               const SiteOptions& site);

}  // namespace footing
