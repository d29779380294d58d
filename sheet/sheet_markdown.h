#pragma once

#include <ostream>

#include "sheet/sheet_document.h"

namespace footing::sheet {

/// Writes the calculation sheet as Markdown: the project's fields when given, a table per
/// group of quantities (formula, the numbers put in, result) with the rules it follows under
/// it, the checks as demand ≤ capacity, the thickness revisions and how it ended; then, for
/// a completed design, its quantities and bar bending schedule under "###" headings; last,
/// the appendix of the window's fields.
///
///     | A | area of the plain footing, ... | (Pu × 1.1) / ((1.5 × qa) × 10) | ... | 5.867 m2 |
void WriteSheetMarkdown(std::ostream& out, const SheetDocument& doc);

}  // namespace footing::sheet
