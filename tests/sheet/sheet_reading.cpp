/*
 * Reads a Markdown calculation sheet back into its subject, tables and paragraphs. ReadSheet walks
 * the lines once: each level 2 or 3 heading other than "## Outcome" opens a table, the first row
 * after it is taken as column names and skipped, separator rows are ignored, and Cells splits the
 * remaining rows. Other text becomes the subject before any table, the ending under Outcome, and
 * notes elsewhere.
 */
#include "tests/sheet/sheet_reading.h"

#include <cstdlib>
#include <sstream>

namespace footing::testing {

namespace {

// "| a | b |" to {"a", "b"}, undoing the writer's escapes.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    for (std::size_t i = 1; i < line.size(); ++i) {
        // A backslash takes the next character as text, so an escaped '|' stays inside its cell
        // rather than ending it.
        if (line[i] == '\\' && i + 1 < line.size()) {
            cell += line[++i];
        } else if (line[i] == '|') {
            cells.push_back(cell.substr(1, cell.size() - 2));  // the blank each side
            cell.clear();
        } else {
            cell += line[i];
        }
    }
    return cells;
}

}  // namespace

const SheetText::Table* SheetText::Find(const std::string& titlePart) const {
    for (const Table& table : tables) {
        if (table.title.find(titlePart) != std::string::npos) {
            return &table;
        }
    }
    return nullptr;
}

SheetText ReadSheet(const std::string& markdown) {
    SheetText sheet;
    std::istringstream in(markdown);
    bool inOutcome = false;
    bool headerSeen = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("## ") || line.starts_with("### ")) {
            inOutcome = line == "## Outcome";
            if (!inOutcome) {
                sheet.tables.push_back({line.substr(line.find(' ') + 1), {}});
            }
            // Reset here so each table's first row is treated as its header.
            headerSeen = false;
        } else if (line.starts_with("|")) {
            if (line.starts_with("|---")) {
                continue;
            }
            if (!headerSeen) {
                headerSeen = true;  // the column names
                continue;
            }
            sheet.tables.back().rows.push_back(Cells(line));
        } else if (inOutcome && !line.empty()) {
            sheet.ending = line;
        } else if (sheet.tables.empty() && !line.empty() && !line.starts_with("#")) {
            sheet.subject = line;
        } else if (!line.empty() && !line.starts_with("#")) {
            sheet.notes.push_back(line);
        }
    }
    return sheet;
}

std::optional<double> Figure(const std::string& cell) {
    char* end = nullptr;
    // strtod stops at the first character that is not part of a number, so "39.8485 t/m2" gives
    // 39.8485; a cell with no leading number leaves end at the start and yields none.
    const double value = std::strtod(cell.c_str(), &end);
    if (end == cell.c_str()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace footing::testing
