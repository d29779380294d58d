// footing-cli's files: every path a command line writes is checked before anything runs, so
// one that cannot be written is a usage error with nothing on stdout and no file written
// anywhere; a file that fails while being written, after the output went out, gives exit 1,
// names the file and leaves nothing half-written, and a library's own complaints stay unseen.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "tests/cli/cli_process.h"
#include "tests/cli/temp_dir.h"

namespace footing::cli {
namespace {

using testing::CliProcess;
using testing::RunCli;
using testing::RunProgram;
using testing::TempDir;

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Two columns with their places, so that every schedule output has something to write.
constexpr const char* kPlacedSchedule =
    "id,bc,tc,load,x,y\n"
    "C1,25,60,80,0,0\n"
    "C2,30,60,120,6,0\n";

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every name under the folder, nested ones as "dd/C1.dxf", sorted.
std::vector<std::string> Tree(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        names.push_back(std::filesystem::relative(entry.path(), folder).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// footing-cli run with files it writes limited to `bytes`, each write beyond failing as a
// full disk's would (the signal the limit sends is ignored, so the write says why).
CliProcess RunCliWithFilesUpTo(int bytes, const std::vector<std::string>& args) {
    std::vector<std::string> words = {
        "-c", "ulimit -f " + std::to_string(bytes / 512) + "; trap '' XFSZ; exec \"$0\" \"$@\"",
        FOOTING_CLI_PATH};
    words.insert(words.end(), args.begin(), args.end());
    return RunProgram("/bin/sh", words);
}

// The command line of a schedule that writes every output it can, each at a good place,
// then with one option's path replaced: the words as given.
std::vector<std::string> ScheduleArgs(const TempDir& dir, const std::string& csv,
                                      const std::string& option = {},
                                      const std::string& path = {}) {
    std::map<std::string, std::string> outputs = {{"--dxf-dir", dir / "dd"},
                                                  {"--bbs", dir / "ok.csv"},
                                                  {"--xlsx", dir / "ok.xlsx"},
                                                  {"--layout", dir / "plan.dxf"}};
    if (HasPdfWriter()) {
        outputs["--sheet-pdf"] = dir / "ok.pdf";
    }
    if (!option.empty()) {
        outputs[option] = path;
    }
    std::vector<std::string> args = {"--schedule", csv};
    for (const auto& [name, value] : outputs) {
        args.push_back(name);
        args.push_back(value);
    }
    return args;
}

// Each output of a schedule at a place that takes no file: the run is refused before the
// table, and neither the drawings' folder nor any other file is written.
TEST(CliOutputs, AScheduleOutputThatCannotBeWrittenRunsNothingAndWritesNothing) {
    TempDir dir;
    const std::string csv = dir.Write("s.csv", kPlacedSchedule);
    const std::string missing = "/nonexistent/footing-cli-test/x";
    const std::string underFile = csv + "/x";  // a file used as a folder
    const struct {
        std::string option;
        std::string path;
        std::string says;  // what the message calls it, then the system's reason
    } cases[] = {
        {"--xlsx", missing,
         "cannot write the workbook to \"" + missing + "\": No such file or directory"},
        {"--xlsx", dir / "", "cannot write the workbook to \"" + (dir / "") + "\": "},
        {"--bbs", missing, "cannot write the bar schedule to \"" + missing + "\": "},
        {"--bbs", underFile,
         "cannot write the bar schedule to \"" + underFile + "\": Not a directory"},
        {"--layout", missing, "cannot write the layout plan to \"" + missing + "\": "},
        {"--dxf-dir", underFile,
         "cannot write drawings into \"" + underFile + "\": Not a directory"},
        {"--dxf-dir", csv, "cannot write drawings into \"" + csv + "\": Not a directory"},
        {"--sheet-pdf", missing, "cannot write the sheet to \"" + missing + "\": "},
    };
    for (const auto& c : cases) {
        if (c.option == "--sheet-pdf" && !HasPdfWriter()) {
            continue;
        }
        const CliProcess run = RunCli(ScheduleArgs(dir, csv, c.option, c.path));
        EXPECT_EQ(run.status, 2) << c.option << " " << c.path;
        EXPECT_THAT(run.out, IsEmpty()) << c.option << " " << c.path;
        EXPECT_THAT(run.err, HasSubstr("footing-cli: " + c.says)) << c.option;
        EXPECT_THAT(run.err, Not(HasSubstr("[ERROR]")));
        EXPECT_EQ(Tree(dir / ""), std::vector<std::string>{"s.csv"}) << c.option << " " << c.path;
    }
    // And with every path good, every output is written, the drawings' folder made for them.
    const CliProcess good = RunCli(ScheduleArgs(dir, csv));
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_THAT(good.out, HasSubstr("| C2 |"));
    for (const char* file : {"dd/C1.dxf", "dd/C2.dxf", "ok.csv", "ok.xlsx", "plan.dxf"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / file)) << file;
    }
}

// The same for one footing's files: the drawing, both sheets and the bar schedule.
TEST(CliOutputs, AFootingOutputThatCannotBeWrittenRunsNothingAndWritesNothing) {
    TempDir dir;
    std::filesystem::create_directory(dir / "taken");
    const struct {
        std::string option;
        std::string holds;
    } cases[] = {
        {"--dxf", "the drawing"},
        {"--sheet-html", "the sheet"},
        {"--sheet-pdf", "the sheet"},
        {"--bbs", "the bar schedule"},
    };
    for (const auto& bad : cases) {
        if (bad.option == "--sheet-pdf" && !HasPdfWriter()) {
            continue;
        }
        std::vector<std::string> args = {"--trace"};
        for (const auto& c : cases) {
            if (c.option == "--sheet-pdf" && !HasPdfWriter()) {
                continue;
            }
            args.push_back(c.option);
            args.push_back(&c == &bad ? dir / "taken" : dir / ("f" + c.option));
        }
        const CliProcess run = RunCli(args);
        EXPECT_EQ(run.status, 2) << bad.option;
        EXPECT_THAT(run.out, IsEmpty()) << bad.option;
        EXPECT_THAT(run.err, HasSubstr("cannot write " + bad.holds + " to \"" + (dir / "taken") +
                                       "\": Is a directory"));
        EXPECT_EQ(Tree(dir / ""), std::vector<std::string>{"taken"}) << bad.option;
    }
}

// Two outputs at one file, or an output at the schedule it reads, would leave one of them
// lost: refused, and the schedule kept.
TEST(CliOutputs, TwoOutputsAtOneFileAreAUsageError) {
    TempDir dir;
    const std::string csv = dir.Write("s.csv", kPlacedSchedule);
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--schedule", csv, "--bbs", dir / "a.out", "--xlsx", dir / "a.out"},
         "--xlsx would write over the file of --bbs, \"" + (dir / "a.out") + "\""},
        {{"--schedule", csv, "--bbs", dir / "x/../s.csv"},
         "--bbs would write over the file of --schedule"},
        {{"--dxf", dir / "f", "--bbs", dir / "./f"}, "--bbs would write over the file of --dxf"},
    };
    std::filesystem::create_directory(dir / "x");
    for (const auto& c : cases) {
        const CliProcess run = RunCli(c.args);
        EXPECT_EQ(run.status, 2) << c.says;
        EXPECT_THAT(run.out, IsEmpty());
        EXPECT_THAT(run.err, HasSubstr(c.says));
        EXPECT_EQ(Tree(dir / ""), (std::vector<std::string>{"s.csv", "x"})) << c.says;
        EXPECT_EQ(Contents(csv), kPlacedSchedule);
    }
}

// A drawings' folder that is not there yet is made, with the folders above it, but only
// for a schedule that runs: one whose header does not suit the layout plan makes none.
TEST(CliOutputs, TheDrawingsFolderIsMadeOnlyForAScheduleThatRuns) {
    TempDir dir;
    const std::string csv = dir.Write("s.csv", kPlacedSchedule);
    const CliProcess made = RunCli({"--schedule", csv, "--dxf-dir", dir / "a/b"});
    EXPECT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(Tree(dir / "a"), (std::vector<std::string>{"b", "b/C1.dxf", "b/C2.dxf"}));

    const std::string unplaced = dir.Write("u.csv", "id,bc,tc,load\nC1,25,60,80\n");
    const CliProcess refused =
        RunCli({"--schedule", unplaced, "--dxf-dir", dir / "c", "--layout", dir / "plan.dxf"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_THAT(refused.out, IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(dir / "c"));
}

// A workbook that fails while being written (here the file size limit, as a full disk
// would): the table is out, so exit 1, the message names the file and nothing else is
// printed, and neither the workbook nor its temporary is left.
TEST(CliOutputs, AWorkbookThatFailsWhileWrittenLeavesNothingAndExitsOne) {
    TempDir dir;
    const std::string csv = dir.Write("s.csv", kPlacedSchedule);
    const std::string book = dir / "a.xlsx";
    const CliProcess run =
        RunCliWithFilesUpTo(4096, {"--schedule", csv, "--format", "csv", "--xlsx", book});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_THAT(run.out, HasSubstr("C2,30,60,120"));
    EXPECT_THAT(run.err, HasSubstr("cannot write the workbook \"" + book + "\""));
    EXPECT_THAT(run.err, Not(HasSubstr("[ERROR]")));
    EXPECT_THAT(run.err, Not(HasSubstr("/.a.xlsx.")));  // the temporary's name
    EXPECT_EQ(Tree(dir / ""), std::vector<std::string>{"s.csv"});
}

// One footing's drawing that fails while being written: the report is out, exit 1, the
// file named, nothing of it left.
TEST(CliOutputs, ADrawingThatFailsWhileWrittenLeavesNothingAndExitsOne) {
    TempDir dir;
    const std::string drawing = dir / "f.dxf";
    const CliProcess run = RunCliWithFilesUpTo(4096, {"--dxf", drawing});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_THAT(run.out, HasSubstr("Design completed."));
    EXPECT_THAT(run.err, HasSubstr(drawing));
    EXPECT_THAT(Tree(dir / ""), IsEmpty());
}

}  // namespace
}  // namespace footing::cli
