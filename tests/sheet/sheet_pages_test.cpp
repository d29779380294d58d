// The HTML calculation sheet printed by a browser (headless Chromium) on the paper it is
// written for, read page by page as a checker turns them: the title block heads every page,
// no table row is split across two pages, no heading is left alone at a page's foot, and the
// last page has the box for the signatures.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "cli/command_line.h"
#include "project/paper.h"
#include "sheet/sheet_document.h"
#include "sheet/sheet_html.h"
#include "tests/cli/cli_process.h"
#include "tests/cli/temp_dir.h"
#include "tests/support/needs_tool.h"

namespace footing::sheet {
namespace {

using testing::CliProcess;
using testing::FindProgram;
using testing::RunProgram;
using testing::TempDir;

constexpr double kPointsPerMm = 72 / 25.4;
constexpr double kFootMargin = 16 * kPointsPerMm;  // the page's number stands below it

struct Word {
    double xMin = 0, yMin = 0, yMax = 0;
    std::string text;
};

// A line of a printed page: its words left to right.
struct Line {
    double xMin = 0, yMin = 0, yMax = 0;
    std::string text;
};

struct Page {
    double width = 0, height = 0;
    std::vector<Line> lines;  ///< top to bottom, the page's number at its foot left out
    std::string text;         ///< every word, the foot's too
};

std::string Unescaped(std::string text) {
    for (const auto& [entity, c] : {std::pair<std::string, std::string>{"&lt;", "<"},
                                    {"&gt;", ">"},
                                    {"&quot;", "\""},
                                    {"&#39;", "'"},
                                    {"&amp;", "&"}}) {
        for (std::size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1)) {
            text.replace(at, entity.size(), c);
        }
    }
    return text;
}

// The words of each page as pdftotext places them, gathered into lines.
std::vector<Page> ReadPages(const std::string& bbox) {
    static const std::regex pageTag(R"re(<page width="([0-9.]+)" height="([0-9.]+)")re");
    static const std::regex wordTag(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<Page> pages;
    std::vector<std::vector<Word>> words;
    std::istringstream in(bbox);
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (std::regex_search(text, m, pageTag)) {
            pages.push_back({std::stod(m[1]), std::stod(m[2]), {}, {}});
            words.emplace_back();
        } else if (std::regex_search(text, m, wordTag) && !pages.empty()) {
            words.back().push_back(
                {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), Unescaped(m[4])});
            pages.back().text += Unescaped(m[4]) + " ";
        }
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        std::ranges::sort(words[i], [](const Word& a, const Word& b) {
            return std::fabs(a.yMin - b.yMin) > 1.5 ? a.yMin < b.yMin : a.xMin < b.xMin;
        });
        for (const Word& word : words[i]) {
            if (word.yMin > pages[i].height - kFootMargin) {
                continue;
            }
            std::vector<Line>& lines = pages[i].lines;
            if (lines.empty() || std::fabs(word.yMin - lines.back().yMin) > 1.5) {
                lines.push_back({word.xMin, word.yMin, word.yMax, word.text});
            } else {
                lines.back().text += " " + word.text;
                lines.back().yMax = std::max(lines.back().yMax, word.yMax);
            }
        }
    }
    return pages;
}

// The sheet of a footing-cli run, printed to PDF and read back; empty when Chromium or
// poppler-utils is not installed.
std::vector<Page> Printed(const std::vector<std::string>& args, const project::Paper& paper,
                          const TempDir& dir, std::string* html = nullptr,
                          void (*dress)(SheetDocument&) = nullptr) {
    const std::string chromium = FindProgram("chromium");
    const std::string pdftotext = FindProgram("pdftotext");
    if (chromium.empty() || pdftotext.empty()) {
        return {};
    }
    const cli::CliRun run = cli::RunCommand(cli::ParseCommandLine(args).options);
    SheetDocument doc = BuildSheet(run.design, run.barChange);
    if (dress != nullptr) {
        dress(doc);
    }
    std::ostringstream out;
    WriteSheetHtml(out, doc, PictureForm::Svg, paper);
    if (html != nullptr) {
        *html = out.str();
    }
    const std::string page = dir.Write("sheet.html", out.str());
    const std::string pdf = dir / "sheet.pdf";
    const CliProcess print = RunProgram(
        chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update",
                   "--disable-sync", "--no-pdf-header-footer", "--user-data-dir=" + dir / "profile",
                   "--print-to-pdf=" + pdf, "file://" + page});
    EXPECT_EQ(print.status, 0) << print.err;
    const CliProcess bbox = RunProgram(pdftotext, {"-bbox", pdf, "-"});
    EXPECT_EQ(bbox.status, 0) << bbox.err;
    return ReadPages(bbox.out);
}

bool Installed() {
    return !FindProgram("chromium").empty() && !FindProgram("pdftotext").empty();
}

const std::vector<std::vector<std::string>> kLongSheets = {
    {"--t", "30", "--reply", "35", "--reply", "40", "--bar-row", "2"},
    {"--dead", "50", "--live", "30", "--moment-long", "8", "--round", "5"},
    {"--qa", "3", "--plain", "300x340", "--moment-long", "60", "--moment-short", "20",
     "--allow-uplift", "--auto"},
    {"--load", "200", "--qa", "0.75", "--auto"},
};

class SheetPagesTest : public ::testing::TestWithParam<project::Paper> {};

TEST_P(SheetPagesTest, TheTitleBlockHeadsEveryPageAndTheSignaturesEndTheSheet) {
    FOOTING_NEEDS_TOOL(Installed(), "chromium or poppler-utils (pdftotext)");
    const TempDir dir;
    const std::vector<Page> pages =
        Printed(kLongSheets[1], GetParam(), dir, nullptr, [](SheetDocument& doc) {
            doc.project.project = "Clinic, Block B";
            doc.project.engineer = "A. Hassan";
            doc.project.checker = "M. Fawzy";
            doc.project.number = "S-101";
            doc.footingId = "F7";
        });
    ASSERT_GE(pages.size(), 3u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const Page& page = pages[i];
        const std::string where = "page " + std::to_string(i + 1);
        // The paper the sheet was written for.
        EXPECT_NEAR(page.width, GetParam().width * kPointsPerMm, 1) << where;
        EXPECT_NEAR(page.height, GetParam().height * kPointsPerMm, 1) << where;
        // The title block is the head of the page: its fields before any other line.
        const auto checked = std::ranges::find_if(
            page.lines, [](const Line& l) { return l.text.find("Checked") != std::string::npos; });
        ASSERT_NE(checked, page.lines.end()) << where << ": no title block";
        std::string head;
        for (auto l = page.lines.begin(); l != page.lines.end() && l->yMin < checked->yMin + 25;
             ++l) {
            head += l->text + " ";
        }
        for (const char* field :
             {"Footing calculation sheet", "Footing F7", "Project", "Clinic, Block B", "Engineer",
              "A. Hassan", "M. Fawzy", "S-101"}) {
            // The sheet's name and mark wrap in their cell: read them word by word.
            std::istringstream each(field);
            for (std::string word; each >> word;) {
                EXPECT_THAT(head, ::testing::HasSubstr(word)) << where << ": " << field;
            }
        }
        EXPECT_LT(checked - page.lines.begin(), 8) << where;
        EXPECT_THAT(page.text, ::testing::HasSubstr("Page " + std::to_string(i + 1) + " of " +
                                                    std::to_string(pages.size())))
            << where;
    }
    const std::string& last = pages.back().text;
    for (const char* box : {"Designed", "Checked", "Approved", "Name", "Signature", "Date"}) {
        EXPECT_THAT(last, ::testing::HasSubstr(box)) << box;
    }
}

TEST_P(SheetPagesTest, RowsStayWholeAndHeadingsStayWithWhatFollows) {
    FOOTING_NEEDS_TOOL(Installed(), "chromium or poppler-utils (pdftotext)");
    static const std::regex headingTag("<h[23]>([^<]*)</h[23]>");
    int continued = 0;
    for (const auto& args : kLongSheets) {
        const TempDir dir;
        std::string html;
        const std::vector<Page> pages = Printed(args, GetParam(), dir, &html);
        const std::string name = ::testing::PrintToString(args);
        ASSERT_GE(pages.size(), 3u) << name;
        std::vector<std::string> headings;
        for (std::sregex_iterator it(html.begin(), html.end(), headingTag), end; it != end; ++it) {
            headings.push_back(Unescaped((*it)[1]));
        }
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const std::vector<Line>& lines = pages[i].lines;
            const std::string where = name + " page " + std::to_string(i + 1);
            ASSERT_FALSE(lines.empty()) << where;
            // The page does not end with a heading: what it heads starts on the next page.
            EXPECT_THAT(headings, ::testing::Not(::testing::Contains(lines.back().text))) << where;
            for (std::size_t l = 0; l + 1 < lines.size(); ++l) {
                // A table's head row: the row below it starts with its quantity's name, at
                // the left of the table, never with the rest of a row begun on the page
                // before.
                if (!lines[l].text.starts_with("Quantity Meaning Formula") &&
                    !lines[l].text.starts_with("Symbol Quantity Window field")) {
                    continue;
                }
                EXPECT_NEAR(lines[l + 1].xMin, lines[l].xMin, 2)
                    << where << ": \"" << lines[l + 1].text << "\" under the head row";
                continued +=
                    l > 0 && std::ranges::find(headings, lines[l - 1].text) == headings.end();
            }
        }
    }
    // Some table went on over a page, its head row repeated under the title block.
    EXPECT_GT(continued, 0);
}

INSTANTIATE_TEST_SUITE_P(Papers, SheetPagesTest, ::testing::ValuesIn(project::kPapers),
                         [](const ::testing::TestParamInfo<project::Paper>& paper) {
                             return std::string(paper.param.name);
                         });

}  // namespace
}  // namespace footing::sheet
