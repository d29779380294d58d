// Project files as an engineer writes them, good and bad: what each gives, or the error
// that names the key or the line at fault.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/project_file.h"
#include "tests/cli/temp_dir.h"

namespace footing::project {
namespace {

using footing::testing::TempDir;
using ::testing::HasSubstr;

TEST(ProjectFileTest, GoodFilesGiveTheirTexts) {
    const struct {
        const char* name;
        std::string text;
        ProjectData data;
    } cases[] = {
        {"every key",
         "project = \"Clinic, Block B\"\nclient = \"Ministry of Health\"\n"
         "location = \"Tanta\"\nengineer = \"A. Hassan\"\nchecker = \"M. Farid\"\n"
         "date = \"1 Dec 2026\"\nrevision = \"R2\"\nnumber = \"S-104\"\n",
         {"Clinic, Block B", "Ministry of Health", "Tanta", "A. Hassan", "M. Farid", "1 Dec 2026",
          "R2", "S-104"}},
        {"some keys, comments, a TOML date",
         "# the clinic\nengineer = 'A. Hassan'  # literal string\ndate = 2026-12-01\n",
         {.engineer = "A. Hassan", .date = "2026-12-01"}},
        {"empty file", "", {}},
        {"text beyond ASCII", "project = \"مستشفى\"\n", {.project = "مستشفى"}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const ProjectFileRead read = ReadProjectFile(dir.Write("project.toml", c.text));
        ASSERT_TRUE(read.Ok()) << c.name << ": " << read.error;
        for (const ProjectField& field : kProjectFields) {
            EXPECT_EQ(read.data.*field.member, c.data.*field.member) << c.name << " " << field.key;
        }
    }
}

TEST(ProjectFileTest, BadFilesNameTheKeyOrTheLine) {
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> said;
    } cases[] = {
        {"unknown key", "project = \"P\"\nengineers = \"A\"\n", {":2:", "\"engineers\""}},
        {"number", "revision = 2\n", {":1:", "\"revision\"", "text in quotes"}},
        {"boolean", "project = \"P\"\n\nchecker = true\n", {":3:", "\"checker\""}},
        {"table", "[project]\nname = \"P\"\n", {":1:", "\"project\""}},
        {"date and time", "date = 2026-12-01T10:00:00\n", {"\"date\""}},
        {"key twice", "client = \"A\"\nclient = \"B\"\n", {":2:"}},
        {"not TOML", "project = \"unclosed\n", {":1:"}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const std::string path = dir.Write("bad.toml", c.text);
        const ProjectFileRead read = ReadProjectFile(path);
        ASSERT_FALSE(read.Ok()) << c.name;
        EXPECT_THAT(read.error, ::testing::StartsWith(path + ":")) << c.name;
        for (const std::string& said : c.said) {
            EXPECT_THAT(read.error, HasSubstr(said)) << c.name;
        }
    }
    EXPECT_THAT(ReadProjectFile(dir / "missing.toml").error, HasSubstr("missing.toml"));
}

}  // namespace
}  // namespace footing::project
