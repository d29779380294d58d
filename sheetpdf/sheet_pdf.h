#pragma once

#include <QString>
#include <memory>

#include "files/write_error.h"
#include "project/paper.h"
#include "sheet/sheet_document.h"

class QTextDocument;

namespace footing::sheetpdf {

/// The calculation sheet as Qt's rich text, from the same document and page as the HTML
/// sheet: tables across the printable width with their heading row repeated on each page,
/// long formulas wrapped in their cells, the pressure picture of a design with moments.
std::unique_ptr<QTextDocument> SheetText(const sheet::SheetDocument& doc);

/// Writes the calculation sheet as a PDF with Qt's own PDF writer on portrait paper, each
/// page with the title block of doc.project and doc.footingId ("Sheet 2 of 4"), the last
/// with the box for the signatures. Written under a temporary name and renamed into place.
/// Returns why the file could not be written, or nothing when it was.
///
///     WriteSheetPdf(BuildSheet(record), "sheet.pdf");
///     WriteSheetPdf(doc, "sheet.pdf", *project::PaperNamed("letter"));
files::WriteError WriteSheetPdf(const sheet::SheetDocument& doc, const QString& path,
                                const project::Paper& paper = project::kA4);

}  // namespace footing::sheetpdf
