// The workbook as Debian's openpyxl reads it: each cell's value, type, number format and
// weight; the bold, frozen header; the columns' widths; the sheets in their order; texts with
// the characters XML and Excel give meaning to; numbers whole under a locale whose decimal
// point is a comma. xlsx2csv, a second reader with a parser of its own, reads the same
// values and names. And the errors, naming the file, of sheets that cannot be written and of
// paths that cannot be written to, which leave the path as it was.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <langinfo.h>
#include <locale.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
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
using testing::ReadXlsxAsCsv;
using testing::TempDir;
using testing::XlsxReaderAvailable;
using testing::XlsxToCsvAvailable;

using ::testing::ElementsAre;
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

// The names of what a folder holds, sorted.
std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool XlsxToCsvIsThere() {
    static const bool available = XlsxToCsvAvailable();
    return available;
}

// Whether xlsx2csv's field shows the cell openpyxl read: a text as it is, nothing for an
// empty cell, a number as its value or rounded to its format's decimals ("0.00": 2).
void ExpectCsvShows(const std::string& field, const nlohmann::json& read) {
    if (read["value"].is_null()) {
        EXPECT_EQ(field, "");
    } else if (read["value"].is_string()) {
        EXPECT_EQ(field, read["value"].get<std::string>());
    } else {
        const std::string format = read["format"];
        const std::size_t point = format.find('.');
        const int decimals =
            point == std::string::npos ? 0 : static_cast<int>(format.size() - point - 1);
        const double value = read["value"].get<double>();
        const double shown = std::strtod(field.c_str(), nullptr);
        EXPECT_FALSE(field.empty());
        EXPECT_LE(std::abs(shown - value),
                  0.5 * std::pow(10.0, -decimals) * (1 + 1e-9) + 1e-15 * std::abs(value))
            << field << " for " << value;
    }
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
        EXPECT_EQ(WriteWorkbook(Path(), sheets), std::nullopt);
        return ReadXlsx(Path())["sheets"];
    }

    // The workbook Written wrote, as xlsx2csv reads it.
    nlohmann::json AsCsv() const { return ReadXlsxAsCsv(Path()); }

    std::string Path() const { return dir_ / "book.xlsx"; }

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
        // Sixteen significant digits, as Excel's fifteen and more: 1.7937600000000005, a
        // product's last bit, is kept as 1.79376; 2253.434012345678 whole.
        {"sixteen digits", Cell::Number(1.7937600000000005, 2), 1.79376, "n", "0.00", false},
        {"sixteen digits whole", Cell::Number(2253.434012345678, 3), 2253.434012345678, "n",
         "0.000", false},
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

    FOOTING_NEEDS_TOOL(XlsxToCsvIsThere(), "xlsx2csv");
    const nlohmann::json csv = AsCsv()[0]["rows"];
    ASSERT_EQ(csv.size(), rows.size());
    for (std::size_t i = 1; i < rows.size(); ++i) {
        SCOPED_TRACE(cases[i - 1].what);
        ASSERT_EQ(csv[i].size(), 2u);
        EXPECT_EQ(csv[i][0], cases[i - 1].what);
        ExpectCsvShows(csv[i][1], rows[i][1]);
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

    FOOTING_NEEDS_TOOL(XlsxToCsvIsThere(), "xlsx2csv");
    const nlohmann::json csv = AsCsv()[0]["rows"];
    ASSERT_EQ(csv.size(), 2u);
    EXPECT_THAT(csv[0], ElementsAre("Id", "BP cm"));
    EXPECT_EQ(csv[1][0], "F1");
    ExpectCsvShows(csv[1][1], row[1]);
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
    // Not in alphabetical order; the last two have the most characters a sheet's name may,
    // one of them in 62 bytes; one has the characters XML gives meaning to.
    std::string greek;
    for (int i = 0; i < 31; ++i) {
        greek += "Σ";
    }
    const std::vector<std::string> names = {"Types", "Bars", "R&D <\"new\">",
                                            "Schedule of footings, all types", greek};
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

    FOOTING_NEEDS_TOOL(XlsxToCsvIsThere(), "xlsx2csv");
    const nlohmann::json csv = AsCsv();
    ASSERT_EQ(csv.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(csv[i]["name"], names[i]);
        EXPECT_THAT(csv[i]["rows"],
                    ElementsAre(ElementsAre(names[i] + " id"), ElementsAre(names[i] + " row")));
    }
}

// A text reads back as written: the characters XML gives meaning to, blanks at either end,
// tabs and line breaks, any script. What XML 1.0 cannot carry goes in Excel's escape
// _xHHHH_, which Excel reads back as the character and these two readers show as written;
// bytes that are no UTF-8 become U+FFFD, so the file still loads.
TEST_F(WorkbookTest, TextsReadBackAsWritten) {
    struct Case {
        const char* what;
        std::string text;
        std::string openpyxl;  // what it reads
        std::string xlsx2csv;
    };
    const std::string nul("a\0b", 3);
    const Case cases[] = {
        {"XML's own", "a & b < c > d \" e ' f", "a & b < c > d \" e ' f", "a & b < c > d \" e ' f"},
        {"markup", "<t>]]></t>", "<t>]]></t>", "<t>]]></t>"},
        {"blanks at either end", "  F1  ", "  F1  ", "  F1  "},
        {"a blank alone", " ", " ", " "},
        {"tab and line feed", "1\t2\n3", "1\t2\n3", "1\t2\n3"},
        {"any script", "σ ≤ 2 kg/cm² 😀", "σ ≤ 2 kg/cm² 😀", "σ ≤ 2 kg/cm² 😀"},
        {"delete and a C1 control", "a\x7f\u0085b", "a\x7f\u0085b", "a\x7f\u0085b"},
        {"bytes that are no UTF-8", "bad \xff and \xc3", "bad \uFFFD and \uFFFD",
         "bad \uFFFD and \uFFFD"},
        {"a control character", "a\001b", "a_x0001_b", "a_x0001_b"},
        {"a carriage return", "a\r\nb", "a_x000D_\nb", "a_x000D_\nb"},
        {"a NUL byte, not the text's end", nul, "a_x0000_b", "a_x0000_b"},
        {"a noncharacter", "a\uFFFEb", "a_xFFFE_b", "a_xFFFE_b"},
        // Escaped itself, so that Excel reads "_x0041_", not "A"; openpyxl undoes the
        // underscore's escape, xlsx2csv shows it.
        {"Excel's escape as text", "_x0041_", "_x0041_", "_x005F_x0041_"},
    };
    Sheet sheet{"Texts", {"Text"}, {}};
    for (const Case& c : cases) {
        sheet.rows.push_back({Cell::Text(c.text)});
    }

    const nlohmann::json rows = Written({sheet})[0]["rows"];

    ASSERT_EQ(rows.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(rows[i + 1][0]["value"], cases[i].openpyxl);
        EXPECT_EQ(rows[i + 1][0]["type"], "s");
    }
    FOOTING_NEEDS_TOOL(XlsxToCsvIsThere(), "xlsx2csv");
    const nlohmann::json csv = AsCsv()[0]["rows"];
    ASSERT_EQ(csv.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_THAT(csv[i + 1], ElementsAre(cases[i].xlsx2csv));
    }
}

// Cells stand where the rows put them: past column Z, after empty rows and cells, in a sheet
// without a header, and no cells at all in a sheet without anything.
TEST_F(WorkbookTest, CellsStandInTheirRowsAndColumns) {
    std::vector<Cell> wide(28);
    wide[0] = Cell::Text("A");
    wide[26] = Cell::Text("AA");
    wide[27] = Cell::Number(28, 0);
    const std::vector<Sheet> sheets = {
        {"Nothing", {}, {}},
        {"Gaps", {}, {{}, {Cell{}, Cell::Text("B2")}, {}, wide}},
    };

    const nlohmann::json read = Written(sheets);

    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]["rows"].size(), 0u);
    const nlohmann::json& rows = read[1]["rows"];
    // The header's row, then the sheet's four.
    ASSERT_EQ(rows.size(), 5u);
    ASSERT_EQ(rows[4].size(), 28u);
    EXPECT_EQ(rows[2][1]["value"], "B2");
    EXPECT_EQ(rows[4][0]["value"], "A");
    EXPECT_EQ(rows[4][26]["value"], "AA");
    EXPECT_EQ(rows[4][27]["value"], 28);
    for (std::size_t c = 1; c < 26; ++c) {
        EXPECT_TRUE(rows[4][c]["value"].is_null()) << c;
    }
    for (const std::size_t r : {0u, 1u, 3u}) {
        for (const auto& cell : rows[r]) {
            EXPECT_TRUE(cell["value"].is_null()) << r;
        }
    }
    ExpectWidth(read[1], "AB", 6);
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
// 951782400 s = 11016 days, a leap day; 253402300799 s is the last second of 9999.
TEST_F(WorkbookTest, SourceDateEpochDatesTheWorkbookAndMakesItReproducible) {
    const struct {
        const char* epoch;
        const char* date;
    } cases[] = {{"1700000000", "2023-11-14T22:13:20"},
                 {"951782400", "2000-02-29T00:00:00"},
                 {"253402300799", "9999-12-31T23:59:59"},
                 {"0", "1970-01-01T00:00:00"}};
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
        std::string reason;  // in the words Excel's users have long read, or ours
    };
    const std::string tooLong(32, 'F');
    std::string wideCharacters;  // 16 characters, each two of Excel's: 32
    for (int i = 0; i < 16; ++i) {
        wideCharacters += "😀";
    }
    std::vector<Case> cases = {
        {{tooLong}, tooLong, "Worksheet name exceeds Excel's limit of 31 characters."},
        {{wideCharacters}, wideCharacters, "31 characters"},
        {{"Footings", "FOOTINGS"}, "FOOTINGS", "Worksheet name is already in use."},
        {{"'F1"}, "'F1", "Worksheet name cannot start or end with an apostrophe."},
        {{"F1'"}, "F1'", "apostrophe"},
        {{""}, "", "a sheet needs a name"},
        {{}, "", "at least one sheet"},
    };
    for (const char bad : std::string("[]:*?/\\")) {
        const std::string name = std::string("F") + bad + "1";
        cases.push_back(
            {{name}, name, "Worksheet name cannot contain invalid characters: '[ ] : * ? / \\'"});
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
        {"/dev/full", ENOSPC},  // a device, written into rather than replaced, that fills up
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
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

// More than a sheet or a cell holds is refused before anything is written, naming the sheet;
// the most it holds is written.
TEST(WorkbookErrors, TooMuchForASheetIsRefusedAndItsMostIsWritten) {
    struct Case {
        const char* what;
        Sheet sheet;
        std::string reason;  // nothing: written
    };
    std::string wideText;  // 16,384 characters, each two of Excel's: 32,768
    for (int i = 0; i < 16384; ++i) {
        wideText += "😀";
    }
    const std::string outOfRange = "Worksheet row or column index out of range.";
    const std::string textTooLong = "String exceeds Excel's limit of 32,767 characters.";
    const std::vector<Case> cases = {
        {"a text too long",
         {"Notes", {"Note"}, {{Cell::Text(std::string(32768, 'x'))}}},
         textTooLong},
        {"a header too long", {"Notes", {wideText}, {}}, textTooLong},
        {"the longest text", {"Notes", {"Note"}, {{Cell::Text(std::string(32767, 'x'))}}}, ""},
        {"too many rows", {"Rows", {"Id"}, std::vector<std::vector<Cell>>(1048576)}, outOfRange},
        {"the most rows, the header one of them",
         {"Rows", {"Id"}, std::vector<std::vector<Cell>>(1048575)},
         ""},
        {"too many columns", {"Columns", std::vector<std::string>(16385, "c"), {}}, outOfRange},
        {"too many columns in a row",
         {"Columns", {"Id"}, {std::vector<Cell>(16385, Cell::Number(1, 0))}},
         outOfRange},
        {"the most columns", {"Columns", std::vector<std::string>(16384, "c"), {}}, ""},
    };
    TempDir dir;
    const std::string path = dir / "book.xlsx";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("book.xlsx", "the old workbook");

        const auto error = WriteWorkbook(path, {c.sheet});

        if (c.reason.empty()) {
            EXPECT_EQ(error, std::nullopt);
            EXPECT_NE(Contents(path), "the old workbook");
            continue;
        }
        ASSERT_TRUE(error.has_value());
        EXPECT_THAT(*error,
                    HasSubstr("\"" + path + "\": sheet \"" + c.sheet.name + "\": " + c.reason));
        EXPECT_EQ(Contents(path), "the old workbook");
    }
}

// Files may grow only so large until the scope ends, as a full disk would stop them: a write
// past it fails with EFBIG instead of the signal that would end the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*signal_)(int) = nullptr;
};

// A workbook that fills the disk while it is written leaves its path as it was, an old file
// whole or nothing, and no temporary beside it; the error names the file and the reason.
TEST(WorkbookErrors, AWorkbookThatFillsTheDiskLeavesThePathAsItWas) {
    const struct {
        const char* what;
        std::optional<std::string> old;
    } cases[] = {{"a new file", std::nullopt}, {"over an old file", "the old workbook"}};
    Sheet sheet{"Footings", {"Id", "BP cm"}, {}};
    for (int i = 0; i < 2000; ++i) {
        sheet.rows.push_back({Cell::Text("F" + std::to_string(i)), Cell::Number(i + 0.25, 2)});
    }

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir / "book.xlsx";
        if (c.old) {
            dir.Write("book.xlsx", *c.old);
        }

        std::optional<std::string> error;
        {
            const FileSizeLimit limit(8192);
            error = WriteWorkbook(path, {sheet});
        }

        ASSERT_TRUE(error.has_value());
        EXPECT_THAT(*error, HasSubstr("\"" + path + "\""));
        EXPECT_THAT(*error, HasSubstr(std::strerror(EFBIG)));
        if (c.old) {
            EXPECT_EQ(Contents(path), *c.old);
            EXPECT_THAT(Listing(dir / ""), ElementsAre("book.xlsx"));
        } else {
            EXPECT_THAT(Listing(dir / ""), ::testing::IsEmpty());
        }
    }
}

}  // namespace
}  // namespace footing::workbook
