#pragma once

#include <QPageLayout>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "files/write_error.h"
#include "project/paper.h"
#include "project/project_data.h"

class QTextDocument;

namespace footing::sheetpdf {

/// A PDF of one or more documents printed one after the other, each starting on a new
/// page, numbered through the whole file. Every page has the title block at its foot
/// naming the project and the document's footing; the last page has the box for the
/// signatures. No table row is split between two pages and no heading is left at the
/// foot of a page without what it heads. A document is laid out across the paper or along
/// it, as it is added; one wider than its page is set smaller until it fits. The file is
/// dated SOURCE_DATE_EPOCH when that is set (files::SourceDate), else now.
///
///     PdfBook book(project, *project::PaperNamed("letter"));
///     book.Add(std::move(cover), "Schedule");
///     book.Add(std::move(table), "Schedule", QPageLayout::Landscape);
///     book.Add(std::move(sheet), "C1");
///     book.Write("building.pdf");   // "Sheet 1 of 7" ... "Sheet 7 of 7"
class PdfBook {
public:
    PdfBook(project::ProjectData project, project::Paper paper);
    ~PdfBook();
    PdfBook(const PdfBook&) = delete;
    PdfBook& operator=(const PdfBook&) = delete;

    /// A document to print after those added before, on pages of this orientation; its
    /// pages name footingId. Its font sizes are in points: it is laid out again on the PDF's
    /// own page.
    void Add(std::unique_ptr<QTextDocument> document, std::string footingId,
             QPageLayout::Orientation orientation = QPageLayout::Portrait);

    /// Writes the file under a temporary name and renames it into place. Returns why it
    /// could not be written, or nothing when it was.
    files::WriteError Write(const QString& path, const QString& title) const;

private:
    struct Part;
    project::ProjectData project_;
    project::Paper paper_;
    std::vector<std::unique_ptr<Part>> parts_;
};

}  // namespace footing::sheetpdf
