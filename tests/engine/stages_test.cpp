#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include <ostream>

#include "engine/bar_arrangement.h"
#include "engine/design_flexure.h"
#include "engine/safety_checks.h"
#include "engine/size_footing.h"
#include "engine/texts.h"
#include "tests/engine/trace.h"

namespace footing {
namespace {

using footing::testing::Trace;
using footing::testing::TraceOf;
using ::testing::ElementsAre;

FootingInputs Inputs(double bc, double tc, double P, double t = 50, double qa = 1.5) {
    FootingInputs inputs;
    inputs.bc = bc;
    inputs.tc = tc;
    inputs.Pu = P * 1.5;
    inputs.fcu = 250;
    inputs.t = Thickness(t);
    inputs.fy = 3600;
    inputs.tpc = 40;
    inputs.qa = qa;
    return inputs;
}

// A run's record as far as the stages under test take it: the setup, and one pass.
struct Stage {
    DesignRecord record;
    DesignPass pass;

    // A figure of the pass, or else of the setup.
    double operator[](std::string_view symbol) const {
        return pass.values.Number(symbol).value_or(record.setup.Number(symbol).value_or(NAN));
    }
    std::string_view PunchingStatus() const {
        return pass.values.Text("punching status").value_or("");
    }
};

Stage Sized(const FootingInputs& inputs) {
    RecordingView view;
    Stage stage;
    SizeFooting(inputs, stage.record, view);
    return stage;
}

struct PlanCase {
    const char* name;
    double bc, tc;
    const char* BP;
    const char* LP;
    const char* LR;
    const char* BR;
    double qu, Mu;
};

// Names the case in test lists and failures, instead of its bytes.
void PrintTo(const PlanCase& c, std::ostream* out) {
    *out << c.name;
}

class SizeFootingTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(SizeFootingTest, ShowsPlanSizesInWholeCentimetres) {
    const PlanCase& c = GetParam();
    RecordingView view;
    Stage results;
    SizeFooting(Inputs(c.bc, c.tc, 80), results.record, view);
    EXPECT_THAT(
        Trace(view),
        ElementsAre(std::string("set Label16 ") + c.BP, std::string("set Label19 ") + c.LP,
                    std::string("set Label18 ") + c.LR, std::string("set Label17 ") + c.BR));
    EXPECT_NEAR(results["qu"], c.qu, 5e-6);
    EXPECT_NEAR(results["Mu"], c.Mu, 5e-7);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, SizeFootingTest,
    ::testing::Values(PlanCase{"Default", 25, 60, "225", "260", "200", "165", 39.848505, 9.8108362},
                      PlanCase{"Square", 40, 40, "242", "242", "182", "182", 39.757571, 10.050844},
                      PlanCase{"Turned", 60, 25, "260", "225", "165", "200", 39.848505, 9.8108362}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SizeFooting, DefaultIntermediateValues) {
    const Stage r = Sized(Inputs(25, 60, 80));
    EXPECT_NEAR(r["A"], 5.8666667, 5e-8);
    EXPECT_NEAR(r["BP"], 2.2534340, 5e-8);
    EXPECT_NEAR(r["LP"], 2.6034340, 5e-8);
    EXPECT_NEAR(r["LR"], 2.0034340, 5e-8);
    EXPECT_NEAR(r["BR"], 1.6534340, 5e-8);
    // LP is A / BP, not BP + (tc - bc) / 100.
    EXPECT_EQ(r["LP"], r["A"] / r["BP"]);
}

struct FlexureCase {
    const char* name;
    double P;
    double t;
    std::vector<std::string> calls;
};

void PrintTo(const FlexureCase& c, std::ostream* out) {
    *out << c.name;
}

class DesignFlexureTest : public ::testing::TestWithParam<FlexureCase> {};

TEST_P(DesignFlexureTest, ShowsSteelAndTwelveMillimetreBars) {
    const FlexureCase& c = GetParam();
    const Stage sized = Sized(Inputs(25, 60, c.P));
    RecordingView view;
    DesignPass pass;
    const Revision revision = DesignFlexure(sized["Mu"], Thickness(c.t), 250, 3600, view, pass);
    EXPECT_FALSE(revision.has_value());
    EXPECT_EQ(Trace(view), c.calls);
}

std::vector<std::string> Shown(const std::string& area, const std::string& bars,
                               bool warn = false) {
    std::vector<std::string> calls = {"set Label14 " + area, "set bars d=12mm",
                                      "get Label14 " + area, "get Label14 " + area};
    for (const char* slot : {"jjj", "Label24", "Label25", "Label29", "Label32"}) {
        calls.push_back(std::string("set ") + slot + " " + bars);
    }
    if (warn) {
        calls.push_back(
            "warn Note that number of bars must be at least 5 at meter|note that number of bars "
            "must be at least 5 at meter");
    }
    return calls;
}

INSTANTIATE_TEST_SUITE_P(
    Sections, DesignFlexureTest,
    ::testing::Values(FlexureCase{"MinimumSteel", 80, 50, Shown("7.65", "7#12/m'")},
                      FlexureCase{"CorrectedCount", 80, 40, Shown("9.43", "9#12/m'")},
                      FlexureCase{"NearTheLimit", 80, 22, Shown("22.68", "21#12/m'")},
                      // The 1.3 cap gives 3.1685, below the slab minimum 0.15 × 50 = 7.5:
                      // 7.5 / 1.131 gives 7 bars, and 7 × 1.131 = 7.917 covers it.
                      FlexureCase{"CappedBelowTheSlabMinimum", 40, 50, Shown("7.5", "7#12/m'")},
                      // 4.3872 stands against Asmin 4.25 and the cap, but not against the
                      // slab's 0.15 × 30 = 4.5, which gives 4 bars: the note, and five bars.
                      FlexureCase{"FewBars", 40, 30, Shown("4.5", "5#12/m'", true)},
                      // A thick pad: the cap (2.593) lifts to 0.15 × 60 = 9; 8 bars cover it.
                      FlexureCase{"ThickPad", 40, 60, Shown("9", "8#12/m'")},
                      // 0.15 × 47.5 is 7.125 exactly: half to even shows 7.12 (half up
                      // would show 7.13); 7.12 / 1.131 gives 6, one short, so 7 bars.
                      FlexureCase{"TieRoundsToEven", 40, 47.5, Shown("7.12", "7#12/m'")}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(DesignFlexure, OverReinforcedSectionShowsNothing) {
    const Stage sized = Sized(Inputs(25, 60, 80));
    for (double t : {20.0, 15.0}) {
        RecordingView view;
        DesignPass pass;
        EXPECT_EQ(DesignFlexure(sized["Mu"], Thickness(t), 250, 3600, view, pass),
                  t == 15.0 ? RevisionSite::OverReinforcement : RevisionSite::NeutralAxis);
        EXPECT_TRUE(view.Calls().empty()) << t;
    }
}

TEST(DesignFlexure, FailsBeforeShowingAnything) {
    const Stage sized = Sized(Inputs(25, 60, 80));
    struct Case {
        double Mu, t, fcu, fy;
    };
    for (const Case& c :
         {Case{sized["Mu"], 50, 0, 3600}, Case{sized["Mu"], 50, -250, 3600}, Case{0, 50, 250, 3600},
          Case{sized["Mu"], 5, 250, 3600}, Case{sized["Mu"], 50, 250, 0}}) {
        RecordingView view;
        DesignPass pass;
        EXPECT_THROW(DesignFlexure(c.Mu, Thickness(c.t), c.fcu, c.fy, view, pass), DesignFailure);
        EXPECT_TRUE(view.Calls().empty());
    }
}

struct CountCase {
    const char* label14;
    double area;
    const char* arrangement;
};

void PrintTo(const CountCase& c, std::ostream* out) {
    *out << '"' << c.label14 << '"';
}

class BarCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(BarCountTest, RoundsThenCorrectsOnce) {
    RecordingView view;
    view.Preset(Slot::Label14, GetParam().label14);
    ArrangeBars(view, GetParam().area, 12, ValueTrail(nullptr));
    EXPECT_EQ(view.State(Slot::jjj).text, GetParam().arrangement);
}

INSTANTIATE_TEST_SUITE_P(Texts, BarCountTest,
                         ::testing::Values(CountCase{"7.91", kDesignBarArea, "7#12/m'"},
                                           CountCase{"11.31", kDesignBarArea, "10#12/m'"},
                                           CountCase{"7.91", 1.13, "8#12/m'"},
                                           CountCase{"11.31", 1.13, "11#12/m'"}));

// Whether the plan sizes of these inputs leave a pad reaching beyond the column.
bool PadReachesBeyond(const FootingInputs& inputs) {
    RecordingView view;
    DesignRecord record;
    try {
        SizeFooting(inputs, record, view);
        return true;
    } catch (const DesignFailure& failure) {
        EXPECT_EQ(failure.kind(), FailureKind::PadWithinColumn) << failure.what();
        return false;
    }
}

// The default 25 × 60 cm column: BR reaches 25 cm and LR 60 cm together, where
// BP = LP − 0.35 = 0.85 m, so A = 0.85 × 1.2 = 1.02 m2 and P = 1.02 × 22.5 / 1.65 = 13.909 t.
TEST(SizeFooting, APadMustReachBeyondTheColumnOnBothSides) {
    const struct {
        double P;
        bool reaches;
    } cases[] = {{12, false}, {13.90, false}, {13.92, true}, {20, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(PadReachesBeyond(Inputs(25, 60, c.P)), c.reaches) << c.P;
    }
    // A square column's sizes do not depend on its side, so a side can be found that the
    // pad equals exactly: equal is not beyond, one step less is.
    RecordingView view;
    Stage sized;
    SizeFooting(Inputs(25, 25, 10), sized.record, view);
    double side = sized["BR"] * 100;
    for (int step = 0; step < 8 && side / 100 != sized["BR"]; ++step) {
        side = std::nextafter(side, side / 100 < sized["BR"] ? 1e9 : 0.0);
    }
    ASSERT_EQ(side / 100, sized["BR"]);
    EXPECT_FALSE(PadReachesBeyond(Inputs(side, side, 10)));
    const double less = std::nextafter(side, 0.0);
    ASSERT_LT(less / 100, sized["BR"]);
    EXPECT_TRUE(PadReachesBeyond(Inputs(less, less, 10)));
}

TEST(RunSafetyChecks, DefaultInputsPassWithTheWorkedValues) {
    const FootingInputs inputs = Inputs(25, 60, 80);
    Stage r = Sized(inputs);
    RecordingView view;
    EXPECT_FALSE(RunSafetyChecks(inputs, r.record.setup, inputs.t, view, r.pass).has_value());
    EXPECT_NEAR(r["dm"], 0.45, 1e-12);
    EXPECT_NEAR(r["xs"], 0.476717, 5e-7);
    EXPECT_NEAR(r["Qs"], 18.99646, 5e-6);
    EXPECT_NEAR(r["qs"], 42.21435, 5e-6);
    EXPECT_NEAR(r["qcu"], 64.54972, 5e-6);
    EXPECT_NEAR(r["ap"], 1.05, 1e-12);
    EXPECT_NEAR(r["bp"], 0.70, 1e-12);
    // The load on the pad outside the punching section, not the four corners alone (36.22 t).
    EXPECT_NEAR(r["Qup"], 102.71135, 5e-6);
    EXPECT_NEAR(r["Sp"], 1.575, 1e-12);
    EXPECT_NEAR(r["qup"], 65.21355, 5e-6);
    EXPECT_NEAR(r["qcup"], 118.3412, 5e-5);
    // One cantilever: ((200.3434 − 60) / 2 + 50) − 15.
    EXPECT_NEAR(r["La"], 105.1717, 5e-5);
    EXPECT_EQ(r.PunchingStatus(), texts::kPunchSafe);
    EXPECT_THAT(Trace(view), ElementsAre("set Label10 shear stress is safe ", "safe Label10",
                                         "set Label11 punch safe", "safe Label11",
                                         "set Label12  Anchorage and flexural Bond stress is safe ",
                                         "safe Label12"));
}

struct CheckCase {
    const char* name;
    double bc, tc, P, t, qa;
    RevisionSite site;
    std::vector<std::string> calls;
};

void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.name;
}

class FirstFailingCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(FirstFailingCheckTest, StopsWithItsPromptAfterTheChecksBefore) {
    const CheckCase& c = GetParam();
    const FootingInputs inputs = Inputs(c.bc, c.tc, c.P, c.t, c.qa);
    Stage results = Sized(inputs);
    RecordingView view;
    EXPECT_EQ(RunSafetyChecks(inputs, results.record.setup, inputs.t, view, results.pass), c.site);
    EXPECT_EQ(Trace(view), c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, FirstFailingCheckTest,
    ::testing::Values(CheckCase{"Shear", 25, 60, 80, 30, 1.5, RevisionSite::Shear, {}},
                      CheckCase{"Punching",
                                25,
                                60,
                                200,
                                50,
                                0.75,
                                RevisionSite::Punching,
                                {"set Label10 shear stress is safe ", "safe Label10"}},
                      CheckCase{"Anchorage",
                                25,
                                25,
                                25,
                                30,
                                1.5,
                                RevisionSite::Anchorage,
                                {"set Label10 shear stress is safe ", "safe Label10",
                                 "set Label11 punch safe", "safe Label11"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RunSafetyChecks, WorkedFiguresOfTheFailingChecks) {
    const FootingInputs shear = Inputs(25, 60, 80, 30);
    Stage r = Sized(shear);
    RecordingView view;
    RunSafetyChecks(shear, r.record.setup, shear.t, view, r.pass);
    EXPECT_NEAR(r["qs"], 91.92524, 5e-6);

    const FootingInputs punching = Inputs(25, 60, 200, 50, 0.75);
    r = Sized(punching);
    EXPECT_NEAR(r["LR"], 4.993852, 5e-7);
    EXPECT_NEAR(r["qu"], 14.22984, 5e-6);
    RunSafetyChecks(punching, r.record.setup, punching.t, view, r.pass);
    EXPECT_NEAR(r["qs"], 62.356, 5e-4);
    EXPECT_NEAR(r["Qup"], 319.5411, 5e-5);
    EXPECT_NEAR(r["qup"], 202.8832, 5e-5);
    EXPECT_EQ(r.PunchingStatus(), texts::kPunchUnsafeStatus);

    const FootingInputs anchorage = Inputs(25, 25, 25, 30);
    r = Sized(anchorage);
    RunSafetyChecks(anchorage, r.record.setup, anchorage.t, view, r.pass);
    EXPECT_NEAR(r["qup"], 46.2220, 5e-5);
    EXPECT_NEAR(r["qcup"], 129.0994, 5e-5);
    // ((75.4006 − 25) / 2 + 30) − 15: about half the length both cantilevers gave.
    EXPECT_NEAR(r["La"], 40.2003, 5e-5);
}

// The anchorage check's threshold: 72 cm, 60 diameters of the design's 12 mm bars, is
// enough, and just below it is not. LR is set so that La comes out at the value wanted.
TEST(RunSafetyChecks, AnchorageNeedsSixtyDiametersOfTwelveMillimetreBars) {
    for (const auto& [La, passes] : {std::pair{72.0, true}, std::pair{71.99, false}}) {
        const FootingInputs inputs = Inputs(25, 60, 80);
        Stage r = Sized(inputs);
        // La = ((100 LR − 60) / 2 + 50) − 15, so 100 LR = 2 (La − 35) + 60.
        r.record.setup.Set("LR", (2 * (La - 35) + 60) / 100);
        RecordingView view;
        const Revision revision = RunSafetyChecks(inputs, r.record.setup, inputs.t, view, r.pass);
        EXPECT_NEAR(r["La"], La, 1e-9);
        EXPECT_EQ(!revision.has_value(), passes) << La;
        if (!passes) {
            EXPECT_EQ(revision, RevisionSite::Anchorage);
        }
    }
}

// A second punching figure, worked by hand: P 200 t and qa 0.75 at the 70 cm that the pad
// grows to. ap = 0.60 + 0.70 − 0.05 = 1.25 m and bp = 0.25 + 0.70 − 0.05 = 0.90 m lie inside
// the pad (4.993852 × 4.643852 m), so Qup = (23.19071 − 1.125) × 14.22984 = 313.99 t over
// Sp = 2 × 2.15 × 0.65 = 2.795 m2: 112.34 t/m2, within 118.34.
TEST(RunSafetyChecks, PunchingOfTheHeavyColumnAtItsFinalPad) {
    const FootingInputs inputs = Inputs(25, 60, 200, 70, 0.75);
    Stage r = Sized(inputs);
    RecordingView view;
    EXPECT_FALSE(RunSafetyChecks(inputs, r.record.setup, inputs.t, view, r.pass).has_value());
    EXPECT_NEAR(r["Qup"], 313.9915, 5e-3);
    EXPECT_NEAR(r["Sp"], 2.795, 1e-9);
    EXPECT_NEAR(r["qup"], 112.3404, 5e-3);
    EXPECT_EQ(r.PunchingStatus(), texts::kPunchSafe);
}

TEST(RunSafetyChecks, SectionsReachingBeyondThePad) {
    // A long column and a thick pad: the shear section lies beyond the pad's end, and the
    // punching section (3.95 x 2.2 m) covers the whole pad (2.85 x 1.10 m).
    const FootingInputs inputs = Inputs(25, 200, 80, 200);
    Stage r = Sized(inputs);
    RecordingView view;
    RunSafetyChecks(inputs, r.record.setup, inputs.t, view, r.pass);
    EXPECT_LT(r["xs"], 0);
    EXPECT_LT(r["qs"], 0);
    EXPECT_GT(r["ap"], r["LR"]);
    EXPECT_GT(r["bp"], r["BR"]);
    // Clipped to the pad, the section leaves no load outside it; the two negative lengths
    // beyond it must not multiply into a positive force.
    EXPECT_EQ(r["Qup"], 0);
    EXPECT_EQ(r["qup"], 0);
    EXPECT_THAT(TraceOf(view, "safe"), ElementsAre("safe Label10", "safe Label11", "safe Label12"));
}

}  // namespace
}  // namespace footing
