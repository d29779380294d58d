/*
 * Tests of ParseCommandLine, which turns an argument list into an action (Run, UsageError or
 * Help), a message, warnings and the CliOptions a run uses. Options apply left to right, and a
 * later option overrides an earlier one that writes the same field. Input options (--bc to --qa)
 * must be plain numbers unless --as-typed appears anywhere in the list. --slot presets any box and
 * is always read as the window reads it. Most tests build options through Parsed, which also
 * checks that the result is Run; the error, warning and help tests call ParseCommandLine directly
 * to see the message.
 */
#include "cli/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace footing::cli {
namespace {

using Action = ParsedCommandLine::Action;
using Args = std::vector<std::string>;

// A failed action check is an EXPECT, not an ASSERT, so the test goes on and the options are still
// returned; the parse message is printed to show why the run was refused.
CliOptions Parsed(const Args& args) {
    ParsedCommandLine parsed = ParseCommandLine(args);
    EXPECT_EQ(parsed.action, Action::Run) << parsed.message;
    return parsed.options;
}

TEST(CommandLine, NoOptionsGiveTheWindowDefaultsAndEmptySlots) {
    const CliOptions options = Parsed({});
    // The first eight slots are the input boxes, Text1 to Text8, in the same order as the option
    // table below. So "25" is --bc, "60" --tc, "80" --load, "250" --fcu, "3600" --fy, "50" --t,
    // "40" --tpc and "1.5" --qa.
    const std::vector<std::string> inputs(options.slotTexts.begin(), options.slotTexts.begin() + 8);
    EXPECT_THAT(inputs, ::testing::ElementsAre("25", "60", "80", "250", "3600", "50", "40", "1.5"));
    // Every slot after the eight inputs starts empty; SlotName labels any that does not.
    for (std::size_t i = 8; i < kSlotCount; ++i) {
        EXPECT_EQ(options.slotTexts[i], "") << SlotName(static_cast<Slot>(i));
    }
    EXPECT_TRUE(options.replies.empty());
    EXPECT_FALSE(options.autoAccept);
    EXPECT_TRUE(options.runDesign);
    EXPECT_FALSE(options.barRow.has_value());
    EXPECT_EQ(options.format, OutputFormat::Report);
}

TEST(CommandLine, EachInputOptionSetsItsOwnBox) {
    const struct {
        const char* option;
        Slot slot;
    } cases[] = {{"--bc", Slot::Text1},  {"--tc", Slot::Text2}, {"--load", Slot::Text3},
                 {"--fcu", Slot::Text4}, {"--fy", Slot::Text5}, {"--t", Slot::Text6},
                 {"--tpc", Slot::Text7}, {"--qa", Slot::Text8}};
    // None of the defaults is "7.5", so a match can only come from the option under test.
    for (const auto& c : cases) {
        const CliOptions options = Parsed({c.option, "7.5"});
        for (std::size_t i = 0; i < 8; ++i) {
            const Slot slot = static_cast<Slot>(i);
            // Comparing the two booleans catches both faults: the option missing its own box, and
            // the option also writing another box.
            EXPECT_EQ(options.Text(slot) == "7.5", slot == c.slot)
                << c.option << " " << SlotName(slot);
        }
    }
}

TEST(CommandLine, ValueAsNextWordOrAfterEqualsMayBeEmptyOrStartWithDash) {
    const struct {
        Args args;
        std::string load;
    } cases[] = {
        {{"--load", "-5"}, "-5"},       {{"--load=-5"}, "-5"},
        {{"--load", ""}, ""},           {{"--load="}, ""},
        {{"--load=", "--t", "30"}, ""},  // an empty value does not take the next word
        {{"--load=--t"}, "--t"},        {{"--load=a=b"}, "a=b"},
        {{"--load", "-"}, "-"},         {{"--load", " 80 t "}, " 80 t "},
        {{"--load", "-abc"}, "-abc"},
    };
    // Texts that are not numbers, which only --as-typed takes: it counts wherever it stands.
    for (const auto& c : cases) {
        // --as-typed is appended after the value, so it must take effect on options parsed before
        // it; without it, texts such as "a=b" or "" would be usage errors.
        Args args = c.args;
        args.push_back("--as-typed");
        const CliOptions options = Parsed(args);
        EXPECT_EQ(options.Text(Slot::Text3), c.load) << ::testing::PrintToString(c.args);
    }
    // An empty value after '=' is complete, so the following "--t" is parsed as an option and sets
    // Text6 to "30".
    EXPECT_EQ(Parsed({"--as-typed", "--load=", "--t", "30"}).Text(Slot::Text6), "30");
}

TEST(CommandLine, SlotPresetsAnySlotAndSplitsAtTheFirstEquals) {
    // Each text is split at its first '=': "jjj=a=b" names jjj and keeps "a=b", "Text1=" sets an
    // empty text, and "bars=-x" keeps the leading dash.
    const CliOptions options = Parsed(
        {"--slot", "Label14=7.91", "--slot=jjj=a=b", "--slot", "Text1=", "--slot", "bars=-x"});
    EXPECT_EQ(options.Text(Slot::Label14), "7.91");
    EXPECT_EQ(options.Text(Slot::jjj), "a=b");
    EXPECT_EQ(options.Text(Slot::Text1), "");
    EXPECT_EQ(options.Text(Slot::bars), "-x");
}

TEST(CommandLine, OptionsApplyInTheOrderGivenAndALaterOneWins) {
    // --t and --slot Text6 write the same box, so whichever comes last sets it.
    EXPECT_EQ(Parsed({"--t", "30", "--slot", "Text6=40"}).Text(Slot::Text6), "40");
    EXPECT_EQ(Parsed({"--slot", "Text6=40", "--t", "30"}).Text(Slot::Text6), "30");
    EXPECT_EQ(
        Parsed({"--t=1", "--slot=Text6=2", "--t", "3", "--slot", "Text6=4"}).Text(Slot::Text6),
        "4");
    EXPECT_EQ(Parsed({"--bar-row", "2", "--bar-row=5"}).barRow, 5);
    // The output formats exclude one another: the last flag chooses the format.
    EXPECT_EQ(Parsed({"--json", "--trace"}).format, OutputFormat::Trace);
    EXPECT_EQ(Parsed({"--trace", "--json"}).format, OutputFormat::Json);
}

TEST(CommandLine, RepliesKeepTheirOrderEmptyOnesIncluded) {
    // Replies keep the order given, even with --t between them; "--reply=" adds an empty reply,
    // and "--reply=-1" takes the dash as part of the value.
    EXPECT_THAT(
        Parsed({"--reply", "35", "--t", "30", "--reply=", "--reply=-1", "--reply", "40"}).replies,
        ::testing::ElementsAre("35", "", "-1", "40"));
}

TEST(CommandLine, FlagsAndBarRows) {
    // Row 0 is valid, and barRow holds 0 rather than staying unset.
    const CliOptions options = Parsed({"--auto", "--no-design", "--bar-row", "0"});
    EXPECT_TRUE(options.autoAccept);
    EXPECT_FALSE(options.runDesign);
    EXPECT_EQ(options.barRow, 0);
    EXPECT_EQ(Parsed({"--bar-row=7"}).barRow, 7);
}

TEST(CommandLine, SheetAndScheduleOptions) {
    // --sheet-html takes a file name and leaves the format that --sheet set.
    const CliOptions sheet = Parsed({"--sheet", "--sheet-html", "out.html", "--t", "30"});
    EXPECT_EQ(sheet.format, OutputFormat::Sheet);
    EXPECT_EQ(sheet.sheetHtmlFile, "out.html");
    EXPECT_FALSE(sheet.scheduleFile.has_value());
    EXPECT_EQ(Parsed({"--sheet", "--trace"}).format, OutputFormat::Trace);  // the last wins

    // "-" is accepted as the schedule file name. --format, --group and --auto are accepted
    // alongside it, and --fcu sets a schedule default.
    const CliOptions schedule =
        Parsed({"--schedule", "-", "--format", "csv", "--group", "--fcu", "300", "--auto"});
    EXPECT_EQ(schedule.scheduleFile, "-");
    EXPECT_EQ(schedule.scheduleFormat, ScheduleFormat::Csv);
    EXPECT_TRUE(schedule.groupSchedule);
    EXPECT_EQ(schedule.Text(Slot::Text4), "300");
    EXPECT_EQ(Parsed({"--schedule=b.csv", "--format=md"}).scheduleFormat, ScheduleFormat::Markdown);
    // Without --format the schedule format stays unset, even for a ".csv" name.
    EXPECT_FALSE(Parsed({"--schedule", "b.csv"}).scheduleFormat.has_value());
}

TEST(CommandLine, ScheduleBarChoiceAndGroupStep) {
    const CliOptions rows = Parsed({"--schedule", "f.csv", "--bar-row", "3"});
    EXPECT_EQ(rows.barRow, 3);
    EXPECT_FALSE(rows.autoBars);
    // Of --bars auto and --bar-row the later one wins.
    const CliOptions automatic =
        Parsed({"--schedule", "f.csv", "--bar-row", "3", "--bars", "auto"});
    EXPECT_TRUE(automatic.autoBars);
    EXPECT_FALSE(automatic.barRow.has_value());
    const CliOptions row = Parsed({"--schedule", "f.csv", "--bars=auto", "--bar-row", "2"});
    EXPECT_FALSE(row.autoBars);
    EXPECT_EQ(row.barRow, 2);

    EXPECT_EQ(Parsed({"--schedule", "f.csv", "--group-step", "10"}).groupStep, 10.0);
    // Blanks around the step are accepted, as with the input options: " 2.5 " gives 2.5.
    EXPECT_EQ(Parsed({"--schedule", "f.csv", "--group-step= 2.5 "}).groupStep, 2.5);
    EXPECT_FALSE(Parsed({"--schedule", "f.csv"}).groupStep.has_value());
}

// With --as-typed, and always with --slot, input texts are read as the window reads its
// boxes; one that is not entirely a number is named, with what it reads as and why.
TEST(CommandLine, InputTextsThatAreNotEntirelyANumberAreNamed) {
    const struct {
        Args args;
        std::vector<std::string> warnings;
    } cases[] = {
        {{"--as-typed", "--qa", "1,5"}, {"--qa \"1,5\" reads as 1: only \".\" is a decimal point"}},
        {{"--t", "50cm", "--as-typed"},
         {"--t \"50cm\" reads as 50: what follows the number is ignored"}},
        {{"--as-typed", "--load", ""}, {"--load \"\" reads as 0: it is empty"}},
        {{"--as-typed", "--load", "  "}, {"--load \"  \" reads as 0: it is empty"}},
        {{"--as-typed", "--fcu", "2 50"},
         {"--fcu \"2 50\" reads as 250: blanks inside a number are dropped"}},
        {{"--as-typed", "--load", "80\t"},
         {"--load \"80\t\" reads as 80: a tab or line feed around the number is dropped"}},
        {{"--as-typed", "--load", "\n 8 0"},
         {"--load \"\n 8 0\" reads as 80: blanks inside a number are dropped"}},
        {{"--slot", "Text1=abc"},
         {"--slot Text1 \"abc\" reads as 0: it does not start with a number"}},
        {{"--as-typed", "--slot", "Text8=0,75", "--bc", "25.5x"},
         {"--bc \"25.5x\" reads as 25.5: what follows the number is ignored",
          "--slot Text8 \"0,75\" reads as 0: only \".\" is a decimal point"}},
        {{"--as-typed", "--load", "-abc"},
         {"--load \"-abc\" reads as 0: it does not start with a number"}},
        {{"--as-typed", "--qa", ",5"}, {"--qa \",5\" reads as 0: it does not start with a number"}},
        {{"--as-typed", "--load", "1e999"},
         {"--load \"1e999\" reads as 1.79769313486232E+308: it is beyond the range of a number"}},
        // Whole numbers, blanks around them, the defaults and other slots bring none.
        {{"--qa", " 1.5 ", "--t", "-3.5e1", "--slot", "Label14=7,65"}, {}},
        {{}, {}},
        // Only the text that stands counts: a later option wins.
        {{"--as-typed", "--qa", "1,5", "--qa", "1.5"}, {}},
        {{"--t", "40", "--slot", "Text6=40 cm"},
         {"--slot Text6 \"40 cm\" reads as 40: what follows the number is ignored"}},
    };
    // ASSERT stops the case on a usage error, because warnings only come with a Run.
    for (const auto& c : cases) {
        const ParsedCommandLine parsed = ParseCommandLine(c.args);
        ASSERT_EQ(parsed.action, Action::Run) << parsed.message;
        // Warnings are compared in full and in order. In the case with "--slot Text8=0,75" and
        // "--bc 25.5x", the --bc warning comes first although --slot came first in the arguments.
        EXPECT_EQ(parsed.warnings, c.warnings) << ::testing::PrintToString(c.args);
    }
}

// Without --as-typed an input option takes a number only, as a schedule's cell does: any
// other text is a usage error naming the option, the text, why, and what the window (and
// --as-typed) would read. --slot keeps the window's reading.
TEST(CommandLine, InputTextsThatAreNotANumberAreUsageErrors) {
    const struct {
        Args args;
        std::string message;
    } cases[] = {
        {{"--bc", "25.5x"},
         "--bc \"25.5x\" is not a number of cm: what follows the number is ignored (the window, "
         "and --as-typed, read it as 25.5)"},
        {{"--tc", "6 0"},
         "--tc \"6 0\" is not a number of cm: blanks inside a number are dropped (the window, and "
         "--as-typed, read it as 60)"},
        {{"--load", "1,200"},
         "--load \"1,200\" is not a number of t: only \".\" is a decimal point (the window, and "
         "--as-typed, read it as 1)"},
        {{"--fcu", ""},
         "--fcu \"\" is not a number of kg/cm2: it is empty (the window, and --as-typed, read it "
         "as 0)"},
        {{"--fy", "abc"},
         "--fy \"abc\" is not a number of kg/cm2: it does not start with a number (the window, "
         "and --as-typed, read it as 0)"},
        {{"--t", "1e999"},
         "--t \"1e999\" is not a number of cm: it is beyond the range of a number (the window, "
         "and --as-typed, read it as 1.79769313486232E+308)"},
        {{"--tpc", "40\t"},
         "--tpc \"40\t\" is not a number of cm: a tab or line feed around the number is dropped "
         "(the window, and --as-typed, read it as 40)"},
        {{"--qa", "150 kN/m2"},
         "--qa \"150 kN/m2\" is not a number of kg/cm2: what follows the number is ignored (the "
         "window, and --as-typed, read it as 150)"},
        // Each text given counts, not only the one that stands.
        {{"--qa", "1,5", "--qa", "1.5"},
         "--qa \"1,5\" is not a number of kg/cm2: only \".\" is a decimal point (the window, "
         "and --as-typed, read it as 1)"},
        // A schedule's defaults are numbers too.
        {{"--schedule", "f.csv", "--t=50 cm"},
         "--t \"50 cm\" is not a number of cm: what follows the number is ignored (the window, "
         "and --as-typed, read it as 50)"},
    };
    // Here every text given is checked, including one a later option replaces; with --as-typed
    // only the standing text warns.
    for (const auto& c : cases) {
        const ParsedCommandLine parsed = ParseCommandLine(c.args);
        EXPECT_EQ(parsed.action, Action::UsageError) << ::testing::PrintToString(c.args);
        EXPECT_EQ(parsed.message, c.message);
    }
    // Numbers, blanks around them included, and any --slot text run.
    const CliOptions numbers =
        Parsed({"--bc", " 30 ", "--tc", "+60", "--load", "-5", "--fcu", "2.5e2", "--fy", ".36e4",
                "--t", "50.", "--tpc", "0", "--qa", "1.5", "--slot", "Text8=1,5"});
    // Texts are stored exactly as given, blanks included; they are not normalised to the number
    // they read as.
    EXPECT_EQ(numbers.Text(Slot::Text1), " 30 ");
    EXPECT_EQ(numbers.Text(Slot::Text8), "1,5");
    EXPECT_FALSE(numbers.asTyped);
}

TEST(CommandLine, UsageErrorsNameTheProblem) {
    // Each case only needs its message to contain the given text, usually the offending option or
    // value.
    const struct {
        Args args;
        const char* mentions;
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"-x"}, "-x"},
        {{"stray"}, "stray"},
        {{"--load"}, "--load"},
        {{"--t", "--json"}, "--t"},  // the next option is no value
        {{"--reply"}, "--reply"},
        {{"--slot", "Foo=1"}, "Foo=1"},
        {{"--slot", "text6=1"}, "text6=1"},  // names are exact
        {{"--slot", "Text6"}, "Text6"},      // no '='
        {{"--slot", "=5"}, "=5"},
        {{"--bar-row", "8"}, "8"},
        {{"--bar-row", "9"}, "9"},
        {{"--bar-row=-1"}, "-1"},
        {{"--bar-row", "3.0"}, "3.0"},
        {{"--bar-row", " 3"}, " 3"},
        {{"--bar-row", "+3"}, "+3"},
        {{"--bar-row", "x"}, "x"},
        {{"--bar-row="}, "--bar-row"},
        {{"--bar-row", "99999999999"}, "99999999999"},
        {{"--json=1"}, "--json"},
        {{"--t", "30", "--no-design=yes"}, "--no-design"},
        {{"--format", "xml", "--schedule", "f.csv"}, "xml"},
        {{"--format=MD", "--schedule", "f.csv"}, "MD"},
        {{"--schedule"}, "--schedule"},
        {{"--sheet-html"}, "--sheet-html"},
        {{"--sheet=x"}, "--sheet"},
        {{"--format", "csv"}, "--format"},  // only for a schedule
        {{"--group"}, "--group"},
        {{"--schedule", "f.csv", "--trace"}, "--trace"},
        {{"--schedule", "f.csv", "--json"}, "--json"},
        {{"--schedule", "f.csv", "--sheet"}, "--sheet"},
        {{"--schedule", "f.csv", "--sheet-html", "s.html"}, "--sheet-html"},
        {{"--bars", "auto"}, "--bars"},  // only for a schedule
        {{"--schedule", "f.csv", "--bars", "12"}, "auto"},
        {{"--group-step", "10"}, "--group-step"},
        {{"--schedule", "f.csv", "--group-step", "0"}, "\"0\""},
        {{"--schedule", "f.csv", "--group-step", "-5"}, "-5"},
        {{"--schedule", "f.csv", "--group-step", "10cm"}, "10cm"},
        {{"--no-design", "--sheet"}, "--no-design"},
        {{"--sheet-html", "s.html", "--no-design"}, "--no-design"},
        {{"--schedule", "f.csv", "--no-design"}, "--no-design"},
        {{"--schedule", "f.csv", "--reply", "40"}, "--reply"},
    };
    for (const auto& c : cases) {
        const ParsedCommandLine parsed = ParseCommandLine(c.args);
        EXPECT_EQ(parsed.action, Action::UsageError) << ::testing::PrintToString(c.args);
        EXPECT_THAT(parsed.message, ::testing::HasSubstr(c.mentions));
    }
}

TEST(CommandLine, HelpListsEveryOption) {
    // Help wins over options already parsed, for both the long and the short form.
    for (const char* help : {"--help", "-h"}) {
        const ParsedCommandLine parsed = ParseCommandLine({"--t", "30", help});
        ASSERT_EQ(parsed.action, Action::Help);
        // "--t ", "--sheet " and "--group " end in a blank so they do not match only as prefixes
        // of --tc, --tpc, --sheet-html or --group-step.
        for (const char* option :
             {"--bc",      "--tc",     "--load",       "--fcu",    "--fy",         "--t ",
              "--tpc",     "--qa",     "--slot",       "--reply",  "--auto",       "--no-design",
              "--bar-row", "--trace",  "--json",       "--sheet ", "--sheet-html", "--schedule",
              "--format",  "--group ", "--group-step", "--bars",   "--as-typed"}) {
            EXPECT_THAT(parsed.message, ::testing::HasSubstr(option));
        }
    }
}

}  // namespace
}  // namespace footing::cli
