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

    /// "7#12/m'", as the window writes the arrangement.
    std::string Text() const { return ArrangementText(perMetre, diameter); }
};

/// The bars an arrangement lays: {12, 7, 7.65} for 7#12/m' of 7.65 cm2/m shown.
MeshBars MeshOf(const BarArrangement& bars);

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
    /// The design's own plan sizes and pad as its window shows them, cm, when the footing
    /// built differs from them in a size or in its bars: every output that gives these then
    /// says "as built".
    struct Designed {
        double BP = 0, LP = 0, BR = 0, LR = 0, t = 0;
    };
    std::optional<Designed> designed;
    /// The bars running along LR (spread across BR) and those running along BR.
    std::array<MeshBars, 2> along;
    static constexpr std::size_t kAlongL = 0;
    static constexpr std::size_t kAlongB = 1;
};

/// A design as it will be built, when that differs from the design the window shows: the
/// base rounded up to the next whole centimetre (or whole step), and the pad and its steel
/// designed again on that base (as --round 1 designs them), starting from the pad the design
/// ended with and
/// taking a thicker one should a check ask for it. The bar change since the design, if any,
/// re-spaces the new steel with the same bar.
struct AsBuiltDesign {
    DesignRecord record;
    std::optional<BarChange> change;
    /// The design's own sizes and pad where the footing built differs from what its window
    /// shows, in a size or in its bars: every output of it then says "as built".
    std::optional<BuiltFooting::Designed> designed;
};

/// Whether a design is itself the one built: its base is a whole number of centimetres each
/// way (rounded up to a whole step, or given so). Otherwise its sizes are ones such as the
/// sizing's 225.34 cm, which a drawing's whole centimetres could only round down below what
/// the soil needs.
bool BuiltAsDesigned(const DesignRecord& record);

/// The step, cm, a sized base is built to: the design's own rounding step when it is a whole
/// number of centimetres, else its smallest multiple that is (so that the built side is never
/// below the design's), and 1 for none.
///
///     BuiltStepCm(0) == 1;   BuiltStepCm(5) == 5;   BuiltStepCm(2.5) == 5;   BuiltStepCm(0.1) == 1
double BuiltStepCm(double roundCm);

/// The design of a completed one as built, or none when the design did not complete or
/// its as-built design does not. A design that is itself built (BuiltAsDesigned) comes back
/// as it is.
///
///     AsBuiltOf(record, std::nullopt)->record.Shown().BP   // "226" for a design of 225.34
std::optional<AsBuiltDesign> AsBuiltOf(const DesignRecord& record,
                                       const std::optional<BarChange>& change);

/// The bars the window shows for each direction after a design and any bar change since:
/// [kLong, kShort] of a design with moments, the change re-spacing the larger steel (the
/// one Label14 shows); the same arrangement both ways for the classic design. nullptr
/// where the design has none.
std::array<const BarArrangement*, 2> DirectionBars(const DesignRecord& record,
                                                   const std::optional<BarChange>& change);

/// The footing of a completed design as built (AsBuiltOf), or none when the design did not
/// complete.
std::optional<BuiltFooting> BuiltFootingOf(const DesignRecord& record,
                                           const std::optional<BarChange>& change);

}  // namespace footing
