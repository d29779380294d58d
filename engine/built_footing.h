#pragma once

#include <array>
#include <optional>

#include "engine/bar_change.h"
#include "engine/design_record.h"

namespace footing {

/// The bars of one direction of the pad's mesh.
struct MeshBars {
    int diameter = 0;     ///< mm
    double perMetre = 0;  ///< bars per metre arranged, a whole number
    double steel = 0;     ///< the steel they were arranged for, cm2/m, as shown
};

/// A completed design as it will be built: the sizes the drawing gives, in whole
/// centimetres, and the bars of each direction. Quantities and the bar schedule read this,
/// never the design's unrounded figures.
///
///     BuiltFooting built = *BuiltFootingOf(record, change);
///     built.LR;                 // 200: the pad's long side as shown, cm
///     built.along[kAlongL];     // {12, 7, 7.65}: the bars running along LR
struct BuiltFooting {
    double bc = 0, tc = 0;                  ///< column sides, cm
    double BP = 0, LP = 0, BR = 0, LR = 0;  ///< plan sizes as shown, whole cm
    double t = 0, tpc = 0;                  ///< pad and base, cm
    double fcu = 0, fy = 0;                 ///< kg/cm2, as read
    /// The bars running along LR (spread across BR) and those running along BR.
    std::array<MeshBars, 2> along;
    static constexpr std::size_t kAlongL = 0;
    static constexpr std::size_t kAlongB = 1;
};

/// The bars the window shows for each direction after a design and any bar change since:
/// [kLong, kShort] of a design with moments, the change re-spacing the larger steel (the
/// one Label14 shows); the same arrangement both ways for the classic design. nullptr
/// where the design has none.
std::array<const BarArrangement*, 2> DirectionBars(const DesignRecord& record,
                                                   const std::optional<BarChange>& change);

/// The footing of a completed design as built, or none when the design did not complete.
std::optional<BuiltFooting> BuiltFootingOf(const DesignRecord& record,
                                           const std::optional<BarChange>& change);

}  // namespace footing
