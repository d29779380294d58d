#pragma once

#include <optional>
#include <string>
#include <vector>

namespace footing::testing {

/// A Markdown calculation sheet read back into its tables, as a checker would read it: each
/// heading of level 2 or 3 (but the outcome) starts a table, with no rows when none follow.
struct SheetText {
    struct Table {
        std::string title;
        std::vector<std::vector<std::string>> rows;  ///< the cells of each row, header excluded
    };
    std::string subject;
    std::vector<Table> tables;
    std::string ending;              ///< the paragraph under "## Outcome"
    std::vector<std::string> notes;  ///< the other paragraphs after the first table

    /// The first table whose title contains the text, if there is one.
    const Table* Find(const std::string& titlePart) const;
};

SheetText ReadSheet(const std::string& markdown);

/// The number a result cell starts with ("39.8485 t/m2"), if it starts with one.
std::optional<double> Figure(const std::string& cell);

}  // namespace footing::testing
