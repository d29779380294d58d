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
/// A bar is anchored over this many of its diameters: the program's own conservative rule.
inline constexpr double kAnchorageDiameters = 60;
/// The diameter, mm, of the bars a design run arranges its steel in.
inline constexpr int kDesignBarDiameter = 12;

/// The anchorage length, cm, a bar of this diameter (mm) needs: 60 diameters.
///
///     AnchorageNeeded(12) == 72;   AnchorageNeeded(19) == 114
constexpr double AnchorageNeeded(int diameterMm) {
    return (kAnchorageDiameters * diameterMm) / 10;
}

/// The anchorage measure La, cm, of a design run's 12 mm bars must reach this.
inline constexpr double kAnchorageLength = AnchorageNeeded(kDesignBarDiameter);
static_assert(kAnchorageLength == 72.0);

/// The concrete cover to the pad's bars at its bottom, top and ends, cm: three of them in the
/// anchorage measure La, and the ones the bar schedule bends its bars within.
inline constexpr double kCoverCm = 5;

/// The slab minimum: at least this many cm2/m of steel per cm of pad thickness (0.15 % of a
/// 100 cm strip's full section), whatever the 1.3 cap of a beam would allow.
inline constexpr double kSlabSteelPerCm = 0.15;

/// A metre of pad never gets fewer bars than this, whatever the steel asks for.
inline constexpr double kFewestBarsPerMetre = 5;

/// With uplift allowed, at least this share of a base must still press on the soil.
inline constexpr double kLeastContactWithUplift = 0.75;

/// The punching force is raised by this many times the moment the column hands on over the
/// side of the punching section parallel to its axis: V + 1.5 M / x (BS 8110-1:1997,
/// 3.7.6.2, internal columns), for each moment.
inline constexpr double kPunchingMomentFactor = 1.5;

/// A front end that answers the thickness questions itself accepts at most this many
/// proposed thicknesses in one run: a footing that none of them passes is no design.
inline constexpr int kMostAcceptedThicknesses = 200;

}  // namespace limits
}  // namespace footing
