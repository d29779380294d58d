// What a schedule builds: every footing on a base no smaller than its design needs, types
// taken off only from completed designs, totals that count every column, and the
// building's sheets from the schedule's own records of its rows and types.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "cli/cli_run.h"
#include "cli/command_line.h"
#include "cli/schedule_sheets.h"
#include "engine/input_boxes.h"
#include "engine/number_rules.h"
#include "schedule/csv_reader.h"
#include "schedule/schedule_book.h"
#include "schedule/schedule_buckets.h"
#include "schedule/schedule_columns.h"
#include "schedule/schedule_designer.h"
#include "schedule/schedule_records.h"
#include "schedule/schedule_run.h"
#include "tests/schedule/csv_rows.h"

namespace footing::schedule {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::ReadCsv;
using testing::Rows;

std::string Cell(const Rows& rows, std::size_t row, const std::string& column) {
    for (std::size_t i = 0; i < rows[0].size(); ++i) {
        if (rows[0][i] == column) {
            return rows.at(row).at(i);
        }
    }
    return "(no column " + column + ")";
}

ScheduleSettings Settings(const std::vector<std::string>& options) {
    std::vector<std::string> args = {"--schedule", "-", "--format", "csv"};
    args.insert(args.end(), options.begin(), options.end());
    return cli::ScheduleSettingsFrom(cli::ParseCommandLine(args).options);
}

Rows Scheduled(const std::string& text, const std::vector<std::string>& options) {
    std::istringstream in(text);
    std::ostringstream out, err;
    RunSchedule(in, Settings(options), out, err);
    return ReadCsv(out.str());
}

// The default column, 25 × 60 cm under 80 t on qa 1.5 kg/cm2, needs 1.1 × 80 / 15 = 5.8667 m2
// with LP − BP = 0.35 m: BP = (−0.35 + √(0.35² + 4 × 5.8667)) / 2 = 2.2534 m, 225.34 ×
// 260.34 cm. Shown as 225 × 260 it would press 88 / (2.25 × 2.60) = 15.04 t/m2 > 15. Built,
// it is rounded up: 226 × 261 (14.92 t/m2), or 230 × 265 with --round 5; a --group-step 25
// type rounds that up again, 250 × 275.
TEST(ScheduleAsBuilt, EveryFootingStandsOnABaseNoSmallerThanItsDesignNeeds) {
    const struct {
        std::vector<std::string> options;
        const char* BP;
        const char* LP;
        const char* plain;  // BP × LP × 0.40 m3
    } cases[] = {
        {{}, "226", "261", "2.359"},
        {{"--group"}, "226", "261", "2.359"},
        {{"--round", "5"}, "230", "265", "2.438"},
        {{"--group-step", "25"}, "250", "275", "2.750"},
        {{"--group-step", "25", "--round", "5"}, "250", "275", "2.750"},
    };
    for (const auto& c : cases) {
        const Rows rows = Scheduled("id,bc,tc,load\nC1,25,60,80\n", c.options);
        const std::string name = ::testing::PrintToString(c.options);
        ASSERT_GE(rows.size(), 2u) << name;
        EXPECT_EQ(Cell(rows, 1, "BP"), c.BP) << name;
        EXPECT_EQ(Cell(rows, 1, "LP"), c.LP) << name;
        EXPECT_EQ(Cell(rows, 1, "plain_m3"), c.plain) << name;
        const double q = 1.1 * 80 / (std::stod(c.BP) / 100 * std::stod(c.LP) / 100);
        EXPECT_LE(q, 15) << name;
    }
}

// A row whose design, as it came, is smaller than what it needs on a base of exactly its
// sizes: the default column designed without rounding, shown 225 × 260 cm (15.04 t/m2 there,
// as above). With a 5 cm step its bucket is that very base, so its check there fails and it
// is a type of its own, built as it was designed alone. C2, 78 t (5.72 m2 needed: 222 ×
// 257 shown), passes on 225 × 260 at 85.8 / 5.85 = 14.67 t/m2 and is checked on that base.
TEST(ScheduleBuckets, ARowThatFailsOnItsBucketsBaseIsATypeOfItsOwn) {
    const std::vector<std::string> header = {"id", "bc", "tc", "load"};
    const ScheduleColumns columns = std::get<ScheduleColumns>(ScheduleColumns::FromHeader(header));
    const ScheduleSettings settings = Settings({});
    const ScheduleDesigner designer(columns, settings.defaults, {}, false, {}, settings.site);
    std::vector<ScheduledFooting> rows(2);
    designer.Design({.line = 2, .fields = {"C1", "25", "60", "80"}}, rows[0]);
    designer.Design({.line = 3, .fields = {"C2", "25", "60", "78"}}, rows[1]);
    for (ScheduledFooting& row : rows) {
        row.loads = {};  // designed as the window does, unrounded
        designer.DesignInputs(row, "");
        ASSERT_TRUE(row.completed && row.takeOff) << row.id << ": " << row.status;
    }
    ASSERT_EQ(rows[0].BP + " x " + rows[0].LP, "225 x 260");
    ASSERT_EQ(rows[1].BP + " x " + rows[1].LP, "222 x 257");

    ScheduleBuckets buckets(5, designer);
    ScheduleBook book(false, false);
    for (const ScheduledFooting& row : rows) {
        buckets.Add(row);
        book.Count(row);
    }
    std::ostringstream out;
    {
        TableWriter table(out, ScheduleFormat::Csv);
        EXPECT_TRUE(buckets.Write(table, ScheduleFormat::Csv, nullptr, book));
        book.Totals(table, false, true, false);
    }
    const Rows types = ReadCsv(out.str());
    ASSERT_EQ(types.size(), 5u) << out.str();  // header, two types, two totals rows
    std::size_t own = Cell(types, 1, "columns") == "C1" ? 1 : 2;
    std::size_t checked = 3 - own;
    EXPECT_EQ(Cell(types, checked, "columns"), "C2");
    EXPECT_THAT(Cell(types, checked, "status"), StartsWith("checked on its base: C2: t "));
    EXPECT_EQ(Cell(types, checked, "BP") + " x " + Cell(types, checked, "LP"), "225 x 260");
    EXPECT_THAT(Cell(types, own, "status"),
                StartsWith("designed alone, as it fails on its bucket's base: C1: t 50, As "));
    // Its figures and its take-off are its own design's, never a check that did not complete.
    const ScheduledFooting& c1 = rows[0];
    const FootingQuantities& q = c1.takeOff->quantities;
    EXPECT_EQ(Cell(types, own, "As"), c1.As);
    EXPECT_EQ(Cell(types, own, "type_steel_kg"), DecimalsText(q.steel, 2));
    EXPECT_EQ(Cell(types, own, "type_formwork_m2"),
              DecimalsText(q.baseFormwork + q.padFormwork, 2));
    EXPECT_EQ(Cell(types, own, "type_excavation_m3"), DecimalsText(q.excavation, 3));
    EXPECT_EQ(Cell(types, 3, "count"), "2");
    EXPECT_EQ(Cell(types, 3, "status"), "2 columns: 2 designed");
    EXPECT_NEAR(
        std::stod(Cell(types, 3, "type_steel_kg")),
        std::stod(Cell(types, 1, "type_steel_kg")) + std::stod(Cell(types, 2, "type_steel_kg")),
        0.011);
}

TEST(ScheduleTally, SaysHowManyColumnsHowManyDesignedAndNamesTheFailedFirst) {
    const struct {
        ScheduleTally tally;
        const char* text;
    } cases[] = {
        {{.columns = 1, .designed = 1, .failed = {}}, "1 column: 1 designed"},
        {{.columns = 48, .designed = 45, .failed = {"C7", "C9", "C12"}},
         "48 columns: 3 failed (C7, C9, C12), 45 designed"},
        {{.columns = 0, .designed = 0, .failed = {}}, "0 columns: 0 designed"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.tally.Text(), c.text);
    }
    // In the table's totals row whatever the grouping; a type's count stays its footings'.
    const std::string text = "id,bc,tc,load\nA,25,60,80\nX1,25,60,0\nB,25,60,80\nX2,25,60\n";
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, {"--group"}, {"--group-step", "25"}}) {
        const Rows rows = Scheduled(text, options);
        std::size_t total = 0;
        while (total < rows.size() && rows[total][0] != "total") {
            ++total;
        }
        ASSERT_LT(total, rows.size()) << ::testing::PrintToString(options);
        EXPECT_EQ(Cell(rows, total, "status"), "4 columns: 2 failed (X1, X2), 2 designed")
            << ::testing::PrintToString(options);
        if (!options.empty()) {
            EXPECT_EQ(Cell(rows, total, "count"), "2");
        }
    }
    // And in the workbook, under the quantities' totals.
    ScheduleBook book(false, true);
    for (const char* id : {"A", "X1", "B"}) {
        ScheduledFooting row;
        row.id = id;
        row.completed = id[0] != 'X';
        book.Count(row);
    }
    const std::vector<workbook::Sheet> sheets = book.Sheets({});
    std::vector<std::string> counted;
    for (const auto& row : sheets.at(2).rows) {
        if (row.size() == 2) {
            counted.push_back(std::get<std::string>(row[0].value) + " " +
                              NumberText(std::get<double>(row[1].value)));
        }
    }
    EXPECT_THAT(counted, ElementsAre("columns 3", "failed: X1 1", "designed 2"));
}

// The building's sheets come from the schedule's records, not from its printed table: ids
// with "|" or "," and two columns named D keep their types and their sheets. As built
// (225.34-type sizing, LP − BP = 0.30 m for 30 × 60 columns): 80 t needs 228 × 258, 82 t
// 231 × 261, 84 t 234 × 264, all in the 250 × 300 bucket of a 50 cm step; 70 t needs 213 ×
// 243, the 250 × 250 bucket. The first type's sheet is its heaviest column's, the second D.
TEST(ScheduleSheets, TypesAndTheirSheetsComeFromTheSchedulesRecords) {
    const std::string text =
        "id,bc,tc,load\nA|1,30,60,80\n\"B,2\",30,60,82\nD,30,60,70\nD,30,60,84\nX,30,60,0\n";
    const cli::CliOptions options =
        cli::ParseCommandLine({"--schedule", "-", "--group-step", "50"}).options;
    std::ostringstream err;
    const std::optional<cli::ScheduleSheets> sheets = cli::SheetsOfSchedule(options, text, err);
    ASSERT_TRUE(sheets) << err.str();
    EXPECT_EQ(sheets->tally, "5 columns: 1 failed (X), 4 designed");
    std::vector<std::string> listed;
    for (const cli::ListedFooting& footing : sheets->footings) {
        listed.push_back(footing.id + " [" + footing.columns + "]");
    }
    EXPECT_THAT(listed, ElementsAre("X [X]", "F1 [A|1, B,2, D]", "F2 [D]"));
    ASSERT_EQ(sheets->sheets.size(), 2u);
    const struct {
        const char* id;
        const char* subject;
        const char* base;
    } expected[] = {
        {"F1 (A|1, B,2, D), designed for D", "working load 84 t", "plain base BP 250 × LP 300"},
        {"F2 (D), designed for D", "working load 70 t", "plain base BP 250 × LP 250"},
    };
    for (std::size_t i = 0; i < 2; ++i) {
        const sheet::SheetDocument& doc = sheets->sheets[i];
        EXPECT_EQ(doc.footingId, expected[i].id);
        EXPECT_THAT(doc.subject, HasSubstr(expected[i].subject)) << doc.footingId;
        ASSERT_TRUE(doc.quantities) << doc.footingId;
        EXPECT_THAT(doc.quantities->built, HasSubstr(expected[i].base)) << doc.footingId;
    }
}

}  // namespace
}  // namespace footing::schedule
