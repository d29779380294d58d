#pragma once

#include <string>
#include <vector>

#include "workbook/cell.h"

namespace footing::workbook {

/// One worksheet: a header row, bold and frozen so that it stays in view while the rows
/// scroll, then the rows. The header names each column with its unit.
///
///     Sheet sheet{"Footings", {"Id", "BP cm", "As cm2/m"}, {}};
///     sheet.rows.push_back({Cell::Text("F1"), Cell::Number(225.34, 1), Cell::Number(9.18, 2)});
struct Sheet {
    /// At most 31 characters, none of []:*?/\, not starting or ending with an apostrophe,
    /// and no other sheet's of the workbook (whatever the case): Excel opens no other.
    std::string name;
    std::vector<std::string> header;
    std::vector<std::vector<Cell>> rows;
};

}  // namespace footing::workbook
