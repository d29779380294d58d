// The HTML calculation sheet printed by a browser (headless Chromium) on A4 and on Letter:
// every table's right border is drawn inside the printable width, and so is every word.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/cli_process.h"
#include "tests/cli/temp_dir.h"
#include "tests/support/needs_tool.h"

namespace footing::sheet {
namespace {

using testing::CliProcess;
using testing::FindProgram;
using testing::RunCli;
using testing::RunProgram;
using testing::TempDir;

constexpr double kPointsPerMm = 72 / 25.4;
constexpr double kSideMargin = 14 * kPointsPerMm;  // the sheet's left and right page margin
constexpr double kFootMargin = 16 * kPointsPerMm;

struct Word {
    double xMin = 0;
    double xMax = 0;
    std::string text;
    double yMin = 0;
};

struct Page {
    double width = 0;  // points
    double height = 0;
    std::vector<Word> words;
    // The page at 144 dpi in grey, one byte a pixel: two pixels make one point.
    int pixelsWide = 0;
    int pixelsHigh = 0;
    std::vector<unsigned char> grey;

    // The x of the rightmost vertical line at least `length` pixels long, or -1.
    int RightmostVerticalLine(int length) const {
        for (int x = pixelsWide - 1; x >= 0; --x) {
            int run = 0;
            for (int y = 0; y < pixelsHigh; ++y) {
                run = grey[static_cast<std::size_t>(y * pixelsWide + x)] < 230 ? run + 1 : 0;
                if (run >= length) {
                    return x;
                }
            }
        }
        return -1;
    }
};

std::vector<Page> ReadPages(const std::string& bboxHtml) {
    std::vector<Page> pages;
    static const std::regex page(R"re(<page width="([0-9.]+)" height="([0-9.]+)")re");
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
    std::istringstream lines(bboxHtml);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, page)) {
            pages.push_back({.width = std::stod(m[1]),
                             .height = std::stod(m[2]),
                             .words = {},
                             .pixelsWide = 0,
                             .pixelsHigh = 0,
                             .grey = {}});
        } else if (std::regex_search(line, m, word) && !pages.empty()) {
            pages.back().words.push_back({std::stod(m[1]), std::stod(m[3]), m[4], std::stod(m[2])});
        }
    }
    return pages;
}

void ReadImage(const std::string& pgm, Page& page) {
    std::ifstream in(pgm, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> page.pixelsWide >> page.pixelsHigh >> maxValue;
    in.get();
    page.grey.resize(static_cast<std::size_t>(page.pixelsWide * page.pixelsHigh));
    in.read(reinterpret_cast<char*>(page.grey.data()),
            static_cast<std::streamsize>(page.grey.size()));
    ASSERT_EQ(magic, "P5");
    ASSERT_TRUE(in) << pgm;
}

class SheetPrintTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SheetPrintTest, TablesAndWordsStayWithinThePrintableWidth) {
    const std::string chromium = FindProgram("chromium");
    const std::string pdftotext = FindProgram("pdftotext");
    const std::string pdftoppm = FindProgram("pdftoppm");
    FOOTING_NEEDS_TOOL(!chromium.empty() && !pdftotext.empty() && !pdftoppm.empty(),
                       "chromium or poppler-utils (pdftotext, pdftoppm)");
    const TempDir dir;
    const std::string sheet = dir / "sheet.html";
    // Three passes with questions: every kind of table, the revisions' long prompts too.
    const CliProcess cli =
        RunCli({"--t", "30", "--reply", "35", "--reply", "40", "--sheet-html", sheet});
    ASSERT_EQ(cli.status, 0) << cli.err;
    // The paper of this run: the sheet asks for A4; a printer with Letter overrides it.
    std::ifstream in(sheet);
    std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    html.replace(html.find("</head>"), 7,
                 std::string("<style>@page { size: ") + GetParam() + "; }</style></head>");
    const std::string printed = dir.Write("printed.html", html);
    const std::string pdf = dir / "sheet.pdf";

    const CliProcess print = RunProgram(
        chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update",
                   "--disable-sync", "--no-pdf-header-footer", "--user-data-dir=" + dir / "profile",
                   "--print-to-pdf=" + pdf, "file://" + printed});
    ASSERT_EQ(print.status, 0) << print.err;
    const CliProcess bbox = RunProgram(pdftotext, {"-bbox", pdf, "-"});
    ASSERT_EQ(bbox.status, 0) << bbox.err;
    std::vector<Page> pages = ReadPages(bbox.out);
    ASSERT_GE(pages.size(), 2u);
    const CliProcess images = RunProgram(pdftoppm, {"-r", "144", "-gray", pdf, dir / "page"});
    ASSERT_EQ(images.status, 0) << images.err;

    bool resultShown = false;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        Page& page = pages[i];
        const double left = kSideMargin - 1;
        const double right = page.width - kSideMargin + 1;
        for (const Word& word : page.words) {
            EXPECT_GE(word.xMin, left) << "page " << i + 1 << ": " << word.text;
            EXPECT_LE(word.xMax, right) << "page " << i + 1 << ": " << word.text;
            resultShown = resultShown || word.text == "t.m/m";
        }
        // pdftoppm numbers its pages with as many digits as the last one needs.
        ReadImage(dir / ("page-" + std::to_string(i + 1) + ".pgm"), page);
        const double border = page.RightmostVerticalLine(80) / 2.0;
        ASSERT_GE(border, 0) << "page " << i + 1 << " has no table border";
        EXPECT_LE(border, right) << "page " << i + 1;
        // The border is the table's own, right of its texts, not a column rule inside it; the
        // page's number stands in the margin below.
        double rightmostWord = 0;
        for (const Word& word : page.words) {
            if (word.yMin < page.height - kFootMargin) {
                rightmostWord = std::max(rightmostWord, word.xMax);
            }
        }
        EXPECT_GT(border, rightmostWord) << "page " << i + 1;
    }
    EXPECT_TRUE(resultShown);  // "9.811 t.m/m" is printed whole
}

INSTANTIATE_TEST_SUITE_P(Papers, SheetPrintTest, ::testing::Values("A4", "letter"),
                         [](const ::testing::TestParamInfo<const char*>& paper) {
                             return std::string(paper.param) == "A4" ? "A4" : "Letter";
                         });

}  // namespace
}  // namespace footing::sheet
