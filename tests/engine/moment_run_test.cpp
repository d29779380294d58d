#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/design_run.h"
#include "engine/texts.h"
#include "tests/engine/trace.h"

namespace footing {
namespace {

using footing::testing::Trace;
using footing::testing::ViewWith;
using ::testing::HasSubstr;

DesignRecord DesignWith(const LoadCase& loads,
                        std::initializer_list<std::pair<Slot, const char*>> inputs = {}) {
    RecordingView view = ViewWith(inputs);
    view.SetAutoAccept(true);
    return DesignRun(view, loads);
}

double Cm(const DesignRecord& record, ObservedSymbol symbol) {
    return record.setup.At(symbol) * 100;
}

// The default column (25 × 60 cm, P 80 t, qa 1.5 kg/cm2) under one working moment: the
// smallest base of the classic shape, LP = BP + 0.35 m, whose corner pressure reaches qa.
// By hand for the long-side moment 10 t.m: N = 1.1 × 80 = 88 t, eL = 10 / 88 = 0.113636 m;
// at BP 2.5248 m, LP 2.8748 m: N / A = 88 / 7.25829 = 12.1240 t/m2, 6 eL / LP = 0.237171,
// qmax = 12.1240 × 1.237171 = 15.00 t/m2. For the short-side moment the same offset acts
// along the shorter side, so the base must be larger: 255.66 × 290.66 cm (6 eB / BP 0.2667,
// 88 / 7.43109 × 1.2667 = 15.00). A sign only moves the heavy side.
struct MomentSizing {
    const char* name;
    double momentLong, momentShort;
    double BP, LP;  // cm
    double kern;    // 6|eL|/LP + 6|eB|/BP
    const char* qa = "1.5";
    double qmax = 15;

    friend std::ostream& operator<<(std::ostream& out, const MomentSizing& c) {
        return out << c.name;
    }
};

class MomentSizingTest : public ::testing::TestWithParam<MomentSizing> {};

TEST_P(MomentSizingTest, SizesTheSmallestBaseWhosePressureReachesQa) {
    const MomentSizing& c = GetParam();
    const DesignRecord record = DesignWith(
        LoadCase{.momentLong = c.momentLong, .momentShort = c.momentShort}, {{Slot::Text8, c.qa}});
    ASSERT_TRUE(record.completed) << record.FailureReason();
    EXPECT_NEAR(Cm(record, "BP"), c.BP, 0.005);
    EXPECT_NEAR(Cm(record, "LP"), c.LP, 0.005);
    EXPECT_NEAR(record.setup.At("kern"), c.kern, 5e-4);
    // Solved to what governs: a base any smaller would be over qa or lift off.
    EXPECT_NEAR(record.pressure->base.max, c.qmax, 0.005);
    EXPECT_LE(record.pressure->base.max, 10 * std::stod(c.qa));
    EXPECT_TRUE(record.pressure->base.FullContact());
}

INSTANTIATE_TEST_SUITE_P(
    DefaultColumn, MomentSizingTest,
    ::testing::Values(MomentSizing{"Long10", 10, 0, 252.48, 287.48, 0.2372},
                      MomentSizing{"LongMinus10", -10, 0, 252.48, 287.48, 0.2372},
                      MomentSizing{"Short10", 0, 10, 255.66, 290.66, 0.2667},
                      MomentSizing{"ShortMinus10", 0, -10, 255.66, 290.66, 0.2667},
                      // On stiff soil the kern governs: LP = 6 eL = 6 × 30 / 88 = 2.04545 m,
                      // BP = LP − 0.35; qmax = 2 × 88 / (1.69545 × 2.04545) = 50.75 t/m2.
                      MomentSizing{"KernGoverns", 30, 0, 169.545, 204.545, 1, "10", 50.75}),
    [](const auto& test) { return std::string(test.param.name); });

// Nothing asked beyond the boxes, or only uplift (no question without a moment), is the
// classic run itself: every view call and figure the same.
TEST(MomentRun, NothingAskedIsTheClassicRun) {
    for (const LoadCase& loads : {LoadCase{}, LoadCase{.allowUplift = true}}) {
        RecordingView classic = ViewWith({{Slot::Text6, "30"}});
        RecordingView asked = ViewWith({{Slot::Text6, "30"}});
        classic.SetAutoAccept(true);
        asked.SetAutoAccept(true);
        const DesignRecord a = DesignRun(classic);
        const DesignRecord b = DesignRun(asked, loads);
        EXPECT_EQ(Trace(classic), Trace(asked));
        EXPECT_FALSE(b.WithMoments());
        EXPECT_FALSE(b.pressure.has_value());
        EXPECT_EQ(a.passes.size(), b.passes.size());
    }
}

// A vanishing moment designs the classic footing: the same plan sizes, and each direction's
// strip the classic strip, whose cantilevers are equal on the classic shape. The view sees
// the same calls, one for one.
TEST(MomentRun, AVanishingMomentMeetsTheClassicDesign) {
    RecordingView classicView = RecordingView::WithWindowDefaults();
    const DesignRecord classic = DesignRun(classicView);
    RecordingView momentView = RecordingView::WithWindowDefaults();
    const DesignRecord moment = DesignRun(momentView, LoadCase{.momentLong = 1e-9});
    ASSERT_TRUE(moment.completed) << moment.FailureReason();
    EXPECT_EQ(Trace(classicView), Trace(momentView));
    for (std::string_view symbol : {"BP", "LP", "BR", "LR", "qu"}) {
        EXPECT_NEAR(*moment.setup.Number(symbol), *classic.setup.Number(symbol), 1e-6) << symbol;
    }
    const DesignPass& pass = moment.passes.back();
    ASSERT_EQ(pass.directions.size(), 2u);
    for (const DesignPass& dir : pass.directions) {
        EXPECT_NEAR(dir.values.At("Mu"), classic.setup.At("Mu"), 1e-6);
        EXPECT_NEAR(dir.values.At("qs"), classic.passes.back().values.At("qs"), 1e-6);
        EXPECT_EQ(dir.values.At("As shown"), 7.65);
    }
    // The punching force is raised by nothing for no moment.
    EXPECT_NEAR(pass.values.At("Veff"), pass.values.At("Qup"), 1e-6);
}

// The long-side moment tilts the pressure along LP only: the strip along LR sees it change
// from the column face to the pad's edge, the strip along BR does not; the short-side
// moment the other way round. A crossed axis would swap them, which a square base hides.
TEST(MomentRun, EachMomentTiltsThePressureAlongItsOwnSide) {
    const auto along = [](const DesignRecord& record, std::size_t direction) {
        const Quantities& q = record.passes.back().directions[direction].values;
        return q.At("q end") - q.At("q face");
    };
    const DesignRecord longSide = DesignWith(LoadCase{.momentLong = 10});
    EXPECT_GT(along(longSide, DesignPass::kLong), 1);
    EXPECT_NEAR(along(longSide, DesignPass::kShort), 0, 1e-9);
    EXPECT_GT(longSide.pressure->base.gx, 0);
    EXPECT_EQ(longSide.pressure->base.gy, 0);

    const DesignRecord shortSide = DesignWith(LoadCase{.momentShort = 10});
    EXPECT_NEAR(along(shortSide, DesignPass::kLong), 0, 1e-9);
    EXPECT_GT(along(shortSide, DesignPass::kShort), 1);
    EXPECT_EQ(shortSide.pressure->base.gx, 0);
    EXPECT_GT(shortSide.pressure->base.gy, 0);
    // A moment's sign only moves the heavy side: each strip is designed on it, as before.
    for (const LoadCase& mirrored : {LoadCase{.momentLong = -10}, LoadCase{.momentShort = -10},
                                     LoadCase{.momentLong = -6, .momentShort = 7}}) {
        LoadCase turned = mirrored;
        turned.momentLong = -turned.momentLong;
        turned.momentShort = -turned.momentShort;
        const DesignRecord a = DesignWith(mirrored);
        const DesignRecord b = DesignWith(turned);
        for (std::size_t i = 0; i < 2; ++i) {
            const Quantities& qa = a.passes.back().directions[i].values;
            const Quantities& qb = b.passes.back().directions[i].values;
            EXPECT_NEAR(qa.At("Mu"), qb.At("Mu"), 1e-9) << mirrored.momentLong << " " << i;
            EXPECT_NEAR(qa.At("qs"), qb.At("qs"), 1e-9) << mirrored.momentLong << " " << i;
        }
    }
    // The punching force grows with the moment the column hands on (1.5 M / x).
    const Quantities& q = longSide.passes.back().values;
    EXPECT_NEAR(q.At("Veff") - q.At("Qup"), 1.5 * 15.0 / q.At("bp"), 1e-9);
}

// Dead and live loads: P = D + L sizes the base, Pu = 1.4 D + 1.6 L loads the pad.
TEST(MomentRun, DeadAndLiveLoadsTakeTheBasicCombination) {
    const DesignRecord split = DesignWith(LoadCase{.dead = 50, .live = 30});
    ASSERT_TRUE(split.completed) << split.FailureReason();
    EXPECT_EQ(split.setup.At("P"), 80);
    EXPECT_DOUBLE_EQ(split.setup.At("Pu"), 118);
    EXPECT_NEAR(Cm(split, "BP"), 225.3434, 1e-3);  // the classic sizes: P is the same 80 t
    EXPECT_NEAR(split.pressure->pad->max, 118 * 1.1 / (split.setup.At("BR") * split.setup.At("LR")),
                1e-9);
    // The load box is not read: the split stands in for it.
    RecordingView view = RecordingView::WithWindowDefaults();
    DesignRun(view, LoadCase{.dead = 50, .live = 30});
    for (const std::string& line : Trace(view)) {
        EXPECT_THAT(line, ::testing::Not(HasSubstr("Text3")));
    }
    const DesignRecord negative = DesignWith(LoadCase{.dead = -5, .live = 30});
    EXPECT_EQ(negative.failureKind, FailureKind::InvalidInput);
    EXPECT_THAT(negative.failure, HasSubstr("dead must be 0 t or more"));
}

// Rounded up to 5 cm, the default base is 230 × 265 cm and its pad 170 × 205 cm, and the
// pressures follow those sizes: 88 / (2.30 × 2.65) = 14.44 t/m2.
TEST(MomentRun, RoundingDesignsOnTheRoundedSizes) {
    const DesignRecord record = DesignWith(LoadCase{.roundCm = 5});
    ASSERT_TRUE(record.completed) << record.FailureReason();
    EXPECT_NEAR(Cm(record, "BP"), 230, 1e-9);
    EXPECT_NEAR(Cm(record, "LP"), 265, 1e-9);
    EXPECT_NEAR(Cm(record, "BR"), 170, 1e-9);
    EXPECT_NEAR(Cm(record, "LR"), 205, 1e-9);
    EXPECT_NEAR(record.pressure->base.max, 88 / (2.30 * 2.65), 1e-9);
    EXPECT_NEAR(record.setup.At("BP sized"), 2.253434, 1e-6);
    // A side already a multiple stays: 240 rounds to 240.
    const DesignRecord given =
        DesignWith(LoadCase{.plain = GivenBase{.B = 240, .L = 280}, .roundCm = 5});
    EXPECT_NEAR(Cm(given, "BP"), 240, 1e-9);
}

// A base given to check: within the kern it is designed as given; beyond it, part lifts off
// and it fails unless uplift is allowed (and at least 75 % presses); beyond its outline no
// pressure can carry the load. Uniaxial, the contact is 3 (L/2 − e) / L.
TEST(MomentRun, AGivenBaseIsCheckedNotSized) {
    struct Case {
        double moment;
        bool allowUplift;
        bool completes;
        const char* failure;
    };
    // qa 3 kg/cm2, base 300 × 340 cm: N 88 t, e = M / 88; the kern ends at LP / 6 = 0.567 m.
    const Case cases[] = {
        {40, false, true, ""},  // e 0.455 m, in the kern
        {60, false, false, "the base lifts off the soil: 89.8 % of it presses on the soil"},
        {60, true, true, ""},  // 3 × (1.7 − 0.682) / 3.4 = 89.8 %
        {100, true, false,     // 3 × (1.7 − 1.136) / 3.4 = 49.7 %
         "the base lifts off the soil: 49.7 % of it presses on the soil, 75 % needed"},
        {160, true, false, "the resultant lies outside the base (eL 1.818 m"},
    };
    for (const Case& c : cases) {
        const DesignRecord record = DesignWith(LoadCase{.momentLong = c.moment,
                                                        .allowUplift = c.allowUplift,
                                                        .plain = GivenBase{.B = 300, .L = 340}},
                                               {{Slot::Text8, "3"}});
        EXPECT_EQ(record.completed, c.completes) << c.moment << " " << record.FailureReason();
        EXPECT_NEAR(Cm(record, "BP"), 300, 1e-9);
        EXPECT_NEAR(Cm(record, "LP"), 340, 1e-9);
        if (!c.completes) {
            EXPECT_EQ(record.failureKind, FailureKind::SoilPressure);
            EXPECT_THAT(record.failure, HasSubstr(c.failure));
        }
        if (c.moment == 60) {
            const SoilPressure& p = record.pressure->base;
            EXPECT_NEAR(p.contact, 3 * (1.7 - 60 / 88.0) / 3.4, 1e-9);
            ASSERT_TRUE(p.zeroLine.has_value());
            EXPECT_NEAR((*p.zeroLine)[0].x, 1.7 - 3 * (1.7 - 60 / 88.0), 1e-9);
        }
    }
}

// A figure agrees with its hand working to four significant figures: within half a unit of
// the fourth.
void ExpectFourFigures(std::optional<double> engine, double hand, std::string_view what) {
    ASSERT_TRUE(engine.has_value()) << what << " was not worked out";
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(hand))) - 3);
    EXPECT_NEAR(*engine, hand, unit / 2) << what;
}

// A whole design with a moment along each side, worked by hand, each direction different:
// column bc 30 × tc 50 cm, P 100 t, fcu 250, fy 3600 kg/cm2, t 60 cm, qa 2 kg/cm2; the base
// given as 260 × 300 cm (B × L), ML 12 t.m, MS 5 t.m.
//
// Base (working). N = 1.1 P = 110 t at the centre, the footing's weight as 10 %.
//   eL = 12 / 110 = 0.109091 m, eB = 5 / 110 = 0.0454545 m.
//   6 eL / L + 6 eB / B = 0.218182 + 0.104895 = 0.323077 ≤ 1: the whole base presses.
//   A rectangular footing with its load off centre carries q = N/A ± 6 ML/(B L²) ± 6 MS/(L B²),
//   the textbook q = P/A (1 ± 6e/L) taken along each side (B. M. Das, Principles of
//   Foundation Engineering, "Foundations subjected to eccentric loading"; for two-way
//   eccentricity Navier's q = N/A ± M y / I on each axis):
//   N/A = 110 / 7.8 = 14.1026; 6 × 12 / (2.6 × 3²) = 3.07692; 6 × 5 / (3.0 × 2.6²) = 1.47929.
//   Corners (+L/2,+B/2), (−L/2,+B/2), (−L/2,−B/2), (+L/2,−B/2):
//   18.6588, 12.5049, 9.54635, 15.7002 t/m2; qmax 18.6588 ≤ qa 20.
// Pad (ultimate). LR = 2.4, BR = 2.0 m; Pu = 1.5 P = 150 t, Nu = 1.1 Pu = 165 t;
//   MuL = 12 × 150 / 100 = 18 t.m, MuS = 5 × 1.5 = 7.5 t.m (the same offsets).
//   Nu / (BR LR) = 165 / 4.8 = 34.375; 6 × 18 / (2.0 × 2.4²) = 9.375;
//   6 × 7.5 / (2.4 × 2.0²) = 4.6875. Corners 48.4375, 29.6875, 20.3125, 39.0625 t/m2; the
//   plane q = 34.375 + 7.8125 x + 4.6875 y (x along LR, y along BR, m from the centre).
// Each direction: a 1 m strip along the pad's most loaded edge, on the heavier side, from the
// column face (u = 0) to the pad's edge (u = c). A trapezoid of pressure qf → qe over the
// cantilever gives at the face ∫ q(u) u du = c² (qf + 2 qe) / 6.
//   Long (along LR, the edge y = +1.0): c = (2.4 − 0.5) / 2 = 0.95 m;
//     qf = q(0.25, 1.0) = 41.0156, qe = q(1.2, 1.0) = 48.4375 t/m2;
//     Mu = 0.9025 × (41.0156 + 96.875) / 6 = 20.7410 t.m/m.
//   Short (along BR, the edge x = +1.2): c = (2.0 − 0.3) / 2 = 0.85 m;
//     qf = q(1.2, 0.15) = 44.4531, qe = q(1.2, 1.0) = 48.4375 t/m2;
//     Mu = 0.7225 × (44.4531 + 96.875) / 6 = 17.0183 t.m/m.
// Steel: ECP 203's ultimate flexure (the stress block 0.67 fcu / 1.5 over 0.8 c, the steel
// at fy / 1.15) in its C1–J form: d = C1 √(Mu / (fcu b)), so with b = 100 cm and Mu in t.m,
// C1 = d / √(1000 Mu / fcu); c/d = ξ solves ξ² − 2.5 ξ + 7 / C1² = 0 (the smaller root; at
// least 0.125 here), J = (1 − 0.4 ξ) / 1.15 and As = 10⁵ Mu / (fy J d). d = 60 − 5 = 55 cm.
//   Long:  C1 = 55 / √82.9642 = 6.03834; ξ = (2.5 − √(6.25 − 0.767932)) / 2 = 0.0793 → 0.125;
//          J = 0.95 / 1.15 = 0.826087; As = 2074105 / (3600 × 0.826087 × 55) = 12.6806 cm2/m,
//          above 0.17 d = 9.35 and 0.15 t = 9.0: 12.68; 12.68 / 1.131 = 11.2 → 11,
//          11 × 1.131 = 12.44 < 12.68 → 12#12/m'.
//   Short: C1 = 55 / √68.0730 = 6.66615; ξ = 0.0647 → 0.125; As = 1701826 / 163565.2
//          = 10.4046: 10.40; 10.40 / 1.131 = 9.2 → 9, 9 × 1.131 = 10.18 < 10.40 → 10#12/m'.
// One-way shear beyond dm / 2 = 0.275 m from the face, dm = 0.55 m; qcu = 5 √(250 / 1.5)
// = 64.5497 t/m2.
//   Long:  q(0.275) = 41.0156 + 7.8125 × 0.275 = 43.1641; Qs = (43.1641 + 48.4375) / 2 ×
//          0.675 = 30.9155 t; qs = 30.9155 / 0.55 = 56.2100 t/m2.
//   Short: q(0.275) = 44.4531 + 4.6875 × 0.275 = 45.7422; Qs = (45.7422 + 48.4375) / 2 ×
//          0.575 = 27.0767 t; qs = 49.2303 t/m2.
// Punching round the column at dm / 2: ap = 0.5 + 0.55 = 1.05, bp = 0.3 + 0.55 = 0.85 m.
//   The section is centred on the pad, so the plane's mean over it is q0: inside 34.375 ×
//   1.05 × 0.85 = 30.6797 t, V = 165 − 30.6797 = 134.320 t. The column hands on its moments:
//   Veff = V + 1.5 M / x for each (BS 8110-1:1997, 3.7.6.2, x the side of the section
//   parallel to the axis of bending) = 134.320 + 1.5 × 18 / 0.85 + 1.5 × 7.5 / 1.05
//   = 134.320 + 31.7647 + 10.7143 = 176.799 t; Sp = 2 (1.05 + 0.85) × 0.55 = 2.09 m2;
//   qup = 84.5930 ≤ qcup = 10 √(250 / 1.5) = 129.099 t/m2 (0.5 + 30/50 > 1).
// Anchorage over each cantilever, La = cantilever + t − 15:
//   long (240 − 50) / 2 + 45 = 140 cm; short (200 − 30) / 2 + 45 = 130 cm.
// Every check passes at t 60 in the first pass. The window shows the larger steel (long);
// the shear that governs is the long strip's (56.21 of 64.55), the anchorage the short
// one's (72 of 130 cm).
TEST(MomentRun, ADesignWithAMomentEachWayMatchesItsHandWorking) {
    const DesignRecord record =
        DesignWith(LoadCase{.momentLong = 12, .momentShort = 5,
                            .plain = GivenBase{.B = 260, .L = 300}},
                   {{Slot::Text1, "30"}, {Slot::Text2, "50"}, {Slot::Text3, "100"},
                    {Slot::Text6, "60"}, {Slot::Text8, "2"}});
    ASSERT_TRUE(record.completed) << record.FailureReason();
    ASSERT_EQ(record.passes.size(), 1u) << "no thicker pad was needed";

    struct Figure {
        const char* symbol;
        double hand;
    };
    for (const Figure& f : {Figure{"N", 110}, Figure{"eL", 0.109091}, Figure{"eB", 0.0454545},
                            Figure{"kern", 0.323077}, Figure{"qmax", 18.6588},
                            Figure{"qmin", 9.54635}, Figure{"Nu", 165}, Figure{"MuL", 18},
                            Figure{"MuS", 7.5}, Figure{"qu", 48.4375}}) {
        ExpectFourFigures(record.setup.Number(f.symbol), f.hand, f.symbol);
    }
    const std::array<double, 4> baseCorners{18.6588, 12.5049, 9.54635, 15.7002};
    const std::array<double, 4> padCorners{48.4375, 29.6875, 20.3125, 39.0625};
    for (std::size_t i = 0; i < 4; ++i) {
        ExpectFourFigures(record.pressure->base.corners[i], baseCorners[i],
                          "base corner " + std::to_string(i + 1));
        ExpectFourFigures(record.pressure->pad->corners[i], padCorners[i],
                          "pad corner " + std::to_string(i + 1));
    }
    EXPECT_TRUE(record.pressure->base.FullContact());
    EXPECT_TRUE(record.pressure->pad->FullContact());

    const DesignPass& pass = record.passes.back();
    ASSERT_EQ(pass.directions.size(), 2u);
    struct Direction {
        std::size_t index;
        const char* name;
        std::vector<Figure> figures;
        const char* bars;
    };
    const Direction directions[] = {
        {DesignPass::kLong, "long",
         {{"c", 0.95}, {"q face", 41.0156}, {"q end", 48.4375}, {"Mu", 20.7410},
          {"C1", 6.03834}, {"xi", 0.0793093}, {"Jf", 0.826087}, {"As", 12.6806},
          {"As shown", 12.68}, {"Qs", 30.9155}, {"qs", 56.2100}, {"qcu", 64.5497},
          {"La", 140}},
         "12#12/m'"},
        {DesignPass::kShort, "short",
         {{"c", 0.85}, {"q face", 44.4531}, {"q end", 48.4375}, {"Mu", 17.0183},
          {"C1", 6.66615}, {"xi", 0.0646833}, {"Jf", 0.826087}, {"As", 10.4046},
          {"As shown", 10.40}, {"Qs", 27.0767}, {"qs", 49.2303}, {"qcu", 64.5497},
          {"La", 130}},
         "10#12/m'"},
    };
    for (const Direction& d : directions) {
        const DesignPass& dir = pass.directions[d.index];
        for (const Figure& f : d.figures) {
            ExpectFourFigures(dir.values.Number(f.symbol), f.hand, std::string(d.name) + " " + f.symbol);
        }
        ASSERT_TRUE(dir.bars.has_value()) << d.name;
        EXPECT_EQ(dir.bars->Text(), d.bars) << d.name;
    }

    // The pass's own figures: the larger steel, the governing shear and anchorage, and the
    // punching of the whole pad.
    for (const Figure& f : {Figure{"As shown", 12.68}, Figure{"qs", 56.2100}, Figure{"La", 130},
                            Figure{"dm", 0.55}, Figure{"ap", 1.05}, Figure{"bp", 0.85},
                            Figure{"Qsec", 30.6797}, Figure{"Qup", 134.320},
                            Figure{"Veff", 176.799}, Figure{"Sp", 2.09}, Figure{"qup", 84.5930},
                            Figure{"qcup", 129.099}}) {
        ExpectFourFigures(pass.values.Number(f.symbol), f.hand, std::string("pass ") + f.symbol);
    }
    ASSERT_TRUE(pass.bars.has_value());
    EXPECT_EQ(pass.bars->Text(), "12#12/m'");
}

}  // namespace
}  // namespace footing
