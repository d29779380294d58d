#pragma once

#include <ostream>

#include "sheet/sheet_document.h"

namespace footing::sheet {

/// Writes the calculation sheet as one self-contained HTML page, laid out for A4: inline
/// styles only, no scripts, fonts, images or links to anything outside the file. Table
/// headers repeat on each printed page and rows never break across pages.
void WriteSheetHtml(std::ostream& out, const SheetDocument& doc);

}  // namespace footing::sheet
