#include "tests/support/shown_image.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace footing::testing {

QImage ShownImage(QWidget& window) {
    QCoreApplication::processEvents();
    QScreen* screen = window.screen();
    if (screen == nullptr) {
        return {};
    }
    const QPixmap shot = screen->grabWindow(window.winId(), 0, 0, window.width(), window.height());
    QImage image = shot.toImage().convertToFormat(QImage::Format_RGB32);
    // The shot is in device pixels; name their ratio, which some platforms leave unset.
    image.setDevicePixelRatio(static_cast<qreal>(image.width()) / window.width());
    return image;
}

}  // namespace footing::testing
