#pragma once

#include <QString>
#include <optional>

#include "files/write_error.h"
#include "sheet/sheet_document.h"

namespace footing::ui {

/// Writes the calculation sheet as a PDF on A4 with Qt's own PDF writer, from the same
/// document and page as the HTML sheet: numbered pages, tables across the printable
/// width with their heading row repeated on each page, long formulas wrapped in their
/// cells. Written under a temporary name and renamed into place.
/// Returns why the file could not be written, or nothing when it was.
footing::files::WriteError WriteSheetPdf(const footing::sheet::SheetDocument& doc,
                                         const QString& path);

}  // namespace footing::ui
