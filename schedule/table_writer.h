#pragma once

#include <initializer_list>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "schedule/schedule_format.h"

namespace footing::schedule {

/// A table as its cells: the heading row first, each cell's text as written, unescaped.
using TableCells = std::vector<std::vector<std::string>>;

/// Writes one table, row by row, as CSV or as a Markdown table. Rows are gathered in a
/// buffer and written in blocks, and whatever is left when Flush is called or the writer
/// goes away. Given cells, it also keeps every row there as it was passed, for an output
/// that lays the table out itself (the building's PDF) without reading the text back.
///
///     TableWriter table(std::cout, ScheduleFormat::Csv);
///     table.Header({"id", "BP"});
///     table.Row({"C1", "225"});   // C1,225
class TableWriter {
public:
    TableWriter(std::ostream& out, ScheduleFormat format, TableCells* cells = nullptr)
        : out_(out), format_(format), cells_(cells) {}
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
    void Keep(std::span<const std::string_view> cells);

    std::ostream& out_;
    ScheduleFormat format_;
    TableCells* cells_;
    std::string buffer_;
};

}  // namespace footing::schedule
