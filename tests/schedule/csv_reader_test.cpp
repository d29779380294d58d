// The CSV reader's rules, each as a case: line ends, the byte order mark, quotes and what
// surrounds them, blanks, blank lines, NUL bytes and the line each record starts on; the
// same cases across the end of a read block; and a stream that fails part way.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/cli_options.h"
#include "schedule/csv_reader.h"
#include "schedule/schedule_run.h"
#include "tests/schedule/csv_records.h"

namespace footing::schedule {
namespace {

using namespace std::string_literals;

// The reader reads its stream in blocks of this size; cases are also read across their end.
constexpr std::size_t kReadBlock = 64 * 1024;
constexpr std::string_view kMark = "\xEF\xBB\xBF";

using footing::testing::ReadAll;
using footing::testing::Record;

struct Case {
    const char* rule;
    std::string text;
    std::vector<Record> records;
};

const std::vector<Case>& Cases() {
    const std::string mark(kMark);
    static const std::vector<Case> cases = {
        {"LF ends a line, the last may end without", "a,b\nc", {{1, {"a", "b"}}, {2, {"c"}}}},
        {"CRLF ends a line", "a\r\nb\r\n", {{1, {"a"}}, {2, {"b"}}}},
        {"a byte order mark at the start is dropped", mark + "a,b\n", {{1, {"a", "b"}}}},
        {"a byte order mark alone is no record", mark, {}},
        {"a byte order mark after the start is text",
         "a\n" + mark + "b\n " + mark,
         {{1, {"a"}}, {2, {mark + "b"}}, {3, {mark}}}},
        {"quotes hold separators and doubled quotes",
         "\"a,b\",\"say \"\"hi\"\"\"\n",
         {{1, {"a,b", "say \"hi\""}}}},
        {"quotes hold line breaks, and the lines still count",
         "\"1\n2\r\n3\",x\ny\n",
         {{1, {"1\n2\r\n3", "x"}}, {4, {"y"}}}},
        {"blank lines are skipped and counted", "\n \t\r\n\na\n\n", {{4, {"a"}}}},
        {"blanks around an unquoted field are dropped, those inside kept",
         " \ta b \t, c\t\n",
         {{1, {"a b", "c"}}}},
        {"blanks inside quotes are kept, those before and after the quotes dropped",
         "  \" a \" ,x\n\"b\" \t\r\n",
         {{1, {" a ", "x"}}, {2, {"b"}}}},
        {"text after a closing quote joins the field with the quote, still quoted",
         "\"a\"b,c\"\n\"d\" e\",f\n",
         {{1, {"a\"b,c"}}, {2, {"d\" e", "f"}}}},
        {"a quote after blanks after a closing quote may close the field in turn",
         "\"a\" \" ,c\n",
         {{1, {"a\" ", "c"}}}},
        {"a quote inside an unquoted field is text", "a\"b\",c\"\n", {{1, {"a\"b\"", "c\""}}}},
        {"a quote left open runs to the end of the input",
         "a,\"b\nc, \n",
         {{1, {"a", "b\nc, \n"}}}},
        {"a closing quote may end the input, blanks after it dropped", "\"a\" ", {{1, {"a"}}}},
        {"a lone CR ends a record but not a line",
         "a\rb\nc\n",
         {{1, {"a"}}, {1, {"b"}}, {2, {"c"}}}},
        {"a NUL byte is text", "a\0b,\0\n\0\n"s, {{1, {"a\0b"s, "\0"s}}, {2, {"\0"s}}}},
        {"empty fields, quoted or not, and after a last separator",
         ",\n\"\"\na,",
         {{1, {"", ""}}, {2, {""}}, {3, {"a", ""}}}},
        {"';' and tabs are text, a header so separated one field",
         "id;bc\ttc\t\n",
         {{1, {"id;bc\ttc"}}}},
        {"an empty input has no records", "", {}},
    };
    return cases;
}

TEST(CsvReader, ReadsEachRule) {
    for (const Case& c : Cases()) {
        EXPECT_EQ(ReadAll(c.text), c.records) << c.rule;
    }
}

// Every case again with the end of a read block at each of its bytes, moved there by blank
// lines before it, so that whatever the reader is in the middle of runs on into the next block.
TEST(CsvReader, ReadsEachRuleAcrossTheEndOfABlock) {
    for (const Case& c : Cases()) {
        if (c.text.starts_with(kMark)) {
            continue;  // a mark is dropped only at the start
        }
        for (std::size_t at = 1; at < c.text.size(); ++at) {
            const std::size_t before = kReadBlock - at;
            std::vector<Record> expected = c.records;
            for (Record& record : expected) {
                record.line += before;
            }
            ASSERT_EQ(ReadAll(std::string(before, '\n') + c.text), expected)
                << c.rule << ", the block ending after byte " << at;
        }
    }
}

// A stream whose source serves its text and then breaks down.
class BreakingBuffer final : public std::streambuf {
public:
    explicit BreakingBuffer(std::string text) : text_(std::move(text)) {}

protected:
    int_type underflow() override {
        if (served_) {
            throw std::runtime_error("the disk went away");
        }
        served_ = true;
        setg(text_.data(), text_.data(), text_.data() + text_.size());
        return traits_type::to_int_type(text_[0]);
    }

private:
    std::string text_;
    bool served_ = false;
};

// A header and rows, a block and a half of them: the stream fails in the second block.
std::string ManyRows() {
    std::string text = "id,bc,tc,load\n";
    for (int i = 1; text.size() < kReadBlock + kReadBlock / 2; ++i) {
        text += "C" + std::to_string(i) + ",25,60,0\n";
    }
    return text;
}

// The lines whose line feed falls within the first block: the records read before the
// stream fails in the second.
std::size_t LinesOfFirstBlock(const std::string& text) {
    return static_cast<std::size_t>(
        std::ranges::count(std::string_view(text).substr(0, kReadBlock), '\n'));
}

TEST(CsvReader, AStreamThatFailsLeavesTheLastRecordRead) {
    const std::string text = ManyRows();
    const std::size_t lines = LinesOfFirstBlock(text);
    BreakingBuffer buffer(text);
    std::istream in(&buffer);
    CsvReader reader(in);
    std::size_t read = 0;
    CsvRecord record;
    while (reader.Next(record)) {
        ++read;
        ASSERT_EQ(record.line, read);
    }
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(read, lines);
    const std::string id = "C" + std::to_string(lines - 1);
    EXPECT_EQ(record.line, lines);
    EXPECT_EQ(record.fields, (std::vector<std::string>{id, "25", "60", "0"}));
}

TEST(CsvReader, AScheduleWhoseStreamFailsSaysSo) {
    const std::string many = ManyRows();
    const struct {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"before its first record", "id,bc,tc,load\nC1,25,60,80\n",
         "footing-cli: the schedule cannot be read\n"},
        {"after some rows", many,
         "footing-cli: reading the schedule failed after line " +
             std::to_string(LinesOfFirstBlock(many)) + "\n"},
    };
    const ScheduleSettings settings = cli::ScheduleSettingsFrom(cli::CliOptions());
    for (const auto& c : cases) {
        BreakingBuffer buffer(c.text);
        std::istream in(&buffer);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunSchedule(in, settings, out, err), 2) << c.what;
        EXPECT_TRUE(err.str().ends_with(c.message)) << c.what << ": " << err.str();
    }
}

}  // namespace
}  // namespace footing::schedule
