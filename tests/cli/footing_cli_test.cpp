// End-to-end runs of the footing-cli program: exit status, what goes to stdout and stderr,
// and the trace of whole design runs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/cli/cli_process.h"
#include "tests/cli/default_report.h"
#include "tests/cli/temp_dir.h"

namespace footing::cli {
namespace {

// The test helpers' own: the built program and a scratch folder.
using testing::CliProcess;
using testing::RunCli;
using testing::TempDir;

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

std::string Golden(const std::string& name) {
    std::ifstream in(std::string(FOOTING_CLI_GOLDEN_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The trace lines of one operation, as printed.
std::vector<std::string> LinesOf(const CliProcess& run, const std::string& op) {
    std::vector<std::string> lines;
    for (const std::string& line : run.Lines()) {
        if (line.starts_with(R"({"op":")" + op + "\"")) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::vector<nlohmann::json> TraceOf(const CliProcess& run) {
    std::vector<nlohmann::json> lines;
    for (const std::string& line : run.Lines()) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

// The texts written to one slot, in order.
std::vector<std::string> SetsOf(const std::vector<nlohmann::json>& trace, const std::string& slot) {
    std::vector<std::string> texts;
    for (const auto& line : trace) {
        if (line["op"] == "set" && line["slot"] == slot) {
            texts.push_back(line["text"]);
        }
    }
    return texts;
}

std::vector<nlohmann::json> OpsOf(const std::vector<nlohmann::json>& trace, const std::string& op) {
    std::vector<nlohmann::json> lines;
    for (const auto& line : trace) {
        if (line["op"] == op) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The command lines whose whole outcome is their output: the arguments, then the exit
// status, stdout and stderr that must come of them. One loop runs them all.
TEST(FootingCli, EachCommandLineGivesItsOutputAndStatus) {
    using ::testing::EndsWith;
    using ::testing::Eq;
    using ::testing::StartsWith;
    using Text = ::testing::Matcher<const std::string&>;
    struct Case {
        std::vector<std::string> args;
        int status;
        Text out;
        Text err;
    };
    // A design that ends early: status 1, the report's last line and stderr give the reason.
    const auto reportEnds = [](const std::string& reason) -> Text {
        return EndsWith("\nDesign ended without completing: " + reason + ".\n");
    };
    const auto stderrSays = [](const std::string& reason) -> Text {
        return Eq("footing-cli: the design ended without completing: " + reason + "\n");
    };
    const auto failed = [&](std::vector<std::string> args, const std::string& reason) {
        return Case{std::move(args), 1, reportEnds(reason), stderrSays(reason)};
    };
    const Text usage = StartsWith("footing-cli: ");
    const Case cases[] = {
        // The default design: its whole call sequence, and its report.
        {{"--trace"}, 0, Eq(Golden("default_trace.jsonl")), IsEmpty()},
        {{},
         0,
         Eq(std::string(testing::kDefaultReport)),
         IsEmpty()},
        // A load whose ultimate value overflows ends the run right after it is read.
        {{"--load", "1.2e308", "--trace"},
         1,
         Eq(R"({"op":"get","slot":"Text1","text":"25"})"
            "\n"
            R"({"op":"set","slot":"Label20","text":"25"})"
            "\n"
            R"({"op":"get","slot":"Text2","text":"60"})"
            "\n"
            R"({"op":"set","slot":"Label21","text":"60"})"
            "\n"
            R"({"op":"get","slot":"Text3","text":"1.2e308"})"
            "\n"
            R"({"op":"end","run":"design","outcome":"failed"})"
            "\n"),
         StartsWith("footing-cli: the design ended without completing: ")},
        // An impossible input ends the run right after the last of the eight reads.
        {{"--t", "-20", "--trace"},
         1,
         EndsWith(R"({"op":"get","slot":"Text7","text":"40"})"
                  "\n"
                  R"({"op":"get","slot":"Text8","text":"1.5"})"
                  "\n"
                  R"({"op":"end","run":"design","outcome":"failed"})"
                  "\n"),
         StartsWith("footing-cli: the design ended without completing: t must be")},
        // The bar change alone re-spaces the preset steel: 3 bars of 22 mm, five arranged.
        {{"--no-design", "--slot", "Label14=7.65", "--bar-row", "3", "--trace"},
         0,
         Eq(R"({"op":"get","slot":"Label14","text":"7.65"})"
            "\n"
            R"({"op":"get","slot":"Label14","text":"7.65"})"
            "\n"
            R"({"op":"set","slot":"jjj","text":"5#22/m'"})"
            "\n"
            R"({"op":"set","slot":"Label24","text":"5#22/m'"})"
            "\n"
            R"({"op":"set","slot":"Label25","text":"5#22/m'"})"
            "\n"
            R"({"op":"set","slot":"Label29","text":"5#22/m'"})"
            "\n"
            R"({"op":"set","slot":"Label32","text":"5#22/m'"})"
            "\n"
            R"({"op":"warn","prompt":"Note that number of bars must be at least 5 at meter",)"
            R"("title":"note that number of bars must be at least 5 at meter"})"
            "\n"
            R"({"op":"end","run":"bars","outcome":"done"})"
            "\n"),
         IsEmpty()},
        // Usage errors exit 2 and run nothing.
        {{"--bar-row", "9"}, 2, IsEmpty(), usage},
        {{"--trace", "--bar-row", "x"}, 2, IsEmpty(), usage},
        {{"--bar-row=-1", "--no-design"}, 2, IsEmpty(), usage},
        {{"--bogus"}, 2, IsEmpty(), usage},
        {{"--trace", "extra"}, 2, IsEmpty(), usage},
        {{"--trace", "--load"}, 2, IsEmpty(), usage},
        {{"--load", "--trace"}, 2, IsEmpty(), usage},
        {{"--slot", "Nope=1", "--trace"}, 2, IsEmpty(), usage},
        {{"--slot", "Text6", "--trace"}, 2, IsEmpty(), usage},
        {{"--json=yes"}, 2, IsEmpty(), usage},
        // Help goes to stdout.
        {{"--help"}, 0, HasSubstr("--bar-row"), IsEmpty()},
        // An input no footing can have ends the run before the plan sizes, named with its
        // rule and what was read; the footing that used to complete (t -20) included.
        failed({"--qa", "0"}, "qa must be more than 0 kg/cm2 (read 0 from \"0\")"),
        failed({"--t", "-20"}, "t must be more than 5 cm (read -20 from \"-20\")"),
        failed({"--bc", "-100", "--tc", "-100", "--load", "1", "--auto"},
               "bc must be more than 0 cm (read -100 from \"-100\")"),
        failed({"--tpc", "-40"}, "tpc must be 0 cm or more (read -40 from \"-40\")"),
        failed({"--t", "30", "--reply", "5"}, "t must be more than 5 cm (read 5 from \"5\")"),
        // An arithmetic failure names where and from what, in the report and on stderr, as
        // the sheet does.
        failed({"--fcu", "1e-320"}, "a result beyond the range of a number at C1"),
        // A bar picked after the design that its anchorage length does not anchor.
        {{"--bar-row", "2"},
         1,
         AllOf(HasSubstr("Anchorage       not passed\n"
                         "Warning         Note that number of bars must be at least 5 at meter\n"
                         "Warning         Bond is unsafe for this bar diameter\n"),
               HasSubstr("Bar 01          9 φ19 pad, along L"),
               EndsWith("Design completed.\n"
                        "Steel re-spaced with bar-list row 2 (d=19 mm): anchorage fails for 19 mm "
                        "bars (La 105.17 cm, 114 cm needed).\n")),
         Eq("footing-cli: anchorage fails for 19 mm bars (La 105.17 cm, 114 cm needed)\n")},
        {{"--bar-row", "1"}, 0, HasSubstr("Anchorage       safe\n"), IsEmpty()},
        failed({"--t", "30"}, "the thickness question was cancelled"),
        failed({"--t", "30", "--reply", "x"}, "the reply \"x\" is not a number"),
        // The question --auto left unanswered is not one the user cancelled.
        // So weak a concrete that every pad is over-reinforced: 200 defaults, 55 to 1050.
        {{"--fcu=1e-9", "--auto"},
         1,
         AllOf(reportEnds("no thickness passed within 200 thicker pads"),
               EndsWith("\nQuestion        section is over reinforced increase R/c thickness "
                        "(default 1055): not answered: --auto accepts 200 at most\n"
                        "Design ended without completing: no thickness passed within 200 "
                        "thicker pads.\n"),
               Not(HasSubstr("cancelled"))),
         stderrSays("no thickness passed within 200 thicker pads")},
    };
    for (const Case& c : cases) {
        const CliProcess run = RunCli(c.args);
        const std::string name = ::testing::PrintToString(c.args);
        EXPECT_EQ(run.status, c.status) << name;
        EXPECT_THAT(run.out, c.out) << name;
        EXPECT_THAT(run.err, c.err) << name;
    }
}

TEST(FootingCli, TheAutoLimitIsTheFailureOfTheJson) {
    const CliProcess run = RunCli({"--fcu=1e-9", "--auto", "--json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(nlohmann::json::parse(run.out)["failure"],
              "no thickness passed within 200 thicker pads");
}

TEST(FootingCli, RepliesReviseTheThicknessUntilTheChecksPass) {
    const CliProcess run = RunCli({"--t", "30", "--reply", "35", "--reply=40", "--trace"});
    EXPECT_EQ(run.status, 0);
    const auto trace = TraceOf(run);
    const std::string asked = R"({"op":"ask","prompt":" shear is unsafe increase R/c thickness",)"
                              R"("title":"INCREASE THICKNESS",)";
    EXPECT_THAT(LinesOf(run, "ask"), ElementsAre(asked + R"("default":"35","reply":"35"})",
                                                 asked + R"("default":"40","reply":"40"})"));
    EXPECT_THAT(SetsOf(trace, "Text6"), ElementsAre("35", "40"));
    EXPECT_THAT(SetsOf(trace, "Label14"), ElementsAre("13.57", "11.01", "9.43"));
    EXPECT_THAT(SetsOf(trace, "jjj"), ElementsAre("12#12/m'", "10#12/m'", "9#12/m'"));
    EXPECT_THAT(SetsOf(trace, "Label22"), ElementsAre("40"));
    EXPECT_EQ(trace.back(),
              nlohmann::json::parse(R"({"op":"end","run":"design","outcome":"completed"})"));

    const CliProcess report = RunCli({"--t", "30", "--reply", "35", "--reply", "40"});
    EXPECT_EQ(report.status, 0);
    EXPECT_THAT(report.out, HasSubstr("Steel           9.43 cm2/m   9#12/m'\n"));
    EXPECT_THAT(report.out, HasSubstr("t 40 cm\n"));
}

TEST(FootingCli, UnansweredQuestionEndsTheRunWithStatusOne) {
    const CliProcess run = RunCli({"--t", "30", "--trace"});
    EXPECT_EQ(run.status, 1);
    const auto trace = TraceOf(run);
    const auto asks = OpsOf(trace, "ask");
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0]["reply"], "");
    EXPECT_THAT(SetsOf(trace, "Text6"), IsEmpty());
    EXPECT_EQ(trace.back()["outcome"], "failed");
    // One line saying why.
    EXPECT_THAT(run.err, HasSubstr("cancelled"));
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
}

TEST(FootingCli, ZeroBearingCapacitySetsOnlyTheColumnLabels) {
    const CliProcess run = RunCli({"--qa", "0", "--trace"});
    EXPECT_EQ(run.status, 1);
    const auto trace = TraceOf(run);
    std::vector<std::string> written;
    for (const auto& set : OpsOf(trace, "set")) {
        written.push_back(std::string(set["slot"]) + "=" + std::string(set["text"]));
    }
    EXPECT_THAT(written, ElementsAre("Label20=25", "Label21=60"));
    EXPECT_EQ(trace.back()["outcome"], "failed");
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
}

TEST(FootingCli, PadWithinTheColumnFailsWithItsFigures) {
    const CliProcess run = RunCli({"--load", "1", "--bc", "30", "--tc", "60", "--auto", "--trace"});
    EXPECT_EQ(run.status, 1);
    const auto trace = TraceOf(run);
    EXPECT_THAT(SetsOf(trace, "Label17"), ElementsAre("-44"));
    EXPECT_THAT(OpsOf(trace, "safe"), IsEmpty());
    EXPECT_THAT(OpsOf(trace, "ask"), IsEmpty());
    EXPECT_EQ(trace.back()["outcome"], "failed");
    EXPECT_EQ(run.err,
              "footing-cli: the design ended without completing: the pad does not reach beyond "
              "the column (BR -44 cm, bc 30 cm)\n");

    EXPECT_EQ(RunCli({"--load", "20", "--auto"}).status, 0);
    EXPECT_EQ(RunCli({"--load", "10", "--auto"}).status, 1);
}

TEST(FootingCli, BarChangeRunsAfterAFailedDesign) {
    const CliProcess run = RunCli({"--qa", "0", "--bar-row", "1", "--trace"});
    EXPECT_EQ(run.status, 1);
    const auto ends = OpsOf(TraceOf(run), "end");
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0]["outcome"], "failed");
    EXPECT_EQ(ends[1]["run"], "bars");
    EXPECT_EQ(run.Lines().back(), R"({"op":"end","run":"bars","outcome":"done"})");
}

TEST(FootingCli, NegativeValueAsTheNextWord) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"--load", "-5", "--trace"},
                                                                  {"--load=-5", "--trace"}}) {
        const CliProcess run = RunCli(args);
        ASSERT_GE(run.Lines().size(), 5u);
        EXPECT_EQ(run.Lines()[4], R"({"op":"get","slot":"Text3","text":"-5"})");
        EXPECT_EQ(run.status, 1);  // no footing has a negative load
    }
}

TEST(FootingCli, JsonOutputParsesAndHoldsTheFinalStates) {
    const CliProcess run = RunCli({"--t", "30", "--reply", "40", "--json"});
    EXPECT_EQ(run.status, 0);
    const nlohmann::json json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["design"], "completed");
    const auto& slots = json["slots"];
    EXPECT_EQ(slots["Text6"],
              nlohmann::json::parse(R"({"text":"40","safe":false,"visible":true})"));
    EXPECT_EQ(slots["Label14"],
              nlohmann::json::parse(R"({"text":"9.43","safe":false,"visible":true})"));
    EXPECT_EQ(
        slots["Label10"],
        nlohmann::json::parse(R"({"text":"shear stress is safe ","safe":true,"visible":true})"));
    EXPECT_EQ(slots.size(), 37u);  // a completed design touches every slot
}

// Input options take numbers: any other text is a usage error, before anything runs, that
// names the option, the text and why, for one footing and for a schedule's defaults alike.
TEST(FootingCli, AnInputTextThatIsNotANumberIsAUsageError) {
    TempDir dir;
    const std::string csv = dir.Write("s.csv", "id,bc,tc,load\nC1,25,60,80\n");
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--qa", "150 kN/m2", "--load", "3000", "--bc", "60", "--tc", "60", "--auto"},
         "--qa \"150 kN/m2\" is not a number of kg/cm2: what follows the number is ignored"},
        {{"--load", "1,200"},
         "--load \"1,200\" is not a number of t: only \".\" is a decimal point"},
        {{"--bc", "25 cm", "--trace"}, "--bc \"25 cm\" is not a number of cm"},
        {{"--tc", ""}, "--tc \"\" is not a number of cm: it is empty"},
        {{"--fcu", "C25"}, "--fcu \"C25\" is not a number of kg/cm2"},
        {{"--fy", "3 600", "--json"}, "--fy \"3 600\" is not a number of kg/cm2"},
        {{"--t", "50cm", "--sheet"}, "--t \"50cm\" is not a number of cm"},
        {{"--tpc=4O"}, "--tpc \"4O\" is not a number of cm"},  // a letter O
        {{"--schedule", csv, "--qa", "1,5"}, "--qa \"1,5\" is not a number of kg/cm2"},
        {{"--schedule", csv, "--bbs", dir / "b.csv", "--dxf-dir", dir / "d", "--t", "x"},
         "--t \"x\" is not a number of cm"},
    };
    for (const auto& c : cases) {
        const CliProcess run = RunCli(c.args);
        const std::string name = ::testing::PrintToString(c.args);
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_THAT(run.out, IsEmpty()) << name;
        EXPECT_THAT(run.err, ::testing::StartsWith("footing-cli: " + c.says)) << name;
        EXPECT_THAT(run.err, Not(HasSubstr("reads as"))) << name;  // no warning: nothing ran
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "b.csv"));
    EXPECT_FALSE(std::filesystem::exists(dir / "d"));
}

// --as-typed reads the input options as the window reads its boxes, to repeat a window
// session: a text that is not entirely a number warns, and the design runs on what it reads.
TEST(FootingCli, AsTypedInputTextsThatAreNotEntirelyANumberWarnAndTheDesignRuns) {
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> same;  // the run these texts read as
        std::string err;
    } cases[] = {
        {{"--qa", "150 kN/m2", "--load", "3000", "--bc", "60", "--tc", "60", "--auto"},
         {"--qa", "150", "--load", "3000", "--bc", "60", "--tc", "60", "--auto"},
         "footing-cli: --qa \"150 kN/m2\" reads as 150: what follows the number is ignored\n"},
        {{"--load", "1,200"},
         {"--load", "1"},
         "footing-cli: --load \"1,200\" reads as 1: only \".\" is a decimal point\n"},
        {{"--qa", "1,5"},
         {"--qa", "1"},
         "footing-cli: --qa \"1,5\" reads as 1: only \".\" is a decimal point\n"},
        {{"--t", "50cm"},
         {"--t", "50"},
         "footing-cli: --t \"50cm\" reads as 50: what follows the number is ignored\n"},
        {{"--slot", "Text2=60 cm", "--tpc", "4 0"},
         {"--tc", "60", "--tpc", "40"},
         "footing-cli: --slot Text2 \"60 cm\" reads as 60: what follows the number is ignored\n"
         "footing-cli: --tpc \"4 0\" reads as 40: blanks inside a number are dropped\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("--as-typed");
        const CliProcess run = RunCli(args);
        const CliProcess same = RunCli(c.same);
        EXPECT_EQ(run.status, same.status) << ::testing::PrintToString(c.args);
        EXPECT_EQ(run.out, same.out) << ::testing::PrintToString(c.args);
        EXPECT_EQ(run.err, c.err + same.err) << ::testing::PrintToString(c.args);
    }
    // An empty text reads as 0, and here divides by zero, as a window box would.
    const CliProcess empty = RunCli({"--as-typed", "--qa", ""});
    EXPECT_EQ(empty.status, 1);
    EXPECT_THAT(empty.err,
                ::testing::StartsWith("footing-cli: --qa \"\" reads as 0: it is empty\n"));
    // --slot reads as the window does without --as-typed.
    const CliProcess slot = RunCli({"--slot", "Text8=1,5"});
    EXPECT_EQ(slot.out, RunCli({"--qa", "1"}).out);
    EXPECT_THAT(slot.err, ::testing::StartsWith("footing-cli: --slot Text8 \"1,5\" reads as 1"));
    // A usage error runs nothing and warns of nothing.
    const CliProcess usage = RunCli({"--as-typed", "--qa", "1,5", "--bogus"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_THAT(usage.err, ::testing::Not(HasSubstr("reads as")));
}

TEST(FootingCli, JsonResultsNameTheFiguresAndTheChecks) {
    const auto results = [](const std::vector<std::string>& args) {
        std::vector<std::string> withJson = args;
        withJson.push_back("--json");
        return nlohmann::json::parse(RunCli(withJson).out)["results"];
    };
    EXPECT_EQ(results({}), nlohmann::json::parse(R"({
        "BP": 225, "LP": 260, "BR": 165, "LR": 200, "t": "50", "tpc": 40, "As": 7.65,
        "bars": "7#12/m'",
        "checks": {"overReinforcement": "passed", "neutralAxis": "passed", "shear": "passed",
                   "punching": "passed", "anchorage": "passed"},
        "barAnchorage": null,
        "outcome": "completed"})"));
    // The thickness as typed, and the sizes as numbers that the labels show.
    const auto revised = results({"--t", "30", "--reply", "40.0"});
    EXPECT_EQ(revised["t"], "40.0");
    EXPECT_EQ(revised["As"], 9.43);
    EXPECT_EQ(revised["bars"], "9#12/m'");
    EXPECT_TRUE(revised["BP"].is_number_integer());

    const struct {
        std::vector<std::string> args;
        std::vector<std::string>
            checks;  // over-reinforcement, neutral axis, shear, punching, anchorage
        const char* outcome;
    } cases[] = {
        {{"--t", "30"}, {"passed", "passed", "failed", "not reached", "not reached"}, "failed"},
        {{"--t", "15"},
         {"failed", "not reached", "not reached", "not reached", "not reached"},
         "failed"},
        {{"--t", "20"},
         {"passed", "failed", "not reached", "not reached", "not reached"},
         "failed"},
        {{"--load", "200", "--qa", "0.75"},
         {"passed", "passed", "passed", "failed", "not reached"},
         "failed"},
        {{"--tc", "25", "--load", "25", "--t", "30"},
         {"passed", "passed", "passed", "passed", "failed"},
         "failed"},
        {{"--qa", "0"},
         {"not reached", "not reached", "not reached", "not reached", "not reached"},
         "failed"},
        {{"--no-design"},
         {"not reached", "not reached", "not reached", "not reached", "not reached"},
         "not run"},
    };
    for (const auto& c : cases) {
        const auto r = results(c.args);
        const auto& checks = r["checks"];
        EXPECT_EQ(
            (std::vector<std::string>{checks["overReinforcement"], checks["neutralAxis"],
                                      checks["shear"], checks["punching"], checks["anchorage"]}),
            c.checks)
            << ::testing::PrintToString(c.args);
        EXPECT_EQ(r["outcome"], c.outcome) << ::testing::PrintToString(c.args);
    }
    // What a design has not shown is null.
    const auto early = results({"--qa", "0"});
    EXPECT_TRUE(early["BP"].is_null());
    EXPECT_TRUE(early["As"].is_null());
    EXPECT_TRUE(early["tpc"].is_null());
    EXPECT_EQ(early["t"], "50");
    const auto bars = results({"--no-design", "--slot", "Label14=7.65", "--bar-row", "3"});
    EXPECT_EQ(bars["As"], 7.65);
    EXPECT_EQ(bars["bars"], "5#22/m'");
    EXPECT_TRUE(bars["barAnchorage"].is_null()) << "no design to check the bar against";

    // A bar picked after the design: its anchorage, and the check failed when it fails.
    const auto nineteen = results({"--bar-row", "2"});
    EXPECT_EQ(nineteen["checks"]["anchorage"], "failed");
    EXPECT_EQ(nineteen["barAnchorage"],
              nlohmann::json::parse(R"({"bar": 19, "La": 105.17, "needed": 114, "holds": false})"));
    const auto sixteen = results({"--bar-row", "1"});
    EXPECT_EQ(sixteen["checks"]["anchorage"], "passed");
    EXPECT_EQ(sixteen["barAnchorage"]["holds"], true);
}

// A failure's kind travels with its reason; an impossible input has a kind of its own.
TEST(FootingCli, JsonNamesTheKindOfFailure) {
    const struct {
        std::vector<std::string> args;
        nlohmann::json kind;
        int status;
    } cases[] = {
        {{"--qa", "0"}, "invalid-input", 1},
        {{"--t", "-20"}, "invalid-input", 1},
        {{"--t", "30", "--reply", "5"}, "invalid-input", 1},
        {{"--t", "30"}, "cancelled", 1},
        {{"--t", "30", "--reply", "x"}, "rejected-reply", 1},
        {{"--load", "1", "--bc", "30"}, "pad-within-column", 1},
        {{"--fcu", "1e-320"}, "overflow", 1},
        {{}, nullptr, 0},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("--json");
        const CliProcess run = RunCli(args);
        const std::string name = ::testing::PrintToString(c.args);
        EXPECT_EQ(run.status, c.status) << name;
        const auto json = nlohmann::json::parse(run.out);
        EXPECT_EQ(json["failureKind"], c.kind) << name;
        EXPECT_EQ(json["failure"].is_null(), c.kind.is_null()) << name;
    }
}

// A column of 2 cm (the text's leading number, read as typed) under 80 t: punching asks,
// and no reply comes, so the run ends with status 1 whatever the output.
TEST(FootingCli, InvalidUtf8InATextIsReplacedNotFatal) {
    const std::string text =
        "2\xFF"
        "5";
    const CliProcess trace = RunCli({"--as-typed", "--bc", text, "--trace"});
    EXPECT_EQ(trace.status, 1);
    ASSERT_FALSE(trace.Lines().empty());
    EXPECT_EQ(trace.Lines()[0],
              "{\"op\":\"get\",\"slot\":\"Text1\",\"text\":\"2\xEF\xBF\xBD"
              "5\"}");

    const CliProcess json = RunCli({"--as-typed", "--bc", text, "--json"});
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(nlohmann::json::parse(json.out)["slots"]["Text1"]["text"],
              "2\xEF\xBF\xBD"
              "5");
}

// One footing's take-off through every output that carries it: the JSON, the bar schedule
// CSV and the sheet, on the site the options give, with starters that do not fit its pad.
// The figures are the engine tests' hand derivations (BarSchedule, FootingQuantities).
TEST(FootingCli, QuantitiesAndBarScheduleOfOneFooting) {
    const testing::TempDir dir;
    const CliProcess run = RunCli({"--json", "--starters", "8x16", "--founding-depth", "2",
                                   "--working-space", "30", "--bbs", dir / "bbs.csv"});
    EXPECT_EQ(run.status, 1);  // the starters' anchorage does not fit
    EXPECT_EQ(run.err,
              "footing-cli: starter anchorage 39.4 cm does not fit in the pad (37.8 cm)\n");
    const nlohmann::json json = nlohmann::json::parse(run.out);
    const auto& q = json.at("quantities");
    // As built, 226 × 261 × 40 and 166 × 201 × 50 cm: 2.26 × 2.61 × 0.40 = 2.35944 and
    // 1.66 × 2.01 × 0.50 = 1.6683 m3, four decimals.
    EXPECT_EQ(q.at("plain_m3"), 2.3594);
    EXPECT_EQ(q.at("reinforced_m3"), 1.6683);
    // 2.86 × 3.21 × 2.0 = 18.3612 m3; the column stands 1.10 m below ground: 18.3612 −
    // 2.35944 − 1.6683 − 0.25 × 0.60 × 1.10 = 14.16846; three decimals.
    EXPECT_EQ(q.at("excavation_m3"), 18.361);
    EXPECT_EQ(q.at("backfill_m3"), 14.168);
    EXPECT_EQ(q.at("steel_kg_by_diameter").at("12"), 58.85);
    EXPECT_EQ(q.at("steel_kg_by_diameter").at("16"), 13.72);
    EXPECT_EQ(q.at("steel_kg"), 72.57);
    const auto& marks = json.at("bbs").at("marks");
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[2].at("shape_code"), "11");
    EXPECT_EQ(marks[2].at("cut_length_mm"), 1086);
    EXPECT_EQ(json.at("bbs").at("starters").at("fits"), false);

    std::ifstream file(dir / "bbs.csv");
    std::string bbs((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_THAT(bbs, HasSubstr("\nfooting,03,column starters,16,11,926,192,,1086,8,1,8,1.579,"
                               "13.72\n"));
    EXPECT_THAT(bbs, HasSubstr("\ntotal,,,,,,,,,,,,,72.57"));

    const CliProcess sheet = RunCli({"--sheet", "--starters", "8x12"});
    EXPECT_EQ(sheet.status, 0) << sheet.err;
    EXPECT_THAT(sheet.out, HasSubstr("column starters"));
    // 58.85 kg of the mesh and 8 starters of 0.916 m at 0.888 kg/m, 6.51 kg.
    EXPECT_THAT(sheet.out, HasSubstr("65.36 kg"));

    // No design, no bars: --bbs is a usage error with --no-design.
    EXPECT_EQ(RunCli({"--no-design", "--bbs", dir / "x.csv"}).status, 2);
}

}  // namespace
}  // namespace footing::cli
