// A file is written whole beside its place and put there only when complete: the target is
// the old file or the whole new one, never half of it, and nothing is left beside it.

#include "files/replaced_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/cli/temp_dir.h"

namespace footing::files {
namespace {

using testing::TempDir;

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t FilesIn(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

TEST(WriteReplacing, PutsTheWholeTextInPlaceOfTheOld) {
    TempDir dir;
    const std::filesystem::path target = std::filesystem::path(dir / "sheet.html");
    std::ofstream(target) << "old sheet";
    EXPECT_EQ(WriteReplacing(target, [](std::ostream& out) { out << "new sheet"; }), std::nullopt);
    EXPECT_EQ(Read(target), "new sheet");
    EXPECT_EQ(FilesIn(target.parent_path()), 1u);
}

// A writer whose stream fails part way leaves the old file as it was, and no temporary one.
TEST(WriteReplacing, AFailedWriteKeepsTheOldFile) {
    TempDir dir;
    const std::filesystem::path target = std::filesystem::path(dir / "sheet.html");
    std::ofstream(target) << "old sheet";
    const WriteError why = WriteReplacing(target, [](std::ostream& out) {
        out << "half a sh";
        out.setstate(std::ios::badbit);
    });
    ASSERT_TRUE(why.has_value());
    EXPECT_EQ(Read(target), "old sheet");
    EXPECT_EQ(FilesIn(target.parent_path()), 1u);
}

// Every reason is the system's own words, a folder in the file's place included.
TEST(ReplacedFile, SaysWhyAPlaceTakesNoFile) {
    TempDir dir;
    std::filesystem::create_directory(dir / "taken.html");
    const struct {
        std::filesystem::path path;
        const char* reason;
    } cases[] = {
        {dir / "taken.html", "Is a directory"},
        {std::filesystem::path(dir / "missing") / "sheet.html", "No such file or directory"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplacedFile::CanWrite(c.path), c.reason) << c.path;
        EXPECT_EQ(WriteReplacing(c.path, [](std::ostream& out) { out << "x"; }), c.reason);
    }
    EXPECT_EQ(ReplacedFile::CanWrite(dir / "free.html"), std::nullopt);
    EXPECT_EQ(FilesIn(std::filesystem::path(dir / "taken.html").parent_path()), 1u);
}

// A folder takes drawings when it is one that takes a new file, or when it is not there yet
// and the nearest folder above it that is takes one; a file on the way makes it none.
// Asking creates nothing.
TEST(CanWriteInto, AFolderThatIsOrCanBeMade) {
    TempDir dir;
    const std::filesystem::path root(dir / "");
    std::ofstream(root / "plan.csv") << "x";
    const struct {
        std::filesystem::path folder;
        WriteError reason;
    } cases[] = {
        {root, std::nullopt},
        {root / "new", std::nullopt},
        {root / "new/deeper/", std::nullopt},
        {root / "plan.csv", "Not a directory"},
        {root / "plan.csv/new", "Not a directory"},
        {root / "plan.csv/new/deeper", "Not a directory"},
        {"", "No such file or directory"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CanWriteInto(c.folder), c.reason) << c.folder;
    }
    EXPECT_EQ(FilesIn(root), 1u);
    EXPECT_EQ(ReplacedFile::CanWrite(""), "No such file or directory");
}

TEST(MakeFolder, MakesTheFoldersAboveAndTakesOneThatIs) {
    TempDir dir;
    const std::filesystem::path root(dir / "");
    EXPECT_EQ(MakeFolder(root / "a/b"), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(root / "a/b"));
    EXPECT_EQ(MakeFolder(root / "a/b"), std::nullopt);
    std::ofstream(root / "f") << "x";
    EXPECT_TRUE(MakeFolder(root / "f/g").has_value());
}

// A writer of its own that opens the path it is given: what it wrote replaces the target only
// when it says nothing went wrong; its reason comes back, and no temporary stays.
TEST(WriteReplacingPath, PutsTheFileInPlaceOnlyWhenTheWriterSucceeds) {
    TempDir dir;
    const std::filesystem::path target = std::filesystem::path(dir / "book.xlsx");
    std::ofstream(target) << "old book";
    const auto writer = [](const char* text, WriteError why) {
        return [=](const std::filesystem::path& temporary) {
            EXPECT_NE(temporary, std::filesystem::path());
            std::ofstream(temporary, std::ios::binary) << text;
            return why;
        };
    };
    EXPECT_EQ(WriteReplacingPath(target, writer("half a bo", "the zip failed")), "the zip failed");
    EXPECT_EQ(Read(target), "old book");
    EXPECT_EQ(FilesIn(target.parent_path()), 1u);
    EXPECT_EQ(WriteReplacingPath(target, writer("new book", std::nullopt)), std::nullopt);
    EXPECT_EQ(Read(target), "new book");
    EXPECT_EQ(FilesIn(target.parent_path()), 1u);
}

}  // namespace
}  // namespace footing::files
