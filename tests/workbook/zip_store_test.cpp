// The zip the workbook is stored in: its CRC-32 against the published check values, and its
// archives as Python's zipfile reads them, every file's CRC checked, and as `unzip -t` tests
// them where it is installed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/cli/temp_dir.h"
#include "tests/support/needs_tool.h"
#include "workbook/zip_store.h"

namespace footing::workbook {
namespace {

using testing::TempDir;

// Runs a command: its status and what it printed.
std::pair<int, std::string> RunCommand(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    if (!pipe) {
        return {-1, "cannot run " + command};
    }
    std::string out;
    char buffer[4096];
    for (std::size_t n = 0; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) {
        out.append(buffer, n);
    }
    return {pclose(pipe.release()), out};
}

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (const char byte : bytes) {
        hex.push_back(digits[static_cast<unsigned char>(byte) >> 4]);
        hex.push_back(digits[static_cast<unsigned char>(byte) & 0xF]);
    }
    return hex;
}

TEST(Crc32, GivesThePublishedCheckValues) {
    std::string everyByte;
    for (int b = 0; b < 256; ++b) {
        everyByte.push_back(static_cast<char>(b));
    }
    const struct {
        std::string bytes;
        std::uint32_t crc;
    } cases[] = {
        {"", 0x00000000},
        {"a", 0xE8B7BE43},
        {"abc", 0x352441C2},
        {"123456789", 0xCBF43926},  // the check value of CRC-32 (ISO-HDLC)
        {"The quick brown fox jumps over the lazy dog", 0x414FA339},
        {std::string(32, '\0'), 0x190A55AD},
        {everyByte, 0x29058C73},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Crc32(c.bytes), c.crc) << Hex(c.bytes.substr(0, 16));
    }
}

struct File {
    std::string name;
    std::string bytes;
};

TEST(ZipStore, PythonsZipfileReadsEveryFileWithItsCrcAndUnzipTestsThem) {
    std::string everyByte;
    for (int b = 0; b < 1024; ++b) {
        everyByte.push_back(static_cast<char>(b % 256));
    }
    // Text of a megabyte, a little different line by line.
    std::string large;
    for (int line = 0; large.size() < (1 << 20); ++line) {
        large += "<row r=\"" + std::to_string(line) + "\"><c><v>" +
                 std::to_string(line * 7919 % 10007) + "</v></c></row>\n";
    }
    const struct {
        const char* what;
        std::vector<File> files;
    } cases[] = {
        {"one file", {{"a.txt", "hello"}}},
        {"an empty file", {{"empty", ""}}},
        {"every byte value", {{"bytes.bin", everyByte}}},
        {"files in folders, kept in their order",
         {{"[Content_Types].xml", "<Types/>"}, {"z/last.xml", "<z/>"}, {"a/b/first.xml", "<a/>"}}},
        {"a larger file between two", {{"1", "x"}, {"large.xml", large}, {"2", "y"}}},
        {"no files", {}},
    };
    const bool haveUnzip = RunCommand("unzip -v").first == 0;
    TempDir dir;

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir / "a.zip";
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            ZipStore zip(out);
            for (const File& file : c.files) {
                ASSERT_EQ(zip.Add(file.name, file.bytes), std::nullopt);
            }
            ASSERT_EQ(zip.Finish(), std::nullopt);
            out.close();
            ASSERT_TRUE(out);
        }

        const auto [status, out] =
            RunCommand(std::string("/usr/bin/python3 '") + FOOTING_ZIP_READER + "' '" + path + "'");

        ASSERT_EQ(status, 0) << out;
        const nlohmann::json read = nlohmann::json::parse(out);
        EXPECT_TRUE(read["bad"].is_null()) << read["bad"];
        ASSERT_EQ(read["files"].size(), c.files.size());
        for (std::size_t i = 0; i < c.files.size(); ++i) {
            const nlohmann::json& file = read["files"][i];
            EXPECT_EQ(file["name"], c.files[i].name);
            EXPECT_EQ(file["method"], 0);  // stored
            EXPECT_EQ(file["date"], nlohmann::json({1980, 1, 1, 0, 0, 0}));
            EXPECT_EQ(file["size"], c.files[i].bytes.size());
            EXPECT_TRUE(file["hex"] == Hex(c.files[i].bytes)) << c.files[i].name;
        }
        if (haveUnzip && !c.files.empty()) {  // unzip calls an empty archive a warning
            const auto [tested, said] = RunCommand("unzip -tq '" + path + "'");
            EXPECT_EQ(tested, 0) << said;
        }
    }
}

// Past what a zip without its 64-bit extension counts, a file is refused, not written.
TEST(ZipStore, RefusesAFileMoreThanItCanCount) {
    std::ostringstream out;
    ZipStore zip(out);
    for (int i = 0; i < 65534; ++i) {
        ASSERT_EQ(zip.Add(std::to_string(i), ""), std::nullopt) << i;
    }
    const std::size_t before = out.str().size();

    const auto refused = zip.Add("one more", "");

    ASSERT_TRUE(refused.has_value());
    EXPECT_THAT(*refused, ::testing::HasSubstr("65534 files"));
    EXPECT_EQ(out.str().size(), before);
    EXPECT_EQ(zip.Finish(), std::nullopt);
}

}  // namespace
}  // namespace footing::workbook
