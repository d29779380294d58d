// The rules of the checks both methods share: the allowable punching stress for a column
// given either way round, a demand at exactly its capacity, a base the program sized
// passing its own check, the footing as built never smaller than the design, and where a
// design with moments stops.

#include <gtest/gtest.h>

#include <string>

#include "engine/built_footing.h"
#include "engine/check_rules.h"
#include "engine/design_run.h"
#include "engine/recording_view.h"
#include "engine/take_off.h"

namespace footing {
namespace {

RecordingView ViewWith(std::string bc, std::string tc, std::string load) {
    RecordingView view = RecordingView::WithWindowDefaults();
    view.Preset(Slot::Text1, std::move(bc));
    view.Preset(Slot::Text2, std::move(tc));
    view.Preset(Slot::Text3, std::move(load));
    view.SetAutoAccept(true);
    return view;
}

// The allowable punching stress reduces an elongated column's strength by the ratio of its
// shorter side to its longer one, as IS 456:2000 cl. 31.6.3.1 does (ks = 0.5 + βc, βc the
// short side over the long side, ks ≤ 1). By hand, fcu 250 kg/cm2:
//   √(250 / 1.5) = 12.9099;  30 × 80: (0.5 + 30/80) × 12.9099 × 10 = 112.96 t/m2;
//   60 × 60 and any square column: the cap, 129.10 t/m2.
TEST(CheckRules, PunchingCapacityTakesTheShorterColumnSideOverTheLonger) {
    struct Case {
        double bc, tc, hand;
    };
    for (const Case& c : {Case{30, 80, 112.96}, Case{80, 30, 112.96}, Case{60, 60, 129.10},
                          Case{25, 60, 118.34}, Case{60, 25, 118.34}}) {
        SCOPED_TRACE(std::to_string(c.bc) + " x " + std::to_string(c.tc));
        EXPECT_NEAR(rules::PunchingCapacity(c.bc, c.tc, 250).value(), c.hand, 0.005);
    }
}

// With the sides given long side first, the design must ask for the thicker pad that the
// same column given short side first asks for: at t 50 cm and 150 t, qup is 120 t/m2 against
// 113 t/m2.
TEST(CheckRules, AColumnGivenLongSideFirstFailsPunchingAsTheOtherWayRound) {
    for (const auto& [bc, tc] : {std::pair{"30", "80"}, std::pair{"80", "30"}}) {
        SCOPED_TRACE(std::string(bc) + " x " + tc);
        RecordingView view = ViewWith(bc, tc, "150");
        const DesignRecord record = DesignRun(view);
        ASSERT_TRUE(record.completed);
        const DesignPass& first = record.passes.front();
        ASSERT_EQ(first.T(), 50);
        const CheckResult& punching = first.Check(RevisionSite::Punching);
        EXPECT_EQ(punching.outcome, CheckOutcome::Failed);
        EXPECT_NEAR(*punching.capacity, 112.96, 0.005);
    }
}

TEST(CheckRules, ADemandWithinTheLastDigitsOfItsCapacityPasses) {
    struct Case {
        double demand, capacity;
        bool within;
    };
    for (const Case& c : {Case{15.000000000000002, 15, true}, Case{15, 15, true},
                          Case{15 * (1 + 0.9e-9), 15, true}, Case{15 * (1 + 1.1e-9), 15, false},
                          Case{15.01, 15, false}, Case{72, 71.99999999999999, true},
                          Case{72, 71.9, false}}) {
        SCOPED_TRACE(std::to_string(c.demand) + " within " + std::to_string(c.capacity));
        EXPECT_EQ(rules::WithinCapacity(c.demand, c.capacity), c.within);
    }
}

// A base the program sized holds its load by construction: no split load, rounded base or
// column of these may end with the soil pressure exceeding the capacity it was sized for.
TEST(CheckRules, NoBaseTheProgramSizedFailsItsOwnPressureCheck) {
    const auto design = [](std::string tc, LoadCase loads) {
        RecordingView view = ViewWith("30", std::move(tc), "80");
        return DesignRun(view, loads);
    };
    const auto expectHolds = [](const DesignRecord& record) {
        EXPECT_NE(record.failureKind, FailureKind::SoilPressure) << record.failure;
        ASSERT_TRUE(record.pressure.has_value());
        EXPECT_LE(record.pressure->base.max, 15 * (1 + rules::kCapacityTolerance));
    };
    expectHolds(design("80", LoadCase{.dead = 129, .live = 54}));
    {
        RecordingView view = ViewWith("30", "60", "135");
        expectHolds(DesignRun(view, LoadCase{.roundCm = 1}));
    }
    for (double dead = 60; dead <= 160; dead += 2) {
        for (const double live : {20.0, 35.0, 50.0}) {
            SCOPED_TRACE("dead " + std::to_string(dead) + ", live " + std::to_string(live));
            expectHolds(design("60", LoadCase{.dead = dead, .live = live}));
        }
    }
}

// The default footing needs a base of 225.34 × 260.34 cm (P 80 t, 1.1 P / qa = 5.8667 m2),
// shown as 225 × 260, on which 88 t gives 88 / (2.25 × 2.60) = 15.04 t/m2 > 15. As built, the
// base is rounded up to 226 × 261 cm: 88 / (2.26 × 2.61) = 14.92 t/m2, and the pad is 60 cm
// smaller each way, 166 × 201 cm.
TEST(CheckRules, TheFootingAsBuiltIsNeverSmallerThanTheDesign) {
    RecordingView view = RecordingView::WithWindowDefaults();
    const DesignRecord record = DesignRun(view);
    ASSERT_TRUE(record.completed);
    EXPECT_EQ(record.Shown().BP, "225");
    const std::optional<BuiltFooting> built = BuiltFootingOf(record, std::nullopt);
    ASSERT_TRUE(built.has_value());
    EXPECT_EQ(built->BP, 226);
    EXPECT_EQ(built->LP, 261);
    EXPECT_EQ(built->BR, 166);
    EXPECT_EQ(built->LR, 201);
    EXPECT_GE(built->t, 50);
    ASSERT_TRUE(built->designed.has_value());
    EXPECT_EQ(built->designed->BP, 225);
    EXPECT_EQ(built->designed->LP, 260);
    const double q = (80 * 1.1) / ((built->BP / 100) * (built->LP / 100));
    EXPECT_LE(q, 15);

    // Its take-off is of that footing, and a design already rounded is built as it is.
    const std::optional<FootingTakeOff> takeOff = TakeOffOf(record, std::nullopt, {});
    ASSERT_TRUE(takeOff.has_value());
    EXPECT_EQ(takeOff->built.BP, 226);
    const std::optional<AsBuiltDesign> asBuilt = AsBuiltOf(record, std::nullopt);
    ASSERT_TRUE(asBuilt.has_value());
    ASSERT_TRUE(BuiltAsDesigned(asBuilt->record));
    const std::optional<BuiltFooting> again = BuiltFootingOf(asBuilt->record, std::nullopt);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->BP, 226);
    EXPECT_FALSE(again->designed.has_value());
}

// A base the design leaves in parts of a centimetre is built to the next whole one, never
// shown and built at the half-even rounding below it: --round 0.1 sizes the default base at
// 225.4 × 260.4 cm (225.34 and 260.34 rounded up to 0.1), built 226 × 261; a given base of
// 240.5 × 280.5 cm is built 241 × 281. Whole steps are kept; another rises to its smallest
// whole multiple, whose grid lies on its own: --round 2.5 gives 227.5 × 262.5, built on a
// 5 cm step at 230 × 265, never at 228 × 261 below the design's 262.5.
TEST(CheckRules, ABaseInPartsOfACentimetreIsBuiltToTheNextWholeOne) {
    struct Case {
        const char* name;
        LoadCase loads;
        double BP, LP;
    };
    const Case cases[] = {
        {"--round 0.1", LoadCase{.roundCm = 0.1}, 226, 261},
        {"--round 2.5", LoadCase{.roundCm = 2.5}, 230, 265},
        {"--plain 240.5x280.5", LoadCase{.plain = GivenBase{.B = 240.5, .L = 280.5}}, 241, 281},
        {"--plain 240x280", LoadCase{.plain = GivenBase{.B = 240, .L = 280}}, 240, 280},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingView view = RecordingView::WithWindowDefaults();
        view.SetAutoAccept(true);
        const DesignRecord record = DesignRun(view, c.loads);
        ASSERT_TRUE(record.completed) << record.FailureReason();
        const std::optional<BuiltFooting> built = BuiltFootingOf(record, std::nullopt);
        ASSERT_TRUE(built.has_value());
        EXPECT_EQ(built->BP, c.BP);
        EXPECT_EQ(built->LP, c.LP);
        EXPECT_GE(built->BP, record.setup.At("BP") * 100);
        EXPECT_GE(built->LP, record.setup.At("LP") * 100);
    }
    for (const auto& [step, built] : {std::pair{0.0, 1.0}, std::pair{1.0, 1.0},
                                      std::pair{5.0, 5.0}, std::pair{2.5, 5.0},
                                      std::pair{0.1, 1.0}, std::pair{0.3, 3.0},
                                      std::pair{1.5, 3.0}}) {
        EXPECT_EQ(BuiltStepCm(step), built) << step;
    }
}

// A bar change since the design re-spaces the as-built steel with the same bar.
TEST(CheckRules, TheFootingAsBuiltKeepsTheBarPicked) {
    RecordingView view = RecordingView::WithWindowDefaults();
    const DesignRecord record = DesignRun(view);
    const std::optional<BarChange> change = ChangeBarDiameter(view, 1, record.anchorageLength);
    ASSERT_TRUE(change.has_value());
    const std::optional<BuiltFooting> built = BuiltFootingOf(record, change);
    ASSERT_TRUE(built.has_value());
    for (const MeshBars& bars : built->along) {
        EXPECT_EQ(bars.diameter, 16);
    }
}

// A design with moments names the step its arithmetic stopped at, as the classic one does:
// 1.4 × 1.5e308 t is beyond the range of a number at Pu; with 1e308 t, Pu holds, and the
// side quadratic's 4 A × 10000 of the base (A = 1.1e308 / 150 m2) does not, at BP.
TEST(CheckRules, ADesignWithMomentsNamesTheStepItStoppedAt) {
    for (const auto& [dead, step] : {std::pair{1.5e308, "Pu"}, std::pair{1e308, "BP"}}) {
        RecordingView view = RecordingView::WithWindowDefaults();
        const DesignRecord record = DesignRun(view, LoadCase{.dead = dead, .live = 0});
        ASSERT_FALSE(record.completed);
        EXPECT_EQ(record.failureKind, FailureKind::Overflow);
        EXPECT_EQ(record.FailureReason(),
                  std::string("a result beyond the range of a number at ") + step);
    }
}

}  // namespace
}  // namespace footing
