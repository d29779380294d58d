#include "ui/app_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

namespace footing::ui {
namespace {

const QColor kPaper(255, 255, 255);
const QColor kFold(208, 208, 208);
const QColor kOutline(64, 64, 64);
const QColor kWall(255, 240, 200);
const QColor kRoof(0, 64, 224);
const QColor kDoor(128, 64, 0);

/// The sheet with its top-right corner folded over, in units of the icon's size.
void drawSheet(QPainter& painter, double s) {
    const double left = 0.16 * s, top = 0.06 * s, right = 0.84 * s, bottom = 0.94 * s;
    const double fold = 0.22 * s;
    const QPolygonF sheet{QPointF(left, top), QPointF(right - fold, top),
                          QPointF(right, top + fold), QPointF(right, bottom),
                          QPointF(left, bottom)};
    painter.setPen(QPen(kOutline, 1));
    painter.setBrush(kPaper);
    painter.drawPolygon(sheet);
    const QPolygonF corner{QPointF(right - fold, top), QPointF(right - fold, top + fold),
                           QPointF(right, top + fold)};
    painter.setBrush(kFold);
    painter.drawPolygon(corner);
}

/// A small house: walls, a door and a blue roof.
void drawHouse(QPainter& painter, double s) {
    const double left = 0.28 * s, right = 0.72 * s;
    const double eaves = 0.56 * s, ridge = 0.34 * s, ground = 0.84 * s;
    painter.setPen(QPen(kOutline, 1));
    painter.setBrush(kWall);
    painter.drawRect(QRectF(left + 0.04 * s, eaves, right - left - 0.08 * s, ground - eaves));
    painter.setBrush(kRoof);
    painter.setPen(QPen(kRoof, 1));
    painter.drawPolygon(
        QPolygonF{QPointF(left, eaves), QPointF(0.5 * s, ridge), QPointF(right, eaves)});
    painter.setPen(Qt::NoPen);
    painter.setBrush(kDoor);
    painter.drawRect(QRectF(0.45 * s, 0.68 * s, 0.1 * s, ground - 0.68 * s));
}

}  // namespace

QImage AppIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Icons this small read better with hard pixel edges.
    painter.setRenderHint(QPainter::Antialiasing, false);
    drawSheet(painter, size);
    drawHouse(painter, size);
    return image;
}

QIcon AppIcon() {
    QIcon icon;
    for (int size : {16, 32, 48}) {
        icon.addPixmap(QPixmap::fromImage(AppIconImage(size)));
    }
    return icon;
}

}  // namespace footing::ui
