#include "runtime/windowless_painter.h"

#include <QColor>
#include <QLine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace forms {
namespace {

QColor ToColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

QRgb ToRgb(Rgb c) {
    return qRgb(c.r, c.g, c.b);
}

int ToDevice(double logical, qreal ratio) {
    return static_cast<int>(std::lround(logical * ratio));
}

int DeviceWidth(int pixels, qreal ratio) {
    return std::max(1, ToDevice(pixels, ratio));
}

/// A shape's pen or fill combined with a pixel already painted, bitwise on each channel.
QRgb Combine(DrawMode mode, QRgb source, QRgb destination) {
    constexpr QRgb kChannels = 0x00FFFFFF;
    constexpr QRgb kOpaque = 0xFF000000;
    switch (mode) {
        case DrawMode::CopyPen:
            return source | kOpaque;
        case DrawMode::SourceAndNotDestination:
            return (source & ~destination & kChannels) | kOpaque;
        case DrawMode::NotSourceOrNotDestination:
            return (~(source & destination) & kChannels) | kOpaque;
    }
    return destination;
}

// Every pixel of a shape's box is classed once, so a raster operation never meets the
// same pixel twice where the fill and the border would overlap.
enum PixelClass : int { kOutside = 0, kBorder = 1, kInside = 2 };

QImage ClassifyShape(const QRect& outer, int borderWidth, ShapeKind kind) {
    QImage mask(outer.size(), QImage::Format_RGB32);
    mask.fill(qRgb(kOutside, kOutside, kOutside));
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    const QRect whole(QPoint(0, 0), outer.size());
    const QRect inner = whole.adjusted(borderWidth, borderWidth, -borderWidth, -borderWidth);
    const QColor border(kBorder, kBorder, kBorder);
    const QColor inside(kInside, kInside, kInside);
    if (kind == ShapeKind::Rectangle) {
        painter.fillRect(whole, border);
        if (inner.isValid()) {
            painter.fillRect(inner, inside);
        }
        return mask;
    }
    const qreal radius = std::min(whole.width(), whole.height()) / 8.0;
    QPainterPath outerPath;
    outerPath.addRoundedRect(QRectF(whole), radius, radius);
    painter.fillPath(outerPath, border);
    if (inner.isValid()) {
        const qreal innerRadius = std::max(0.0, radius - borderWidth);
        QPainterPath innerPath;
        innerPath.addRoundedRect(QRectF(inner), innerRadius, innerRadius);
        painter.fillPath(innerPath, inside);
    }
    return mask;
}

}  // namespace

QRectF LogicalBox(const TwipRect& place) {
    return {ToPixels(place.left), ToPixels(place.top), ToPixels(place.width),
            ToPixels(place.height)};
}

QRect DeviceRect(const QRectF& box, qreal ratio) {
    const int left = ToDevice(box.left(), ratio);
    const int top = ToDevice(box.top(), ratio);
    const int right = ToDevice(box.left() + box.width(), ratio);
    const int bottom = ToDevice(box.top() + box.height(), ratio);
    return {left, top, right - left, bottom - top};
}

void PaintLabel(QImage& image, qreal ratio, const LabelLook& label) {
    const QRect device = DeviceRect(label.box, ratio);
    if (device.isEmpty()) {
        return;
    }
    QPainter painter(&image);
    painter.setClipRect(device);
    if (label.backStyle == BackStyle::Opaque) {
        painter.fillRect(device, ToColor(label.backColor));
    }
    if (label.caption.isEmpty()) {
        return;
    }
    // The text is laid out in logical pixels and rendered at the device's resolution.
    painter.scale(ratio, ratio);
    painter.setFont(label.font);
    painter.setPen(ToColor(label.foreColor));
    const QRectF box(device.left() / ratio, device.top() / ratio, device.width() / ratio,
                     device.height() / ratio);
    const int horizontal = label.alignment == Alignment::Center ? Qt::AlignHCenter : Qt::AlignLeft;
    painter.drawText(box, horizontal | Qt::AlignTop | Qt::TextWordWrap, label.caption);
}

void PaintLine(QImage& image, qreal ratio, const Control& line) {
    const auto point = [ratio](int x, int y) {
        return QPoint(ToDevice(ToPixels(x), ratio), ToDevice(ToPixels(y), ratio));
    };
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(ToColor(line.borderColor), DeviceWidth(line.borderWidth, ratio),
                        Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(QLine(point(line.line.x1, line.line.y1), point(line.line.x2, line.line.y2)));
}

void PaintShape(QImage& image, qreal ratio, const QRectF& box, const Control& shape) {
    const QRect outer = DeviceRect(box, ratio);
    const QRect area = outer.intersected(image.rect());
    if (area.isEmpty()) {
        return;
    }
    const QImage mask = ClassifyShape(outer, DeviceWidth(shape.borderWidth, ratio), shape.shape);
    const QRgb border = ToRgb(shape.borderColor);
    const QRgb fill = ToRgb(shape.backColor);
    const QRgb hatch = qRgb(0, 0, 0);
    // The cross hatch is aligned to the window's corner, like a brush pattern.
    const int spacing = std::max(2, ToDevice(8, ratio));
    const int stroke = std::max(1, ToDevice(1, ratio));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto* classes = reinterpret_cast<const QRgb*>(mask.constScanLine(y - outer.top()));
        for (int x = area.left(); x <= area.right(); ++x) {
            QRgb& pixel = pixels[x];
            switch (qRed(classes[x - outer.left()])) {
                case kBorder:
                    pixel = Combine(shape.drawMode, border, pixel);
                    break;
                case kInside:
                    if (shape.fillStyle == FillStyle::Solid) {
                        pixel = Combine(shape.drawMode, fill, pixel);
                    } else if (shape.fillStyle == FillStyle::Cross &&
                               (x % spacing < stroke || y % spacing < stroke)) {
                        pixel = Combine(shape.drawMode, hatch, pixel);
                    }
                    break;
                default:
                    break;
            }
        }
    }
}

void PaintPicture(QImage& image, qreal ratio, const QRectF& box, const QImage& picture) {
    const QRect device = DeviceRect(box, ratio);
    if (device.isEmpty() || picture.isNull()) {
        return;
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(device, picture);
}

}  // namespace forms
