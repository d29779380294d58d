#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "schedule/csv_reader.h"
#include "tests/schedule/csv_rows.h"
#include "tests/cli/cli_process.h"
#include "tests/cli/temp_dir.h"
#include "tests/workbook/xlsx_reading.h"

namespace footing::schedule {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::ReadCsv;
using testing::Rows;

std::string FileText(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A cell of a row by its column's name in the header.
struct Table {
    Rows rows;
    std::string At(std::size_t row, const std::string& column) const {
        const auto at = std::ranges::find(rows[0], column);
        return at == rows[0].end() ? "(no " + column + ")" : rows.at(row).at(at - rows[0].begin());
    }
    double Number(std::size_t row, const std::string& column) const {
        return std::stod(At(row, column));
    }
    // The row whose first cell is this.
    std::size_t Row(const std::string& first) const {
        for (std::size_t i = 1; i < rows.size(); ++i) {
            if (rows[i][0] == first) {
                return i;
            }
        }
        ADD_FAILURE() << "no row " << first;
        return 0;
    }
};

// Three columns: the default one with eight 12 mm starters, a larger one, and a smaller one
// with 16 mm starters, whose compression anchorage does not fit in its 50 cm pad.
constexpr const char* kThreeColumns =
    "id,bc,tc,load,starters\n"
    "C1,25,60,80,8x12\n"
    "C2,30,60,95,\n"
    "C3,25,50,60,8x16\n";

// C1 by hand: 12 mm starters need l = 0.87 × 353.039 × 12 / (4 × 0.63 × √24.5166) = 295.4
// mm of compression anchorage (BS 8110-1 3.12.8.4) and lap 1.25 l = 369.2, to the cm above
// 370 mm; they stand 500 − 50 − 24 = 426 mm deep: A = 426 + 370 = 796, B = 12 φ = 144, L =
// 796 + 144 − 12 − 12 = 916 mm, 8 × 0.916 × 0.888 = 6.51 kg (BS 8666:2005 Table 1). On C1's
// base as built, 226 × 261 (pad 166 × 201), the pad bars are 12 of 400 + 1910 + 400 − 24 −
// 24 = 2662 mm and 15 of 2288 mm: 28.37 + 30.48 kg, in all 65.36 kg. The pit: 3.26 × 3.61 ×
// 1.50 = 17.653 m3, backfill 17.653 − 2.359 − 1.668 − 0.25 × 0.60 × 0.60 = 13.535 m3,
// formwork 2 (2.26 + 2.61) 0.40 + 2 (1.66 + 2.01) 0.50 = 7.57 m2.
TEST(ScheduleTakeOff, RowsTotalsBarScheduleAndWorkbookAgree) {
    const testing::TempDir dir;
    const std::string columns = dir.Write("columns.csv", kThreeColumns);
    const testing::CliProcess run =
        testing::RunCli({"--schedule", columns, "--format", "csv", "--bbs", dir / "bbs.csv",
                         "--xlsx", dir / "book.xlsx"});
    // C3's starters cannot be built as designed.
    EXPECT_EQ(run.status, 1) << run.err;
    const Table table{ReadCsv(run.out)};
    const std::size_t c1 = table.Row("C1");
    EXPECT_EQ(table.At(c1, "plain_m3"), "2.359");
    EXPECT_EQ(table.At(c1, "reinforced_m3"), "1.668");
    EXPECT_EQ(table.At(c1, "formwork_m2"), "7.57");
    EXPECT_EQ(table.At(c1, "excavation_m3"), "17.653");
    EXPECT_EQ(table.At(c1, "backfill_m3"), "13.535");
    EXPECT_EQ(table.At(c1, "steel_kg"), "65.36");
    EXPECT_EQ(table.At(c1, "status"), "completed");
    EXPECT_EQ(table.At(table.Row("C3"), "status"),
              "completed; starter anchorage 39.4 cm does not fit in the pad (37.8 cm)");

    // The totals row sums the rows, to their rounding; the diameters' rows sum to its steel.
    const std::size_t total = table.Row("total");
    for (const char* column :
         {"plain_m3", "reinforced_m3", "formwork_m2", "excavation_m3", "backfill_m3", "steel_kg"}) {
        double sum = 0;
        for (const char* id : {"C1", "C2", "C3"}) {
            sum += table.Number(table.Row(id), column);
        }
        EXPECT_NEAR(table.Number(total, column), sum, 0.016) << column;
    }
    EXPECT_EQ(table.At(total, "status"), "3 columns: 3 designed");
    const double steel = table.Number(total, "steel_kg");
    const double byDiameter = table.Number(table.Row("total φ12"), "steel_kg") +
                              table.Number(table.Row("total φ16"), "steel_kg");
    EXPECT_NEAR(byDiameter, steel, 0.011);

    // The bar schedule: C1's marks as derived, and the same steel as the table.
    const Table bbs{ReadCsv(FileText(dir / "bbs.csv"))};
    EXPECT_THAT(bbs.rows[0], ElementsAre("footing", "mark", "member", "diameter_mm", "shape_code",
                                         "A_mm", "B_mm", "C_mm", "cut_length_mm", "bars_each",
                                         "footings", "bars", "unit_weight_kg_m", "weight_kg"));
    std::vector<std::string> c1Marks;
    for (std::size_t i = 1; i < bbs.rows.size(); ++i) {
        if (bbs.rows[i][0] == "C1") {
            c1Marks.push_back(bbs.At(i, "mark") + " " + bbs.At(i, "shape_code") + " " +
                              bbs.At(i, "cut_length_mm") + " x" + bbs.At(i, "bars") + " " +
                              bbs.At(i, "weight_kg"));
        }
    }
    EXPECT_THAT(c1Marks,
                ElementsAre("01 21 2662 x12 28.37", "02 21 2288 x15 30.48", "03 11 916 x8 6.51"));
    EXPECT_EQ(bbs.At(bbs.Row("total"), "weight_kg"), table.At(total, "steel_kg"));
    EXPECT_EQ(bbs.At(bbs.Row("total φ16"), "weight_kg"),
              table.At(table.Row("total φ16"), "steel_kg"));

    // The workbook, read by openpyxl: its sheets, and totals equal to the CSV's.
    const nlohmann::json book = testing::ReadXlsx(dir / "book.xlsx");
    std::vector<std::string> names;
    for (const auto& sheet : book["sheets"]) {
        names.push_back(sheet["name"]);
        EXPECT_EQ(sheet["freeze"], "A2") << sheet["name"];
    }
    EXPECT_THAT(names, ElementsAre("Schedule", "Types", "Quantities", "BBS", "Inputs"));
    const auto& schedule = book["sheets"][0]["rows"];
    ASSERT_EQ(schedule.size(), 4u);
    EXPECT_EQ(schedule[1][0]["value"], "C1");
    // Figures at the precision the labels show: As 7.65 to two decimals, sizes whole.
    EXPECT_EQ(schedule[1][11]["value"], 7.65);
    EXPECT_EQ(schedule[1][11]["format"], "0.00");
    EXPECT_EQ(schedule[1][5]["format"], "0");
    EXPECT_EQ(schedule[3][17]["value"],
              "starter anchorage 39.4 cm does not fit in the pad (37.8 cm)");
    const auto& quantities = book["sheets"][2]["rows"];
    const auto& header = quantities[0];
    const auto last = std::ranges::find_if(
        quantities, [](const auto& row) { return row[0]["value"] == "total"; });
    ASSERT_NE(last, quantities.end());
    for (std::size_t c = 2; c < header.size(); ++c) {
        std::string column = header[c]["value"];
        const std::map<std::string, std::string> csv = {{"plain m3", "plain_m3"},
                                                        {"reinforced m3", "reinforced_m3"},
                                                        {"excavation m3", "excavation_m3"},
                                                        {"backfill m3", "backfill_m3"},
                                                        {"steel kg", "steel_kg"}};
        if (csv.contains(column)) {
            const double shown = table.Number(total, csv.at(column));
            EXPECT_NEAR((*last)[c]["value"].get<double>(), shown, 0.0051) << column;
            EXPECT_TRUE((*last)[c]["bold"].get<bool>());
        }
    }
    EXPECT_EQ(quantities[0][8]["value"], "steel kg");
    // The columns no CSV output carries, by hand for C1 as built (base 226 × 261 × 40, pad
    // 166 × 201 × 50 cm): base formwork 2 (2.26 + 2.61) 0.40 = 3.896 m2 and pad formwork
    // 2 (1.66 + 2.01) 0.50 = 3.67 m2, each in its own column.
    const auto c1Row = std::ranges::find_if(
        quantities, [](const auto& row) { return row[0]["value"] == "C1"; });
    ASSERT_NE(c1Row, quantities.end());
    const auto columnOf = [&](const std::string& name) {
        for (std::size_t c = 0; c < header.size(); ++c) {
            if (header[c]["value"] == name) {
                return c;
            }
        }
        ADD_FAILURE() << "no column " << name;
        return std::size_t{0};
    };
    EXPECT_NEAR((*c1Row)[columnOf("base formwork m2")]["value"].get<double>(), 3.896, 1e-9);
    EXPECT_NEAR((*c1Row)[columnOf("pad formwork m2")]["value"].get<double>(), 3.67, 1e-9);
    const auto& bars = book["sheets"][3]["rows"];
    EXPECT_NEAR(bars.back()[13]["value"].get<double>(), steel, 0.0051);
    EXPECT_EQ(bars.back()[13]["format"], "0.00");
    const auto& inputs = book["sheets"][4]["rows"];
    EXPECT_EQ(inputs[1][0]["value"], "schedule");
    EXPECT_EQ(inputs[1][1]["value"], columns);
}

// With --group-step a type's steel is that of its bar schedule, every footing of it counted.
TEST(ScheduleTakeOff, ATypesSteelIsItsBarSchedule) {
    const testing::TempDir dir;
    std::string text = "id,bc,tc,load,starters\n";
    for (int i = 0; i < 12; ++i) {
        text += "C" + std::to_string(i + 1) + (i % 2 == 0 ? ",30,60," : ",25,50,") +
                std::to_string(60 + 5 * i) + (i % 3 == 0 ? ",8x12\n" : ",\n");
    }
    const std::string columns = dir.Write("columns.csv", text);
    const testing::CliProcess run = testing::RunCli(
        {"--schedule", columns, "--format", "csv", "--group-step", "25", "--bbs", dir / "bbs.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    const Table types{ReadCsv(run.out)};
    const Table bbs{ReadCsv(FileText(dir / "bbs.csv"))};
    std::map<std::string, double> weights;
    std::map<std::string, double> footings;
    for (std::size_t i = 1; i < bbs.rows.size(); ++i) {
        if (!bbs.rows[i][0].starts_with("total")) {
            weights[bbs.rows[i][0]] += bbs.Number(i, "weight_kg");
            footings[bbs.rows[i][0]] =
                std::max(footings[bbs.rows[i][0]], bbs.Number(i, "footings"));
        }
    }
    double count = 0;
    for (std::size_t i = 1; i < types.rows.size(); ++i) {
        const std::string type = types.rows[i][0];
        if (type.starts_with("total")) {
            continue;
        }
        ASSERT_TRUE(weights.contains(type)) << type;
        const std::size_t marks =
            std::ranges::count_if(bbs.rows, [&](const auto& row) { return row[0] == type; });
        EXPECT_NEAR(types.Number(i, "type_steel_kg"), weights[type],
                    0.005 * static_cast<double>(marks) + 1e-9)
            << type;
        EXPECT_EQ(types.At(i, "count"), std::to_string(static_cast<int>(footings[type]))) << type;
        count += types.Number(i, "count");
    }
    EXPECT_EQ(count, 12);
    EXPECT_LT(types.rows.size(), 12u) << "types are shared";
}

// Columns 30 × 60 and 60 × 30 under one square base need more steel in opposite directions:
// the type has, in each direction, the bars of the row that needs more there, which neither
// row's design alone gives. Each row's need is its own design on the type's base and pad.
TEST(ScheduleTakeOff, ATypesBarsAreTheLargestEachDirectionNeeds) {
    const testing::TempDir dir;
    const std::string columns = dir.Write("columns.csv", "id,bc,tc,load\nA,30,60,80\nB,60,30,80\n");
    const testing::CliProcess run =
        testing::RunCli({"--schedule", columns, "--format", "csv", "--group-step", "100", "--bbs",
                         dir / "bbs.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    const Table types{ReadCsv(run.out)};
    ASSERT_EQ(types.At(1, "columns"), "A, B");
    const std::string base = types.At(1, "BP") + "x" + types.At(1, "LP");
    std::vector<std::pair<double, double>> needs;  // bars along LR and along BR, per footing
    for (const auto& [bc, tc] : {std::pair{"30", "60"}, std::pair{"60", "30"}}) {
        const testing::CliProcess one =
            testing::RunCli({"--json", "--bc", bc, "--tc", tc, "--load", "80", "--plain", base,
                             "--t", types.At(1, "t"), "--auto"});
        const nlohmann::json marks = nlohmann::json::parse(one.out).at("bbs").at("marks");
        needs.emplace_back(marks[0].at("bars").get<double>(), marks[1].at("bars").get<double>());
    }
    ASSERT_NE(needs[0], needs[1]);
    const Table bbs{ReadCsv(FileText(dir / "bbs.csv"))};
    const std::pair<double, double> type = {bbs.Number(bbs.Row("F1"), "bars_each"),
                                            bbs.Number(bbs.Row("F1") + 1, "bars_each")};
    EXPECT_EQ(type.first, std::max(needs[0].first, needs[1].first));
    EXPECT_EQ(type.second, std::max(needs[0].second, needs[1].second));
    EXPECT_NE(type, needs[0]);
    EXPECT_NE(type, needs[1]);
}

// A 48-column building (a 6 × 8 grid at 5 × 4.5 m; corner columns 30 × 50 cm of 55 to 75 t,
// edge ones 30 × 60 of 95 to 125 t, the long sides' with a 6 t.m moment, inner ones 30 × 80
// of 165 to 215 t; 16 mm starters): a handful of types, and the same totals in the table,
// the bar schedule and the workbook.
TEST(ScheduleTakeOff, ABuildingInAHandfulOfTypes) {
    const testing::TempDir dir;
    const std::string building = std::string(FOOTING_SCHEDULE_DATA) + "/building48.csv";
    const testing::CliProcess run =
        testing::RunCli({"--schedule", building, "--format", "csv", "--group-step", "25", "--t",
                         "60", "--xlsx", dir / "book.xlsx", "--bbs", dir / "bbs.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    const Table types{ReadCsv(run.out)};
    const std::size_t total = types.Row("total");
    EXPECT_EQ(types.At(total, "count"), "48");
    EXPECT_LE(total - 1, 10u) << run.out;
    EXPECT_GE(total - 1, 3u) << run.out;
    const Table bbs{ReadCsv(FileText(dir / "bbs.csv"))};
    EXPECT_EQ(bbs.At(bbs.Row("total"), "weight_kg"), types.At(total, "type_steel_kg"));
    const nlohmann::json book = testing::ReadXlsx(dir / "book.xlsx");
    const auto& quantities = book["sheets"][2]["rows"];
    const auto last = std::ranges::find_if(
        quantities, [](const auto& row) { return row[0]["value"] == "total"; });
    ASSERT_NE(last, quantities.end());
    EXPECT_NEAR((*last)[2]["value"].get<double>(), types.Number(total, "plain_m3"), 0.0005);
    EXPECT_NEAR((*last)[8]["value"].get<double>(), types.Number(total, "type_steel_kg"), 0.005);
    EXPECT_EQ(book["sheets"][0]["rows"].size(), 49u);  // every footing, under its type
}

TEST(ScheduleTakeOff, StartersAreCountTimesDiameter) {
    const testing::TempDir dir;
    const testing::CliProcess run = testing::RunCli(
        {"--schedule", dir.Write("c.csv", "id,bc,tc,load,starters\nC1,25,60,80,8by16\n"),
         "--format", "csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.out, HasSubstr("line 2: starters \"\"8by16\"\" is not COUNTxDIAMETER"));
    const testing::CliProcess bad = testing::RunCli({"--starters", "8"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_THAT(bad.err, HasSubstr("--starters needs COUNTxDIAMETER"));
}

}  // namespace
}  // namespace footing::schedule
