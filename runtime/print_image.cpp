#include "runtime/print_image.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

#include "runtime/form.h"

namespace forms {

void PrintImage(const QImage& image, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw RuntimeError("the printer cannot start printing");
    }
    const QRect page = painter.viewport();
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(page.topLeft(), size), image);
    const bool ended = painter.end();
    if (!ended || printer.printerState() == QPrinter::Error) {
        throw RuntimeError("printing failed");
    }
}

}  // namespace forms
