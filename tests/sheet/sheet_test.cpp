// The calculation sheet: its figures against the worked examples of the design, every
// formula with its numbers put in against the result it shows, the checks and revisions,
// runs that end early, the HTML page, and that page printed by a real browser.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "cli/cli_run.h"
#include "cli/command_line.h"
#include "engine/number_rules.h"
#include "engine/observed_symbol.h"
#include "sheet/sheet_document.h"
#include "sheet/sheet_html.h"
#include "sheet/sheet_markdown.h"
#include "sheet/sheet_scope.h"
#include "tests/cli/cli_process.h"
#include "tests/cli/temp_dir.h"
#include "tests/sheet/formula_evaluator.h"
#include "tests/sheet/sheet_reading.h"
#include "tests/support/needs_tool.h"

namespace footing::sheet {
namespace {

// The test helpers' own: the built program and a scratch folder.
using testing::CliProcess;
using testing::EvaluateFormula;
using testing::Figure;
using testing::FindProgram;
using testing::ReadSheet;
using testing::RunCli;
using testing::RunProgram;
using testing::SheetText;
using testing::TempDir;

using ::testing::HasSubstr;
using ::testing::Not;

using Args = std::vector<std::string>;

// Bundles what one run of the sheet yields, filled by Sheet in this order: the command's run, the
// sheet built from it, that sheet written as Markdown, and the Markdown read back into tables so
// tests check what a reader sees.
struct SheetRun {
    cli::CliRun run;
    sheet::SheetDocument doc;
    std::string markdown;
    SheetText sheet;
};

// Takes the arguments as the command line would. A parse that does not ask for a run is reported
// with its message but still goes on to run, so the test shows every failure at once.
SheetRun Sheet(const Args& args) {
    const cli::ParsedCommandLine parsed = cli::ParseCommandLine(args);
    EXPECT_EQ(parsed.action, cli::ParsedCommandLine::Action::Run) << parsed.message;
    // The document, Markdown and read-back are filled afterwards because each is made from the one
    // before it; a designated initializer must list them in declaration order.
    SheetRun result{.run = cli::RunCommand(parsed.options), .doc = {}, .markdown = {}, .sheet = {}};
    result.doc = sheet::BuildSheet(result.run.design, result.run.barChange);
    std::ostringstream out;
    sheet::WriteSheetMarkdown(out, result.doc);
    result.markdown = out.str();
    result.sheet = ReadSheet(result.markdown);
    return result;
}

// The quantity rows of every table of the design, in the order the sheet lists them:
// {name, result}. Not the quantities of the footing as built, which have a test of their own.
std::vector<std::pair<std::string, std::string>> Quantities(const SheetText& sheet) {
    // Keeps each row's name (cell 0) and result (cell 4) from every five-cell table in sheet
    // order, so names that appear twice, such as xi and As, appear twice here.
    std::vector<std::pair<std::string, std::string>> quantities;
    for (const auto& table : sheet.tables) {
        // The empty test comes first so front() is never called on a table with no rows.
        if (table.rows.empty() || table.rows.front().size() != 5 ||
            table.title.starts_with("Checks") || table.title == "Quantities") {
            continue;
        }
        for (const auto& row : table.rows) {
            quantities.emplace_back(row[0], row[4]);
        }
    }
    return quantities;
}

// A figure the sheet writes to four significant digits is within half its last digit.
bool Near(double shown, double expected) {
    // Half a unit in the fourth significant digit is at most 5e-4 of the value, with a little
    // margin for floating rounding. The absolute 1e-9 lets an expected 0 match a shown 0. Example:
    // expected 225.3434, shown 225.3 differs by 0.0434, within 0.1127.
    return std::fabs(shown - expected) <= 5.01e-4 * std::fabs(expected) + 1e-9;
}

// How far a checker's result may stray when the figures put in are each known to half their
// fourth digit: the change each makes at that distance, added up (a root near a
// difference of close figures strays far), then the rounding of the result shown.
bool WorkedOut(const std::string& numbers, double worked, double shown) {
    // Matches unsigned figures only; a minus sign stays in the formula text for the evaluator.
    static const std::regex figure(R"re([0-9]+(\.[0-9]+)?)re");
    // Starts from the rounding of the shown result alone, then adds one term per figure in the
    // loop.
    double stray = 5.01e-4 * std::fabs(shown) + 1e-9;
    for (std::sregex_iterator it(numbers.begin(), numbers.end(), figure), end; it != end; ++it) {
        const auto at = static_cast<std::size_t>(it->position());
        // A figure right after '^' is an exponent; nudging it would change the formula rather than
        // an input.
        if (at > 0 && numbers[at - 1] == '^') {
            continue;  // a power, not a figure
        }
        const double value = std::stod(it->str());
        // The replacement is made in a copy, so the match positions, which index the unchanged
        // original, stay valid for the following figures.
        std::string moved = numbers;
        // Raises this one figure by half its fourth digit and writes it back with NumberText.
        moved.replace(at, it->length(), NumberText(value * (1 + 5e-4)));
        try {
            // Only a numeric result adds to the allowance; a text result from the changed formula
            // adds nothing.
            const auto changed = EvaluateFormula(moved);
            if (const double* d = std::get_if<double>(&changed)) {
                // The allowance grows by how far this figure's nudge moves the result, so a
                // formula that is sensitive to its inputs gets a wider allowance.
                stray += std::fabs(*d - worked);
            }
        } catch (const std::runtime_error&) {
            // "a as x < y" no longer holds: the figure is not the one that decides it.
        }
    }
    // The worked value passes when it lies within the summed sensitivity plus the display rounding
    // of the shown result.
    return std::fabs(worked - shown) <= stray;
}

// One expected row. When text is set, the result must equal it exactly and value is ignored.
struct Expected {
    const char* name;
    double value;
    const char* text = nullptr;  ///< for a quantity that is a text
};

// Compares rows by position, so both the order and the count of rows must match the design's.
void ExpectQuantities(const SheetText& sheet, const std::vector<Expected>& expected) {
    const auto shown = Quantities(sheet);
    // ASSERT stops here on a count mismatch, before the loop could index past either list.
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(shown[i].first, expected[i].name) << "row " << i;
        if (expected[i].text != nullptr) {
            EXPECT_EQ(shown[i].second, expected[i].text);
            continue;
        }
        // Figure reads the number at the front of a result such as "39.85 t/m2"; a result with no
        // number fails the assertion below.
        const auto figure = Figure(shown[i].second);
        ASSERT_TRUE(figure) << expected[i].name << ": " << shown[i].second;
        EXPECT_TRUE(Near(*figure, expected[i].value))
            << expected[i].name << " shows " << shown[i].second << ", expected "
            << expected[i].value;
    }
}

// The figures of the design's worked example for the window's default inputs, in the
// order the design computes them.
TEST(CalcSheet, DefaultsShowEveryQuantityOfTheWorkedExampleInOrder) {
    // No arguments gives the window's default inputs.
    const SheetRun s = Sheet({});
    // Text rows such as bars and status carry a value of 0 that is never compared, because their
    // text field is set.
    ExpectQuantities(s.sheet, {{"bc", 25},
                               {"tc", 60},
                               {"fcu", 250},
                               {"t", 50},
                               {"fy", 3600},
                               {"tpc", 40},
                               {"qa", 1.5},
                               {"P", 80},
                               {"Pu", 120},
                               {"A", 5.8666667},
                               {"D", 235891.667},
                               {"B1", 225.34340},
                               {"BP", 2.2534340},
                               {"LP", 2.6034340},
                               {"LR", 2.0034340},
                               {"BR", 1.6534340},
                               {"qu", 39.848505},
                               {"Mu", 9.8108362},
                               {"d", 45},
                               {"C1", 7.1834},
                               {"Δ", 5.7074},
                               {"xi", 0.0554942},
                               {"xi", 0.125},
                               {"Jf", 0.826087},
                               {"Asmin", 7.65},
                               {"As", 7.3310},
                               {"As", 7.65},
                               {"Asmax", 9.5303},
                               {"Asmin slab", 7.5},
                               {"As shown", 7.65},
                               {"nbar rounded", 7},
                               {"nbar", 7},
                               {"nbar used", 7},
                               {"bars", 0, "7 φ 12 /m'"},
                               {"dm", 0.45},
                               {"xs", 0.476717},
                               {"Qs", 18.99646},
                               {"qs", 42.21435},
                               {"qcu", 64.54972},
                               {"ap", 1.05},
                               {"bp", 0.70},
                               {"Qup", 102.71135},
                               {"Sp", 1.575},
                               {"qup", 65.21355},
                               {"qcup", 118.3412},
                               {"status", 0, "punch safe"},
                               // One cantilever, ((200.3434 − 60) / 2 + 50) − 15.
                               {"La", 105.1717}});
    // The subject line puts the column size and working load into the title words.
    EXPECT_EQ(s.sheet.subject, "Column 25 × 60 cm, working load 80 t");
    EXPECT_EQ(s.sheet.ending, "Design completed after 1 pass: every check passes with t = 50 cm.");
}

TEST(CalcSheet, UnitsFollowTheQuantities) {
    // Builds one sheet whose rows carry every unit listed below.
    const SheetRun s = Sheet({"--load", "40", "--auto"});  // the cap and the slab minimum
    // Each quantity name paired with the unit that must start right after its figure, the leading
    // blank included.
    const struct {
        const char* name;
        const char* unit;
    } cases[] = {
        {"bc", " cm"},       {"P", " t"},         {"Pu", " t"},        {"fcu", " kg/cm2"},
        {"qa", " kg/cm2"},   {"A", " m2"},        {"D", " cm2"},       {"B1", " cm"},
        {"BP", " m"},        {"BR", " m"},        {"qu", " t/m2"},     {"Mu", " t.m/m"},
        {"d", " cm"},        {"Asmin", " cm2/m"}, {"Asmax", " cm2/m"}, {"As shown", " cm2/m"},
        {"nbar", " bars/m"}, {"dm", " m"},        {"xs", " m"},        {"Qs", " t/m"},
        {"qs", " t/m2"},     {"qcu", " t/m2"},    {"Qup", " t"},       {"Sp", " m2"},
        {"qcup", " t/m2"},   {"La", " cm"}};
    // Finds the first row of each name; for a name listed twice, only the first row's unit is
    // checked.
    const auto quantities = Quantities(s.sheet);
    for (const auto& c : cases) {
        const auto row = std::ranges::find(quantities, std::string(c.name),
                                           &std::pair<std::string, std::string>::first);
        ASSERT_NE(row, quantities.end()) << c.name;
        // Right after the figure: a plan size then gives the window's whole cm.
        const std::size_t blank = row->second.find(' ');
        ASSERT_NE(blank, std::string::npos) << c.name << ": " << row->second;
        // For example, "225.3 cm" splits at the blank into " cm", which starts with the expected
        // unit.
        EXPECT_TRUE(row->second.substr(blank).starts_with(c.unit)) << c.name << ": " << row->second;
    }
    // Dimensionless quantities must contain no blank at all, so no unit can follow them.
    for (const char* pure : {"C1", "Δ", "xi", "Jf"}) {
        const auto row = std::ranges::find(quantities, std::string(pure),
                                           &std::pair<std::string, std::string>::first);
        ASSERT_NE(row, quantities.end()) << pure;
        EXPECT_EQ(row->second.find(' '), std::string::npos) << pure << ": " << row->second;
    }
}

// What a checker does: work out each formula with the numbers the sheet puts in, and
// get the result the sheet shows. This catches a formula that is not the design's.
TEST(CalcSheet, EveryFormulaWithItsNumbersGivesTheResultShown) {
    // Each argument list takes the design down a different path, as marked, so the formulas of
    // every branch are worked through.
    const std::vector<Args> cases = {
        {},
        {"--t", "30", "--reply", "35", "--reply", "40"},
        {"--t", "22", "--auto"},                      // xi near its limit, bars corrected
        {"--load", "40", "--auto"},                   // the 1.3 cap, then the slab minimum
        {"--bc", "40", "--tc", "40"},                 // equal roots
        {"--bc", "60", "--tc", "25"},                 // bc the longer side
        {"--load", "200", "--qa", "0.75", "--auto"},  // punching revises four times
        {"--bc", "25", "--tc", "25", "--load", "25", "--t", "30", "--auto"},  // anchorage
        {"--t", "20", "--auto"},
        {"--fcu", "300", "--fy", "2800", "--tpc", "30", "--load", "150", "--qa", "2", "--auto"},
        // Designs with moments, the whole base pressing: each direction and the punching.
        {"--moment-long", "10", "--moment-short", "4"},
        {"--moment-short", "-8", "--t", "30", "--auto"},
        {"--dead", "50", "--live", "30", "--round", "5"},
    };
    for (const Args& args : cases) {
        const SheetRun s = Sheet(args);
        // ASSERT leaves the whole test, so the cases after an incomplete design are not run.
        ASSERT_TRUE(s.run.design && s.run.design->completed) << ::testing::PrintToString(args);
        int rows = 0;
        for (const auto& table : s.sheet.tables) {
            // The checks, the revisions, the bar schedule and the window's fields have no
            // formulas.
            if (table.rows.empty() || table.rows.front().size() != 5 ||
                table.title.starts_with("Checks") || table.title.starts_with("Thickness")) {
                continue;
            }
            for (const auto& row : table.rows) {
                // Cell 3 is the formula with its numbers put in; cell 4 is the result the sheet
                // shows.
                const std::string& numbers = row[3];
                if (numbers.empty() || row[0] == "bars") {
                    continue;  // an input, as read, or the bars the count arranges
                }
                const std::string where =
                    ::testing::PrintToString(args) + " " + row[0] + ": " + numbers + " = " + row[4];
                // The evaluator gives either a number or a text, for example for a status row; a
                // text must equal the shown result exactly.
                const auto value = EvaluateFormula(numbers);
                if (const auto* text = std::get_if<std::string>(&value)) {
                    EXPECT_EQ(*text, row[4]) << where;
                } else {
                    const auto shown = Figure(row[4]);
                    ASSERT_TRUE(shown) << where;
                    // A numeric result is judged by WorkedOut, which widens the allowance by each
                    // input figure's own rounding.
                    EXPECT_TRUE(WorkedOut(numbers, std::get<double>(value), *shown)) << where;
                }
                ++rows;
            }
        }
        // Demands at least 30 formula rows per case, so a sheet whose tables went missing cannot
        // pass with nothing checked.
        EXPECT_GE(rows, 30) << ::testing::PrintToString(args);
    }
}

TEST(CalcSheet, RevisionsListEachQuestionWithTheFiguresThatAskedForIt) {
    // Pass 1 at t 30 fails shear and the reply gives 35; pass 2 at 35 fails again and the reply
    // gives 40; pass 3 gets through.
    const SheetRun s = Sheet({"--t", "30", "--reply", "35", "--reply", "40"});
    const auto* revisions = s.sheet.Find("Thickness revisions");
    ASSERT_NE(revisions, nullptr);
    ASSERT_EQ(revisions->rows.size(), 2u);
    const struct {
        const char* pass;
        const char* thickness;
        double qs;
        const char* reply;
    } expected[] = {{"1", "30", 91.92524, "\"35\""}, {"2", "35", 73.28, "\"40\""}};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& row = revisions->rows[i];
        EXPECT_EQ(row[0], expected[i].pass);
        EXPECT_EQ(row[1], expected[i].thickness);
        EXPECT_EQ(row[2], "Shear");
        ASSERT_TRUE(row[3].starts_with("qs > qcu: ")) << row[3];
        // substr(10) skips the ten characters of "qs > qcu: " to reach the figure that failed.
        EXPECT_NEAR(*Figure(row[3].substr(10)), expected[i].qs, 0.01) << row[3];
        // The message appears in quotes, as the window shows it, and each reply appears quoted
        // exactly as it was typed.
        EXPECT_EQ(row[4], "\" shear is unsafe increase R/c thickness\"");
        EXPECT_EQ(row[5], expected[i].reply);
    }
    // The full calculation is the last pass's, at the thickness that got through.
    const auto* shear = s.sheet.Find("Pass 3 of 3, t = 40 cm: One-way shear");
    ASSERT_NE(shear, nullptr);
    // Row 3 of the last pass's shear table holds the shear stress, here the 59.97 t/m2 that
    // passes.
    EXPECT_NEAR(*Figure(shear->rows[3][4]), 59.97, 0.01);
    EXPECT_EQ(s.sheet.ending,
              "Design completed after 3 passes: every check passes with t = 40 cm.");
}

TEST(CalcSheet, ChecksGiveVerdictUtilisationAndTheGoverningOne) {
    // Verdicts are listed in the order the checks are run; once a check fails, every later check
    // reads "not reached".
    const struct {
        Args args;
        std::vector<std::string> verdicts;  // over-reinforcement, xi, shear, punching, anchorage
        std::string governing;
        double utilisation;
    } cases[] = {
        // 72 cm needed of La 105.1717: anchorage governs the defaults, over shear's 0.654.
        {{},
         {"passes", "passes", "passes", "passes", "passes, governing"},
         "Anchorage",
         72 / 105.1717},
        {{"--load", "200", "--qa", "0.75"},
         {"passes", "passes", "passes", "fails, governing", "not reached"},
         "Punching",
         202.8832 / 118.3412},
        {{"--bc", "25", "--tc", "25", "--load", "25", "--t", "30"},
         {"passes", "passes", "passes", "passes", "fails, governing"},
         "Anchorage",
         72 / 40.2003},
        {{"--t", "20"},
         {"passes", "fails, governing", "not reached", "not reached", "not reached"},
         "Neutral axis",
         0.6655 / 0.47},
        // d 10 cm: C1 = 10 / √(9810.836 / 250) = 1.59631, and 28 / C1² = 10.988 against the
        // 6.25 it may reach.
        {{"--t", "15"},
         {"fails, governing", "not reached", "not reached", "not reached", "not reached"},
         "Over-reinforcement",
         10.9881 / 6.25},
    };
    for (const auto& c : cases) {
        const SheetRun s = Sheet(c.args);
        const std::string name = ::testing::PrintToString(c.args);
        // Find accepts part of a title, so this finds the checks table without naming the pass.
        const auto* checks = s.sheet.Find("Checks of pass");
        ASSERT_NE(checks, nullptr) << name;
        std::vector<std::string> verdicts;
        for (const auto& row : checks->rows) {
            verdicts.push_back(row[4]);
            // Catches both "passes, governing" and "fails, governing"; exactly one row is expected
            // to govern, and its utilisation is in cell 3.
            if (row[4].ends_with("governing")) {
                EXPECT_EQ(row[0], c.governing) << name;
                EXPECT_NEAR(*Figure(row[3]), c.utilisation, 0.001) << name;
            }
        }
        EXPECT_EQ(verdicts, c.verdicts) << name;
    }
}

TEST(CalcSheet, FailedCheckShowsItsConditionTurnedRound) {
    // At t 30 the shear check fails on pass 1 and there is no reply, so the run stops there.
    const SheetRun s = Sheet({"--t", "30"});
    const auto* checks = s.sheet.Find("Checks of pass 1");
    ASSERT_NE(checks, nullptr);
    // Shear is the third check, so it is row 2. Its condition stays as written, while its figures
    // are joined by the relation that actually held.
    EXPECT_EQ(checks->rows[2][1], "qs ≤ qcu");
    EXPECT_EQ(checks->rows[2][2], "91.93 t/m2 > 64.55 t/m2");
    // Row 4, anchorage, was never reached, so it shows no figures.
    EXPECT_EQ(checks->rows[4][2], "");  // not reached: no figures
}

TEST(CalcSheet, ARunThatEndsEarlySaysWhereAndWhy) {
    const struct {
        Args args;
        std::string ending;
        // Empty means the run stopped before computing any row, for example at an input check or
        // at a thickness question.
        std::string stoppedAt;  // the row shown as not computed, if any
    } cases[] = {
        // Inputs no footing can have end the run before any step.
        {{"--qa", "0"},
         "The design ended early: qa must be more than 0 kg/cm2 (read 0 from \"0\").",
         ""},
        {{"--fcu", "0"},
         "The design ended early: fcu must be more than 0 kg/cm2 (read 0 from \"0\").",
         ""},
        {{"--load", "-5"},
         "The design ended early: P must be more than 0 t (read -5 from \"-5\").",
         ""},
        {{"--t", "5"}, "The design ended early: t must be more than 5 cm (read 5 from \"5\").", ""},
        // A strength too small to work with still fails at its step.
        {{"--fcu", "1e-320"},
         "The design ended early: a result beyond the range of a number at C1.",
         "C1"},
        {{"--t", "30", "--reply", "5"},
         "The design ended early at the thickness question of pass 1 (Shear check): t must be "
         "more than 5 cm (read 5 from \"5\").",
         ""},
        {{"--t", "30"},
         "The design ended early at the thickness question of pass 1 (Shear check): the "
         "thickness question was cancelled.",
         ""},
        {{"--t", "30", "--reply", "abc"},
         "The design ended early at the thickness question of pass 1 (Shear check): the reply "
         "\"abc\" is not a number.",
         ""},
        {{"--t", "15", "--reply", "20", "--reply", "abc"},
         "The design ended early at the thickness question of pass 2 (Neutral axis check): the "
         "reply \"abc\" is not a number.",
         ""},
    };
    for (const auto& c : cases) {
        const SheetRun s = Sheet(c.args);
        const std::string name = ::testing::PrintToString(c.args);
        EXPECT_EQ(s.sheet.ending, c.ending) << name;
        std::vector<std::string> stopped;
        // Once a row reads "not computed", any quantity that follows it fails, because a stopped
        // run has nothing after its stopping step.
        bool after = false;
        for (const auto& [quantity, result] : Quantities(s.sheet)) {
            EXPECT_FALSE(after) << name << ": " << quantity << " after the step not computed";
            // Both the emphasised Markdown form and the plain form are accepted, whichever way the
            // reader returns the cell.
            if (result == "**not computed**" || result == "not computed") {
                stopped.push_back(quantity);
                after = true;
            }
        }
        // At most one row may be marked not computed, and it must be the named step.
        EXPECT_EQ(stopped, c.stoppedAt.empty() ? std::vector<std::string>{}
                                               : std::vector<std::string>{c.stoppedAt})
            << name;
    }
}

// Declared here because the bar-change test uses it before its definition below the HTML tests.
std::string Html(const Args& args);

// With a bar-list row after the design, the re-spacing follows the outcome, in the bar
// change's own figures, as the window's labels show it; only the quantities of the footing
// as built, bars changed, come after it.
TEST(CalcSheet, ABarChangeAfterTheDesignFollowsTheOutcome) {
    // The note for a count under 5, which is then raised to 5; the first and third cases below
    // reach it.
    const std::string fewBars =
        "Fewer than 5 bars per metre: the window notes \"Note that number of bars must be at "
        "least 5 at meter\", and 5 are arranged.";
    const std::string unsafe = "the window warns \"Bond is unsafe for this bar diameter\".";
    const struct {
        Args args;
        const char* title;
        std::vector<std::vector<std::string>> rows;  // quantity, result
        std::string note;
    } cases[] = {
        // The default design's La, ((200.3434 − 60) / 2 + 50) − 15, against 60 diameters.
        {{"--bar-row", "1"},
         "Bar change: φ 16 bars",
         {{"As", "7.65 cm2/m"},
          {"nbar rounded", "4 bars/m"},
          {"nbar", "4 bars/m"},
          {"nbar used", "5 bars/m"},
          {"La", "105.2 cm"},
          {"La needed", "96 cm"},
          {"bars", "5 φ 16 /m'"}},
         fewBars},
        {{"--bar-row", "0"},
         "Bar change: φ 12 bars",
         {{"As", "7.65 cm2/m"},
          {"nbar rounded", "7 bars/m"},
          {"nbar", "7 bars/m"},
          {"nbar used", "7 bars/m"},
          {"La", "105.2 cm"},
          {"La needed", "72 cm"},
          {"bars", "7 φ 12 /m'"}},
         ""},
        {{"--bar-row", "2"},
         "Bar change: φ 19 bars",
         {{"As", "7.65 cm2/m"},
          {"nbar rounded", "3 bars/m"},
          {"nbar", "3 bars/m"},
          {"nbar used", "5 bars/m"},
          {"La", "105.2 cm"},
          {"La needed", "114 cm"},
          {"bars", "5 φ 19 /m'"}},
         fewBars + " Anchorage fails for φ 19 bars: La 105.2 cm < 114 cm needed; " + unsafe},
        // At t 40, La is ((200.3434 − 60) / 2 + 40) − 15 = 95.17: short of 16 mm's 96 cm.
        {{"--t", "30", "--reply", "40", "--bar-row=1"},
         "Bar change: φ 16 bars",
         {{"As", "9.43 cm2/m"},
          {"nbar rounded", "5 bars/m"},
          {"nbar", "5 bars/m"},
          {"nbar used", "5 bars/m"},
          {"La", "95.17 cm"},
          {"La needed", "96 cm"},
          {"bars", "5 φ 16 /m'"}},
         "Anchorage fails for φ 16 bars: La 95.17 cm < 96 cm needed; " + unsafe},
        // A failed design, then bars: no anchorage length to check them against.
        {{"--slot", "Label14=7.91", "--qa", "0", "--bar-row", "0"},
         "Bar change: φ 12 bars",
         {{"As", "7.91 cm2/m"},
          {"nbar rounded", "7 bars/m"},
          {"nbar", "8 bars/m"},
          {"nbar used", "8 bars/m"},
          {"bars", "8 φ 12 /m'"}},
         ""},
    };
    // Each case checks the bar-change table's title, its rows as {name, result}, its formulas
    // against their results, and where it sits in the sheet.
    for (const auto& c : cases) {
        const SheetRun s = Sheet(c.args);
        const std::string name = ::testing::PrintToString(c.args);
        const auto* change = s.sheet.Find("Bar change");
        ASSERT_NE(change, nullptr) << name;
        EXPECT_EQ(change->title, c.title) << name;
        std::vector<std::vector<std::string>> rows;
        for (const auto& row : change->rows) {
            rows.push_back({row[0], row[4]});
            // Formula rows are checked with Near against the shown result; the bars row is skipped
            // because the count arranges the bars rather than computing them.
            if (!row[3].empty() && row[0] != "bars") {
                const auto value = EvaluateFormula(row[3]);
                // A text result here ends the whole test, because the comparison needs a number.
                ASSERT_TRUE(std::holds_alternative<double>(value)) << name << " " << row[3];
                EXPECT_TRUE(Near(std::get<double>(value), *Figure(row[4])))
                    << name << " " << row[3] << " = " << row[4];
            }
        }
        EXPECT_EQ(rows, c.rows) << name;
        // The arrangement is the one the bar change wrote, "8#12/m'", with φ for its "#".
        std::string shown = s.run.view.State(Slot::jjj).text;
        shown.replace(shown.find('#'), 1, " φ ");
        shown.replace(shown.find("/m'"), 3, " /m'");
        EXPECT_EQ(change->rows.back()[4], shown) << name;
        // With no note expected, neither warning may appear anywhere in the Markdown; otherwise
        // the exact note must be among the sheet's notes.
        if (c.note.empty()) {
            EXPECT_THAT(s.markdown, Not(HasSubstr("Fewer than 5"))) << name;
            EXPECT_THAT(s.markdown, Not(HasSubstr("Anchorage fails"))) << name;
        } else {
            EXPECT_THAT(s.sheet.notes, ::testing::Contains(c.note)) << name;
        }
        // It comes after the outcome: the design's sheet is as it was.
        EXPECT_LT(s.markdown.find("## Outcome"), s.markdown.find("## Bar change")) << name;
        // The built quantities appear only for a completed design, and when they do, they come
        // after the bar change.
        const std::size_t quantities = s.markdown.find("## Quantities and bar schedule");
        EXPECT_EQ(quantities == std::string::npos, !s.run.design->completed) << name;
        if (quantities != std::string::npos) {
            EXPECT_LT(s.markdown.find("## Bar change"), quantities) << name;
        }
    }
    // Without a bar row there is no bar-change section at all.
    EXPECT_EQ(Sheet({}).markdown.find("Bar change"), std::string::npos);

    // The same φ 19 case written as HTML keeps its heading, both notes, and its place after the
    // outcome.
    const std::string html = Html({"--bar-row", "2"});
    EXPECT_THAT(html, HasSubstr("<h2>Bar change: φ 19 bars</h2>"));
    EXPECT_THAT(html, HasSubstr("Fewer than 5 bars per metre"));
    EXPECT_THAT(html, HasSubstr("Anchorage fails for φ 19 bars"));
    EXPECT_LT(html.find("<h2>Outcome</h2>"), html.find("<h2>Bar change"));
}

TEST(CalcSheet, NoDesignRunSaysSo) {
    const SheetRun s = Sheet({"--no-design"});
    // With no design there are no tables, only an ending that says so.
    EXPECT_TRUE(s.sheet.tables.empty());
    EXPECT_EQ(s.sheet.ending, "No design was run.");
}

TEST(CalcSheet, FiguresHaveFourSignificantDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{225.34340, "225.3"},
                 {39.848505, "39.85"},
                 {-260.34340, "-260.3"},
                 {235891.667, "235900"},
                 {0.0554942, "0.05549"},
                 {1.0 / 3, "0.3333"},
                 {7.65, "7.65"},
                 {45, "45"},
                 {0, "0"},
                 {-0.0, "0"},
                 {99996, "100000"},
                 {0.00012345678, "0.0001235"},
                 {1.5e20, "1.5E+20"},
                 {-2.5e-7, "-2.5E-07"},
                 {9.99988867e-321, "1E-320"}};
    for (const auto& c : cases) {
        EXPECT_EQ(sheet::SheetNumber(c.value), c.text) << c.value;
    }
}

TEST(CalcSheet, RepliesAreShownAsTypedWithoutBreakingTheMarkdown) {
    // The reply contains a table-cell separator and emphasis marks; a row of six cells shows the
    // pipe did not split the row, and the text comes back as typed.
    const SheetRun s = Sheet({"--t", "30", "--reply", "4|0 *x*"});
    const auto* revisions = s.sheet.Find("Thickness revisions");
    ASSERT_NE(revisions, nullptr);
    ASSERT_EQ(revisions->rows.size(), 1u);
    EXPECT_EQ(revisions->rows[0].size(), 6u);
    EXPECT_EQ(revisions->rows[0][5], "\"4|0 *x*\"");
}

// Runs the design exactly as Sheet does, but writes the document as HTML instead of reading back
// its Markdown.
std::string Html(const Args& args) {
    const SheetRun s = Sheet(args);
    std::ostringstream out;
    sheet::WriteSheetHtml(out, s.doc);
    return out.str();
}

TEST(CalcSheetHtml, OneSelfContainedPageForA4) {
    // The page must set A4 size, repeat table heads across printed pages, keep blocks unbroken,
    // and load nothing from outside itself.
    const std::string html = Html({"--t", "30", "--reply", "35", "--reply", "40"});
    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>"));
    EXPECT_THAT(html, HasSubstr("<meta charset=\"utf-8\">"));
    EXPECT_THAT(html, HasSubstr("size: 210mm 297mm"));
    EXPECT_THAT(html, HasSubstr("display: table-header-group"));
    EXPECT_THAT(html, HasSubstr("break-inside: avoid"));
    for (const char* outside : {"<script", "<link", "<img", "src=", "href=", "@import",
                                "http:", "https:", "<iframe", "@font-face"}) {
        EXPECT_THAT(html, Not(HasSubstr(outside))) << outside;
    }
    // The sketch's hatches are patterns of the page itself.
    for (std::size_t at = html.find("url("); at != std::string::npos;
         at = html.find("url(", at + 1)) {
        EXPECT_EQ(html.substr(at, 5), "url(#");
    }
    EXPECT_THAT(html, HasSubstr("<td class=\"figure\">59.97 t/m2</td>"));
    EXPECT_THAT(html, HasSubstr("Design completed after 3 passes"));
}

TEST(CalcSheetHtml, TypedTextIsEscaped) {
    // Typed text with markup and quotes must come out as character references, never as live tags.
    const std::string html = Html({"--t", "30", "--reply", "<b>&\"x\""});
    EXPECT_THAT(html, Not(HasSubstr("<b>")));
    EXPECT_THAT(html, HasSubstr("&quot;&lt;b&gt;&amp;&quot;x&quot;&quot;"));
}

// The page as a reader gets it: footing-cli writes it, Chromium prints it to PDF.
TEST(CalcSheetHtml, PrintsOnA4InChromiumWithTheKeyFigures) {
    // FindProgram looks for each tool by name; the test runs only when all three are found.
    const std::string chromium = FindProgram("chromium");
    const std::string pdftotext = FindProgram("pdftotext");
    const std::string pdfinfo = FindProgram("pdfinfo");
    FOOTING_NEEDS_TOOL(!chromium.empty() && !pdftotext.empty() && !pdfinfo.empty(),
                       "chromium or poppler-utils (pdftotext, pdfinfo)");
    const TempDir dir;
    // TempDir's / joins a file name to the scratch folder and yields a path string.
    const std::string html = dir / "sheet.html";
    const std::string pdf = dir / "sheet.pdf";
    const CliProcess cli =
        RunCli({"--t", "30", "--reply", "35", "--reply", "40", "--sheet-html", html});
    ASSERT_EQ(cli.status, 0) << cli.err;

    // A headless Chromium with its profile in the scratch folder and background network features
    // turned off prints the file to PDF.
    const CliProcess print =
        RunProgram(chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                              "--disable-background-networking", "--disable-component-update",
                              "--disable-sync", "--user-data-dir=" + dir / "profile",
                              "--print-to-pdf=" + pdf, "file://" + html});
    ASSERT_EQ(print.status, 0) << print.err;
    ASSERT_TRUE(std::filesystem::exists(pdf)) << print.err;

    const CliProcess info = RunProgram(pdfinfo, {pdf});
    // pdfinfo reports sizes in points, and A4 is about 595 × 842 points; the pattern allows either
    // rounding of each side.
    EXPECT_THAT(info.out, ::testing::ContainsRegex("Page size: +59[45](\\.[0-9]+)? x 84[12]"));
    // -layout keeps each row's figures on one line, so pairs such as "91.93 > 64.55" stay
    // together.
    const CliProcess text = RunProgram(pdftotext, {"-layout", pdf, "-"});
    ASSERT_EQ(text.status, 0) << text.err;
    // Key figures from the three-pass run: the failed shear of both revisions, the passing shear,
    // and the final quantities.
    for (const char* figure :
         {"Footing calculation sheet", "39.85 t/m2", "9.811 t.m/m", "91.93 > 64.55",
          "73.28 > 64.55", "59.97 t/m2", "100.7 t/m2", "95.17 cm", "9.43 cm2/m", "punch safe",
          "Design completed after 3 passes"}) {
        EXPECT_THAT(text.out, HasSubstr(figure));
    }
}

TEST(CalcSheetCli, SheetOnStdoutAndTheExitStatusOfTheDesign) {
    // A completed design exits 0, with the Markdown sheet on stdout and nothing on stderr.
    const CliProcess completed = RunCli({"--sheet"});
    EXPECT_EQ(completed.status, 0);
    EXPECT_TRUE(completed.out.starts_with("# Footing calculation sheet\n"));
    EXPECT_THAT(completed.out, HasSubstr("| qu | "));
    EXPECT_TRUE(completed.err.empty());

    // An early end exits 1, and its reason appears both in the sheet's ending and on stderr.
    const CliProcess early = RunCli({"--qa", "0", "--sheet"});
    EXPECT_EQ(early.status, 1);
    const std::string reason = "qa must be more than 0 kg/cm2 (read 0 from \"0\")";
    EXPECT_THAT(early.out, HasSubstr("The design ended early: " + reason + "."));
    EXPECT_THAT(early.err, HasSubstr(reason));

    const CliProcess arithmetic = RunCli({"--fcu", "1e-320", "--sheet"});
    EXPECT_EQ(arithmetic.status, 1);
    EXPECT_THAT(arithmetic.out, HasSubstr("a result beyond the range of a number at C1"));
    EXPECT_THAT(arithmetic.err, HasSubstr("a result beyond the range of a number at C1"));
}

TEST(CalcSheetCli, AnUnwritableSheetFileRunsNothing) {
    // A sheet file that cannot be opened is a usage error with status 2, and nothing runs: stdout
    // stays empty even with --trace.
    const CliProcess run = RunCli({"--sheet-html", "/nonexistent/dir/sheet.html", "--trace"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_THAT(run.err, ::testing::StartsWith("footing-cli: cannot write the sheet to "
                                               "\"/nonexistent/dir/sheet.html\": No such file "
                                               "or directory\n"));
    const TempDir dir;
    // Joining an empty name yields the folder's own path, so the sheet file would be a directory.
    const CliProcess directory = RunCli({"--sheet-html", dir / ""});
    EXPECT_EQ(directory.status, 2);
    EXPECT_THAT(directory.err, HasSubstr("\": Is a directory\n"));
}

TEST(CalcSheetCli, NoDesignHasNoSheet) {
    // Asking for a sheet together with --no-design is refused with status 2, whatever the order of
    // the options.
    for (const Args& args :
         {Args{"--no-design", "--sheet"}, Args{"--sheet", "--bar-row", "1", "--no-design"},
          Args{"--no-design", "--sheet-html", "/tmp/never-written.html"}}) {
        const CliProcess run = RunCli(args);
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args);
        EXPECT_TRUE(run.out.empty()) << ::testing::PrintToString(args);
        EXPECT_THAT(run.err, HasSubstr("--no-design runs none")) << ::testing::PrintToString(args);
    }
}

// A design with moments: its loads and pressures before the passes, each direction of the
// last pass on its own, and a picture of the base whose corner texts are its pressures,
// with the lifted part shaded when part of it lifts off.
TEST(CalcSheet, ADesignWithMomentsShowsItsPressureAndBothDirections) {
    // A moment along the long side alone adds the load and pressure tables, and each direction
    // plus the raised punching check gets its own table.
    const SheetRun full = Sheet({"--moment-long", "10"});
    for (const char* title :
         {"Loads and moments", "Base and soil pressure, working load", "Pad and ultimate pressure",
          "Pass 1 of 1, t = 50 cm: Long direction: 1 m strip along LR",
          "Pass 1 of 1, t = 50 cm: Short direction: flexure and bars",
          "Pass 1 of 1, t = 50 cm: Punching, raised for the moments"}) {
        EXPECT_NE(full.sheet.Find(title), nullptr) << title;
    }
    std::ostringstream html;
    sheet::WriteSheetHtml(html, full.doc);
    // The SVG picture writes the corner pressures as text; with the whole base in contact, nothing
    // is shaded.
    EXPECT_THAT(html.str(), HasSubstr("<h2>Soil pressure under the base</h2>"));
    EXPECT_THAT(html.str(), HasSubstr(">15 t/m2</text>"));
    EXPECT_THAT(html.str(), HasSubstr(">9.249 t/m2</text>"));
    EXPECT_THAT(html.str(), HasSubstr("whole base in contact"));
    EXPECT_THAT(html.str(), Not(HasSubstr("fill=\"#c8c8c8\"")));

    // Larger moments with uplift allowed lift part of the base, so the picture reports the share
    // in contact and shades the rest.
    const SheetRun lifted = Sheet({"--qa", "3", "--plain", "300x340", "--moment-long", "60",
                                   "--moment-short", "20", "--allow-uplift", "--auto"});
    std::ostringstream liftedHtml;
    sheet::WriteSheetHtml(liftedHtml, lifted.doc);
    EXPECT_THAT(liftedHtml.str(), HasSubstr("86.26 % in contact; shaded part lifts off"));
    EXPECT_THAT(liftedHtml.str(), HasSubstr("fill=\"#c8c8c8\""));
    // For a reader without SVG the picture is an image it is given.
    std::ostringstream image;
    // The ImageResource form swaps the inline SVG for an img tag pointing at a named resource.
    sheet::WriteSheetHtml(image, lifted.doc, sheet::PictureForm::ImageResource);
    EXPECT_THAT(image.str(), HasSubstr("<img src=\"pressure-picture\""));
    EXPECT_THAT(image.str(), Not(HasSubstr("<svg")));
    // The classic sheet has none of it.
    std::ostringstream classic;
    // The default design has no moments, so its page has no pressure picture.
    sheet::WriteSheetHtml(classic, Sheet({}).doc);
    EXPECT_THAT(classic.str(), Not(HasSubstr("Soil pressure under the base")));
}

}  // namespace
}  // namespace footing::sheet
