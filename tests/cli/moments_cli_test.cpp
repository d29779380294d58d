// footing-cli designing with moments, dead and live loads, a given base and rounded sizes:
// the figures through the real program, its JSON, its report, its schedule and its DXF.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/cli/cli_process.h"
#include "tests/cli/temp_dir.h"
#include "tests/drawing/dxf_reading.h"

namespace footing::cli {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::RunCli;
using testing::TempDir;

nlohmann::json Json(std::vector<std::string> args) {
    args.push_back("--json");
    const testing::CliProcess run = RunCli(args);
    return nlohmann::json::parse(run.out);
}

// The default column under one working moment, as the README's Moments section works it by
// hand: N = 88 t, e = 10 / 88 m; the base of the classic shape whose largest corner pressure
// is qa, 15 t/m2.
TEST(MomentsCli, TheDefaultColumnUnderAMomentGetsItsBase) {
    struct Case {
        std::vector<std::string> args;
        double B, L;  // cm, to two decimals
        double kern;  // 6|eL|/LP + 6|eB|/BP
    };
    const Case cases[] = {
        {{"--moment-long", "10"}, 252.48, 287.48, 0.237},
        {{"--moment-short", "10"}, 255.66, 290.66, 0.267},
        {{"--moment-long=-10"}, 252.48, 287.48, 0.237},
        {{"--round", "5"}, 230, 265, 0},
        {{"--dead", "50", "--live", "30"}, 225.34, 260.34, 0},
    };
    for (const Case& c : cases) {
        const nlohmann::json json = Json(c.args);
        ASSERT_TRUE(json.contains("pressure")) << c.args[0];
        const nlohmann::json& p = json["pressure"];
        EXPECT_EQ(json["design"], "completed") << c.args[0];
        EXPECT_NEAR(p["B"].get<double>(), c.B, 1e-9) << c.args[0];
        EXPECT_NEAR(p["L"].get<double>(), c.L, 1e-9) << c.args[0];
        const double kern = 6 * std::fabs(p["eL"].get<double>()) / (c.L / 100) +
                            6 * std::fabs(p["eB"].get<double>()) / (c.B / 100);
        EXPECT_NEAR(kern, c.kern, 1e-3) << c.args[0];
        EXPECT_LE(p["max"].get<double>(), 15.0);
        EXPECT_EQ(p["contact"], 1.0);
        EXPECT_TRUE(p["zero_line"].is_null());
        // Each direction's steel, and the governing one as the window shows it.
        const nlohmann::json& results = json["results"];
        const double larger =
            std::max(results["long"]["As"].get<double>(), results["short"]["As"].get<double>());
        EXPECT_EQ(results["As"].get<double>(), larger) << c.args[0];
    }
    EXPECT_EQ(Json({"--moment-long", "10"})["pressure"]["max"], 15.0);
    // The classic run's JSON has neither the pressure nor the directions.
    const nlohmann::json classic = Json({});
    EXPECT_FALSE(classic.contains("pressure"));
    EXPECT_FALSE(classic["results"].contains("long"));
}

// A base given to check whose resultant lies beyond the kern lifts off: it fails without
// --allow-uplift, reporting the part in contact and the zero-pressure line; with it (at
// least 75 % in contact) it is designed. One whose resultant lies beyond it fails with that.
TEST(MomentsCli, AGivenBaseBeyondTheKernLiftsOff) {
    const std::vector<std::string> base = {"--qa",          "3", "--plain", "300x340",
                                           "--moment-long", "60"};
    const testing::CliProcess refused = RunCli(base);
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.out, HasSubstr("Soil pressure   qmax 19.21 t/m2 (qa 30.00) along +L/2; "
                                       "corners 19.21 / 0.00 / 0.00 / 19.21 t/m2; 89.8 % in "
                                       "contact, lifted beyond the line (-1.355, 1.500) to "
                                       "(-1.355, -1.500) m"));
    EXPECT_THAT(refused.err, HasSubstr("the base lifts off the soil: 89.8 % of it presses"));
    std::vector<std::string> json = base;
    json.push_back("--json");
    const nlohmann::json refusedJson = nlohmann::json::parse(RunCli(json).out);
    EXPECT_EQ(refusedJson["failureKind"], "soil-pressure");
    // Uniaxial beyond the kern: a triangle 3 (L/2 − e) long, qmax = 2 N / (3 B (L/2 − e)).
    const double e = 60 / 88.0;
    EXPECT_NEAR(refusedJson["pressure"]["max"].get<double>(), 2 * 88 / (3 * 3.0 * (1.7 - e)),
                0.005);
    EXPECT_NEAR(refusedJson["pressure"]["zero_line"][0][0].get<double>(), 1.7 - 3 * (1.7 - e),
                1e-4);

    std::vector<std::string> uplift = base;
    uplift.push_back("--allow-uplift");
    uplift.push_back("--auto");
    EXPECT_EQ(RunCli(uplift).status, 0);

    const testing::CliProcess outside =
        RunCli({"--plain", "240x280", "--moment-long", "200", "--allow-uplift"});
    EXPECT_EQ(outside.status, 1);
    EXPECT_THAT(outside.err, HasSubstr("the resultant lies outside the base (eL 2.273 m"));
}

TEST(MomentsCli, UsageErrorsNameTheOption) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--dead", "50", "--load", "80"}, "--dead and --live replace --load"},
        {{"--plain", "240"}, "--plain needs the base's sides BxL in cm"},
        {{"--plain", "240x-5"}, "--plain needs the base's sides BxL in cm"},
        {{"--moment-long", "ten"}, "--moment-long needs a moment in t.m, not \"ten\""},
        {{"--round", "-5"}, "--round needs a number of cm, 0 or more"},
        {{"--live", "-1"}, "--live needs a load in t, 0 or more"},
    };
    for (const Case& c : cases) {
        const testing::CliProcess run = RunCli(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_THAT(run.err, HasSubstr(c.message));
        EXPECT_EQ(run.out, "");
    }
}

// A schedule's load-case columns design each row as the options would, and the table gains
// the moments and the pressure; a row that gives a load and a split is refused.
TEST(MomentsCli, ScheduleRowsCarryTheirMoments) {
    TempDir dir;
    const std::string csv = dir.Write("moments.csv",
                                      "id,bc,tc,load,dead,live,moment_long,moment_short\n"
                                      "C1,25,60,80,,,10,\n"
                                      "C2,25,60,,50,30,,10\n"
                                      "C3,25,60,80,50,30,,\n"
                                      "C4,25,60,80,,,,\n");
    const testing::CliProcess run = RunCli({"--schedule", csv, "--format", "csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = run.Lines();
    ASSERT_EQ(lines.size(), 7u);  // and the totals rows
    EXPECT_EQ(lines[0],
              "id,bc,tc,load,moment_long,moment_short,BP,LP,BR,LR,t,tpc,As,bars,revisions,"
              "plain_m3,reinforced_m3,formwork_m2,excavation_m3,backfill_m3,steel_kg,qmax,"
              "contact,status");
    // C1 is --moment-long 10: a 252.48 × 287.48 cm base at 15 t/m2, built as a schedule
    // builds it, rounded up to 253 × 288, which presses less; C4 the classic footing, 225.34 ×
    // 260.34 built as 226 × 261.
    EXPECT_THAT(lines[1], HasSubstr("C1,25,60,80,10,0,253,288,193,228,"));
    EXPECT_THAT(lines[1], ::testing::MatchesRegex(".*,14\\.[0-9]+,100,completed"));
    EXPECT_THAT(lines[2], HasSubstr("C2,25,60,80,0,10,256,291,"));
    EXPECT_THAT(lines[3], HasSubstr("line 4: gives both load and dead or live"));
    EXPECT_THAT(lines[4], HasSubstr("C4,25,60,80,0,0,226,261,166,201,50,40,7.65,7#12/m'"));

    // A column nothing reads is named once; a known column of other outputs is not.
    const std::string other =
        dir.Write("other.csv", "id,bc,tc,load,x,y,Mx,note\nC1,25,60,80,0,0,5,\n");
    const testing::CliProcess warned = RunCli({"--schedule", other, "--format", "csv"});
    EXPECT_EQ(warned.err, "footing-cli: the schedule's columns Mx, note are not read\n");
}

// The drawing of a design with moments gives its loads and moments, its pressure and each
// direction's bars, as an independent reader of DXF reads them.
TEST(MomentsCli, TheDrawingGivesTheMomentsAndBothDirections) {
    TempDir dir;
    const std::string path = dir / "m.dxf";
    ASSERT_EQ(RunCli({"--moment-long", "10", "--moment-short", "4", "--dxf", path}).status, 0);
    const std::vector<std::string> texts = testing::Texts(testing::ReadDxf(path));
    EXPECT_THAT(texts, ::testing::Contains("Moments at the underside of the base: long 10 t.m, "
                                           "short 4 t.m"));
    // The pressure under the base as built, 263 × 298 cm: N = 88 t, N / A = 88 / 7.8374 =
    // 11.228, 6 ML / (B L²) = 60 / (2.63 × 2.98²) = 2.569, 6 MS / (L B²) = 24 / (2.98 × 2.63²)
    // = 1.164: qmax = 14.96 t/m2 (the design's own base, sized to qa, gives 15.00).
    EXPECT_THAT(texts, ::testing::Contains("Plain footing 263 x 298 cm, tpc 40 cm"));
    EXPECT_THAT(texts, ::testing::Contains(HasSubstr("Soil pressure qmax 14.96 t/m2")));
    EXPECT_THAT(texts, ::testing::Contains(::testing::MatchesRegex(
                           "Steel along LR [0-9.]+ cm2/m: [0-9]+ %%c 12 /m'; along BR [0-9.]+ "
                           "cm2/m: [0-9]+ %%c 12 /m'")));
    // Each direction's bars marked in the section.
    EXPECT_THAT(texts, ::testing::Contains(HasSubstr(" along LR")));
    EXPECT_THAT(texts, ::testing::Contains(HasSubstr(" along BR")));
    EXPECT_THAT(texts, Not(::testing::Contains(HasSubstr("both directions"))));
}

}  // namespace
}  // namespace footing::cli
