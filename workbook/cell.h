#pragma once

#include <string>
#include <utility>
#include <variant>

namespace footing::workbook {

/// One cell of a sheet: empty, a text, or a number shown with so many decimals. The number
/// keeps its digits (sixteen significant ones, more than Excel keeps) and only its format
/// rounds, so what a reader sums or charts is the design's own figure, not the rounded one
/// on the screen.
///
///     Cell::Text("F1");              // the text F1
///     Cell::Number(1.7425, 2);       // 1.7425, shown as 1.74
///     Cell total = Cell::Number(12.5, 1);
///     total.bold = true;             // a totals row
struct Cell {
    std::variant<std::monostate, std::string, double> value;
    /// For numbers, the decimals the number format shows: 0 gives "0", 2 gives "0.00".
    /// Taken between 0 and 15, the digits a double holds.
    int decimals = 0;
    /// A totals row.
    bool bold = false;

    static Cell Text(std::string t) { return Cell{std::move(t)}; }
    static Cell Number(double x, int decimals) { return Cell{x, decimals}; }
};

}  // namespace footing::workbook
