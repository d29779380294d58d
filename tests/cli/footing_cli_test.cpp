// End-to-end runs of the footing-cli program: exit status, what goes to stdout and stderr,
// and the trace of whole design runs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/cli/cli_process.h"

namespace footing::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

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

TEST(FootingCli, DefaultRunTraceIsTheWholeCallSequence) {
    const CliProcess run = RunCli({"--trace"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, Golden("default_trace.jsonl"));
    EXPECT_THAT(run.err, IsEmpty());
}

TEST(FootingCli, DefaultRunReport) {
    const CliProcess run = RunCli({});
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.Lines(),
                ElementsAre("Plain footing   BP 225 cm   LP 260 cm",
                            "Reinforced pad  BR 165 cm   LR 200 cm   t 50 cm",
                            "Steel           7.65 cm2/m   7#12/m'", "Shear           safe",
                            "Punching        safe", "Anchorage       safe", "Design completed."));
    EXPECT_THAT(run.err, IsEmpty());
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

TEST(FootingCli, LoadOverflowEndsTheRunRightAfterReadingIt) {
    const CliProcess run = RunCli({"--load", "1.2e308", "--trace"});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.Lines(), ElementsAre(R"({"op":"get","slot":"Text1","text":"25"})",
                                         R"({"op":"set","slot":"Label20","text":"25"})",
                                         R"({"op":"get","slot":"Text2","text":"60"})",
                                         R"({"op":"set","slot":"Label21","text":"60"})",
                                         R"({"op":"get","slot":"Text3","text":"1.2e308"})",
                                         R"({"op":"end","run":"design","outcome":"failed"})"));
}

TEST(FootingCli, BarRowAloneRespacesThePresetSteel) {
    const CliProcess run =
        RunCli({"--no-design", "--slot", "Label14=7.65", "--bar-row", "3", "--trace"});
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(
        run.Lines(),
        ElementsAre(
            R"({"op":"get","slot":"Label14","text":"7.65"})",
            R"({"op":"get","slot":"Label14","text":"7.65"})",
            R"({"op":"set","slot":"jjj","text":"3#22/m'"})",
            R"({"op":"set","slot":"Label24","text":"3#22/m'"})",
            R"({"op":"set","slot":"Label25","text":"3#22/m'"})",
            R"({"op":"set","slot":"Label29","text":"3#22/m'"})",
            R"({"op":"set","slot":"Label32","text":"3#22/m'"})",
            R"({"op":"warn","prompt":"Note that number of bars must be at least 5 at meter",)"
            R"("title":"note that number of bars must be at least 5 at meter"})",
            R"({"op":"end","run":"bars","outcome":"done"})"));
    EXPECT_THAT(run.err, IsEmpty());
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

TEST(FootingCli, UsageErrorsExitTwoAndRunNothing) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bar-row", "9"},
        {"--trace", "--bar-row", "x"},
        {"--bar-row=-1", "--no-design"},
        {"--bogus"},
        {"--trace", "extra"},
        {"--trace", "--load"},
        {"--load", "--trace"},
        {"--slot", "Nope=1", "--trace"},
        {"--slot", "Text6", "--trace"},
        {"--json=yes"},
    };
    for (const auto& args : cases) {
        const CliProcess run = RunCli(args);
        const std::string name = ::testing::PrintToString(args);
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_THAT(run.out, IsEmpty()) << name;
        EXPECT_THAT(run.err, HasSubstr("footing-cli: ")) << name;
    }
}

TEST(FootingCli, HelpGoesToStdoutWithStatusZero) {
    const CliProcess run = RunCli({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.out, HasSubstr("--bar-row"));
    EXPECT_THAT(run.err, IsEmpty());
}

TEST(FootingCli, NegativeValueAsTheNextWord) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"--load", "-5", "--trace"},
                                                                  {"--load=-5", "--trace"}}) {
        const CliProcess run = RunCli(args);
        ASSERT_GE(run.Lines().size(), 5u);
        EXPECT_EQ(run.Lines()[4], R"({"op":"get","slot":"Text3","text":"-5"})");
        EXPECT_EQ(run.status, 1);  // a negative plan area has no square root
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

TEST(FootingCli, InvalidUtf8InATextIsReplacedNotFatal) {
    const std::string text =
        "2\xFF"
        "5";
    const CliProcess trace = RunCli({"--bc", text, "--trace"});
    ASSERT_TRUE(trace.status == 0 || trace.status == 1) << trace.status;
    ASSERT_FALSE(trace.Lines().empty());
    EXPECT_EQ(trace.Lines()[0],
              "{\"op\":\"get\",\"slot\":\"Text1\",\"text\":\"2\xEF\xBF\xBD"
              "5\"}");

    const CliProcess json = RunCli({"--bc", text, "--json"});
    ASSERT_TRUE(json.status == 0 || json.status == 1) << json.status;
    EXPECT_EQ(nlohmann::json::parse(json.out)["slots"]["Text1"]["text"],
              "2\xEF\xBF\xBD"
              "5");
}

}  // namespace
}  // namespace footing::testing
