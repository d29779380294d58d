// The calculation sheet's PDF read back as its reader reads it, through poppler's pdfinfo,
// pdftotext and pdfimages: its figures, its title block on every page, its paper, and pages
// that cut no table row and leave no heading at their foot.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "cli/command_line.h"
#include "engine/footing_quantities.h"
#include "project/paper.h"
#include "project/project_data.h"
#include "sheet/sheet_document.h"
#include "sheetpdf/sheet_pdf.h"
#include "tests/cli/cli_process.h"
#include "tests/cli/temp_dir.h"
#include "tests/sheetpdf/pdf_reading.h"
#include "tests/support/environment_scope.h"

namespace footing::sheetpdf {
namespace {

using footing::testing::CliProcess;
using footing::testing::EnvironmentScope;
using footing::testing::PdfRead;
using footing::testing::ReadPdf;
using footing::testing::RunProgram;
using footing::testing::TempDir;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

footing::sheet::SheetDocument SheetOf(const std::vector<std::string>& args,
                                      const footing::SiteOptions& site = {}) {
    const footing::cli::CliRun run =
        footing::cli::RunCommand(footing::cli::ParseCommandLine(args).options);
    return footing::sheet::BuildSheet(run.design, run.barChange, site);
}

// Every field filled with a text found nowhere else on the sheet.
footing::project::ProjectData SomeProject() {
    return {.project = "Clinic Block B",
            .client = "Ministry of Health",
            .location = "Tanta",
            .engineer = "A. Hassan",
            .checker = "M. Farid",
            .date = "2026-12-01",
            .revision = "R2",
            .number = "S-104"};
}

// A text as a regular expression that matches it literally.
std::string Literal(const std::string& text) {
    static const std::regex kSpecial(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, kSpecial, R"(\$&)");
}

// The PDF holds every figure of the sheet it was made from, within the page's printable
// width, for a run with revisions, one with moments (and its pressure picture) and one
// with starters; and no quantities for a design that did not complete.
TEST(SheetPdfTest, HoldsEveryFigureOfTheSheetWithinThePage) {
    TempDir dir;
    const struct {
        const char* name;
        std::vector<std::string> args;
        footing::SiteOptions site;
        int pictures;  // images: the pressure picture; the sketch is drawn in lines
    } cases[] = {
        {"revisions", {"--t", "30", "--reply", "35", "--reply", "40"}, {}, 0},
        {"moments",
         {"--moment-long", "60", "--moment-short", "20", "--allow-uplift", "--plain", "300x340",
          "--qa", "3", "--auto"},
         {},
         1},
        {"starters", {}, {.starters = footing::Starters{8, 16}}, 0},
        {"shear question cancelled", {"--t", "30"}, {}, 0},
    };
    for (const auto& c : cases) {
        const footing::sheet::SheetDocument doc = SheetOf(c.args, c.site);
        const std::string pdf = dir / "sheet.pdf";
        const auto why = WriteSheetPdf(doc, QString::fromStdString(pdf));
        ASSERT_FALSE(why.has_value()) << *why;
        const CliProcess text = RunProgram("/usr/bin/pdftotext", {"-layout", pdf, "-"});
        ASSERT_EQ(text.status, 0) << text.err;
        for (const footing::sheet::SheetTable& table : doc.tables) {
            EXPECT_THAT(text.out, HasSubstr(table.title)) << c.name;
            for (const footing::sheet::SheetRow& row : table.rows) {
                EXPECT_THAT(text.out, HasSubstr(row.result)) << c.name << " " << row.name;
            }
        }
        // Each bar mark's row reads across on its first line, mark to weight.
        if (doc.quantities) {
            for (const auto& bar : doc.quantities->bars) {
                EXPECT_THAT(text.out, ::testing::ContainsRegex(Literal(bar.front()) + " +.* +" +
                                                               Literal(bar.back()) + "\n"))
                    << c.name;
            }
        } else {
            EXPECT_THAT(text.out, ::testing::Not(HasSubstr("Bar bending schedule"))) << c.name;
        }
        // The sketch's texts are the page's text: it is drawn in lines and letters.
        if (doc.sketch) {
            for (const footing::sketch::Label& label : doc.sketch->labels) {
                if (label.text.find("  ") == std::string::npos) {
                    EXPECT_THAT(text.out, HasSubstr(label.text)) << c.name;
                }
            }
        }
        // One picture, the base's, drawn at four pixels per point of the page's own.
        const CliProcess images = RunProgram("/usr/bin/pdfimages", {"-list", pdf});
        EXPECT_EQ(std::count(images.out.begin(), images.out.end(), '\n') - 2, c.pictures);
        if (c.pictures > 0) {
            EXPECT_THAT(images.out, ::testing::ContainsRegex("image +1920 +1200 ")) << c.name;
        }
        // Every word within the printable width of A4 (14 mm margins).
        const CliProcess bbox = RunProgram("/usr/bin/pdftotext", {"-bbox", pdf, "-"});
        const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)")re");
        const double margin = 14 * 72 / 25.4;
        int words = 0;
        for (std::sregex_iterator it(bbox.out.begin(), bbox.out.end(), word), end; it != end;
             ++it) {
            EXPECT_GE(std::stod((*it)[1]), margin - 1);
            EXPECT_LE(std::stod((*it)[2]), 595.276 - margin + 1);
            ++words;
        }
        EXPECT_GT(words, 300) << c.name;
    }
}

// Every page of a sheet long enough for several (revisions, a bar change and starters)
// carries the whole title block and its own number of the right count; only the last has
// the signatures, the engineer's and the checker's names printed for them.
TEST(TitleBlockTest, EveryPageNamesTheProjectTheFootingAndItsNumber) {
    TempDir dir;
    const struct {
        std::string footingId;
        std::string shown;
    } cases[] = {{"C7", "C7"}, {"", "Footing"}};
    for (const auto& c : cases) {
        footing::sheet::SheetDocument doc =
            SheetOf({"--t", "30", "--reply", "35", "--reply", "40", "--bar-row", "3"},
                    {.starters = footing::Starters{8, 16}});
        doc.project = SomeProject();
        doc.footingId = c.footingId;
        const std::string pdf = dir / "long.pdf";
        ASSERT_FALSE(WriteSheetPdf(doc, QString::fromStdString(pdf)).has_value());
        const PdfRead read = ReadPdf(pdf);
        ASSERT_EQ(read.error, "");
        const int pages = static_cast<int>(read.pages.size());
        ASSERT_GE(pages, 3) << "a sheet this long spans pages";
        for (int page = 1; page <= pages; ++page) {
            const std::string& text = read.pages[static_cast<std::size_t>(page) - 1];
            for (const footing::project::ProjectField& field : footing::project::kProjectFields) {
                EXPECT_THAT(text, HasSubstr(std::string(field.label))) << page;
                EXPECT_THAT(text, HasSubstr(doc.project.*field.member)) << page;
            }
            EXPECT_THAT(
                text, HasSubstr("Sheet " + std::to_string(page) + " of " + std::to_string(pages)));
            EXPECT_THAT(text, HasSubstr(c.shown)) << page;
        }
        for (const char* role : {"Designed", "Approved", "Signature"}) {
            EXPECT_THAT(read.PagesWith(role), ElementsAre(pages)) << role;
        }
        // The engineer's name: in the title block of every page, and by the signature.
        EXPECT_THAT(read.pages.back(), ::testing::ContainsRegex("A\\. Hassan(.|\n)*A\\. Hassan"));
    }
}

// A word of a page as pdftotext -bbox places it, in points from the page's top left.
struct PlacedWord {
    std::string text;
    double x = 0, y = 0;
};

std::vector<PlacedWord> WordsOfPage(const std::string& pdf, int page) {
    const std::string number = std::to_string(page);
    const CliProcess bbox =
        RunProgram("/usr/bin/pdftotext", {"-bbox", "-f", number, "-l", number, pdf, "-"});
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
    std::vector<PlacedWord> words;
    for (std::sregex_iterator it(bbox.out.begin(), bbox.out.end(), word), end; it != end; ++it) {
        words.push_back({(*it)[3], std::stod((*it)[1]), std::stod((*it)[2])});
    }
    return words;
}

// The label a filled-in word stands under: of the labels on the nearest row above it, the
// one whose cell (from its left edge to the next label's) holds the word's left edge.
std::string LabelOver(const std::vector<PlacedWord>& words, const PlacedWord& filled,
                      const std::vector<std::string>& labels) {
    const PlacedWord* best = nullptr;
    for (const PlacedWord& w : words) {
        const bool label = std::ranges::find(labels, w.text) != labels.end();
        if (label && w.y < filled.y && w.x <= filled.x + 1 && (best == nullptr || w.y > best->y ||
                                                                 (w.y == best->y && w.x > best->x))) {
            best = &w;
        }
    }
    return best != nullptr ? best->text + "@" + std::to_string(std::lround(best->x)) : "";
}

// Engineer and checker have different names, so a swap of the two in the title block or in
// the signature box cannot pass: each name stands under its own role, read back by position
// (pdftotext -bbox). In the signature box, the roles head three equal columns in the order
// Designed, Checked, Approved, each with a "Name" row; in the title block, each name stands
// in the cell its field's label heads.
TEST(TitleBlockTest, EachNameStandsUnderItsOwnRole) {
    TempDir dir;
    footing::sheet::SheetDocument doc = SheetOf({}, {});
    doc.project = SomeProject();  // engineer A. Hassan, checker M. Farid
    const std::string pdf = dir / "roles.pdf";
    ASSERT_FALSE(WriteSheetPdf(doc, QString::fromStdString(pdf)).has_value());
    const PdfRead read = ReadPdf(pdf);
    ASSERT_EQ(read.error, "");
    const std::vector<PlacedWord> words = WordsOfPage(pdf, static_cast<int>(read.pages.size()));
    const auto find = [&](const std::string& text, bool lowest) {
        const PlacedWord* found = nullptr;
        for (const PlacedWord& w : words) {
            if (w.text == text && (found == nullptr || (lowest ? w.y > found->y : w.y < found->y))) {
                found = &w;
            }
        }
        return found;
    };
    // The signature box's columns, left to right, and the role heading each.
    std::vector<PlacedWord> names;
    std::vector<PlacedWord> roles;
    for (const PlacedWord& w : words) {
        if (w.text == "Name") {
            names.push_back(w);
        }
        if (w.text == "Designed" || w.text == "Approved" ||
            (w.text == "Checked" && w.y < find("Checked", true)->y)) {
            roles.push_back(w);
        }
    }
    ASSERT_EQ(names.size(), 3u);
    ASSERT_EQ(roles.size(), 3u);
    std::ranges::sort(names, {}, &PlacedWord::x);
    std::ranges::sort(roles, {}, &PlacedWord::x);
    const auto column = [&](const PlacedWord& w) {
        std::size_t i = 0;
        while (i + 1 < names.size() && names[i + 1].x <= w.x) {
            ++i;
        }
        return roles[i].text;
    };
    const PlacedWord* hassan = find("Hassan", false);  // the signature box stands higher
    const PlacedWord* farid = find("Farid", false);
    ASSERT_NE(hassan, nullptr);
    ASSERT_NE(farid, nullptr);
    EXPECT_EQ(column(*hassan), "Designed");
    EXPECT_EQ(column(*farid), "Checked");
    // The title block at the foot: the engineer under "Engineer", the checker under its
    // "Checked".
    const std::vector<std::string> fields = {"Engineer", "Checked", "Date", "Project", "Client",
                                             "Location", "Revision", "Number"};
    EXPECT_THAT(LabelOver(words, *find("Hassan", true), fields), ::testing::StartsWith("Engineer@"));
    EXPECT_THAT(LabelOver(words, *find("Farid", true), fields), ::testing::StartsWith("Checked@"));
}

// Each paper the command line offers gives its own page, portrait.
TEST(TitleBlockTest, EachPaperGivesItsPageSize) {
    TempDir dir;
    for (const footing::project::Paper& paper : footing::project::kPapers) {
        const std::string pdf = dir / (std::string(paper.name) + ".pdf");
        ASSERT_FALSE(WriteSheetPdf(SheetOf({}), QString::fromStdString(pdf), paper).has_value());
        const PdfRead read = ReadPdf(pdf);
        EXPECT_NEAR(read.width, paper.width * 72 / 25.4, 0.5) << paper.name;
        EXPECT_NEAR(read.height, paper.height * 72 / 25.4, 0.5) << paper.name;
    }
}

// Rows whose long formulas wrap over several lines, under headings, enough to fill many
// pages: each row's first and last words are on one page, each heading on the page of its
// table's first row.
TEST(PageLayoutTest, NoRowIsCutAndNoHeadingIsLeftAtAPageFoot) {
    TempDir dir;
    footing::sheet::SheetDocument doc;
    std::string filler;
    for (int word = 0; word < 40; ++word) {
        filler += "word" + std::to_string(word) + " ";
    }
    // Tables of different lengths, so that their headings and rows fall at every height.
    for (int t = 0; t < 9; ++t) {
        footing::sheet::SheetTable table{.title = "Heading" + std::to_string(t), .rows = {}};
        for (int r = 0; r < 3 + 2 * t; ++r) {
            const std::string mark = "t" + std::to_string(t) + "r" + std::to_string(r);
            table.rows.push_back({.name = mark + "first",
                                  .meaning = "meaning",
                                  .formula = filler,
                                  .numbers = filler + mark + "last",
                                  .result = "1"});
        }
        doc.tables.push_back(table);
    }
    const std::string pdf = dir / "layout.pdf";
    ASSERT_FALSE(WriteSheetPdf(doc, QString::fromStdString(pdf)).has_value());
    const PdfRead read = ReadPdf(pdf);
    ASSERT_GE(read.pages.size(), 4u);
    for (const footing::sheet::SheetTable& table : doc.tables) {
        const std::string firstRow = table.rows.front().name;
        ASSERT_THAT(read.PagesWith(firstRow), ::testing::SizeIs(1)) << firstRow;
        EXPECT_EQ(read.PagesWith(table.title + "\n"), read.PagesWith(firstRow)) << table.title;
        for (const footing::sheet::SheetRow& row : table.rows) {
            const std::string mark = row.name.substr(0, row.name.size() - 5);
            EXPECT_EQ(read.PagesWith(row.name), read.PagesWith(mark + "last")) << mark;
        }
    }
}

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// SOURCE_DATE_EPOCH dates the PDF: 1700000000 s is 2023-11-14 22:13:20 UTC (19675 days and
// 80000 s), which pdfinfo reads back, whatever the zone the writer's clock is in (Qt writes a
// local time with its offset, seven bytes where UTC takes one); and two runs give the same
// bytes.
TEST(SheetPdfTest, SourceDateEpochDatesThePdfAndMakesItReproducible) {
    TempDir dir;
    const footing::sheet::SheetDocument doc = SheetOf({});
    for (const char* zone : {"UTC0", "EET-2"}) {
        SCOPED_TRACE(zone);
        const EnvironmentScope clock("TZ", zone);
        tzset();
        const EnvironmentScope date("SOURCE_DATE_EPOCH", "1700000000");
        const std::string first = dir / "first.pdf";
        const std::string second = dir / "second.pdf";
        ASSERT_FALSE(WriteSheetPdf(doc, QString::fromStdString(first)).has_value());
        ASSERT_FALSE(WriteSheetPdf(doc, QString::fromStdString(second)).has_value());
        const PdfRead read = ReadPdf(first);
        ASSERT_EQ(read.error, "");
        EXPECT_THAT(read.created, ::testing::MatchesRegex(R"(2023-11-14T22:13:20(Z|\+00(:00)?))"));
        EXPECT_EQ(Contents(first), Contents(second));
        EXPECT_FALSE(read.pages.empty());  // the index still leads to every page
    }
    tzset();
    // A building's, in separate processes (each would seed Qt's hash tables afresh, and
    // write its fonts, regular and bold, in an order of its own).
    const EnvironmentScope date("SOURCE_DATE_EPOCH", "1700000000");
    const std::string csv = dir.Write(
        "building.csv", "id,bc,tc,load\nK-101,25,60,80\nK-102,30,50,61\nK-104,40,70,150\n");
    std::vector<std::string> written;
    for (const char* name : {"first.pdf", "second.pdf", "third.pdf", "fourth.pdf"}) {
        const std::string pdf = dir / name;
        const CliProcess cli =
            RunProgram(FOOTING_CLI_PATH, {"--schedule", csv, "--sheet-pdf", pdf});
        ASSERT_EQ(cli.status, 0) << cli.err;
        written.push_back(Contents(pdf));
    }
    for (std::size_t i = 1; i < written.size(); ++i) {
        EXPECT_EQ(written[i], written[0]) << "run " << i + 1;
    }
    EXPECT_EQ(ReadPdf(dir / "first.pdf").created.substr(0, 19), "2023-11-14T22:13:20");
}

// The building's schedule, its widest table (moments add their columns and those of the
// pressures), across the paper: the pages with it landscape, the cover's and the sheets' portrait; each
// word of its heading row whole on every page the row is repeated on (a heading broken
// inside a word leaves neither part the word), and every word within the page's width.
TEST(BuildingPdfTest, TheScheduleIsAcrossThePaperItsHeadingsWhole) {
    TempDir dir;
    const std::string csv =
        dir.Write("building.csv",
                  "id,bc,tc,load\nK-101,25,60,80\nK-102,30,50,61\nK-103,25,60,80\n"
                  "K-104,40,70,150\nK-105,30,80,210\nK-106,25,40,45\n");
    const std::string pdf = dir / "building.pdf";
    const CliProcess cli =
        RunProgram(FOOTING_CLI_PATH, {"--schedule", csv, "--moment-long", "5", "--sheet-pdf", pdf});
    ASSERT_NE(cli.status, -1) << cli.err;
    // The heading row of the table the schedule prints, its words.
    std::vector<std::string> words;
    std::istringstream table(cli.out);
    for (std::string line; std::getline(table, line);) {
        if (line.starts_with("|")) {
            std::istringstream cells(line);
            for (std::string word; cells >> word;) {
                if (word != "|") {
                    words.push_back(word);
                }
            }
            break;
        }
    }
    ASSERT_GT(words.size(), 20u) << cli.out;
    const PdfRead read = ReadPdf(pdf);
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.sizes.size(), read.pages.size());
    std::vector<int> landscape;
    for (std::size_t i = 0; i < read.sizes.size(); ++i) {
        if (read.sizes[i].width > read.sizes[i].height) {
            landscape.push_back(static_cast<int>(i) + 1);
            EXPECT_NEAR(read.sizes[i].width, 841.89, 0.5);
        } else {
            EXPECT_NEAR(read.sizes[i].width, 595.276, 0.5);
        }
    }
    // The schedule follows the cover, and is all the title blocks name "Schedule" but it.
    std::vector<int> schedule = read.PagesWith("Schedule");
    ASSERT_FALSE(schedule.empty());
    EXPECT_EQ(schedule.front(), 1);
    schedule.erase(schedule.begin());
    ASSERT_FALSE(schedule.empty());
    EXPECT_EQ(landscape, schedule);
    const double margin = 14 * 72 / 25.4;
    const std::regex box(R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)")re");
    for (const int page : schedule) {
        const std::string& text = read.pages[static_cast<std::size_t>(page) - 1];
        const double width = read.sizes[static_cast<std::size_t>(page) - 1].width;
        for (const std::string& word : words) {
            EXPECT_THAT(text, ::testing::ContainsRegex("(^|[ \n])" + Literal(word) + "([ \n]|$)"))
                << "page " << page << ": " << word;
        }
        const std::string number = std::to_string(page);
        const CliProcess bbox =
            RunProgram("/usr/bin/pdftotext", {"-bbox", "-f", number, "-l", number, pdf, "-"});
        for (std::sregex_iterator it(bbox.out.begin(), bbox.out.end(), box), end; it != end;
             ++it) {
            EXPECT_GE(std::stod((*it)[1]), margin - 1) << "page " << page;
            EXPECT_LE(std::stod((*it)[2]), width - margin + 1) << "page " << page;
        }
    }
}

}  // namespace
}  // namespace footing::sheetpdf
