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

namespace footing::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::map<std::string, long> Dimensions(const nlohmann::json& dxf) {
    std::map<std::string, long> dims;
    for (const auto& d : dxf["dimensions"]) {
        dims[d["text"]] = std::lround(d["measurement"].get<double>());
    }
    return dims;
}

std::vector<std::string> Texts(const nlohmann::json& dxf) {
    std::vector<std::string> texts;
    for (const auto& text : dxf["texts"]) {
        texts.push_back(text["text"]);
    }
    return texts;
}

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
    EXPECT_THAT(Texts(dxf), Contains("7#12/m'"));
}

TEST(CliDxfTest, DrawsTheBarShownAfterABarChange) {
    TempDir dir;
    const std::string path = dir / "f.dxf";
    const CliProcess run = RunCli({"--bar-row", "3", "--dxf", path});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(Texts(ReadDxf(path)), Contains("3#22/m'"));
}

TEST(CliDxfTest, ADesignThatDoesNotCompleteWritesNoFile) {
    TempDir dir;
    const std::string path = dir / "f.dxf";
    const std::string kept = dir.Write("kept.dxf", "an earlier drawing");
    for (const std::string& target : {path, kept}) {
        const CliProcess run = RunCli({"--qa", "0", "--dxf", target});
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.err, HasSubstr("no drawing written to \"" + target +
                                       "\": the design did not complete"));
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

}  // namespace
}  // namespace footing::testing
