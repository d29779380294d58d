#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/built_footing.h"

namespace footing {

/// Column starter bars: so many bars of one diameter.
struct Starters {
    int count = 0;
    int diameter = 0;  ///< mm

    /// "8x16"
    std::string Text() const;
};

/// Reads "8x16" (eight 16 mm bars): a whole count from 1 to 1000 and a diameter from 6 to
/// 50 mm; none for anything else.
///
///     ParseStarters("8x16")->diameter == 16;   ParseStarters("8 x 16") == std::nullopt
std::optional<Starters> ParseStarters(std::string_view text);

/// One mark of a bar bending schedule: one bar shape of one footing, as BS 8666:2005
/// schedules it. Lengths are in mm, the bending dimensions outside ones.
struct BarMark {
    std::string mark;              ///< "01"
    std::string_view member;       ///< where it lies: "pad, along L, bottom layer"
    int diameter = 0;              ///< φ, mm
    std::string_view shape;        ///< BS 8666 shape code: "21" (U), "11" (L), "00" (straight)
    std::array<double, 3> legs{};  ///< A, B, C as the shape has them; 0 where it has none
    double length = 0;             ///< cut length: the shape code's length along the bar, mm
    double count = 0;              ///< bars in one footing

    /// The mass of a metre of the bar, kg/m, as BS 8666:2005 Table 1 gives it (UnitMass).
    double UnitWeight() const;
    /// count × length in m × unit weight, of the figures a schedule prints (the whole mm of
    /// the cut length, the three decimals of the unit weight), rounded once to 0.01 kg, so
    /// that a checker multiplying them out gets the weight printed:
    ///
    ///     12 bars × 2.652 m × 0.888 kg/m = 28.259712: Weight() == 28.26
    double Weight() const;
};

/// How column starter bars stand in the pad.
struct StarterAnchorage {
    double needed = 0;     ///< the compression anchorage they need, cm
    double available = 0;  ///< the straight length the pad gives them above the bend, cm
    double lap = 0;        ///< the compression lap above the pad, cm
    bool Fits() const { return needed <= available; }
    /// "" when it fits, else: "starter anchorage 40 cm does not fit in the pad (37.8 cm)"
    std::string Failure() const;
};

/// The bar bending schedule of one footing: the pad's two bottom bars, each bent up the pad
/// at both ends (shape 21), and any column starters standing on them (shape 11).
///
///     BarSchedule bbs = BarScheduleOf(built, Starters{8, 16});
///     bbs.marks[0].count;           // 12: bars along LR across BR = 165 cm at 7 a metre
///     bbs.Weight();                 // kg of every mark
struct BarSchedule {
    std::vector<BarMark> marks;
    std::optional<StarterAnchorage> starters;

    /// kg by bar diameter, mm.
    std::map<int, double> WeightByDiameter() const;
    double Weight() const;
};

/// BS 8666:2005 Table 1's mass per metre of a bar of this size, kg/m: 0.00785 kg/m for each
/// mm2 of its nominal area π φ² / 4, the area to 0.1 mm2 and the mass to the three decimals
/// the table gives (12: 113.1 mm2, 0.888; 10: 78.5 mm2, 0.616; 16: 201.1 mm2, 1.579). Sizes
/// the table does not list (19, 22, 28, 38) follow the same rule.
double UnitMass(int diameterMm);

/// BS 8666:2005 Table 2's minimum scheduling radius of a bend, mm: 2 φ up to 16 mm, else
/// 3.5 φ to the whole mm below (20: 70, 25: 87, 32: 112, 40: 140).
double BendRadius(int diameterMm);

/// The compression anchorage length of a deformed bar, mm, by BS 8110-1:1997 3.12.8.4:
/// l = 0.87 fy φ / (4 fbu), fbu = 0.63 √fcu (Table 3.26, type 2 deformed bars in
/// compression; fcu in N/mm2, at most 40), from fcu and fy in kg/cm2.
double CompressionAnchorage(int diameterMm, double fcu, double fy);

/// The bar schedule of a footing as built, with its starters when it has them.
BarSchedule BarScheduleOf(const BuiltFooting& built, const std::optional<Starters>& starters);

}  // namespace footing
