// footing-cli's PDF sheets read back through pdfinfo and pdftotext: the project file and its
// errors, the paper, and one PDF of a whole schedule, each sheet's pages naming its footing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "project/paper.h"
#include "project/project_data.h"
#include "tests/cli/cli_process.h"
#include "tests/cli/temp_dir.h"
#include "tests/sheetpdf/pdf_reading.h"

namespace footing::cli {
namespace {

using footing::testing::CliProcess;
using footing::testing::PdfRead;
using footing::testing::ReadPdf;
using footing::testing::RunCli;
using footing::testing::TempDir;
using ::testing::HasSubstr;

constexpr const char* kProject =
    "project = \"Clinic, Block B\"\nclient = \"Ministry of Health\"\nlocation = \"Tanta\"\n"
    "engineer = \"A. Hassan\"\nchecker = \"M. Farid\"\ndate = 2026-12-01\nrevision = \"R2\"\n"
    "number = \"S-104\"\n";

// Every page of the PDF numbered "Sheet i of n" of its own count.
void ExpectNumberedThrough(const PdfRead& read) {
    const std::size_t pages = read.pages.size();
    for (std::size_t i = 0; i < pages; ++i) {
        EXPECT_THAT(read.pages[i],
                    HasSubstr("Sheet " + std::to_string(i + 1) + " of " + std::to_string(pages)));
    }
}

TEST(CliProjectTest, AProjectFileOrPaperThatIsNotRightIsAUsageErrorNamingIt) {
    TempDir dir;
    const struct {
        std::vector<std::string> args;
        std::string file;
        std::vector<std::string> said;
    } cases[] = {
        {{"--project"}, "project = \"P\"\nrevison = \"R1\"\n", {":2:", "\"revison\""}},
        {{"--project"}, "date = \"D\"\nnumber = 104\n", {":2:", "\"number\"", "in quotes"}},
        {{"--project"}, "client = \"unclosed\n", {"--project", ":1:"}},
        {{"--paper", "a5"}, "", {"--paper", "a4 or letter", "\"a5\""}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        if (!c.file.empty()) {
            args.push_back(dir.Write("p.toml", c.file));
        }
        args.insert(args.end(), {"--sheet-html", dir / "sheet.html"});
        const CliProcess cli = RunCli(args);
        EXPECT_EQ(cli.status, 2) << c.file;
        EXPECT_EQ(cli.out, "");
        for (const std::string& said : c.said) {
            EXPECT_THAT(cli.err, HasSubstr(said)) << c.file;
        }
        EXPECT_FALSE(std::filesystem::exists(dir / "sheet.html"));
    }
}

TEST(CliSheetPdfTest, TheSheetHasTheProjectOnEveryPageOnThePaperAsked) {
    if (!HasPdfWriter()) {
        GTEST_SKIP() << "built without Qt";
    }
    TempDir dir;
    const std::string project = dir.Write("clinic.toml", kProject);
    for (const footing::project::Paper& paper : footing::project::kPapers) {
        const std::string pdf = dir / "sheet.pdf";
        const std::string html = dir / "sheet.html";
        const CliProcess cli = RunCli({"--project", project, "--paper", std::string(paper.name),
                                       "--sheet-pdf", pdf, "--sheet-html", html});
        ASSERT_EQ(cli.status, 0) << cli.err;
        EXPECT_EQ(cli.err, "");
        const PdfRead read = ReadPdf(pdf);
        EXPECT_NEAR(read.width, paper.width * 72 / 25.4, 0.5) << paper.name;
        EXPECT_NEAR(read.height, paper.height * 72 / 25.4, 0.5) << paper.name;
        ASSERT_GE(read.pages.size(), 2u);
        ExpectNumberedThrough(read);
        for (const std::string& page : read.pages) {
            for (const char* value :
                 {"Clinic, Block B", "Ministry of Health", "2026-12-01", "S-104"}) {
                EXPECT_THAT(page, HasSubstr(value));
            }
        }
        // The HTML page has the same project.
        EXPECT_THAT(footing::testing::RunProgram("/bin/cat", {html}).out,
                    HasSubstr("Clinic, Block B"));
    }
}

TEST(CliSheetPdfTest, ASheetOfNoDesignOrWithoutAWriterIsAUsageError) {
    TempDir dir;
    const std::string pdf = dir / "sheet.pdf";
    const CliProcess noDesign = RunCli({"--no-design", "--sheet-pdf", pdf});
    EXPECT_EQ(noDesign.status, 2);
    EXPECT_THAT(noDesign.err, HasSubstr("--sheet-pdf"));
    const CliProcess unwritable = RunCli({"--sheet-pdf", "/nonexistent/dir/sheet.pdf"});
    EXPECT_EQ(unwritable.status, 2);
    if (!HasPdfWriter()) {
        const CliProcess cli = RunCli({"--sheet-pdf", pdf});
        EXPECT_EQ(cli.status, 2);
        EXPECT_THAT(cli.err, HasSubstr("no PDF writer"));
    }
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// A building of four columns, two of them alike: with each option the cover lists every
// footing or type, then each one's sheet follows, every page of it naming it, in the
// cover's order, numbered through the file.
TEST(CliSheetPdfTest, AScheduleGivesOnePdfWithASheetPerFootingOrType) {
    if (!HasPdfWriter()) {
        GTEST_SKIP() << "built without Qt";
    }
    TempDir dir;
    const std::string csv =
        dir.Write("building.csv",
                  "id,bc,tc,load\nK-101,25,60,80\nK-102,30,50,61\nK-103,25,60,80\n"
                  "K-104,40,70,150\n");
    const std::string project = dir.Write("clinic.toml", kProject);
    const struct {
        std::vector<std::string> options;
        std::vector<std::string> names;  // as the title blocks name the sheets, in order
    } cases[] = {
        {{}, {"K-101", "K-102", "K-103", "K-104"}},
        {{"--group"}, {"F1 (K-104)", "F2 (K-101, K-103)", "F3 (K-102)"}},
    };
    for (const auto& c : cases) {
        const std::string pdf = dir / "building.pdf";
        std::vector<std::string> args = {"--schedule", csv,           "--project",
                                         project,      "--sheet-pdf", pdf};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliProcess cli = RunCli(args);
        ASSERT_EQ(cli.status, 0) << cli.err;
        EXPECT_THAT(cli.out, HasSubstr("| K-102 |"));  // the table still goes to stdout
        const PdfRead read = ReadPdf(pdf);
        ExpectNumberedThrough(read);
        // The cover: the project and every footing.
        EXPECT_THAT(read.pages.front(), HasSubstr("Clinic, Block B"));
        for (const char* id : {"K-101", "K-102", "K-103", "K-104"}) {
            EXPECT_THAT(read.pages.front(), HasSubstr(id));
        }
        // After the cover and the table, each page names one sheet, the sheets in order.
        std::vector<std::string> named;
        for (std::size_t i = 0; i < read.pages.size(); ++i) {
            std::vector<std::string> on;
            for (const std::string& name : c.names) {
                if (read.pages[i].find(name) != std::string::npos) {
                    on.push_back(name);
                }
            }
            if (on.size() > 1 || (on.empty() && named.empty())) {
                continue;  // the cover and the schedule's pages
            }
            ASSERT_EQ(on.size(), 1u) << "page " << i + 1;
            if (named.empty() || named.back() != on.front()) {
                named.push_back(on.front());
            }
        }
        EXPECT_EQ(named, c.names);
    }
}

// The schedule's pages lay out the schedule's own cells: an id with a pipe, a backslash or a
// comma stands whole in its cell, as the CSV gave it, and the type's sheet names its columns.
TEST(CliSheetPdfTest, AnIdWithAPipeOrACommaStandsWholeInTheTable) {
    if (!HasPdfWriter()) {
        GTEST_SKIP() << "built without Qt";
    }
    TempDir dir;
    const std::string csv = dir.Write(
        "building.csv", "id,bc,tc,load\n\"K|1\",25,60,80\n\"K,2\",25,60,80\nK\\3,30,50,61\n");
    for (const std::vector<std::string>& grouping :
         {std::vector<std::string>{}, std::vector<std::string>{"--group"}}) {
        const std::string pdf = dir / "building.pdf";
        std::vector<std::string> args = {"--schedule", csv, "--sheet-pdf", pdf};
        args.insert(args.end(), grouping.begin(), grouping.end());
        const CliProcess cli = RunCli(args);
        ASSERT_EQ(cli.status, 0) << cli.err;
        const PdfRead read = ReadPdf(pdf);
        ASSERT_GE(read.pages.size(), 2u);
        const std::string& table = read.pages[1];  // the schedule follows the cover
        std::set<std::string> words;
        std::istringstream text(table);
        for (std::string word; text >> word;) {
            words.insert(word.ends_with(',') ? word.substr(0, word.size() - 1) : word);
        }
        for (const char* id : {"K|1", "K,2", "K\\3"}) {
            EXPECT_TRUE(words.contains(id)) << id << " in\n" << table;
        }
        if (!grouping.empty()) {
            EXPECT_FALSE(read.PagesWith("F1 (K|1, K,2), designed for K|1").empty());
        }
    }
}

}  // namespace
}  // namespace footing::cli
