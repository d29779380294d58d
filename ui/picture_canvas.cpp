#include "ui/picture_canvas.h"

#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace footing::ui {

PictureCanvas::PictureCanvas(QPainter& painter, const QRect& box, int unitsWide, int unitsHigh)
    : painter_(painter),
      box_(box),
      scaleX_(static_cast<double>(box.width()) / unitsWide),
      scaleY_(static_cast<double>(box.height()) / unitsHigh),
      stroke_(std::max(1, static_cast<int>(std::lround(std::min(scaleX_, scaleY_))))),
      smooth_(std::min(scaleX_, scaleY_) >= 2.0) {}

int PictureCanvas::deviceX(double units) const {
    return box_.left() + static_cast<int>(std::lround(units * scaleX_));
}

int PictureCanvas::deviceY(double units) const {
    return box_.top() + static_cast<int>(std::lround(units * scaleY_));
}

int PictureCanvas::lineStart(double middle) const {
    // A one-pixel line sits on the pixel holding its middle; a wider one is centred on it.
    return static_cast<int>(std::floor(middle - (stroke_ - 1) / 2.0));
}

void PictureCanvas::fill(int x1, int y1, int x2, int y2, const QColor& color) {
    const int left = deviceX(x1);
    const int top = deviceY(y1);
    // A unit smaller than a device pixel still paints one.
    const int right = std::max(left + 1, deviceX(x2 + 1));
    const int bottom = std::max(top + 1, deviceY(y2 + 1));
    painter_.fillRect(QRect(left, top, right - left, bottom - top), color);
}

void PictureCanvas::horizontalLine(int y, int x1, int x2, const QColor& color) {
    const int top = lineStart(box_.top() + (y + 0.5) * scaleY_);
    const int left = static_cast<int>(std::floor(box_.left() + (x1 + 0.5) * scaleX_));
    const int right = static_cast<int>(std::floor(box_.left() + (x2 + 0.5) * scaleX_));
    painter_.fillRect(QRect(left, top, right - left + 1, stroke_), color);
}

void PictureCanvas::verticalLine(int x, int y1, int y2, const QColor& color) {
    const int left = lineStart(box_.left() + (x + 0.5) * scaleX_);
    const int top = static_cast<int>(std::floor(box_.top() + (y1 + 0.5) * scaleY_));
    const int bottom = static_cast<int>(std::floor(box_.top() + (y2 + 0.5) * scaleY_));
    painter_.fillRect(QRect(left, top, stroke_, bottom - top + 1), color);
}

void PictureCanvas::outline(int x1, int y1, int x2, int y2, const QColor& color) {
    horizontalLine(y1, x1, x2, color);
    horizontalLine(y2, x1, x2, color);
    verticalLine(x1, y1, y2, color);
    verticalLine(x2, y1, y2, color);
}

QPointF PictureCanvas::middleOf(QPoint unit) const {
    return {box_.left() + (unit.x() + 0.5) * scaleX_, box_.top() + (unit.y() + 0.5) * scaleY_};
}

void PictureCanvas::prepareShape(const QColor& color) {
    painter_.setRenderHint(QPainter::Antialiasing, smooth_);
    QPen pen(color, stroke_);
    pen.setCapStyle(Qt::FlatCap);
    painter_.setPen(pen);
    painter_.setBrush(color);
}

void PictureCanvas::segment(QPoint from, QPoint to, const QColor& color) {
    prepareShape(color);
    painter_.setBrush(Qt::NoBrush);
    QPointF a = middleOf(from);
    QPointF b = middleOf(to);
    if (!smooth_) {
        // Hard-edged lines are drawn through pixel centres.
        a = QPointF(std::floor(a.x()), std::floor(a.y()));
        b = QPointF(std::floor(b.x()), std::floor(b.y()));
    }
    painter_.drawLine(a, b);
}

void PictureCanvas::polygon(std::span<const QPoint> corners, const QColor& color) {
    prepareShape(color);
    painter_.setPen(Qt::NoPen);
    QPolygonF points;
    for (const QPoint corner : corners) {
        points << middleOf(corner);
    }
    // The pen is off, so an edge is where the units' middles say, at any scale.
    painter_.drawPolygon(points);
}

void PictureCanvas::ellipse(int x1, int y1, int x2, int y2, const QColor& color) {
    prepareShape(color);
    painter_.setPen(Qt::NoPen);
    const QRectF area(QPointF(box_.left() + x1 * scaleX_, box_.top() + y1 * scaleY_),
                      QPointF(box_.left() + (x2 + 1) * scaleX_, box_.top() + (y2 + 1) * scaleY_));
    painter_.drawEllipse(area);
}

}  // namespace footing::ui
