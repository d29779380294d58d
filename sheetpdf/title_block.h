#pragma once

#include <QRectF>
#include <QString>
#include <string>

#include "project/project_data.h"

class QPainter;

namespace footing::sheetpdf {

/// The title block at the foot of every page of a sheet, and the box for the signatures
/// above it on the last page. It paints in the painter's own units, given how many of them
/// make a millimetre; its sizes are fixed in millimetres.
///
///     TitleBlock block(project, "Footing calculation sheet", writer.resolution() / 25.4);
///     block.Paint(painter, band, "C1", 2, 5);   // each field, "C1", "Sheet 2 of 5"
///     block.PaintSignatures(painter, box);       // Designed, Checked, Approved
class TitleBlock {
public:
    static constexpr double kHeight = 22;           ///< mm, the band of every page
    static constexpr double kSignatureHeight = 34;  ///< mm, the box of the last page

    /// title heads the box of the footing's mark: "Footing calculation sheet".
    TitleBlock(project::ProjectData project, QString title, double unitsPerMm);

    /// Every field of the project with its label (a blank box for an empty one), the
    /// footing's mark ("Footing" when it has none) under the title, and the sheet's number
    /// among `pages`.
    void Paint(QPainter& painter, const QRectF& band, const std::string& footingId, int page,
               int pages) const;

    /// Designed, Checked and Approved, each with a name, a signature and a date left to
    /// be written by hand; the names of the engineer and of the checker are printed.
    void PaintSignatures(QPainter& painter, const QRectF& box) const;

private:
    void Cell(QPainter& painter, const QRectF& cell, const QString& label, const QString& value,
              bool strong) const;

    project::ProjectData project_;
    QString title_;
    double mm_;
};

}  // namespace footing::sheetpdf
