#pragma once

#include <ostream>

#include "sheet/sheet_document.h"

namespace footing::sheet {

/// Writes the calculation sheet as Markdown: a table per group of quantities (formula,
/// the numbers put in, result), the checks, the thickness revisions and how it ended; last,
/// for a completed design, its quantities and bar bending schedule under "###" headings.
///
///     | A | area of the plain footing, ... | (Pu × 1.1) / ((1.5 × qa) × 10) | ... | 5.86667 m2 |
void WriteSheetMarkdown(std::ostream& out, const SheetDocument& doc);

}  // namespace footing::sheet
