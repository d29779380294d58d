#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "schedule/csv_reader.h"

namespace footing::testing {

/// A CSV output's records as the schedule's own reader reads them: the fields of each.
using Rows = std::vector<std::vector<std::string>>;

inline Rows ReadCsv(const std::string& text) {
    std::istringstream in(text);
    schedule::CsvReader reader(in);
    Rows rows;
    for (schedule::CsvRecord record; reader.Next(record);) {
        rows.push_back(record.fields);
    }
    return rows;
}

}  // namespace footing::testing
