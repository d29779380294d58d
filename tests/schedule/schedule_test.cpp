// Footing schedules: reading CSV (quotes, line ends, byte order mark, line numbers), each
// row designed as the window would, bad rows, grouping into footing types, streaming, and
// the footing-cli --schedule command with its exit status.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "cli/command_line.h"
#include "schedule/csv_reader.h"
#include "schedule/schedule_cells.h"
#include "schedule/schedule_designer.h"
#include "schedule/schedule_run.h"
#include "tests/schedule/csv_records.h"
#include "tests/cli/cli_process.h"
#include "tests/cli/temp_dir.h"

namespace footing::schedule {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The window's design of a footing, made as footing-cli makes it, to check rows against.
using cli::CliOptions;
using cli::CliRun;
using cli::ParseCommandLine;
using cli::RunCommand;
using cli::ScheduleSettingsFrom;

using footing::testing::ReadAll;
using footing::testing::Record;

TEST(CsvReader, QuotesLineEndsByteOrderMarkAndLineNumbers) {
    const struct {
        const char* what;
        std::string text;
        std::vector<Record> records;
    } cases[] = {
        {"LF", "a,b\n1,2\n", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"CRLF", "a,b\r\n1,2\r\n", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"no line end at the end", "a,b\n1,2", {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        {"byte order mark",
         "\xEF\xBB\xBFid,bc\r\nC1,25\r\n",
         {{1, {"id", "bc"}}, {2, {"C1", "25"}}}},
        {"a mark later is data",
         "a\n\xEF\xBB\xBF"
         "b\n",
         {{1, {"a"}},
          {2,
           {"\xEF\xBB\xBF"
            "b"}}}},
        {"quoted comma and doubled quotes",
         "\"C,1\",\"say \"\"hi\"\"\"\n",
         {{1, {"C,1", "say \"hi\""}}}},
        {"line break inside quotes",
         "x\r\n\"two\r\nlines\",y\r\nz\r\n",
         {{1, {"x"}}, {2, {"two\r\nlines", "y"}}, {4, {"z"}}}},
        {"blank lines skipped, still counted", "a\n\n  \r\n\nb\n", {{1, {"a"}}, {5, {"b"}}}},
        {"blanks around a field dropped, kept inside quotes",
         " a , \" b \" ,c\n",
         {{1, {"a", " b ", "c"}}}},
        {"empty fields", ",,\n\"\"\n", {{1, {"", "", ""}}, {2, {""}}}},
        {"empty input", "", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadAll(c.text), c.records) << c.what;
    }
}

TEST(CsvReader, RecordsAndLinesStayRightAcrossReadBlocks) {
    // Far more than one block, with quoted line breaks and long fields falling anywhere.
    std::string text;
    std::vector<Record> expected;
    std::size_t line = 1;
    for (int i = 0; i < 20000; ++i) {
        const std::string id = "C" + std::to_string(i);
        if (i % 97 == 0) {
            const std::string note =
                "note\r\n" + std::string(static_cast<std::size_t>(i % 300), 'x');
            text += id + ",\"" + note + "\"\r\n";
            expected.push_back({line, {id, note}});
            line += 2;
        } else {
            text += id + "," + std::to_string(i * 7) + "\r\n";
            expected.push_back({line, {id, std::to_string(i * 7)}});
            line += 1;
        }
    }
    EXPECT_EQ(ReadAll(text), expected);
}

// A stream whose source breaks down after its first bytes.
class FailingBuffer final : public std::streambuf {
protected:
    int_type underflow() override {
        if (served_) {
            throw std::runtime_error("the disk went away");
        }
        served_ = true;
        setg(text_, text_, text_ + sizeof text_ - 1);
        return traits_type::to_int_type(text_[0]);
    }

private:
    char text_[16] = "id,bc,tc,load\n";
    bool served_ = false;
};

TEST(CsvReader, AStreamThatFailsIsReported) {
    FailingBuffer buffer;
    std::istream in(&buffer);
    CsvReader reader(in);
    CsvRecord record;
    while (reader.Next(record)) {
    }
    EXPECT_TRUE(reader.Failed());
}

struct ScheduleResult {
    int status;
    std::string out;
    std::string err;
};

ScheduleResult Schedule(const std::string& text, ScheduleSettings settings = {}) {
    if (settings.defaults[0].empty()) {
        settings.defaults = ScheduleSettingsFrom(CliOptions()).defaults;
    }
    std::istringstream in(text);
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunSchedule(in, settings, out, err);
    return {status, out.str(), err.str()};
}

ScheduleSettings Csv(bool group = false) {
    ScheduleSettings settings = ScheduleSettingsFrom(CliOptions());
    settings.format = ScheduleFormat::Csv;
    settings.group = group;
    return settings;
}

// The output table read back with the same reader: the header, then one record a row.
// The header and the rows of a table, without the totals rows that close it.
std::vector<std::vector<std::string>> Table(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    for (const Record& record : ReadAll(csv)) {
        rows.push_back(record.fields);
    }
    while (rows.size() > 1 && rows.back()[0].starts_with("total")) {
        rows.pop_back();
    }
    return rows;
}

std::string Field(const std::vector<std::string>& header, const std::vector<std::string>& row,
                  const std::string& name) {
    const auto at = std::ranges::find(header, name);
    return at == header.end() ? "(no column " + name + ")" : row.at(at - header.begin());
}

TEST(Schedule, EachRowIsDesignedAsTheWindowWouldAcceptingEveryThickerPad) {
    const std::vector<std::vector<std::string>> inputs = {
        {"--bc", "25", "--tc", "60", "--load", "80"},
        {"--bc", "25", "--tc", "60", "--load", "80", "--t", "30"},
        {"--bc", "25", "--tc", "60", "--load", "200", "--qa", "0.75"},
        {"--bc", "40", "--tc", "40", "--load", "120", "--t", "20", "--fcu", "300"},
        {"--bc", "25", "--tc", "25", "--load", "25", "--t", "30"},
    };
    std::string text = "id,bc,tc,load,t,qa,fcu\n";
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        CliOptions options = ParseCommandLine(inputs[i]).options;
        text += "C" + std::to_string(i) + "," + options.Text(Slot::Text1) + "," +
                options.Text(Slot::Text2) + "," + options.Text(Slot::Text3) + "," +
                options.Text(Slot::Text6) + "," + options.Text(Slot::Text8) + "," +
                options.Text(Slot::Text4) + "\n";
    }
    const ScheduleResult result = Schedule(text, Csv());
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    const auto table = Table(result.out);
    ASSERT_EQ(table.size(), inputs.size() + 1);
    const auto& header = table[0];
    EXPECT_THAT(header,
                ElementsAre("id", "bc", "tc", "load", "BP", "LP", "BR", "LR", "t", "tpc", "As",
                            "bars", "revisions", "plain_m3", "reinforced_m3", "formwork_m2",
                            "excavation_m3", "backfill_m3", "steel_kg", "status"));
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        // The schedule designs what is built: the base rounded up to a whole cm, as --round 1.
        std::vector<std::string> args = inputs[i];
        args.insert(args.end(), {"--round", "1", "--auto"});
        const CliRun window = RunCommand(ParseCommandLine(args).options);
        const auto& row = table[i + 1];
        const auto shown = [&](Slot slot) { return window.view.State(slot).text; };
        const std::string name = ::testing::PrintToString(inputs[i]);
        EXPECT_EQ(Field(header, row, "BP"), shown(Slot::Label16)) << name;
        EXPECT_EQ(Field(header, row, "LP"), shown(Slot::Label19)) << name;
        EXPECT_EQ(Field(header, row, "BR"), shown(Slot::Label17)) << name;
        EXPECT_EQ(Field(header, row, "LR"), shown(Slot::Label18)) << name;
        EXPECT_EQ(Field(header, row, "t"), shown(Slot::Label22)) << name;
        EXPECT_EQ(Field(header, row, "tpc"), shown(Slot::Label23)) << name;
        EXPECT_EQ(Field(header, row, "As"), shown(Slot::Label14)) << name;
        EXPECT_EQ(Field(header, row, "bars"), shown(Slot::jjj)) << name;
        EXPECT_EQ(Field(header, row, "revisions"), std::to_string(window.view.QuestionsAsked()))
            << name;
        // The note of fewer than five bars comes with the warning the window's last pass showed.
        const auto& calls = window.view.Calls();
        const auto lastArrangement =
            std::ranges::find_if(calls.rbegin(), calls.rend(), [](const auto& call) {
                return call.op == RecordingView::Op::Set && call.slot == Slot::jjj;
            });
        const bool warned = std::any_of(calls.rbegin(), lastArrangement, [](const auto& call) {
            return call.op == RecordingView::Op::Warn;
        });
        EXPECT_EQ(Field(header, row, "status"),
                  warned ? "completed; fewer than 5 bars per metre" : "completed")
            << name;
    }
    // The anchorage case, anchored over one cantilever, asks seven times: 35 to 65 cm, where
    // the slab minimum 0.15 × 65 = 9.75 cm2/m takes 9 bars.
    EXPECT_EQ(Field(header, table[5], "t"), "65");
    EXPECT_EQ(Field(header, table[5], "revisions"), "7");
    EXPECT_EQ(Field(header, table[5], "As"), "9.75");
    EXPECT_EQ(Field(header, table[5], "bars"), "9#12/m'");
    // The worked examples: t 30 goes to 40 in two revisions, the punching case to 70 in four.
    EXPECT_EQ(Field(header, table[2], "t"), "40");
    EXPECT_EQ(Field(header, table[2], "revisions"), "2");
    EXPECT_EQ(Field(header, table[3], "t"), "70");
    EXPECT_EQ(Field(header, table[3], "revisions"), "4");
}

TEST(Schedule, ConcreteVolumesComeFromTheSizesShown) {
    const ScheduleResult result = Schedule("id,bc,tc,load\nC1,25,60,80\n", Csv());
    const auto table = Table(result.out);
    ASSERT_EQ(table.size(), 2u);
    // As built, 225.34 × 260.34 rounded up: 2.26 × 2.61 × 0.40 = 2.3594 and
    // 1.66 × 2.01 × 0.50 = 1.6683.
    EXPECT_EQ(Field(table[0], table[1], "plain_m3"), "2.359");
    EXPECT_EQ(Field(table[0], table[1], "reinforced_m3"), "1.668");
}

TEST(Schedule, AbsurdBaseThicknessesStillGiveAVolumeThatIsANumber) {
    // The base thickness is only shown, so the design completes; litres of such a volume
    // no longer fit a whole number.
    const ScheduleResult result = Schedule("id,bc,tc,load,tpc\nC1,25,60,80,1e308\n", Csv());
    const auto table = Table(result.out);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(Field(table[0], table[1], "plain_m3"), "5.8986E+306");  // 2.26 × 2.61 × 1e306
    EXPECT_EQ(Field(table[0], table[1], "status"), "completed");

    // 1e309 has the form of a number but lies beyond the range of one: the row is refused
    // rather than designed with the largest number in its place.
    const auto largest = Table(Schedule("id,bc,tc,load,tpc\nC1,25,60,80,1e309\n", Csv()).out);
    ASSERT_EQ(largest.size(), 2u);
    EXPECT_EQ(Field(largest[0], largest[1], "plain_m3"), "");
    EXPECT_EQ(Field(largest[0], largest[1], "status"),
              "line 2: tpc \"1e309\" is beyond the range of a number");
}

TEST(Schedule, AValueIsAWholeNumberOrItsRowIsRefused) {
    const struct {
        const char* cell;  // the load, as the CSV writes it
        const char* status;
    } cases[] = {
        {"\"1,5\"", "line 2: load \"1,5\" is not a number (the decimal point is \".\")"},
        {"80 t", "line 2: load \"80 t\" is not a number"},
        {"30cm", "line 2: load \"30cm\" is not a number"},
        {"8 0", "line 2: load \"8 0\" is not a number"},
        {"1.5.3", "line 2: load \"1.5.3\" is not a number"},
        {"\"80,\"", "line 2: load \"80,\" is not a number (the decimal point is \".\")"},
        {"\" 80 \"", "completed"},  // blanks around a number are allowed
        {"8e1", "completed"},
        {"+80.0", "completed"},
    };
    for (const auto& c : cases) {
        const auto table =
            Table(Schedule(std::string("id,bc,tc,load\nC1,25,60,") + c.cell + "\n", Csv()).out);
        ASSERT_EQ(table.size(), 2u) << c.cell;
        EXPECT_EQ(Field(table[0], table[1], "status"), c.status) << c.cell;
        // A refused row shows none of its values, so no one reads 1 t where "1,5" stood.
        if (std::string(c.status) != "completed") {
            EXPECT_EQ(Field(table[0], table[1], "load"), "") << c.cell;
            EXPECT_EQ(Field(table[0], table[1], "BP"), "") << c.cell;
        } else {
            EXPECT_EQ(Field(table[0], table[1], "BP"), "226") << c.cell;  // 225.34 rounded up
        }
    }
    // Every input column is read the same way.
    const auto table =
        Table(Schedule("id,bc,tc,load,fcu,fy,t,tpc,qa\n"
                       "B1,25cm,60,80,,,,,\nT1,25,60,80,,,50 cm,,\nQ1,25,60,80,,,,,\"1,5\"\n",
                       Csv())
                  .out);
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(Field(table[0], table[1], "status"), "line 2: bc \"25cm\" is not a number");
    EXPECT_EQ(Field(table[0], table[2], "status"), "line 3: t \"50 cm\" is not a number");
    EXPECT_EQ(Field(table[0], table[3], "status"),
              "line 4: qa \"1,5\" is not a number (the decimal point is \".\")");
}

TEST(Schedule, AHeaderWithAnotherSeparatorIsNamed) {
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"id;bc;tc;load\nC1;25;60;80\n",
         "footing-cli: the schedule is separated by ';': use ','\n"},
        {"\xEF\xBB\xBFID;BC;TC;LOAD\r\n",
         "footing-cli: the schedule is separated by ';': use ','\n"},
        {"id\tbc\ttc\tload\nC1\t25\t60\t80\n",
         "footing-cli: the schedule is separated by tabs: use ','\n"},
    };
    for (const auto& c : cases) {
        for (bool group : {false, true}) {
            const ScheduleResult result = Schedule(c.text, Csv(group));
            EXPECT_EQ(result.status, 2) << c.text;
            EXPECT_THAT(result.out, IsEmpty()) << c.text;
            EXPECT_EQ(result.err, c.message) << c.text;
        }
    }
    // A comma-separated header that lacks a column is still told so, ';' in a name or not.
    EXPECT_THAT(Schedule("id,bc,tc\n", Csv()).err, HasSubstr("lacks the required column load"));
}

const char* const kNoLoad = "line 4: P must be more than 0 t (read 0 from \"0\")";

TEST(Schedule, BarRowRespacesEveryFootingAfterItsDesign) {
    const std::string text =
        "id,bc,tc,load,t\n"
        "C1,25,60,80,\n"    // 7.65
        "C2,25,60,80,30\n"  // 9.43 after two revisions
        "C3,25,60,0,\n";    // fails: no bar change
    const struct {
        int row;
        std::vector<std::string> bars;
        std::vector<std::string> statuses;
    } cases[] = {
        {0, {"7#12/m'", "9#12/m'", ""}, {"completed", "completed", kNoLoad}},
        // 7.65 takes 4 of 16 mm, five arranged; C2's La at t 40 on its base as built,
        // ((201 − 60) / 2 + 40) − 15 = 95.5 cm, is short of the 96 cm that 16 mm bars need.
        {1,
         {"5#16/m'", "5#16/m'", ""},
         {"completed; fewer than 5 bars per metre",
          "anchorage fails for 16 mm bars (La 95.5 cm, 96 cm needed)", kNoLoad}},
        {3,
         {"5#22/m'", "5#22/m'", ""},
         {"anchorage fails for 22 mm bars (La 105.5 cm, 132 cm needed)",
          "anchorage fails for 22 mm bars (La 95.5 cm, 132 cm needed)", kNoLoad}},
    };
    const auto unchanged = Table(Schedule(text, Csv()).out);
    ASSERT_EQ(unchanged.size(), 4u);
    for (const auto& c : cases) {
        ScheduleSettings settings = Csv();
        settings.bars.row = c.row;
        const ScheduleResult result = Schedule(text, settings);
        EXPECT_EQ(result.status, 1);
        const auto table = Table(result.out);
        ASSERT_EQ(table.size(), 4u);
        std::vector<std::string> bars, statuses;
        for (std::size_t i = 1; i < table.size(); ++i) {
            bars.push_back(Field(table[0], table[i], "bars"));
            statuses.push_back(Field(table[0], table[i], "status"));
        }
        EXPECT_EQ(bars, c.bars) << c.row;
        EXPECT_EQ(statuses, c.statuses) << c.row;
        // The steel itself stays as the design showed it before any bar was picked.
        EXPECT_EQ(Field(table[0], table[2], "As"), Field(unchanged[0], unchanged[2], "As"));
    }
}

TEST(Schedule, AutoBarsPicksTheSmallestAnchoredBarWithAtMostTenPerMetre) {
    // La 1000 cm anchors every bar; 105.17 cm (the default design's) anchors 12 and 16 mm
    // only, which need 72 and 96 cm; 19 mm needs 114.
    const struct {
        const char* steel;
        double La;
        int row;
    } cases[] = {
        {"7.65", 1000, 0},   // 7 of 12 mm
        {"11.29", 1000, 0},  // 10 of 12 mm
        {"11.3", 1000, 1},   // 11 of 12 mm: 10 × 1.13 comes out just below 11.3; 6 of 16 mm
        {"11.31", 1000, 1},  // 11 of 12 mm; 6 of 16 mm
        {"14.31", 1000, 1},  // 13 of 12 mm; 8 of 16 mm
        {"23.92", 1000, 2},  // 12 of 16 mm; 9 of 19 mm
        {"113", 1000, 7},    // 10 of 38 mm, 15 of 32 mm
        {"150", 1000, 7},    // none has 10 or fewer: the largest bar
        {"0", 1000, 0},
        {"23.92", 105.17, 1},  // 19 mm would have 9 but is not anchored: the largest anchored
        {"150", 105.17, 1},
        {"14.31", 96, 1},     // exactly the 96 cm that 16 mm needs
        {"14.31", 95.99, 0},  // only 12 mm anchored, though 13 of them
        {"7.65", 71.99, 7},   // none anchored: the largest bar, and the status says so
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AutoBarRow(c.steel, c.La), c.row) << c.steel << " La " << c.La;
    }

    ScheduleSettings settings = Csv();
    settings.bars.automatic = true;
    const auto table = Table(Schedule("id,bc,tc,load\nA1,30,60,80\nA3,25,60,300\n", settings).out);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(Field(table[0], table[1], "bars"), "7#12/m'");
    // 20.93: 19 of 12 mm, 11 of 16 mm, 8 of 19 mm, anchored at t 85.
    EXPECT_EQ(Field(table[0], table[2], "As"), "20.93");
    EXPECT_EQ(Field(table[0], table[2], "bars"), "8#19/m'");
    EXPECT_EQ(Field(table[0], table[2], "status"), "completed");
}

// A bar picked for every row is checked against each row's own anchorage length: the
// default column's 7.65 cm2/m, La ((201 − 60) / 2 + 50) − 15 = 105.5 cm on its base as
// built, takes 16 mm bars (4, so 5 and the note) but not 19 mm ones; and a schedule with an
// unanchored row exits as one with a failed row.
TEST(Schedule, ABarPickedForEveryRowIsCheckedForAnchorage) {
    const std::string rows = "id,bc,tc,load\nD1,25,60,80\n";
    ScheduleSettings settings = Csv();
    settings.bars.row = 1;
    const ScheduleResult sixteen = Schedule(rows, settings);
    auto table = Table(sixteen.out);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(Field(table[0], table[1], "bars"), "5#16/m'");
    EXPECT_EQ(Field(table[0], table[1], "status"), "completed; fewer than 5 bars per metre");
    EXPECT_EQ(sixteen.status, 0);

    settings.bars.row = 2;
    const ScheduleResult nineteen = Schedule(rows, settings);
    table = Table(nineteen.out);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(Field(table[0], table[1], "bars"), "5#19/m'");
    EXPECT_EQ(Field(table[0], table[1], "status"),
              "anchorage fails for 19 mm bars (La 105.5 cm, 114 cm needed)");
    EXPECT_EQ(nineteen.status, 1);
}

// 30 columns of one size whose loads run evenly from 78 to 86 t.
std::string ThirtyColumns() {
    std::string text = "id,bc,tc,load\n";
    for (int i = 0; i < 30; ++i) {
        char load[16];
        std::snprintf(load, sizeof load, "%.2f", 78 + 8.0 * i / 29);
        text += "C" + std::to_string(i + 1) + ",30,60," + load + "\n";
    }
    return text;
}

// 30 columns of three sizes whose loads run from 78 to 86 t.
std::string MixedColumns() {
    std::string text = "id,bc,tc,load,qa\n";
    const char* sizes[] = {"30,60", "25,60", "30,50"};
    for (int i = 0; i < 30; ++i) {
        char load[16];
        std::snprintf(load, sizeof load, "%.2f", 78 + 8.0 * i / 29);
        text += "C" + std::to_string(i + 1) + "," + sizes[i % 3] + "," + load +
                (i == 7 ? ",1.4" : ",") + "\n";
    }
    return text;
}

// A type's base is its bucket's base rounded up to the step, shared across column sizes;
// every row is checked on it, at the type's pad, with its own column, load and soil, and
// needs no more steel than the type has. The window, given that base and pad, agrees.
TEST(Schedule, GroupStepTypesShareABaseAcrossColumnSizesAndCoverEveryRow) {
    const std::string text = MixedColumns();
    const auto rows = Table(Schedule(text, Csv()).out);
    ASSERT_EQ(rows.size(), 31u);
    std::map<std::string, std::vector<std::string>> row;  // id: bc, tc, load, qa, BP, LP
    const std::vector<std::string> header = {"id", "bc", "tc", "load", "qa"};
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) {
            fields.push_back(cell);
        }
        fields.resize(5);
        row[fields[0]] = {fields[1], fields[2], fields[3], fields[4].empty() ? "1.5" : fields[4]};
    }
    for (std::size_t i = 1; i < rows.size(); ++i) {
        auto& own = row[Field(rows[0], rows[i], "id")];
        own.push_back(Field(rows[0], rows[i], "BP"));
        own.push_back(Field(rows[0], rows[i], "LP"));
    }

    ScheduleSettings settings = Csv();
    settings.groupStep = 25;
    const ScheduleResult result = Schedule(text, settings);
    EXPECT_EQ(result.status, 0) << result.err;
    const auto types = Table(result.out);
    const auto& head = types[0];
    EXPECT_THAT(head,
                ElementsAre("type", "count", "columns", "BP", "LP", "BR", "LR", "t", "tpc", "As",
                            "bars", "plain_m3", "reinforced_m3", "type_formwork_m2",
                            "type_excavation_m3", "type_backfill_m3", "type_steel_kg", "status"));
    // Three column sizes in a few bases: fewer types than exact grouping, and fewer than sizes
    // times buckets would give if sizes were kept apart.
    ASSERT_GE(types.size(), 2u);
    EXPECT_LE(types.size() - 1, 3u) << result.out;
    EXPECT_GT(Table(Schedule(text, Csv(true)).out).size() - 1, 10u);
    std::set<std::string> covered;
    std::set<std::string> sizes;
    for (std::size_t i = 1; i < types.size(); ++i) {
        const auto& type = types[i];
        const std::string B = Field(head, type, "BP");
        const std::string L = Field(head, type, "LP");
        EXPECT_EQ(std::fmod(std::stod(B), 25), 0) << B;
        EXPECT_EQ(std::fmod(std::stod(L), 25), 0) << L;
        const double As = std::stod(Field(head, type, "As"));
        std::istringstream ids(Field(head, type, "columns"));
        double largest = 0;
        for (std::string id; std::getline(ids, id, ',');) {
            id.erase(0, id.find_first_not_of(' '));
            ASSERT_TRUE(row.contains(id)) << id;
            EXPECT_TRUE(covered.insert(id).second) << id << " in two types";
            const auto& own = row[id];
            sizes.insert(own[0] + "x" + own[1]);
            EXPECT_GE(std::stod(B), std::stod(own[4])) << id;
            EXPECT_GE(std::stod(L), std::stod(own[5])) << id;
            // The window, on the type's base and pad, with the row's own column and load.
            const CliRun window = RunCommand(
                ParseCommandLine({"--bc", own[0], "--tc", own[1], "--load", own[2], "--qa", own[3],
                                  "--plain", B + "x" + L, "--t", Field(head, type, "t"), "--auto"})
                    .options);
            ASSERT_TRUE(window.design->completed) << id;
            EXPECT_EQ(window.view.State(Slot::Label22).text, Field(head, type, "t")) << id;
            const double need = std::stod(window.view.State(Slot::Label14).text);
            EXPECT_LE(need, As) << id;
            largest = std::max(largest, need);
            EXPECT_THAT(Field(head, type, "status"), HasSubstr(id + ": t ")) << id;
        }
        EXPECT_EQ(largest, As) << "the type has the steel its most demanding row needs";
    }
    EXPECT_EQ(covered.size(), 30u);
    EXPECT_EQ(sizes.size(), 3u);
}

TEST(Schedule, GroupStepKeepsMaterialsApartAndFailuresLast) {
    ScheduleSettings settings = Csv();
    settings.groupStep = 50;
    const ScheduleResult result = Schedule(
        "id,bc,tc,load,fcu,t,tpc,qa,fy\n"
        "A1,30,60,80,,,,,\n"
        "A2,30,60,82,,40,,,\n"    // the same type
        "B1,30,50,80,,,,,\n"      // another column: the same type
        "E1,30,60,80,,,,1.4,\n"   // another soil, in the same step: the same type
        "C1,30,60,80,300,,,,\n"   // another concrete
        "G1,30,60,80,,,,,2800\n"  // another steel
        "D1,30,60,80,,,50,,\n"    // another base thickness
        "X1,30,60,0,,,,,\n",      // fails on its own
        settings);
    EXPECT_EQ(result.status, 1);
    const auto types = Table(result.out);
    ASSERT_EQ(types.size(), 6u) << result.out;
    std::vector<std::string> columns;
    for (std::size_t i = 1; i < types.size(); ++i) {
        columns.push_back(Field(types[0], types[i], "columns"));
    }
    EXPECT_THAT(columns, ::testing::UnorderedElementsAre("A1, A2, B1, E1", "C1", "G1", "D1", "X1"));
    EXPECT_EQ(Field(types[0], types.back(), "status"),
              "line 9: P must be more than 0 t (read 0 from \"0\")");
}

TEST(ScheduleCells, VolumeIsWrittenToTheLitreOrAsTheNumberItIs) {
    EXPECT_EQ(Volume(2.34), "2.340");
    EXPECT_EQ(Volume(-0.25), "-0.250");
    EXPECT_EQ(Volume(999999999999.0), "999999999999.000");
    EXPECT_EQ(Volume(1e12), "1000000000000");
    EXPECT_EQ(Volume(std::numeric_limits<double>::infinity()), "-");
}

TEST(Schedule, MissingValuesTakeTheDefaultsWhichTheOptionsSet) {
    ScheduleSettings settings = Csv();
    settings.defaults[SlotIndex(Slot::Text6)] = "30";  // as --t 30 would
    const ScheduleResult result = Schedule(
        "id,load,tc,bc,t\n"
        "thin,80,60,25,\n"  // t left empty: the default 30, two revisions
        "given,80,60,25,50\n",
        settings);
    ASSERT_EQ(result.status, 0) << result.err;
    const auto table = Table(result.out);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(Field(table[0], table[1], "revisions"), "2");
    EXPECT_EQ(Field(table[0], table[1], "t"), "40");
    EXPECT_EQ(Field(table[0], table[2], "revisions"), "0");
    EXPECT_EQ(Field(table[0], table[2], "t"), "50");
    // Columns may come in any order; bc is still bc (225.34 as built).
    EXPECT_EQ(Field(table[0], table[2], "BP"), "226");
}

TEST(Schedule, BadRowsCarryTheirLineAndNeverStopTheSchedule) {
    const std::string text =
        "\xEF\xBB\xBFid,bc,tc,load,fcu,qa,note\r\n"  // line 1
        "\"C,1\",25,60,80,,,\"two\r\nlines\"\r\n"    // lines 2-3
        "\r\n"                                       // line 4, blank
        "C2,25,60\r\n"                               // 5
        "C3,25,60,80,250,1.5,x,extra\r\n"            // 6
        "C4,,60,80,,,\r\n"                           // 7
        "C5,25,60,heavy,,,\r\n"                      // 8
        "C6,25,60,80,,0,\r\n"                        // 9
        "C7,25,60,80,0,,\r\n"                        // 10
        ",25,60,80,,,\r\n"                           // 11
        "C9,25,60,80,250,1.5,fine\r\n"               // 12
        "C10,30,60,1,,,\r\n"                         // 13
        "C11,25,60,80,1e-320,,\r\n";                 // 14
    const ScheduleResult result = Schedule(text, Csv());
    EXPECT_EQ(result.status, 1);
    // A column nothing reads is named once, not for every row.
    EXPECT_EQ(result.err, "footing-cli: the schedule's column note is not read\n");
    std::vector<std::string> statuses;
    const auto table = Table(result.out);
    for (std::size_t i = 1; i < table.size(); ++i) {
        statuses.push_back(Field(table[0], table[i], "id") + ": " +
                           Field(table[0], table[i], "status"));
    }
    EXPECT_THAT(
        statuses,
        ElementsAre("C,1: completed", "C2: line 5: too few fields (3 of 7)",
                    "C3: line 6: too many fields (8 of 7)", "C4: line 7: no bc",
                    "C5: line 8: load \"heavy\" is not a number",
                    "C6: line 9: qa must be more than 0 kg/cm2 (read 0 from \"0\")",
                    "C7: line 10: fcu must be more than 0 kg/cm2 (read 0 from \"0\")",
                    ": line 11: no id", "C9: completed",
                    "C10: line 13: the pad does not reach beyond the column (BR -44 cm, bc 30 cm)",
                    // As a single run names the step and what it came from.
                    "C11: line 14: a result beyond the range of a number at C1"));
    // A failed row shows no footing.
    EXPECT_EQ(Field(table[0], table[6], "BP"), "");
}

TEST(Schedule, AScheduleThatCannotBeReadExitsTwoWithNothingWritten) {
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"", "empty"},
        {"\r\n\n", "empty"},
        {"id,bc,tc\nC1,25,60\n", "lacks the required column load"},
        {"name,bc,tc,weight\n", "lacks the required columns id, load"},
        {"id,bc,BC,tc,load\n", "names the column bc twice"},
    };
    for (const auto& c : cases) {
        for (bool group : {false, true}) {
            const ScheduleResult result = Schedule(c.text, Csv(group));
            EXPECT_EQ(result.status, 2) << c.text;
            EXPECT_THAT(result.out, IsEmpty()) << c.text;
            EXPECT_THAT(result.err, HasSubstr(c.message)) << c.text;
        }
    }
    // Upper case and unknown columns are fine.
    EXPECT_EQ(Schedule("ID,BC,Tc,LOAD,remark\nC1,25,60,80,x\n").status, 0);
}

TEST(Schedule, GroupingMergesIdenticalFootingsIntoTypesLargestFirst) {
    const ScheduleResult result = Schedule(
        "id,bc,tc,load,t\n"
        "A1,25,60,80,50\n"
        "B1,25,60,80,30\n"   // 40 after two revisions: a thinner pad, its own type
        "A2,25,60,80,\n"     // the default t 50: the same footing as A1
        "X1,25,60,80,5\n"    // d 0: fails
        "H1,30,60,160,60\n"  // the heaviest
        "A3,25,60,80,50\n",
        Csv(true));
    EXPECT_EQ(result.status, 1);
    const auto table = Table(result.out);
    ASSERT_EQ(table.size(), 5u) << result.out;
    const auto& header = table[0];
    EXPECT_THAT(header,
                ElementsAre("type", "count", "columns", "BP", "LP", "BR", "LR", "t", "tpc", "As",
                            "bars", "plain_m3", "reinforced_m3", "type_formwork_m2",
                            "type_excavation_m3", "type_backfill_m3", "type_steel_kg", "status"));
    std::vector<std::string> types;
    for (std::size_t i = 1; i < table.size(); ++i) {
        types.push_back(Field(header, table[i], "type") + " " + Field(header, table[i], "count") +
                        " [" + Field(header, table[i], "columns") + "] t " +
                        Field(header, table[i], "t"));
    }
    EXPECT_THAT(types, ElementsAre("F1 1 [H1] t 60", "F2 3 [A1, A2, A3] t 50", "F3 1 [B1] t 40",
                                   "  [X1] t "));
    // Equal plain volumes (2.26 × 2.61 × 0.40): the larger reinforced volume comes first,
    // 1.66 × 2.01 × 0.50 before × 0.40.
    EXPECT_EQ(Field(header, table[2], "plain_m3") + " " + Field(header, table[2], "reinforced_m3"),
              "2.359 1.668");
    EXPECT_EQ(Field(header, table[3], "plain_m3") + " " + Field(header, table[3], "reinforced_m3"),
              "2.359 1.335");
    // The heaviest column's footing: its volume is its own sizes multiplied out.
    const auto metres = [&](const char* name) {
        return std::stod(Field(header, table[1], name)) / 100;
    };
    EXPECT_NEAR(std::stod(Field(header, table[1], "plain_m3")),
                metres("BP") * metres("LP") * metres("tpc"), 0.0005);
    EXPECT_NEAR(std::stod(Field(header, table[1], "reinforced_m3")),
                metres("BR") * metres("LR") * metres("t"), 0.0005);
    EXPECT_EQ(Field(header, table[4], "status"),
              "line 5: t must be more than 5 cm (read 5 from \"5\")");
}

TEST(Schedule, AwkwardIdsSurviveBothFormats) {
    const std::string text = "id,bc,tc,load\n\"C \"\"1\"\", gridline|A\",25,60,80\n";
    const auto csv = Table(Schedule(text, Csv()).out);
    ASSERT_EQ(csv.size(), 2u);
    EXPECT_EQ(csv[1][0], "C \"1\", gridline|A");

    const ScheduleResult markdown = Schedule(text);
    EXPECT_THAT(markdown.out, HasSubstr("| C \"1\", gridline\\|A | 25 | 60 | 80 | 226 |"));
    std::istringstream lines(markdown.out);
    std::string header, rule, row;
    std::getline(lines, header);
    std::getline(lines, rule);
    std::getline(lines, row);
    EXPECT_EQ(std::count(rule.begin(), rule.end(), '|'),
              std::count(header.begin(), header.end(), '|'));
    EXPECT_TRUE(header.starts_with("| id | bc cm | tc cm | load t | BP cm |")) << header;

    // An id a spreadsheet would run as a formula is written as text, behind a '; a number
    // that starts with a sign stays a number, and Markdown shows the id as given. An id that
    // begins with ' gets one more, so that a guarded "-" and an id "'-" never read alike.
    const auto formulas =
        Table(Schedule("id,bc,tc,load\n=1+1,25,60,80\n@SUM(A1),25,60,80\n-A,25,60,80\n+1,25,60,80\n"
                       "\"\t=2\",25,60,80\nC-1,25,60,80\n'-,25,60,80\n'C8,25,60,80\n",
                       Csv())
                  .out);
    ASSERT_EQ(formulas.size(), 9u);
    EXPECT_EQ(formulas[7][0], "''-");
    EXPECT_EQ(formulas[8][0], "''C8");
    EXPECT_EQ(formulas[1][0], "'=1+1");
    EXPECT_EQ(formulas[2][0], "'@SUM(A1)");
    EXPECT_EQ(formulas[3][0], "'-A");
    EXPECT_EQ(formulas[4][0], "+1");
    EXPECT_EQ(formulas[5][0], "'\t=2");
    EXPECT_EQ(formulas[6][0], "C-1");
    EXPECT_THAT(Schedule("id,bc,tc,load\n=1+1,25,60,80\n").out, HasSubstr("| =1+1 | 25 |"));
    const auto failed = Table(Schedule("id,bc,tc,load\nX,25,60,0\n", Csv()).out);
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(Field(failed[0], failed[1], "status").front(), 'l') << "a status is no formula";

    // Blanks at the ends of an id are quoted, so a reader that trims keeps them.
    const std::string padded = Schedule("id,bc,tc,load\n\" C1 \",25,60,80\n", Csv()).out;
    EXPECT_THAT(padded, HasSubstr("\n\" C1 \",25,60,80,"));
}

// An input that notes how much output there was each time it is asked for more.
class WatchedInput final : public std::streambuf {
public:
    WatchedInput(int rows, const std::ostringstream& out) : rows_(rows), out_(out) {
        line_ = "id,bc,tc,load\n";
        setg(line_.data(), line_.data(), line_.data() + line_.size());
    }

    std::size_t OutputWhenHalfRead() const { return outputWhenHalfRead_; }

protected:
    int_type underflow() override {
        if (row_ == rows_) {
            return traits_type::eof();
        }
        if (++row_ == rows_ / 2) {
            outputWhenHalfRead_ = out_.view().size();
        }
        line_ = "C" + std::to_string(row_) + ",25,60," + std::to_string(60 + row_ % 50) + "\n";
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(line_[0]);
    }

private:
    int rows_;
    int row_ = 0;
    const std::ostringstream& out_;
    std::string line_;
    std::size_t outputWhenHalfRead_ = 0;
};

TEST(Schedule, RowsAreWrittenWhileTheInputIsStillBeingRead) {
    std::ostringstream out;
    std::ostringstream err;
    WatchedInput input(20000, out);
    std::istream in(&input);
    EXPECT_EQ(RunSchedule(in, ScheduleSettingsFrom(CliOptions()), out, err), 0);
    EXPECT_GT(input.OutputWhenHalfRead(), out.view().size() / 4);
    EXPECT_LT(input.OutputWhenHalfRead(), out.view().size());
}

TEST(ScheduleCli, FileOrStandardInputWithTheExitStatus) {
    const testing::TempDir dir;
    const std::string good = dir.Write("good.csv", "\xEF\xBB\xBFid,bc,tc,load\r\nC1,25,60,80\r\n");
    const std::string bad = dir.Write("bad.csv", "id,bc,tc,load\nC1,25,60,80\nC2,25,60\n");

    const testing::CliProcess file = testing::RunCli({"--schedule", good, "--format", "csv"});
    EXPECT_EQ(file.status, 0) << file.err;
    // As built, 2.26 × 2.61 m: formwork 2 (2.26 + 2.61) 0.40 + 2 (1.66 + 2.01) 0.50 = 7.566
    // m2; pit 3.26 × 3.61 × 1.50 = 17.653 m3, less 2.359, 1.668 and the column's 0.09:
    // 13.535; steel 12 bars of 400 + 1910 + 400 − 24 − 24 = 2662 mm and 15 of 2288 mm at
    // 0.888 kg/m: 28.37 + 30.48 = 58.85 kg.
    EXPECT_THAT(file.out, HasSubstr("\nC1,25,60,80,226,261,166,201,50,40,7.65,7#12/m',0,2.359,"
                                    "1.668,7.57,17.653,13.535,58.85,completed\n"));
    EXPECT_THAT(file.err, IsEmpty());

    // The usual input options give the defaults: --t 30 takes two revisions.
    const testing::CliProcess stdinRun =
        testing::RunCli({"--schedule", "-", "--t", "30", "--format=csv"}, good);
    EXPECT_EQ(stdinRun.status, 0) << stdinRun.err;
    const CliRun thin =
        RunCommand(ParseCommandLine({"--t", "30", "--round", "1", "--auto"}).options);
    EXPECT_THAT(stdinRun.out,
                HasSubstr(",40,40," + thin.view.State(Slot::Label14).text + ",9#12/m',2,"));

    const testing::CliProcess failed = testing::RunCli({"--schedule", bad});
    EXPECT_EQ(failed.status, 1);
    EXPECT_THAT(failed.out, HasSubstr("| line 3: too few fields (3 of 4) |"));

    for (const std::string& unreadable : {dir / "missing.csv", dir / ""}) {
        const testing::CliProcess run = testing::RunCli({"--schedule", unreadable});
        EXPECT_EQ(run.status, 2) << unreadable;
        EXPECT_THAT(run.out, IsEmpty()) << unreadable;
        EXPECT_THAT(run.err, HasSubstr("footing-cli: ")) << unreadable;
    }
    // A value that is not entirely a number refuses its row, and the rest go on.
    const std::string decimalComma =
        dir.Write("comma.csv", "id,bc,tc,load\nA1,30,60,\"1,5\"\nA2,30,60,80\n");
    const testing::CliProcess comma = testing::RunCli({"--schedule", "-"}, decimalComma);
    EXPECT_EQ(comma.status, 1);
    EXPECT_THAT(comma.out,
                HasSubstr("\n| A1 |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  | line 2: "
                          "load \"1,5\" is not a number (the decimal point is \".\") |\n"));
    // A2's take-off by hand: formwork 2 (2.28 + 2.58) 0.40 + 2 (1.68 + 1.98) 0.50 = 7.548 m2;
    // pit 3.28 × 3.58 × 1.50 = 17.614 m3, less 2.353, 1.663 and the column's 0.108: 13.489;
    // steel 13 bars of 2632 mm and 15 of 2308 mm at 0.888 kg/m: 30.38 + 30.74 = 61.12 kg.
    EXPECT_THAT(comma.out, HasSubstr("\n| A2 | 30 | 60 | 80 | 228 | 258 | 168 | 198 | 50 | 40 | "
                                     "7.65 | 7#12/m' | 0 | 2.353 | 1.663 | 7.55 | 17.614 | "
                                     "13.489 | 61.12 | completed |\n"));
    EXPECT_THAT(comma.err, IsEmpty());

    const std::string semicolons = dir.Write("semi.csv", "id;bc;tc;load\nA1;30;60;80\n");
    const testing::CliProcess semi = testing::RunCli({"--schedule", semicolons});
    EXPECT_EQ(semi.status, 2);
    EXPECT_THAT(semi.out, IsEmpty());
    EXPECT_EQ(semi.err, "footing-cli: the schedule is separated by ';': use ','\n");

    const testing::CliProcess grouped =
        testing::RunCli({"--schedule", good, "--group", "--format", "md"});
    EXPECT_EQ(grouped.status, 0);
    EXPECT_THAT(grouped.out, HasSubstr("| F1 | 1 | C1 | 226 | 261 | 166 | 201 | 50 | 40 | 7.65 |"));
}

TEST(ScheduleCli, BarChoiceAndGroupStep) {
    const testing::TempDir dir;
    const std::string columns =
        dir.Write("columns.csv", "id,bc,tc,load\nA1,30,60,80\nA3,25,60,300\n");
    // A bar that a footing's anchorage length does not anchor fails its row: exit status 1.
    const auto bars = [&](const std::vector<std::string>& options, int status = 0) {
        std::vector<std::string> args = {"--schedule", columns, "--format", "csv"};
        args.insert(args.end(), options.begin(), options.end());
        const testing::CliProcess run = testing::RunCli(args);
        EXPECT_EQ(run.status, status) << run.err;
        const auto table = Table(run.out);
        std::vector<std::string> shown;
        for (std::size_t i = 1; i < table.size(); ++i) {
            shown.push_back(Field(table[0], table[i], "bars"));
        }
        return shown;
    };
    EXPECT_THAT(bars({}), ElementsAre("7#12/m'", "19#12/m'"));
    EXPECT_THAT(bars({"--bars", "auto"}), ElementsAre("7#12/m'", "8#19/m'"));
    // A1's La, 103.84 cm, anchors no 19 mm (114 cm) or 32 mm (192 cm) bar; A3's, at t 85,
    // anchors both.
    EXPECT_THAT(bars({"--bar-row", "2"}, 1), ElementsAre("5#19/m'", "8#19/m'"));
    EXPECT_THAT(bars({"--bar-row", "2", "--bars=auto"}), ElementsAre("7#12/m'", "8#19/m'"));
    EXPECT_THAT(bars({"--bars", "auto", "--bar-row", "6"}, 1), ElementsAre("5#32/m'", "5#32/m'"));

    const std::string thirty = dir.Write("thirty.csv", ThirtyColumns());
    const testing::CliProcess typed =
        testing::RunCli({"--schedule", thirty, "--group-step", "10", "--format", "csv"});
    EXPECT_EQ(typed.status, 0) << typed.err;
    const auto types = Table(typed.out);
    EXPECT_GE(types.size(), 2u);
    EXPECT_LE(types.size(), 5u) << typed.out;
}

}  // namespace
}  // namespace footing::schedule
