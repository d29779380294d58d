#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/bar_schedule.h"
#include "engine/design_run.h"
#include "engine/footing_quantities.h"
#include "engine/number_rules.h"
#include "tests/engine/trace.h"

namespace footing {
namespace {

using footing::testing::ViewWith;

constexpr double kMpa = 0.0980665;  // N/mm2 in one kg/cm2

BuiltFooting DesignedFooting(const LoadCase& loads = {},
                             std::initializer_list<std::pair<Slot, const char*>> inputs = {}) {
    RecordingView view = ViewWith(inputs);
    view.SetAutoAccept(true);
    const DesignRecord record = DesignRun(view, loads);
    EXPECT_TRUE(record.completed) << record.FailureReason();
    return BuiltFootingOf(record, std::nullopt).value();
}

// The default footing as built: the design's base of 225.34 × 260.34 cm (shown 225 × 260)
// rounded up to 226 × 261 × 40 cm, the pad 60 cm smaller, 166 × 201 × 50 cm, designed again
// on it: 7#12/m' both ways (both cantilevers are 70.5 cm, so both steels are 7.65 cm2/m),
// column 25 × 60 cm. By hand, with 5 cm covers at the bottom, top and ends and BS 8666:2005's
// minimum bend radius r = 2 φ = 24 mm for 12 mm bars:
//   01, along LR, bottom layer, shape 21: A = C = 500 − 2 × 50 = 400 mm, B = 2010 − 100 =
//       1910 mm; L = A + B + C − r − 2 φ = 400 + 1910 + 400 − 24 − 24 = 2662 mm.
//       Across BR = 166 cm at 7 a metre: s = 14.29 cm, ceil(156 / 14.29) + 1 = 11 + 1 = 12.
//   02, along BR, on the first layer, its legs 12 mm shorter: A = C = 388 mm, B = 1560 mm;
//       L = 388 + 1560 + 388 − 48 = 2288 mm. Across LR = 201 cm: ceil(191 / 14.29) + 1 = 15.
//   Unit weight, BS 8666:2005 Table 1, 0.888 kg/m; 12 × 2.662 × 0.888 = 28.366272, 28.37 kg
//   and 15 × 2.288 × 0.888 = 30.47616, 30.48 kg: 58.85 kg of φ12.
TEST(BarSchedule, TheDefaultFootingsBarsAreTheHandDerivation) {
    const BarSchedule bbs = BarScheduleOf(DesignedFooting(), std::nullopt);
    ASSERT_EQ(bbs.marks.size(), 2u);
    struct Expected {
        const char* mark;
        std::array<double, 3> legs;
        double length, count, weight;
    };
    const Expected expected[] = {{"01", {400, 1910, 400}, 2662, 12, 28.37},
                                 {"02", {388, 1560, 388}, 2288, 15, 30.48}};
    for (std::size_t i = 0; i < 2; ++i) {
        const BarMark& bar = bbs.marks[i];
        SCOPED_TRACE(bar.mark);
        EXPECT_EQ(bar.mark, expected[i].mark);
        EXPECT_EQ(bar.diameter, 12);
        EXPECT_EQ(bar.shape, "21");
        EXPECT_EQ(bar.legs, expected[i].legs);
        EXPECT_EQ(bar.length, expected[i].length);
        EXPECT_EQ(bar.count, expected[i].count);
        EXPECT_NEAR(bar.Weight(), expected[i].weight, 1e-9);
    }
    EXPECT_NEAR(bbs.Weight(), 58.85, 1e-9);
    EXPECT_EQ(bbs.WeightByDiameter().size(), 1u);
    EXPECT_NEAR(bbs.WeightByDiameter().at(12), 58.85, 1e-9);
}

// Two layers of different bars: 19 mm along LR at the bottom, 12 mm along BR on them, in the
// default footing's pad as built (201 × 166 × 50 cm). The upper layer's legs are shorter by
// the bar under them, the 19 mm one: A = C = 400 − 19 = 381 mm (not 388, its own 12 mm);
// B = 1660 − 100 = 1560 mm; L = 381 + 1560 + 381 − 24 − 24 = 2274 mm. The bottom bars keep
// A = C = 400 mm with r = floor(3.5 × 19) = 66 mm (BS 8666:2005 for φ > 16): L = 400 + 1910
// + 400 − 66 − 38 = 2606 mm.
TEST(BarSchedule, TheUpperLayersLegsAreShorterByTheBarUnderThem) {
    BuiltFooting built = DesignedFooting();
    built.along[BuiltFooting::kAlongL].diameter = 19;
    built.along[BuiltFooting::kAlongB].diameter = 12;
    const BarSchedule bbs = BarScheduleOf(built, std::nullopt);
    ASSERT_EQ(bbs.marks.size(), 2u);
    EXPECT_EQ(bbs.marks[0].legs, (std::array<double, 3>{400, 1910, 400}));
    EXPECT_EQ(bbs.marks[0].length, 2606);
    EXPECT_EQ(bbs.marks[1].legs, (std::array<double, 3>{381, 1560, 381}));
    EXPECT_EQ(bbs.marks[1].length, 2274);
}

// Starters 8x16 on the default footing (fcu 250, fy 3600 kg/cm2 = 24.5166 and 353.039 N/mm2).
// BS 8110-1:1997 3.12.8.4: l = 0.87 fy φ / (4 × 0.63 √fcu) = 307.144 × 16 / (4 × 3.11940)
// = 393.85 mm. The pad gives (500 − 50) − 12 − 12 = 426 mm from its top to the starter's
// foot on the mesh, less the bend r + φ = 32 + 16: 378 mm, so 39.4 cm do not fit in 37.8.
// Lap 1.25 × 393.85 = 492.3, to the cm above 500 mm. Shape 11: A = 426 + 500 = 926,
// B = 12 φ = 192; L = A + B − 0.5 r − φ = 926 + 192 − 16 − 16 = 1086 mm;
// 8 × 1.086 × 1.579 (BS 8666:2005 Table 1) = 13.718352, 13.72 kg.
TEST(BarSchedule, StartersStandOnTheMeshAndSayWhenTheirAnchorageDoesNotFit) {
    const BarSchedule bbs = BarScheduleOf(DesignedFooting(), Starters{.count = 8, .diameter = 16});
    ASSERT_EQ(bbs.marks.size(), 3u);
    const BarMark& starter = bbs.marks[2];
    EXPECT_EQ(starter.shape, "11");
    EXPECT_EQ(starter.legs, (std::array<double, 3>{926, 192, 0}));
    EXPECT_EQ(starter.length, 1086);
    EXPECT_EQ(starter.count, 8);
    EXPECT_NEAR(starter.Weight(), 13.72, 1e-9);
    ASSERT_TRUE(bbs.starters);
    EXPECT_NEAR(bbs.starters->needed, 39.385, 5e-4);
    EXPECT_DOUBLE_EQ(bbs.starters->available, 37.8);
    EXPECT_DOUBLE_EQ(bbs.starters->lap, 50);
    EXPECT_EQ(bbs.starters->Failure(),
              "starter anchorage 39.4 cm does not fit in the pad (37.8 cm)");
    // 12 mm starters need 29.5 cm and have 426 − 36 = 390 mm.
    const BarSchedule small =
        BarScheduleOf(DesignedFooting(), Starters{.count = 8, .diameter = 12});
    EXPECT_TRUE(small.starters->Fits());
    EXPECT_EQ(small.starters->Failure(), "");
}

// BS 8666:2005 Table 1's mass per metre, kg/m, for the sizes it lists; the sizes it does not
// (19, 22, 28, 38) by its rule, 0.00785 × the area to 0.1 mm2: 19: π 19² / 4 = 283.53, 283.5
// × 0.00785 = 2.2255, 2.225; 22: 380.1 × 0.00785 = 2.9838, 2.984; 28: 615.8 → 4.834; 38:
// 1134.1 → 8.903. 0.00617 φ² would give 1.580 for 16 mm and 0.617 for 10.
TEST(BarSchedule, UnitMassesAreBs8666s) {
    const std::pair<int, double> table[] = {
        {6, 0.222},  {8, 0.395},  {10, 0.616}, {12, 0.888}, {16, 1.579}, {19, 2.225}, {20, 2.466},
        {22, 2.984}, {25, 3.854}, {28, 4.834}, {32, 6.313}, {38, 8.903}, {40, 9.864}, {50, 15.413}};
    for (const auto& [diameter, kgPerM] : table) {
        EXPECT_NEAR(UnitMass(diameter), kgPerM, 1e-12) << diameter;
        EXPECT_EQ(DecimalsText(BarMark{.diameter = diameter}.UnitWeight(), 3),
                  DecimalsText(kgPerM, 3))
            << diameter;
    }
}

struct Weighed {
    int diameter;
    double length, count;
    const char* weight;  // as every schedule prints it
};

// A mark's weight is the product of the figures printed beside it, rounded once to 0.01 kg:
// 12 × 2.652 × 0.888 = 28.259712, where the unrounded 0.00617 × 12² = 0.88848 gave 28.2750,
// printed 28.27, which no checker multiplying the printed figures gets. Half a hundredth
// goes up: 15 × 0.125 × 0.888 = 1.665. 8 × 1.086 × 1.579 = 13.718352; 3 × 9.5 × 15.413 =
// 439.2705; 1 × 1 × 0.616 = 0.616.
TEST(BarSchedule, AWeightIsItsPrintedFiguresMultipliedOut) {
    const Weighed cases[] = {{12, 2652, 12, "28.26"},  {12, 2278, 15, "30.34"},
                             {12, 125, 15, "1.67"},    {16, 1086, 8, "13.72"},
                             {50, 9500, 3, "439.27"},  {10, 1000, 1, "0.62"}};
    for (const Weighed& c : cases) {
        const BarMark bar{.diameter = c.diameter, .length = c.length, .count = c.count};
        EXPECT_EQ(DecimalsText(bar.Weight(), 2), c.weight)
            << c.count << " φ" << c.diameter << " of " << c.length << " mm";
        // No figure beyond the hundredth is carried into the totals.
        EXPECT_NEAR(bar.Weight() * 100, std::round(bar.Weight() * 100), 1e-9) << c.weight;
    }
    // The totals add up the weights the marks print: 28.26 + 30.34 = 58.60 kg of φ12 (0.00617
    // φ² made it 28.2750 + 30.3594 = 58.63), 13.72 of φ16; 72.32 in all.
    BarSchedule bbs;
    bbs.marks = {BarMark{.diameter = 12, .length = 2652, .count = 12},
                 BarMark{.diameter = 12, .length = 2278, .count = 15},
                 BarMark{.diameter = 16, .length = 1086, .count = 8}};
    EXPECT_EQ(DecimalsText(bbs.WeightByDiameter().at(12), 2), "58.60");
    EXPECT_EQ(DecimalsText(bbs.WeightByDiameter().at(16), 2), "13.72");
    EXPECT_EQ(DecimalsText(bbs.Weight(), 2), "72.32");
}

// BS 8110-1:1997 Table 3.27 gives the compression anchorage of type 2 deformed bars of
// fy 460 N/mm2 as 32 φ in fcu 25 and 29 φ in fcu 30 concrete; its formula rounds up to them.
TEST(BarSchedule, CompressionAnchorageMatchesBs8110sTable) {
    EXPECT_EQ(std::ceil(CompressionAnchorage(1, 25 / kMpa, 460 / kMpa)), 32);
    EXPECT_EQ(std::ceil(CompressionAnchorage(1, 30 / kMpa, 460 / kMpa)), 29);
    // Concrete above 40 N/mm2 bonds no better.
    EXPECT_DOUBLE_EQ(CompressionAnchorage(20, 60 / kMpa, 460 / kMpa),
                     CompressionAnchorage(20, 40 / kMpa, 460 / kMpa));
}

// BS 8666:2005 Table 2, minimum scheduling radius r.
TEST(BarSchedule, BendRadiiAreBs8666s) {
    const std::pair<int, double> table[] = {{8, 16},  {10, 20}, {12, 24},  {16, 32},
                                            {20, 70}, {25, 87}, {32, 112}, {40, 140}};
    for (const auto& [diameter, radius] : table) {
        EXPECT_EQ(BendRadius(diameter), radius) << diameter;
    }
}

struct Across {
    double width, perMetre, bars;
};

// ceil((W − 10) / s) + 1 with s = 100 / n: a width an exact number of spacings wide gets
// no bar more, where floating division would give one (150 cm at 5 a metre: 140 / 20 = 7).
TEST(BarSchedule, BarsAcrossAWidth) {
    const Across cases[] = {{150, 5, 8}, {151, 5, 9}, {160, 7, 12}, {10, 7, 1}, {310, 10, 31}};
    for (const Across& c : cases) {
        BuiltFooting built = DesignedFooting();
        built.BR = c.width;
        built.along[BuiltFooting::kAlongL].perMetre = c.perMetre;
        EXPECT_EQ(BarScheduleOf(built, std::nullopt).marks[0].count, c.bars)
            << c.width << " cm at " << c.perMetre;
    }
}

TEST(BarSchedule, StartersAreReadAsCountAndDiameter) {
    EXPECT_EQ(ParseStarters("8x16")->count, 8);
    EXPECT_EQ(ParseStarters("8x16")->diameter, 16);
    EXPECT_EQ(ParseStarters("12x25")->Text(), "12x25");
    for (const char* bad : {"", "8", "x16", "8x", "8 x 16", "0x16", "8x4", "8x60", "8x16x2",
                            "-8x16", "8.5x16", "8X16"}) {
        EXPECT_FALSE(ParseStarters(bad)) << bad;
    }
}

// The concrete of the sizes built. With sizes rounded up to 5 cm the base is 230 × 265 × 40
// and the pad 170 × 205 × 50: 2.30 × 2.65 × 0.40 = 2.4380 m3 plain, 1.70 × 2.05 × 0.50 =
// 1.7425 m3 reinforced. Without, the design's 225.34 × 260.34 cm base is built at the next
// whole cm, 226 × 261: 2.26 × 2.61 × 0.40 = 2.35944 and 1.66 × 2.01 × 0.50 = 1.6683 (the
// shown 225 × 260 would give 2.34, on which the 88 t press 15.04 t/m2 > 15). The pit for
// 1.50 m with 50 cm around the base: 3.26 × 3.61 × 1.5 = 17.6529 m3; the column stands
// 1.50 − 0.90 = 0.60 m below ground: backfill 17.6529 − 2.35944 − 1.6683 − 0.25 × 0.60 ×
// 0.60 = 13.53516 m3. Formwork 2 (2.26 + 2.61) 0.40 = 3.896 m2, 2 (1.66 + 2.01) 0.50 =
// 3.67 m2.
TEST(FootingQuantities, ConcreteExcavationAndFormworkOfTheSizesBuilt) {
    const BuiltFooting rounded = DesignedFooting(LoadCase{.roundCm = 5});
    const FootingQuantities r = QuantitiesOf(rounded, BarScheduleOf(rounded, {}), {});
    EXPECT_NEAR(r.plainConcrete, 2.4380, 1e-12);
    EXPECT_NEAR(r.reinforcedConcrete, 1.7425, 1e-12);

    const BuiltFooting built = DesignedFooting();
    const BarSchedule bbs = BarScheduleOf(built, {});
    const FootingQuantities q = QuantitiesOf(built, bbs, {});
    EXPECT_NEAR(q.plainConcrete, 2.35944, 1e-12);
    EXPECT_NEAR(q.reinforcedConcrete, 1.6683, 1e-12);
    EXPECT_NEAR(q.excavation, 17.6529, 1e-12);
    EXPECT_NEAR(q.backfill, 13.53516, 1e-12);
    EXPECT_NEAR(q.baseFormwork, 3.896, 1e-12);
    EXPECT_NEAR(q.padFormwork, 3.67, 1e-12);
    EXPECT_DOUBLE_EQ(q.steel, bbs.Weight());

    // A shallow pit: the pad stands 0.30 m out of a 0.60 m deep one, the column wholly.
    const FootingQuantities shallow =
        QuantitiesOf(built, bbs, SiteOptions{.foundingDepth = 0.6, .workingSpace = 0});
    EXPECT_NEAR(shallow.excavation, 2.26 * 2.61 * 0.6, 1e-12);
    EXPECT_NEAR(shallow.backfill, 2.26 * 2.61 * 0.6 - 2.35944 - 1.66 * 2.01 * 0.2, 1e-12);

    FootingQuantities total;
    total += q;
    total += r;
    EXPECT_NEAR(total.plainConcrete, 2.35944 + 2.438, 1e-12);
    EXPECT_NEAR(total.steelByDiameter.at(12), q.steel + r.steel, 1e-12);
}

// With moments each direction keeps its own bars: those of the long direction's strip run
// along LR and are spread across BR.
TEST(BarSchedule, EachDirectionWithItsOwnBars) {
    RecordingView view = ViewWith({});
    view.SetAutoAccept(true);
    const DesignRecord record = DesignRun(view, LoadCase{.momentLong = 25});
    ASSERT_TRUE(record.completed) << record.FailureReason();
    const BuiltFooting built = BuiltFootingOf(record, std::nullopt).value();
    const auto& directions = record.passes.back().directions;
    const BarArrangement& longBars = *directions[DesignPass::kLong].bars;
    const BarArrangement& shortBars = *directions[DesignPass::kShort].bars;
    ASSERT_NE(longBars.used, shortBars.used);  // the case shows a swap
    EXPECT_EQ(built.along[BuiltFooting::kAlongL].perMetre, longBars.used);
    EXPECT_EQ(built.along[BuiltFooting::kAlongB].perMetre, shortBars.used);
    const BarSchedule bbs = BarScheduleOf(built, std::nullopt);
    EXPECT_EQ(bbs.marks[0].count, std::ceil((built.BR - 10) * longBars.used / 100) + 1);
    EXPECT_EQ(bbs.marks[1].count, std::ceil((built.LR - 10) * shortBars.used / 100) + 1);
}

}  // namespace
}  // namespace footing
