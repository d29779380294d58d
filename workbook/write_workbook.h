#pragma once

#include <optional>
#include <string>
#include <vector>

#include "workbook/workbook_sheet.h"

namespace footing::workbook {

/// Writes the sheets, in their order, into an Excel workbook (.xlsx) at path. Numbers are
/// written as numbers, with a format of exactly their decimals; texts as texts; a number
/// that is not finite as the text "-" (Excel takes no infinity and no NaN). Each column is
/// as wide as its longest shown text plus two characters, at least 6 and at most 60.
/// Returns what went wrong, naming the file, or nothing when the file was written. A bad
/// sheet name, or a workbook without sheets, is refused before the file is touched; a path
/// that cannot be written leaves nothing there.
///
///     if (auto error = WriteWorkbook("/tmp/schedule.xlsx", {sheet})) std::cerr << *error;
std::optional<std::string> WriteWorkbook(const std::string& path, const std::vector<Sheet>& sheets);

}  // namespace footing::workbook
