#include "engine/bar_schedule.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "engine/design_limits.h"
#include "engine/number_rules.h"

namespace footing {

namespace {

constexpr double kMmPerCm = 10;
// kg/cm2 in N/mm2: one kilogram-force is 9.80665 N.
constexpr double kNewtonsPerMm2PerKgPerCm2 = 0.0980665;
// BS 8110-1:1997: fs = 0.87 fy (3.4.4.1), β = 0.63 for type 2 deformed bars in compression
// (Table 3.26), fcu above 40 N/mm2 adds no bond (Table 3.27 stops at "40 or more").
constexpr double kSteelStressFactor = 0.87;
constexpr double kCompressionBondFactor = 0.63;
constexpr double kMostBondFcu = 40;
// A compression lap is 1.25 times the compression anchorage (3.12.8.15), and never less
// than 15 φ or 300 mm (3.12.8.11).
constexpr double kLapFactor = 1.25;
constexpr double kLeastLapDiameters = 15;
constexpr double kLeastLapMm = 300;
// The program's own rule: a starter's foot on the mesh is 12 φ long, which is at least
// BS 8666's minimum end projection for every size its Table 2 gives.
constexpr double kStarterFootDiameters = 12;
// BS 8666:2005 Table 1: 0.00785 kg/m for each mm2 of a bar's section (steel of 7850 kg/m3),
// that is 0.785 g/m for each 0.1 mm2 of the area the table gives to 0.1 mm2.
constexpr double kGramsPerMetrePerTenthMm2 = 0.785;

// The unit mass in whole g/m, the kg/m of the table's three decimals: the area to 0.1 mm2,
// then the mass to the gram. Each product is a whole number well within a double's exact
// range, so the roundings are the ones written.
double UnitMassGrams(int diameterMm) {
    const double d = diameterMm;
    const double areaTenths = std::round(std::numbers::pi * d * d / 4 * 10);
    return std::round(areaTenths * (kGramsPerMetrePerTenthMm2 * 1000) / 1000);
}

// Bars across a width W, cm, at n a metre: s = 100 / n and ceil((W − 2 covers) / s) + 1,
// counted in whole numbers so that a width an exact number of spacings wide gets no extra bar.
double BarsAcross(double widthCm, double perMetre) {
    const double spread = std::max(0.0, widthCm - 2 * limits::kCoverCm);
    return std::ceil(spread * perMetre / 100) + 1;
}

// A bottom bar along a side: bent up the pad at both ends between the covers (shape 21,
// L = A + B + C − r − 2φ), or straight when the pad leaves no room for legs.
BarMark BottomBar(std::string mark, std::string_view member, const MeshBars& bars, double sideCm,
                  double legMm, double count) {
    BarMark bar{.mark = std::move(mark), .member = member, .diameter = bars.diameter};
    const double d = bars.diameter;
    const double B = std::max(0.0, (sideCm - 2 * limits::kCoverCm) * kMmPerCm);
    if (legMm > 0) {
        bar.shape = "21";
        bar.legs = {legMm, B, legMm};
        // To the whole mm above, as the schedule prints it and its weight reads it.
        bar.length = std::ceil(legMm + B + legMm - BendRadius(bars.diameter) - 2 * d);
    } else {
        bar.shape = "00";
        bar.legs = {B, 0, 0};
        bar.length = std::ceil(B);
    }
    bar.count = count;
    return bar;
}

}  // namespace

std::string Starters::Text() const {
    return std::to_string(count) + "x" + std::to_string(diameter);
}

std::optional<Starters> ParseStarters(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const auto whole = [](std::string_view part, int least, int most) -> std::optional<int> {
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || error != std::errc() || end != part.data() + part.size() ||
            value < least || value > most) {
            return std::nullopt;
        }
        return value;
    };
    const std::optional<int> count = whole(text.substr(0, x), 1, 1000);
    const std::optional<int> diameter = whole(text.substr(x + 1), 6, 50);
    if (!count || !diameter) {
        return std::nullopt;
    }
    return Starters{.count = *count, .diameter = *diameter};
}

double BarMark::UnitWeight() const {
    return UnitMass(diameter);
}

double BarMark::Weight() const {
    // In whole numbers, count × mm × g/m, 10^-6 kg each: the same product a checker works
    // from the printed figures, rounded half up to the hundredth of a kg only at the end.
    const double product = count * std::round(length) * UnitMassGrams(diameter);
    return std::round(product / 1e4) / 100;
}

std::string StarterAnchorage::Failure() const {
    if (Fits()) {
        return {};
    }
    return "starter anchorage " + DecimalsText(needed, 1) + " cm does not fit in the pad (" +
           DecimalsText(available, 1) + " cm)";
}

std::map<int, double> BarSchedule::WeightByDiameter() const {
    std::map<int, double> weights;
    for (const BarMark& bar : marks) {
        weights[bar.diameter] += bar.Weight();
    }
    return weights;
}

double BarSchedule::Weight() const {
    double total = 0;
    for (const BarMark& bar : marks) {
        total += bar.Weight();
    }
    return total;
}

double UnitMass(int diameterMm) {
    return UnitMassGrams(diameterMm) / 1000;
}

double BendRadius(int diameterMm) {
    return diameterMm <= 16 ? 2.0 * diameterMm : std::floor(3.5 * diameterMm);
}

double CompressionAnchorage(int diameterMm, double fcu, double fy) {
    const double fcuMpa = std::min(fcu * kNewtonsPerMm2PerKgPerCm2, kMostBondFcu);
    const double fbu = kCompressionBondFactor * std::sqrt(std::max(0.0, fcuMpa));
    const double fs = kSteelStressFactor * fy * kNewtonsPerMm2PerKgPerCm2;
    return fs * diameterMm / (4 * fbu);
}

BarSchedule BarScheduleOf(const BuiltFooting& built, const std::optional<Starters>& starters) {
    const MeshBars& alongL = built.along[BuiltFooting::kAlongL];
    const MeshBars& alongB = built.along[BuiltFooting::kAlongB];
    // The bars along L lie at the bottom; those along B on them, their legs one bar shorter
    // so that both keep the top cover.
    const double lowerLeg = (built.t - 2 * limits::kCoverCm) * kMmPerCm;
    const double upperLeg = lowerLeg - alongL.diameter;
    BarSchedule bbs;
    bbs.marks.push_back(BottomBar("01", "pad, along L, bottom layer", alongL, built.LR, lowerLeg,
                                  BarsAcross(built.BR, alongL.perMetre)));
    bbs.marks.push_back(BottomBar("02", "pad, along B, second layer", alongB, built.BR, upperLeg,
                                  BarsAcross(built.LR, alongB.perMetre)));
    if (!starters) {
        return bbs;
    }
    // A starter stands on the mesh, its foot on the upper layer: its straight part in the pad
    // runs from the top of the pad down to the bend.
    const double d = starters->diameter;
    const double r = BendRadius(starters->diameter);
    const double embedded =
        (built.t - limits::kCoverCm) * kMmPerCm - alongL.diameter - alongB.diameter;
    const double needed = CompressionAnchorage(starters->diameter, built.fcu, built.fy);
    // Laps are set out to the whole cm above.
    const double lap =
        std::ceil(std::max({kLapFactor * needed, kLeastLapDiameters * d, kLeastLapMm}) / kMmPerCm) *
        kMmPerCm;
    StarterAnchorage anchorage{.needed = needed / kMmPerCm,
                               .available = (embedded - r - d) / kMmPerCm,
                               .lap = lap / kMmPerCm};
    BarMark bar{.mark = "03", .member = "column starters", .diameter = starters->diameter};
    bar.shape = "11";
    const double A = std::max(0.0, embedded) + lap;
    const double foot = kStarterFootDiameters * d;
    bar.legs = {A, foot, 0};
    // L = A + B − 0.5 r − φ, to the whole mm above.
    bar.length = std::ceil(A + foot - 0.5 * r - d);
    bar.count = starters->count;
    bbs.marks.push_back(bar);
    bbs.starters = anchorage;
    return bbs;
}

}  // namespace footing
