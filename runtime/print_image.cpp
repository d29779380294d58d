#include "runtime/print_image.h"

#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "runtime/form.h"

namespace footing::runtime {

void LayOutPage(QPrinter& printer, QSize windowSize) {
    // The window is wider than tall: across the sheet it is printed larger on A4 and Letter.
    printer.setPageOrientation(windowSize.width() > windowSize.height() ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait);
    // A printer that cannot print that close to the edge widens the margins to its own.
    printer.setPageMargins(QMarginsF(kPageMarginMillimetres, kPageMarginMillimetres,
                                     kPageMarginMillimetres, kPageMarginMillimetres),
                           QPageLayout::Millimeter);
    printer.setResolution(kPageDotsPerInch);
}

PagePlacement PlaceOnPage(const QPrinter& printer, QSize windowSize) {
    const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRect area(QPoint(0, 0), printable.size());
    if (windowSize.isEmpty() || area.isEmpty()) {
        return {};
    }
    const qreal ratio = std::min(static_cast<qreal>(area.width()) / windowSize.width(),
                                 static_cast<qreal>(area.height()) / windowSize.height());
    const QSize size(static_cast<int>(std::floor(windowSize.width() * ratio)),
                     static_cast<int>(std::floor(windowSize.height() * ratio)));
    const QPoint corner((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
    const qreal largest =
        std::sqrt(kMaxPageImagePixels / (static_cast<qreal>(windowSize.width()) * windowSize.height()));
    return {QRect(corner, size), std::min(ratio, largest)};
}

void PrintWindowPage(QPrinter& printer, QSize windowSize,
                     const std::function<QImage(qreal ratio)>& render) {
    LayOutPage(printer, windowSize);
    const PagePlacement place = PlaceOnPage(printer, windowSize);
    if (place.target.isEmpty()) {
        throw RuntimeError("the page has no room for the window");
    }
    // Rendered before the printer starts, so a failure leaves no half-made job behind.
    const QImage image = render(place.ratio);
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw RuntimeError("the printer cannot start printing");
    }
    // Without the hint Qt's PDF output would store the image as JPEG.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(place.target), image, QRectF(image.rect()));
    const bool ended = painter.end();
    if (!ended || printer.printerState() == QPrinter::Error) {
        throw RuntimeError("printing failed");
    }
}

}  // namespace footing::runtime
