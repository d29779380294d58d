#include "sheetpdf/sheet_pdf.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <sstream>
#include <vector>

#include "sheet/pressure_picture.h"
#include "sheet/sheet_html.h"
#include "sheetpdf/pdf_book.h"
#include "sheetpdf/sketch_object.h"

namespace footing::sheetpdf {

namespace {

// Column shares in per cent, as the HTML sheet gives them, by the table's first heading.
std::vector<double> ColumnShares(const QString& firstHeading, int columns) {
    if (firstHeading == "Quantity") {
        return {12, 18, 26, 26, 18};
    }
    if (firstHeading == "Check") {
        return {20, 15, 27, 14, 24};
    }
    if (firstHeading == "Pass") {
        return {7, 8, 15, 28, 30, 12};
    }
    if (firstHeading == "Mark") {  // the bar bending schedule
        return {7, 17, 7, 9, 7, 7, 7, 9, 8, 10, 12};
    }
    return std::vector<double>(static_cast<std::size_t>(columns), 100.0 / columns);
}

// Qt reads the page's HTML but not its column widths or repeated headings: set them on
// each table, which also keeps every table within the page's width.
void FitTables(QTextFrame& parent) {
    for (QTextFrame* frame : parent.childFrames()) {
        FitTables(*frame);
        auto* table = qobject_cast<QTextTable*>(frame);
        if (table == nullptr) {
            continue;
        }
        QTextTableFormat format = table->format();
        const QString heading = table->cellAt(0, 0).firstCursorPosition().block().text();
        QList<QTextLength> widths;
        for (double share : ColumnShares(heading, table->columns())) {
            widths.append(QTextLength(QTextLength::PercentageLength, share));
        }
        if (widths.size() == table->columns()) {
            format.setColumnWidthConstraints(widths);
        }
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setHeaderRowCount(1);
        format.setCellPadding(2);
        format.setCellSpacing(0);
        format.setBorderCollapse(true);
        format.setBorder(0.5);
        table->setFormat(format);
    }
}

// The sheet's picture as the SVG of the HTML page shows it, painted from the same marks at
// print resolution: the page's reader has no SVG.
QImage Painted(const footing::sheet::Picture& picture) {
    constexpr double kResolution = 4;  // image pixels per picture unit
    QImage image(static_cast<int>(picture.width * kResolution),
                 static_cast<int>(picture.height * kResolution), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kResolution, kResolution);
    for (const footing::sheet::PictureMark& mark : picture.marks) {
        QPen pen = mark.stroke.empty() ? QPen(Qt::NoPen)
                                       : QPen(QColor(QString::fromStdString(mark.stroke)), 1);
        if (mark.dashed) {
            pen.setStyle(Qt::DashLine);
        }
        painter.setPen(pen);
        painter.setBrush(mark.fill.empty() ? QBrush(Qt::NoBrush)
                                           : QBrush(QColor(QString::fromStdString(mark.fill))));
        QPolygonF points;
        for (const footing::PlanPoint& point : mark.points) {
            points << QPointF(point.x, point.y);
        }
        if (mark.kind == footing::sheet::PictureMark::Kind::Polygon) {
            painter.drawPolygon(points);
        } else if (mark.kind == footing::sheet::PictureMark::Kind::Line) {
            painter.drawLine(points[0], points[1]);
        } else {
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(static_cast<int>(mark.size));
            painter.setFont(font);
            painter.setPen(Qt::black);
            const QString text = QString::fromStdString(mark.text);
            const double width = QFontMetricsF(font).horizontalAdvance(text);
            const double shift = mark.anchor < 0 ? 0 : mark.anchor > 0 ? width : width / 2;
            painter.drawText(QPointF(points[0].x() - shift, points[0].y()), text);
        }
    }
    return image;
}

}  // namespace

std::unique_ptr<QTextDocument> SheetText(const footing::sheet::SheetDocument& doc) {
    std::ostringstream html;
    footing::sheet::WriteSheetHtml(html, doc, footing::sheet::PictureForm::ImageResource);
    auto document = std::make_unique<QTextDocument>();
    if (doc.pressure) {
        document->addResource(
            QTextDocument::ImageResource,
            QUrl(QString::fromLatin1(footing::sheet::kPressurePicture)),
            Painted(footing::sheet::PressurePicture(*doc.pressure, doc.columnB, doc.columnL)));
    }
    QTextOption wrapping(Qt::AlignLeft);
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(wrapping);
    // The page's own type, which Qt does not take from its style sheet.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(7.5);
    // No ligatures: with them a reader of the PDF finds "ﬁt", not "fit", and a search for
    // "backfill" or "effective depth" fails.
    font.setStyleStrategy(QFont::PreferNoShaping);
    document->setDefaultFont(font);
    document->setHtml(QString::fromStdString(html.str()));
    FitTables(*document->rootFrame());
    if (doc.sketch) {
        SketchObject::Replace(*document, *doc.sketch,
                              QString::fromLatin1(footing::sheet::kFootingSketch));
    }
    return document;
}

footing::files::WriteError WriteSheetPdf(const footing::sheet::SheetDocument& doc,
                                         const QString& path, const project::Paper& paper) {
    PdfBook book(doc.project, paper);
    book.Add(SheetText(doc), doc.footingId);
    return book.Write(path, QStringLiteral("Footing calculation sheet"));
}

}  // namespace footing::sheetpdf
