/*
 * Paints windowless controls (labels, lines, shapes and pictures) into a Format_RGB32 image at a
 * device-pixel ratio, each one over whatever the image already holds, so later calls cover earlier
 * ones. Boxes go from twips to logical pixels through LogicalBox, then to device pixels through
 * DeviceRect, whose edge-by-edge rounding keeps touching boxes touching. Shapes are written row by
 * row straight into scan lines. Each pixel of the box is classed once as outside, border or
 * inside, by arithmetic for a rectangle or by a painted mask for a rounded one, and is then
 * combined with the pixel below under the control's draw mode. Label captions are wrapped by
 * WrapAtBlanks and drawn one line at a time.
 */
#include "runtime/windowless_painter.h"

#include <QColor>
#include <QFontMetricsF>
#include <QLine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <vector>

namespace footing::runtime {
namespace {

QColor ToColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// Unlike ToColor, gives the packed value, whose high byte qRgb sets to 0xFF; the raster operations
// below mask that byte off.
QRgb ToRgb(Rgb c) {
    return qRgb(c.r, c.g, c.b);
}

// Rounds to the nearest device pixel, halves away from zero: 2.5 logical pixels at ratio 1 gives
// 3.
int ToDevice(double logical, qreal ratio) {
    return static_cast<int>(std::lround(logical * ratio));
}

// A width never rounds to nothing: a 1-pixel border at ratio 0.4 gives lround(0.4) = 0, raised to
// 1, so thin pens and borders stay visible at small ratios.
int DeviceWidth(int pixels, qreal ratio) {
    return std::max(1, ToDevice(pixels, ratio));
}

/// A shape's pen or fill combined with a pixel already painted, bitwise on each channel.
QRgb Combine(DrawMode mode, QRgb source, QRgb destination) {
    // Only the low 24 bits are combined and the alpha byte is forced back to 0xFF, since ~ on a
    // packed value also flips alpha. A red source 0xFF0000 over white 0xFFFFFF gives black
    // 0x000000 under SourceAndNotDestination and cyan 0x00FFFF under NotSourceOrNotDestination. A
    // mode not listed leaves the pixel as it was.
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

/// Pixels x from..to of one row, all of one class (border or inside).
struct PixelRun {
    // Both ends are inclusive image x coordinates; kind is a PixelClass value.
    int from;
    int to;
    int kind;
};

/// Row y of a rectangle: all border at its top and bottom, else border, inside, border.
void RectangleRow(const QRect& outer, int borderWidth, int y, std::vector<PixelRun>& runs) {
    // Rows within borderWidth of the top or bottom are all border. For a middle row, the min and
    // max keep the three runs from overlapping when the border is wider than half the box. With
    // left 10, right 19 and border 3 this gives border 10..12, inside 13..16, border 17..19.
    // Border 6 gives 10..15 and 16..19 with no inside. Border 12 leaves the right run empty (from
    // > to), which PaintShape skips.
    if (y < outer.top() + borderWidth || y > outer.bottom() - borderWidth) {
        runs.push_back({outer.left(), outer.right(), kBorder});
        return;
    }
    const int innerLeft = outer.left() + borderWidth;
    const int innerRight = outer.right() - borderWidth;
    runs.push_back({outer.left(), std::min(innerLeft - 1, outer.right()), kBorder});
    if (innerLeft <= innerRight) {
        runs.push_back({innerLeft, innerRight, kInside});
    }
    runs.push_back({std::max(innerRight + 1, innerLeft), outer.right(), kBorder});
}

/// Row y of a shape classed by a mask, as its runs.
void MaskRow(const QImage& mask, const QRect& outer, int y, std::vector<PixelRun>& runs) {
    // The mask's red channel holds each pixel's PixelClass. Its row is counted from the box top,
    // and runs come back in image x by adding outer.left(). The loop runs one past the last pixel
    // so that x == width flushes the final run; outside runs are dropped.
    const auto* classes = reinterpret_cast<const QRgb*>(mask.constScanLine(y - outer.top()));
    const int width = mask.width();
    int start = 0;
    for (int x = 1; x <= width; ++x) {
        if (x == width || qRed(classes[x]) != qRed(classes[start])) {
            const int kind = qRed(classes[start]);
            if (kind != kOutside) {
                runs.push_back({outer.left() + start, outer.left() + x - 1, kind});
            }
            start = x;
        }
    }
}

/// Combine over a run of pixels, with the mode chosen once for the run.
void CombineRun(QRgb* pixels, int count, DrawMode mode, QRgb source) {
    // Gives the same pixels as Combine, with the switch taken once per run instead of once per
    // pixel; a mode not listed leaves the run untouched.
    constexpr QRgb kChannels = 0x00FFFFFF;
    constexpr QRgb kOpaque = 0xFF000000;
    switch (mode) {
        case DrawMode::CopyPen:
            std::fill(pixels, pixels + count, source | kOpaque);
            return;
        case DrawMode::SourceAndNotDestination:
            for (int i = 0; i < count; ++i) {
                pixels[i] = (source & ~pixels[i] & kChannels) | kOpaque;
            }
            return;
        case DrawMode::NotSourceOrNotDestination:
            for (int i = 0; i < count; ++i) {
                pixels[i] = (~(source & pixels[i]) & kChannels) | kOpaque;
            }
            return;
    }
}

// Paints each pixel's PixelClass as a grey level with antialiasing off, so the red channel holds
// exactly 0, 1 or 2 for MaskRow. The inside is painted over the border, so every pixel ends in a
// single class. Any kind but Rectangle gets corners of radius one eighth of the shorter side, with
// the inner corner shrunk by the border: an 80×40 box with border 2 has radii 5 and 3. A border
// too wide to leave a valid inner box makes the whole shape border.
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

/// The width of a line as it is laid out: blanks at its end take no room.
qreal LaidOutWidth(const QFontMetricsF& metrics, const QString& line) {
    // Trailing blanks are dropped before measuring, so a line is judged by its visible width: "ab
    // " measures as "ab".
    qsizetype end = line.size();
    while (end > 0 && line[end - 1] == u' ') {
        --end;
    }
    return metrics.horizontalAdvance(line.left(end));
}

/// One paragraph broken into lines at blanks only; a blank where a line breaks is dropped.
void WrapParagraph(const QString& text, const QFontMetricsF& metrics, qreal width,
                   QStringList& lines) {
    // Each step takes the blanks before a word together with the word. The first piece of a line
    // is always taken, even when wider than width, so a long word gets a line of its own. Trailing
    // blanks at the paragraph's end (an empty word) are always taken too, since LaidOutWidth gives
    // them no room. When a piece does not fit, the line is emitted and the next line starts with
    // the bare word. With room for "aa bb" but not "aa bb cc", the text "aa bb cc" gives "aa bb"
    // and "cc". An empty paragraph still yields one empty line.
    QString line;
    bool lineStarted = false;
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype wordStart = at;
        while (wordStart < text.size() && text[wordStart] == u' ') {
            ++wordStart;
        }
        qsizetype wordEnd = wordStart;
        while (wordEnd < text.size() && text[wordEnd] != u' ') {
            ++wordEnd;
        }
        const QString piece = text.mid(at, wordEnd - at);  // the blanks before a word, and it
        const QString candidate = line + piece;
        if (!lineStarted || LaidOutWidth(metrics, candidate) <= width || wordEnd == wordStart) {
            line = candidate;
            lineStarted = true;
        } else {
            lines << line;
            line = text.mid(wordStart, wordEnd - wordStart);
        }
        at = wordEnd;
    }
    lines << line;
}

}  // namespace

QStringList WrapAtBlanks(const QString& caption, const QFontMetricsF& metrics, qreal width) {
    QStringList lines;
    // Each '\n' starts a new paragraph, so a caption ending in '\n' has a last empty line that
    // takes up a line's place.
    for (const QString& paragraph : caption.split(u'\n')) {
        WrapParagraph(paragraph, metrics, width, lines);
    }
    return lines;
}

QRectF LogicalBox(const TwipRect& place) {
    return {ToPixels(place.left), ToPixels(place.top), ToPixels(place.width),
            ToPixels(place.height)};
}

// Right and bottom are rounded as edges, not as width and height. A box at left 10.3 with width
// 5.4 at ratio 2 gives left 21 and right 31 (width 10), and a box starting at 15.7 also begins at
// 31.
QRect DeviceRect(const QRectF& box, qreal ratio) {
    const int left = ToDevice(box.left(), ratio);
    const int top = ToDevice(box.top(), ratio);
    const int right = ToDevice(box.left() + box.width(), ratio);
    const int bottom = ToDevice(box.top() + box.height(), ratio);
    return {left, top, right - left, bottom - top};
}

void PaintLabel(QImage& image, qreal ratio, const LabelLook& label) {
    const QRect device = DeviceRect(label.box, ratio);
    // A box that rounds to no pixels draws nothing, not even its background.
    if (device.isEmpty()) {
        return;
    }
    QPainter painter(&image);
    // The clip keeps overlong words, and a last line that only partly fits, inside the label.
    painter.setClipRect(device);
    if (label.backStyle == BackStyle::Opaque) {
        // The background is filled in device pixels, before the scale, so it covers exactly the
        // rect that the text area is derived from.
        painter.fillRect(device, ToColor(label.backColor));
    }
    if (label.caption.isEmpty()) {
        return;
    }
    // The text is laid out in logical pixels and rendered at the device's resolution.
    painter.scale(ratio, ratio);
    painter.setFont(label.font);
    painter.setPen(ToColor(label.foreColor));
    // The text area is the rounded device rect taken back to logical units, so the text and the
    // background share their edges.
    const QRectF box(device.left() / ratio, device.top() / ratio, device.width() / ratio,
                     device.height() / ratio);
    // Only Center centres the text; every other alignment draws from the left.
    const int horizontal = label.alignment == Alignment::Center ? Qt::AlignHCenter : Qt::AlignLeft;
    // Qt's own word wrap would also break after "/" or "-": "133#12/m'" must stay one line.
    const QFontMetricsF metrics(label.font);
    qreal top = box.top();
    for (const QString& line : WrapAtBlanks(label.caption, metrics, box.width())) {
        // Lines start at the top and move down by the font's line spacing. The first line whose
        // top is at or below the bottom ends the loop; a line that starts inside the box but runs
        // past it is cut by the clip.
        if (top >= box.bottom()) {
            break;
        }
        // TextSingleLine keeps drawText from breaking a line that WrapAtBlanks has already laid
        // out.
        painter.drawText(QRectF(box.left(), top, box.width(), metrics.height()),
                         horizontal | Qt::AlignTop | Qt::TextSingleLine, line);
        top += metrics.lineSpacing();
    }
}

void PaintLine(QImage& image, qreal ratio, const Control& line) {
    // The line's ends are in twips and are taken to logical pixels, then to device pixels.
    const auto point = [ratio](int x, int y) {
        return QPoint(ToDevice(ToPixels(x), ratio), ToDevice(ToPixels(y), ratio));
    };
    QPainter painter(&image);
    // With antialiasing off the line is made of whole device pixels. The square cap extends each
    // end by half the pen width, so the stroke covers both end points.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(ToColor(line.borderColor), DeviceWidth(line.borderWidth, ratio),
                        Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(QLine(point(line.line.x1, line.line.y1), point(line.line.x2, line.line.y2)));
}

void PaintShape(QImage& image, qreal ratio, const QRectF& box, const Control& shape) {
    const QRect outer = DeviceRect(box, ratio);
    // Only the part of the box inside the image is visited, so every scan line and x index stays
    // within the image.
    const QRect area = outer.intersected(image.rect());
    if (area.isEmpty()) {
        return;
    }
    const int borderWidth = DeviceWidth(shape.borderWidth, ratio);
    // A rectangle's pixels are classed by where they are; a rounded one's by a mask.
    const QImage mask = shape.shape == ShapeKind::Rectangle
                            ? QImage()
                            : ClassifyShape(outer, borderWidth, shape.shape);
    const QRgb border = ToRgb(shape.borderColor);
    const QRgb fill = ToRgb(shape.backColor);
    const QRgb hatch = qRgb(0, 0, 0);
    // The cross hatch is aligned to the window's corner, like a brush pattern.
    const int spacing = std::max(2, ToDevice(8, ratio));
    const int stroke = std::max(1, ToDevice(1, ratio));
    // Cleared and reused for each row, so its storage is allocated once.
    std::vector<PixelRun> runs;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        runs.clear();
        if (mask.isNull()) {
            RectangleRow(outer, borderWidth, y, runs);
        } else {
            MaskRow(mask, outer, y, runs);
        }
        for (const PixelRun& run : runs) {
            // Runs are cut to the visited area; a run wholly outside it, or an empty one, is
            // skipped.
            const int from = std::max(run.from, area.left());
            const int to = std::min(run.to, area.right());
            if (from > to) {
                continue;
            }
            // The border is always combined under the draw mode. The inside is combined only for
            // Solid and Cross fills; any other fill style leaves the pixels below it unchanged.
            if (run.kind == kBorder) {
                CombineRun(pixels + from, to - from + 1, shape.drawMode, border);
            } else if (shape.fillStyle == FillStyle::Solid) {
                CombineRun(pixels + from, to - from + 1, shape.drawMode, fill);
            } else if (shape.fillStyle == FillStyle::Cross) {
                // Only inside pixels are hatched, each one through Combine.
                const bool hatchRow = y % spacing < stroke;
                for (int x = from; x <= to; ++x) {
                    if (hatchRow || x % spacing < stroke) {
                        pixels[x] = Combine(shape.drawMode, hatch, pixels[x]);
                    }
                }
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
    // Nearest-pixel scaling stretches the picture over the box, so a DrawnPicture made for the
    // same box and ratio is copied one to one.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(device, picture);
}

QImage DrawnPicture(qreal ratio, const QRectF& box, PictureDrawing drawing) {
    const QRect device = DeviceRect(box, ratio);
    // An empty box or a missing drawing gives a null image, which PaintPicture ignores.
    if (device.isEmpty() || drawing == nullptr) {
        return {};
    }
    QImage image(device.size(), QImage::Format_RGB32);
    // The drawing starts on white and gets a rect at the origin sized in device pixels, so it
    // draws at the resolution it will be shown at.
    image.fill(Qt::white);
    QPainter painter(&image);
    drawing(painter, QRect(QPoint(0, 0), device.size()));
    return image;
}

}  // namespace footing::runtime
