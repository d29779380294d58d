#pragma once

// CSV text read back through the schedule's own reader, record by record with the line each
// starts on, for tests of the reader and of the tables the schedule writes.

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "schedule/csv_reader.h"

namespace footing::testing {

struct Record {
    std::size_t line;
    std::vector<std::string> fields;

    bool operator==(const Record&) const = default;
};

inline void PrintTo(const Record& record, std::ostream* out) {
    *out << "line " << record.line << " " << ::testing::PrintToString(record.fields);
}

/// Every record of the text; a reader that fails fails the test.
inline std::vector<Record> ReadAll(const std::string& text) {
    std::istringstream in(text);
    schedule::CsvReader reader(in);
    std::vector<Record> records;
    for (schedule::CsvRecord record; reader.Next(record);) {
        records.push_back({record.line, record.fields});
    }
    EXPECT_FALSE(reader.Failed());
    return records;
}

}  // namespace footing::testing
