/*
 * Tests RunCommand inside the test process, without starting footing-cli. Arguments go through
 * ParseCommandLine, then each test checks the RecordingView's calls and slot states, the engine
 * steps, or the text of the trace, JSON or report writer for the resulting CliRun. The cases cover
 * how a design ends, bar re-spacing after a design or without one, queued replies used before
 * --auto defaults, the cap on --auto, escaping in trace lines, which slots the JSON holds, and the
 * text report.
 */
#include "cli/cli_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/command_line.h"
#include "cli/json_writer.h"
#include "cli/trace_writer.h"
#include "sheet/report_writer.h"
#include "tests/cli/default_report.h"

namespace footing::cli {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Kind = EngineStep::Kind;
using Op = RecordingView::Op;

// A parse that does not give Run is flagged as a failure, yet RunCommand still runs on the options
// it returned.
CliRun RunArgs(const std::vector<std::string>& args) {
    const ParsedCommandLine parsed = ParseCommandLine(args);
    EXPECT_EQ(parsed.action, ParsedCommandLine::Action::Run) << parsed.message;
    return RunCommand(parsed.options);
}

// The pointers point into run.view.Calls(), so they are valid only while run lives.
std::vector<const RecordingView::Call*> CallsOf(const CliRun& run, Op op) {
    std::vector<const RecordingView::Call*> calls;
    for (const auto& call : run.view.Calls()) {
        if (call.op == op) {
            calls.push_back(&call);
        }
    }
    return calls;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The report of a command run, as footing-cli writes it.
void WriteReport(std::ostream& out, const CliRun& run) {
    sheet::WriteReport(out, run.design, run.barChange, run.thicknessBox);
}

void WriteJson(std::ostream& out, const CliRun& run) {
    cli::WriteJson(out, run);
}

// Runs one writer into a string stream and returns what it wrote.
template <typename Writer>
std::string Written(Writer write, const CliRun& run) {
    std::ostringstream out;
    write(out, run);
    return out.str();
}

TEST(RunCommand, OutcomesStepsAndExitStatus) {
    const struct {
        std::vector<std::string> args;
        std::vector<Kind> steps;
        bool designCompleted;
        int exitStatus;
    } cases[] = {
        {{}, {Kind::Design}, true, 0},
        {{"--t", "30"}, {Kind::Design}, false, 1},  // Cancel at the first question
        {{"--t", "30", "--reply", "abc"}, {Kind::Design}, false, 1},
        {{"--qa", "0", "--bar-row", "1"}, {Kind::Design, Kind::Bars}, false, 1},
        {{"--bar-row", "1"}, {Kind::Design, Kind::Bars}, true, 0},
        {{"--no-design", "--bar-row", "1"}, {Kind::Bars}, true, 0},
        {{"--no-design"}, {}, true, 0},
    };
    for (const auto& c : cases) {
        const CliRun run = RunArgs(c.args);
        // The printed arguments label each failure with the case that caused it.
        const std::string name = ::testing::PrintToString(c.args);
        std::vector<Kind> steps;
        for (const EngineStep& step : run.steps) {
            steps.push_back(step.kind);
        }
        EXPECT_EQ(steps, c.steps) << name;
        // A design result is present exactly when the first step was a design.
        EXPECT_EQ(run.design.has_value(), !steps.empty() && steps.front() == Kind::Design) << name;
        if (run.design) {
            EXPECT_EQ(run.design->completed, c.designCompleted) << name;
            // The first step's completed flag must agree with the design's own.
            EXPECT_EQ(run.steps.front().completed, c.designCompleted) << name;
        }
        // In these cases a design that did not complete gives status 1, even when a bar step after
        // it completed, as with --qa 0.
        EXPECT_EQ(ExitStatus(run), c.exitStatus) << name;
    }
}

TEST(RunCommand, NoDesignMakesNoCallsButTheBarChange) {
    // With --no-design and no bar row, nothing touches the view.
    EXPECT_TRUE(RunArgs({"--no-design"}).view.Calls().empty());

    // The preset reaches the view: 7.91 with the 12 mm row of the list gives 8 bars.
    const CliRun run = RunArgs({"--no-design", "--slot", "Label14=7.91", "--bar-row", "0"});
    ASSERT_FALSE(run.view.Calls().empty());
    // The first recorded call is a read, which shows the bar step starting from the preset text of
    // Label14.
    EXPECT_EQ(run.view.Calls().front().op, Op::Get);
    EXPECT_EQ(run.view.State(Slot::jjj).text, "8#12/m'");
    ASSERT_TRUE(run.barChange);
    EXPECT_EQ(run.barChange->row, 0);
}

TEST(RunCommand, BarChangeFollowsTheDesignWhateverItsOutcome) {
    // After a completed design the bar's anchorage is checked against the design's La.
    const CliRun completed = RunArgs({"--bar-row", "1"});
    EXPECT_EQ(completed.view.State(Slot::Label14).text, "7.65");
    EXPECT_EQ(completed.view.State(Slot::Label32).text, "5#16/m'");
    ASSERT_TRUE(completed.barChange && completed.barChange->anchorage);
    EXPECT_TRUE(completed.barChange->anchorage->holds);
    EXPECT_EQ(ExitStatus(completed), 0);

    const CliRun unanchored = RunArgs({"--bar-row", "2"});
    ASSERT_TRUE(unanchored.barChange && unanchored.barChange->anchorage);
    EXPECT_FALSE(unanchored.barChange->anchorage->holds);
    // The failed anchorage check alone makes the status 1, even though the design completed.
    EXPECT_EQ(ExitStatus(unanchored), 1);

    // After one that did not complete there is no La to check the bar against.
    const CliRun cancelled = RunArgs({"--t", "30", "--bar-row", "7"});
    EXPECT_EQ(cancelled.view.State(Slot::Label14).text, "13.57");
    EXPECT_EQ(cancelled.view.State(Slot::Label32).text, "5#38/m'");
    ASSERT_TRUE(cancelled.barChange);
    // A cancelled design leaves no La, so anchorage stays empty instead of failing.
    EXPECT_FALSE(cancelled.barChange->anchorage);
}

TEST(RunCommand, RepliesComeFirstThenAutoAcceptsTheDefault) {
    const CliRun reply = RunArgs({"--t", "30", "--reply", "40.0", "--auto"});
    ASSERT_TRUE(reply.design && reply.design->completed);
    EXPECT_EQ(CallsOf(reply, Op::Ask).size(), 1u);
    // The one question takes the queued reply "40.0" as written, and --auto has nothing left to
    // answer.
    EXPECT_EQ(reply.view.State(Slot::Label22).text, "40.0");

    const CliRun automatic = RunArgs({"--t", "20", "--auto"});
    ASSERT_TRUE(automatic.design && automatic.design->completed);
    std::vector<std::string> answers;
    for (const auto* ask : CallsOf(automatic, Op::Ask)) {
        answers.push_back(ask->defaultText + "->" + ask->reply);
    }
    // Starting at t 20, each accepted default brings a question with a default 5 cm higher, until
    // the design completes at 40.
    EXPECT_THAT(answers, ElementsAre("25->25", "30->30", "35->35", "40->40"));
}

TEST(RunCommand, AutoAcceptsAtMostTwoHundredDefaultsThenCancels) {
    // So weak a concrete that every pad is over-reinforced, however thick it grows; one
    // reply first, then 200 defaults accepted and one left unanswered.
    const CliRun run = RunArgs({"--fcu=1e-9", "--reply=60", "--auto"});
    ASSERT_TRUE(run.design.has_value());
    EXPECT_FALSE(run.design->completed);
    const auto asks = CallsOf(run, Op::Ask);
    // The calls are the queued reply, then 200 accepted defaults, then a 202nd question that
    // --auto leaves unanswered.
    ASSERT_EQ(asks.size(), 1u + 200u + 1u);
    EXPECT_EQ(asks.front()->reply, "60");
    for (std::size_t i = 1; i <= 200; ++i) {
        ASSERT_EQ(asks[i]->reply, asks[i]->defaultText) << i;
    }
    // An empty reply is how a Cancel is recorded, both here and in the trace line.
    EXPECT_EQ(asks.back()->reply, "");
    EXPECT_EQ(ExitStatus(run), 1);
}

TEST(TraceWriter, EveryOperationAsOneOrderedJsonLineWithEscapes) {
    CliRun run;
    run.view.Preset(Slot::Text1, "a\"b\\c\nd\te\x01");
    run.view.GetSlotText(Slot::Text1);
    // The valid é passes through unchanged, while the lone 0xFF byte comes out as U+FFFD, bytes EF
    // BF BD.
    run.view.SetSlotText(Slot::Label14, "\xC3\xA9 \xFF!");  // é, then a byte that is no UTF-8
    run.view.MarkSlotSafe(Slot::Label10);
    run.view.ShowSlot(Slot::Shape4);
    run.view.QueueReply("35");
    run.view.AskThickness(" shear", "TITLE", "35");
    run.view.AskThickness("again", "T", "40");  // nothing queued: Cancel
    run.view.ShowWarning("Note", "note");
    // callsLogged places each end line after that many operation lines: 3 puts the first end after
    // safe, 6 after the second ask, and 7 after warn.
    run.steps = {{.kind = Kind::Design, .callsLogged = 3, .completed = true},
                 {.kind = Kind::Design, .callsLogged = 6, .completed = false},
                 {.kind = Kind::Bars, .callsLogged = 7, .completed = true}};

    EXPECT_THAT(
        Lines(Written(WriteTrace, run)),
        ElementsAre(R"({"op":"get","slot":"Text1","text":"a\"b\\c\nd\te\u0001"})",
                    "{\"op\":\"set\",\"slot\":\"Label14\",\"text\":\"\xC3\xA9 \xEF\xBF\xBD!\"}",
                    R"({"op":"safe","slot":"Label10"})",
                    R"({"op":"end","run":"design","outcome":"completed"})",
                    R"({"op":"show","slot":"Shape4"})",
                    R"({"op":"ask","prompt":" shear","title":"TITLE","default":"35","reply":"35"})",
                    R"({"op":"ask","prompt":"again","title":"T","default":"40","reply":""})",
                    R"({"op":"end","run":"design","outcome":"failed"})",
                    R"({"op":"warn","prompt":"Note","title":"note"})",
                    R"({"op":"end","run":"bars","outcome":"done"})"));
}

TEST(JsonWriter, HoldsTheOutcomeAndOnlyTheTouchedSlots) {
    // With t 30 and no reply, the design is cancelled at its first question, so it fails after one
    // question and bar row 2 is applied to the failed design's view.
    const CliRun run = RunArgs({"--t", "30", "--bar-row", "2"});
    const nlohmann::json json = nlohmann::json::parse(Written(WriteJson, run));

    EXPECT_EQ(json.at("design"), "failed");
    EXPECT_EQ(json.at("failure"), run.design->failure);
    EXPECT_EQ(json.at("barRow"), 2);
    EXPECT_EQ(json.at("questions"), 1);
    const auto& slots = json.at("slots");
    std::size_t touched = 0;
    for (std::size_t i = 0; i < kSlotCount; ++i) {
        const Slot slot = static_cast<Slot>(i);
        const std::string name(SlotName(slot));
        const auto& state = run.view.State(slot);
        // A slot appears in the JSON exactly when the run touched it, and a touched slot's text,
        // safe and visible fields match the view's state.
        ASSERT_EQ(slots.contains(name), state.touched) << name;
        if (state.touched) {
            ++touched;
            EXPECT_EQ(slots[name].at("text"), state.text) << name;
            EXPECT_EQ(slots[name].at("safe"), state.safe) << name;
            EXPECT_EQ(slots[name].at("visible"), state.visible) << name;
        }
    }
    EXPECT_EQ(slots.size(), touched);
    EXPECT_FALSE(slots.contains("Label10"));  // the shear check never passed
    EXPECT_EQ(slots.at("Label14").at("text"), "13.57");
    EXPECT_EQ(slots.at("Label14").at("visible"), false);  // only a completed design shows it
    EXPECT_EQ(slots.at("jjj").at("text"), "5#19/m'");
}

TEST(JsonWriter, CompletedDesignMarksTheChecksSafeAndShowsTheResults) {
    // With no arguments, the default design completes without questions.
    const nlohmann::json json = nlohmann::json::parse(Written(WriteJson, RunArgs({})));
    EXPECT_EQ(json.at("design"), "completed");
    EXPECT_TRUE(json.at("failure").is_null());
    // With no --bar-row given, barRow is null, not a number.
    EXPECT_TRUE(json.at("barRow").is_null());
    const auto& slots = json.at("slots");
    for (const char* check : {"Label10", "Label11", "Label12"}) {
        EXPECT_EQ(slots.at(check).at("safe"), true) << check;
    }
    EXPECT_EQ(slots.at("Label11").at("text"), "punch safe");
    EXPECT_EQ(slots.at("Label33").at("visible"), true);
    EXPECT_EQ(slots.at("Text6").at("text"), "50");
}

TEST(JsonWriter, NothingRunGivesAnEmptySlotObject) {
    const nlohmann::json json = nlohmann::json::parse(Written(WriteJson, RunArgs({"--no-design"})));
    EXPECT_EQ(json.at("design"), "not run");
    EXPECT_EQ(json.at("questions"), 0);
    EXPECT_TRUE(json.at("slots").is_object());
    // With nothing run, slots is still written as an empty object.
    EXPECT_TRUE(json.at("slots").empty());
}

TEST(ReportWriter, DefaultDesign) {
    // The whole text is compared with the stored kDefaultReport, so any change to the report's
    // layout shows up here.
    EXPECT_EQ(Written(WriteReport, RunArgs({})), testing::kDefaultReport);
}

TEST(ReportWriter, QuestionsWarningsAndHowTheRunEnded) {
    // The reply 35 answers the first question, and the second, with a default of 40, has no reply
    // queued, so the report lists both questions and then how the design ended.
    const std::string revised = Written(WriteReport, RunArgs({"--t", "30", "--reply", "35"}));
    EXPECT_THAT(revised, HasSubstr("Reinforced pad  BR 165 cm   LR 200 cm   t 35 cm\n"));
    EXPECT_THAT(revised, HasSubstr("Steel           11.01 cm2/m   10#12/m'\n"));
    EXPECT_THAT(revised, HasSubstr("Shear           not passed\n"));
    EXPECT_THAT(
        revised,
        HasSubstr("Question        shear is unsafe increase R/c thickness (default 35): \"35\"\n"
                  "Question        shear is unsafe increase R/c thickness (default 40): cancelled\n"
                  "Design ended without completing: "));

    const std::string bars =
        Written(WriteReport, RunArgs({"--no-design", "--slot", "Label14=7.65", "--bar-row", "3"}));
    EXPECT_THAT(bars, HasSubstr("Plain footing   BP -   LP -\n"));
    EXPECT_THAT(bars, HasSubstr("Steel           7.65 cm2/m   5#22/m'\n"));
    EXPECT_THAT(bars, HasSubstr("Warning         Note that number of bars must be at least 5 at "
                                "meter\nNo design run.\n"
                                "Steel re-spaced with bar-list row 3 (d=22 mm).\n"));
}

}  // namespace
}  // namespace footing::cli
