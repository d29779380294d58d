// footing-cli's drawings: --dxf FILE for one design, --dxf-dir DIR for a schedule. Each
// file is read back by ezdxf; a design that does not complete writes none.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/cli_process.h"
#include "tests/cli/temp_dir.h"
#include "tests/drawing/dxf_reading.h"

namespace footing::cli {
namespace {

using testing::CliProcess;
using testing::Dimensions;
using testing::OnlyObjectOwnersFixed;
using testing::ReadDxf;
using testing::RectangleOf;
using testing::RunCli;
using testing::TempDir;
using testing::Texts;

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::ranges::sort(names);
    return names;
}

TEST(CliDxfTest, DefaultDesignIsDrawnAtItsSizes) {
    TempDir dir;
    const std::string path = dir / "f.dxf";
    const CliProcess run = RunCli({"--dxf", path});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("Design completed."));
    const nlohmann::json dxf = ReadDxf(path);
    EXPECT_THAT(dxf["errors"], IsEmpty());
    EXPECT_TRUE(OnlyObjectOwnersFixed(dxf));
    EXPECT_FALSE(RectangleOf(dxf, "concrete", 2603.434, 2253.434).is_null());
    EXPECT_FALSE(RectangleOf(dxf, "concrete", 2003.434, 1653.434).is_null());
    EXPECT_EQ(
        Dimensions(dxf),
        (std::map<std::string, long>{
            {"225", 2253}, {"260", 2603}, {"165", 1653}, {"200", 2003}, {"50", 500}, {"40", 400}}));
    EXPECT_THAT(Texts(dxf), Contains("01 7#12/m'"));
}

TEST(CliDxfTest, DrawsTheBarShownAfterABarChange) {
    TempDir dir;
    const std::string path = dir / "f.dxf";
    const CliProcess run = RunCli({"--bar-row", "1", "--dxf", path});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(Texts(ReadDxf(path)), Contains("01 5#16/m'"));
    EXPECT_THAT(Texts(ReadDxf(path)), Contains("Shear, punching and anchorage safe"));

    // A bar the design's anchorage length does not anchor: drawn, and said so; exit 1.
    const CliProcess unanchored = RunCli({"--bar-row", "3", "--dxf", path});
    EXPECT_EQ(unanchored.status, 1);
    const std::vector<std::string> texts = Texts(ReadDxf(path));
    EXPECT_THAT(texts, Contains("01 5#22/m'"));
    EXPECT_THAT(texts, Contains("Shear and punching safe; anchorage fails for 22 mm bars (La "
                                "105.17 cm, 132 cm needed)"));
}

TEST(CliDxfTest, ADesignThatDoesNotCompleteWritesNoFile) {
    TempDir dir;
    const std::string path = dir / "f.dxf";
    const std::string kept = dir.Write("kept.dxf", "an earlier drawing");
    // Among them a pad of -20 cm, which once completed and was drawn.
    for (const char* input : {"--qa=0", "--t=-20"}) {
        for (const std::string& target : {path, kept}) {
            const CliProcess run = RunCli({input, "--dxf", target});
            EXPECT_EQ(run.status, 1);
            EXPECT_THAT(run.err, HasSubstr("no drawing written to \"" + target +
                                           "\": the design did not complete"));
        }
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(Contents(kept), "an earlier drawing");
    EXPECT_EQ(FilesIn(dir / ""), std::vector<std::string>{"kept.dxf"});
}

TEST(CliDxfTest, AFileThatCannotBeWrittenIsAUsageErrorBeforeAnythingRuns) {
    TempDir dir;
    std::filesystem::create_directory(dir / "folder.dxf");
    for (const std::string& target : {dir / "missing/f.dxf", dir / "folder.dxf"}) {
        const CliProcess run = RunCli({"--trace", "--dxf", target});
        EXPECT_EQ(run.status, 2) << target;
        EXPECT_THAT(run.out, IsEmpty());
        EXPECT_THAT(run.err, HasSubstr("cannot write the drawing to \"" + target + "\": "));
    }
    EXPECT_EQ(FilesIn(dir / ""), std::vector<std::string>{"folder.dxf"});
}

TEST(CliDxfTest, OptionsThatCannotGoTogether) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--no-design", "--dxf", "/tmp/x.dxf"},
          std::vector<std::string>{"--dxf-dir", "/tmp"},
          std::vector<std::string>{"--schedule", "-", "--dxf", "/tmp/x.dxf"}}) {
        const CliProcess run = RunCli(args);
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_THAT(run.out, IsEmpty());
    }
}

constexpr const char* kSchedule =
    "id,bc,tc,load,t\n"
    "C1,25,60,80,50\n"
    "C3,30,60,160,60\n"
    "C4,25,60,80,30\n"
    "C5,25,60,0,\n"
    "../C6,25,60,80,\n"
    "c1,30,65,80,\n";

// The last cell of each CSV line after the header (no field here holds a comma).
std::vector<std::string> LastCells(const CliProcess& run) {
    std::vector<std::string> cells;
    const std::vector<std::string> lines = run.Lines();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t comma = lines[i].rfind(',');
        cells.push_back(lines[i].substr(comma + 1));
    }
    return cells;
}

TEST(CliDxfTest, ScheduleDrawsEachDesignedRowUnderASafeDistinctName) {
    TempDir dir;
    const std::string csv = dir.Write("columns.csv", kSchedule);
    std::filesystem::create_directory(dir / "out");
    const CliProcess run = RunCli({"--schedule", csv, "--format", "csv", "--dxf-dir", dir / "out"});
    EXPECT_EQ(run.status, 1);  // C5 fails
    ASSERT_FALSE(run.Lines().empty());
    EXPECT_TRUE(run.Lines()[0].ends_with(",status,dxf"));
    // The totals rows close the table, and draw nothing.
    EXPECT_EQ(LastCells(run), (std::vector<std::string>{"C1.dxf", "C3.dxf", "C4.dxf", "",
                                                        "___C6.dxf", "c1-2.dxf", "", ""}));
    EXPECT_EQ(FilesIn(dir / "out"),
              (std::vector<std::string>{"C1.dxf", "C3.dxf", "C4.dxf", "___C6.dxf", "c1-2.dxf"}));
    EXPECT_EQ(FilesIn(dir / ""), (std::vector<std::string>{"columns.csv", "out"}));
    const nlohmann::json c3 = ReadDxf(dir / "out/C3.dxf");
    EXPECT_THAT(c3["errors"], IsEmpty());
    EXPECT_EQ(Texts(c3).front(), "C3");
    EXPECT_EQ(Dimensions(c3).at("328"), 3279);  // BP 3.27868 m, shown as 328
    EXPECT_EQ(Texts(ReadDxf(dir / "out/___C6.dxf")).front(), "../C6");
}

TEST(CliDxfTest, GroupedScheduleDrawsEachTypeOncePerColumnSize) {
    TempDir dir;
    const std::string csv = dir.Write("columns.csv", kSchedule);
    const CliProcess run = RunCli({"--schedule", csv, "--group", "--dxf-dir", dir / ""});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.out, HasSubstr("| completed | F2-25x60.dxf, F2-30x65.dxf |"));
    EXPECT_EQ(FilesIn(dir / ""), (std::vector<std::string>{"F1.dxf", "F2-25x60.dxf", "F2-30x65.dxf",
                                                           "F3.dxf", "columns.csv"}));
    const nlohmann::json f2 = ReadDxf(dir / "F2-30x65.dxf");
    EXPECT_EQ(Texts(f2).front(), "F2-30x65");
    EXPECT_THAT(Texts(f2), Contains("Columns c1"));
    EXPECT_THAT(Texts(f2), Contains("Column 30 x 65 cm, working load 80 t"));
    EXPECT_FALSE(RectangleOf(f2, "concrete", 650, 300).is_null());
    EXPECT_THAT(Texts(ReadDxf(dir / "F2-25x60.dxf")), Contains("Columns C1, ../C6"));
}

TEST(CliDxfTest, AFolderThatCannotTakeDrawingsIsAUsageError) {
    TempDir dir;
    const std::string csv = dir.Write("columns.csv", kSchedule);
    for (const std::string& folder : {dir / "missing", csv}) {
        const CliProcess run = RunCli({"--schedule", csv, "--dxf-dir", folder});
        EXPECT_EQ(run.status, 2);
        EXPECT_THAT(run.out, IsEmpty());
        EXPECT_THAT(run.err, HasSubstr("cannot write drawings into \"" + folder + "\""));
    }
}

// --group-step types are drawn once per column size their rows stand under, at the type's
// base, with the type's bars and every mark of its bar schedule, starters included.
TEST(CliDxfTest, GroupStepTypesAreDrawnPerColumnSize) {
    TempDir dir;
    const std::string csv = dir.Write("columns.csv",
                                      "id,bc,tc,load,starters\n"
                                      "A1,30,60,80,8x12\n"
                                      "A2,25,60,84,\n"
                                      "A3,30,60,79,\n");
    std::filesystem::create_directory(dir / "out");
    const CliProcess run = RunCli(
        {"--schedule", csv, "--format", "csv", "--group-step", "25", "--dxf-dir", dir / "out"});
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.Lines().size(), 2u);
    EXPECT_THAT(run.Lines()[1], HasSubstr("F1,3,\"A1, A2, A3\",250,275,"));
    EXPECT_THAT(run.Lines()[1], HasSubstr(",\"F1-30x60.dxf, F1-25x60.dxf\""));
    const std::vector<std::string> texts = Texts(ReadDxf(dir / "out/F1-30x60.dxf"));
    EXPECT_THAT(texts, Contains("Columns A1, A3"));
    EXPECT_THAT(texts, Contains("Plain footing 250 x 275 cm, tpc 40 cm"));
    EXPECT_THAT(texts, Contains(HasSubstr("03: 8 %%c12 column starters; BS 8666 shape 11")));
    EXPECT_THAT(texts, Contains(HasSubstr("(in 1 of the footings)")));
    // The type's steel in each direction, the largest its rows need: A2's 8.63 cm2/m.
    EXPECT_THAT(texts, Contains(HasSubstr("8.63 cm2/m: 8#12/m'")));
}

}  // namespace
}  // namespace footing::cli
