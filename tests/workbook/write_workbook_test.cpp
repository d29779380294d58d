// The workbook as Debian's openpyxl reads it: each cell's value, type, number format and
// weight; the bold, frozen header; the columns' widths; the sheets in their order; numbers
// whole under a locale whose decimal point is a comma. And the errors, naming the file, of
// sheets that cannot be written and of paths that cannot be written to.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "files/source_date.h"
#include "tests/cli/temp_dir.h"
#include "tests/support/environment_scope.h"
#include "tests/support/needs_tool.h"
#include "tests/workbook/xlsx_reading.h"
#include "workbook/write_workbook.h"

namespace footing::workbook {
namespace {

using testing::EnvironmentScope;
using testing::ReadXlsx;
using testing::TempDir;
using testing::XlsxReaderAvailable;

using ::testing::HasSubstr;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

Cell Bold(Cell cell) {
    cell.bold = true;
    return cell;
}

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Excel keeps a column's width with the cell's padding added (5 pixels, where a character
// is 7), so a width of w characters reads back a little under w + 1.
void ExpectWidth(const nlohmann::json& sheet, const std::string& column, double width) {
    SCOPED_TRACE("column " + column);
    ASSERT_TRUE(sheet["widths"].contains(column));
    const double read = sheet["widths"][column].get<double>();
    EXPECT_GE(read, width);
    EXPECT_LT(read, width + 1);
}

class WorkbookTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool available = XlsxReaderAvailable();
        FOOTING_NEEDS_TOOL(available, "python3-openpyxl");
    }

    // Writes the sheets and reads them back: the sheets as openpyxl reads them.
    nlohmann::json Written(const std::vector<Sheet>& sheets) {
        const std::string path = dir_ / "book.xlsx";
        EXPECT_EQ(WriteWorkbook(path, sheets), std::nullopt);
        return ReadXlsx(path)["sheets"];
    }

    TempDir dir_;
};

TEST_F(WorkbookTest, CellsReadBackWithTheirTypeAllTheirDigitsAndTheirFormat) {
    struct Case {
        const char* what;
        Cell cell;
        nlohmann::json value;
        const char* type;  // openpyxl's: n a number (or nothing), s a text
        const char* format;
        bool bold;
    };
    const Case cases[] = {
        {"a text", Cell::Text("F1"), "F1", "s", "General", false},
        {"a text that looks like a number", Cell::Text("12.5"), "12.5", "s", "General", false},
        {"no decimals", Cell::Number(12, 0), 12, "n", "0", false},
        {"one decimal", Cell::Number(0.25, 1), 0.25, "n", "0.0", false},
        {"two decimals of four", Cell::Number(1.7425, 2), 1.7425, "n", "0.00", false},
        {"three decimals", Cell::Number(2253.434012345, 3), 2253.434012345, "n", "0.000", false},
        {"four decimals", Cell::Number(-0.00012345, 4), -0.00012345, "n", "0.0000", false},
        {"fewer than none", Cell::Number(3.5, -2), 3.5, "n", "0", false},
        {"more than a double holds", Cell::Number(0.1, 20), 0.1, "n", "0.000000000000000", false},
        {"a totals number", Bold(Cell::Number(9.18, 2)), 9.18, "n", "0.00", true},
        {"a totals text", Bold(Cell::Text("Total")), "Total", "s", "General", true},
        {"infinity", Cell::Number(kInfinity, 2), "-", "s", "General", false},
        {"minus infinity", Cell::Number(-kInfinity, 0), "-", "s", "General", false},
        {"not a number", Cell::Number(kNaN, 3), "-", "s", "General", false},
        {"a totals NaN", Bold(Cell::Number(kNaN, 2)), "-", "s", "General", true},
        {"empty", Cell{}, nullptr, "n", "General", false},
    };
    Sheet sheet{"Cells", {"Case", "Cell"}, {}};
    for (const Case& c : cases) {
        sheet.rows.push_back({Cell::Text(c.what), c.cell});
    }

    const nlohmann::json rows = Written({sheet})[0]["rows"];

    ASSERT_EQ(rows.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const nlohmann::json& read = rows[i + 1][1];
        EXPECT_EQ(read["value"], c.value);  // numbers compared exactly, as doubles
        EXPECT_EQ(read["type"], c.type);
        EXPECT_EQ(read["format"], c.format);
        EXPECT_EQ(read["bold"], c.bold);
    }
}

TEST_F(WorkbookTest, HeaderIsBoldAndFrozenAboveTheRows) {
    const nlohmann::json sheet =
        Written({{"Footings", {"Id", "BP cm"}, {{Cell::Text("F1"), Cell::Number(225.34, 1)}}}})[0];

    EXPECT_EQ(sheet["freeze"], "A2");  // the first row stays in view
    ASSERT_EQ(sheet["rows"].size(), 2u);
    const nlohmann::json& header = sheet["rows"][0];
    const nlohmann::json& row = sheet["rows"][1];
    EXPECT_EQ(header[0]["value"], "Id");
    EXPECT_EQ(header[1]["value"], "BP cm");
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(header[c]["type"], "s");
        EXPECT_TRUE(header[c]["bold"]);
        EXPECT_FALSE(row[c]["bold"]);
    }
}

TEST_F(WorkbookTest, ColumnWidthsFitTheWidestShownText) {
    struct Column {
        const char* letter;
        std::string header;
        Cell cell;
        double width;  // the widest shown text's characters and 2, between 6 and 60
    };
    const Column columns[] = {
        // The header is the widest: 26 characters.
        {"A", "Description of the footing", Cell::Text("F1"), 28},
        // A text is the widest: 21 characters.
        {"B", "Id", Cell::Text("Column C-12 on grid B"), 23},
        // A number as shown, 1234567.89, not with all its digits.
        {"C", "As", Cell::Number(1234567.891234, 2), 12},
        // A number shown with more decimals than it has: -12.500.
        {"D", "M", Cell::Number(-12.5, 3), 9},
        // Narrow columns are 6 wide.
        {"E", "t", Cell::Number(5, 0), 6},
        // A long text does not make a column wider than 60.
        {"F", "Note", Cell::Text(std::string(80, 'x')), 60},
        // Characters, not bytes: 8 characters, 10 bytes.
        {"G", "σ kg/cm²", Cell::Number(1.5, 1), 10},
    };
    Sheet sheet{"Widths", {}, {{}}};
    for (const Column& column : columns) {
        sheet.header.push_back(column.header);
        sheet.rows[0].push_back(column.cell);
    }

    const nlohmann::json read = Written({sheet})[0];

    for (const Column& column : columns) {
        ExpectWidth(read, column.letter, column.width);
    }
}

TEST_F(WorkbookTest, SheetsKeepTheirOrderAndNames) {
    // Not in alphabetical order; the last name has the most characters a sheet's may.
    const std::vector<std::string> names = {"Types", "Bars", "Schedule of footings, all types"};
    std::vector<Sheet> sheets;
    for (const std::string& name : names) {
        sheets.push_back({name, {name + " id"}, {{Cell::Text(name + " row")}}});
    }

    const nlohmann::json read = Written(sheets);

    ASSERT_EQ(read.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(read[i]["name"], names[i]);
        EXPECT_EQ(read[i]["rows"][0][0]["value"], names[i] + " id");
        EXPECT_EQ(read[i]["rows"][1][0]["value"], names[i] + " row");
    }
}

// The locale a German desktop gives the window's process: its decimal point is a comma.
// Made from Debian's locale sources into dir when the machine has not compiled it.
locale_t CommaLocale(const TempDir& dir) {
    locale_t comma = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
    if (comma == static_cast<locale_t>(0)) {
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8") + "' >/dev/null 2>&1";
        [[maybe_unused]] const int status = std::system(command.c_str());  // warns, yet makes it
        setenv("LOCPATH", (dir / "").c_str(), 1);
        {
            // glibc's newlocale never frees its copy of LOCPATH: not a leak of ours.
#if defined(__SANITIZE_ADDRESS__)
            const __lsan::ScopedDisabler glibcKeepsIt;
#endif
            comma = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
        }
        unsetenv("LOCPATH");
    }
    return comma;
}

TEST_F(WorkbookTest, NumbersKeepTheirPointUnderACommaLocale) {
    const locale_t comma = CommaLocale(dir_);
    ASSERT_NE(comma, static_cast<locale_t>(0))
        << "no de_DE.UTF-8 locale, and localedef could not make one (Debian: locales)";
    ASSERT_STREQ(nl_langinfo_l(RADIXCHAR, comma), ",");
    const std::string path = dir_ / "book.xlsx";
    const locale_t previous = uselocale(comma);
    const auto error =
        WriteWorkbook(path, {{"Footings", {"As cm2/m"}, {{Cell::Number(1.7425, 2)}}}});
    // The writer hands the thread its own locale back.
    const bool stillComma = std::strcmp(nl_langinfo(RADIXCHAR), ",") == 0;
    uselocale(previous);
    freelocale(comma);
    ASSERT_EQ(error, std::nullopt);
    EXPECT_TRUE(stillComma);

    const nlohmann::json sheet = ReadXlsx(path)["sheets"][0];

    EXPECT_EQ(sheet["rows"][1][0]["value"], 1.7425);
    ExpectWidth(sheet, "A", 10);  // "As cm2/m"
}

// SOURCE_DATE_EPOCH dates the workbook, created and modified, so that the same sheets written
// twice are the same bytes. 1700000000 s = 19675 days (2023-11-14) + 80000 s (22:13:20);
// 253402300799 s is the last second of 9999; 0 is written as the next second, libxlsxwriter
// taking 0 for "now".
TEST_F(WorkbookTest, SourceDateEpochDatesTheWorkbookAndMakesItReproducible) {
    const struct {
        const char* epoch;
        const char* date;
    } cases[] = {{"1700000000", "2023-11-14T22:13:20"},
                 {"253402300799", "9999-12-31T23:59:59"},
                 {"0", "1970-01-01T00:00:01"}};
    const std::vector<Sheet> sheets = {
        {"Footings", {"Id", "BP cm"}, {{Cell::Text("F1"), Cell::Number(225.34, 1)}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.epoch);
        const EnvironmentScope date("SOURCE_DATE_EPOCH", c.epoch);
        const std::string first = dir_ / "first.xlsx";
        const std::string second = dir_ / "second.xlsx";
        ASSERT_EQ(WriteWorkbook(first, sheets), std::nullopt);
        ASSERT_EQ(WriteWorkbook(second, sheets), std::nullopt);
        EXPECT_EQ(Contents(first), Contents(second));
        const nlohmann::json properties = ReadXlsx(first)["properties"];
        EXPECT_EQ(properties["created"], c.date);
        EXPECT_EQ(properties["modified"], c.date);
    }
}

// Only digits are a date: anything else, or a year past 9999, leaves the workbook dated now
// (not the date its digits would give).
TEST_F(WorkbookTest, AMalformedSourceDateEpochIsNotADate) {
    EXPECT_EQ(files::SourceDate(), std::nullopt);  // unset in the tests' environment
    for (const char* epoch : {"", " 17", "17 ", "-17", "+17", "1.5", "1e9", "0x11", "17s",
                              "253402300800", "99999999999999999999999"}) {
        const EnvironmentScope date("SOURCE_DATE_EPOCH", epoch);
        EXPECT_EQ(files::SourceDate(), std::nullopt) << epoch;
    }
    {
        const EnvironmentScope date("SOURCE_DATE_EPOCH", " 17");
        const std::string path = dir_ / "book.xlsx";
        ASSERT_EQ(WriteWorkbook(path, {{"Footings", {"Id"}, {}}}), std::nullopt);
        const std::string created = ReadXlsx(path)["properties"]["created"];
        EXPECT_FALSE(created.starts_with("1970-01-01")) << created;
    }
    const EnvironmentScope date("SOURCE_DATE_EPOCH", "0017");
    EXPECT_EQ(files::SourceDate(), 17);
}

// Refused before anything is written: the file at the path keeps what it had.
TEST(WorkbookErrors, RefusedSheetsNameTheFileTheSheetAndWhatIsWrong) {
    struct Case {
        std::vector<std::string> names;
        std::string sheet;   // the sheet the error names, if any
        std::string reason;  // in libxlsxwriter's words, or ours
    };
    const std::string tooLong(32, 'F');
    std::vector<Case> cases = {
        {{tooLong}, tooLong, "31 characters"},
        {{"Footings", "FOOTINGS"}, "FOOTINGS", "already in use"},
        {{"'F1"}, "'F1", "apostrophe"},
        {{""}, "", "a sheet needs a name"},
        {{}, "", "at least one sheet"},
    };
    for (const char bad : std::string("[]:*?/\\")) {
        const std::string name = std::string("F") + bad + "1";
        cases.push_back({{name}, name, "invalid characters"});
    }
    TempDir dir;
    const std::string path = dir.Write("book.xlsx", "the old workbook");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason + ": " + c.sheet);
        std::vector<Sheet> sheets;
        for (const std::string& name : c.names) {
            sheets.push_back({name, {"Id"}, {{Cell::Text("F1")}}});
        }

        const auto error = WriteWorkbook(path, sheets);

        ASSERT_TRUE(error.has_value());
        EXPECT_THAT(*error, HasSubstr("\"" + path + "\""));
        if (!c.sheet.empty()) {
            EXPECT_THAT(*error, HasSubstr("sheet \"" + c.sheet + "\""));
        }
        EXPECT_THAT(*error, HasSubstr(c.reason));
        EXPECT_EQ(Contents(path), "the old workbook");
    }
}

TEST(WorkbookErrors, UnwritablePathsNameTheFileAndTheSystemsReason) {
    TempDir dir;
    struct Case {
        std::string path;
        int reason;
    };
    const Case cases[] = {
        {dir / "no such folder/book.xlsx", ENOENT},
        {dir / "", EISDIR},     // a folder, not a file
        {"/dev/full", ENOSPC},  // a disk that fills up while the file is written
    };
    const std::vector<Sheet> sheets = {
        {"Footings", {"Id", "BP cm"}, {{Cell::Text("F1"), Cell::Number(225.34, 1)}}}};

    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);

        const auto error = WriteWorkbook(c.path, sheets);

        ASSERT_TRUE(error.has_value());
        EXPECT_THAT(*error, HasSubstr("\"" + c.path + "\""));
        EXPECT_THAT(*error, HasSubstr(std::strerror(c.reason)));
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "no such folder"));
}

}  // namespace
}  // namespace footing::workbook
