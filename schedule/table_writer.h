#pragma once

#include <initializer_list>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "schedule/schedule_format.h"

namespace footing::schedule {

/// Writes one table, row by row, as CSV or as a Markdown table. Rows are gathered in a
/// buffer and written in blocks, and whatever is left when Flush is called or the writer
/// goes away.
///
///     TableWriter table(std::cout, ScheduleFormat::Csv);
///     table.Header({"id", "BP"});
///     table.Row({"C1", "225"});   // C1,225
class TableWriter {
public:
    TableWriter(std::ostream& out, ScheduleFormat format) : out_(out), format_(format) {}
    ~TableWriter() { Flush(); }
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    void Header(std::initializer_list<std::string_view> names) {
        Header(std::span<const std::string_view>(names.begin(), names.size()));
    }
    void Row(std::initializer_list<std::string_view> cells) {
        Row(std::span<const std::string_view>(cells.begin(), cells.size()));
    }
    void Header(std::span<const std::string_view> names);
    void Row(std::span<const std::string_view> cells);
    void Flush();

private:
    void Cell(std::string_view text);

    std::ostream& out_;
    ScheduleFormat format_;
    std::string buffer_;
};

}  // namespace footing::schedule
