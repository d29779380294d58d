#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "runtime/form_description.h"

namespace footing::runtime {

/// A box in logical pixels, twips divided by 15.
QRectF LogicalBox(const TwipRect& place);

/// The device pixels a logical box covers at a pixel ratio. Edges are rounded one by one,
/// so boxes that touch in twips touch in pixels.
QRect DeviceRect(const QRectF& box, qreal ratio);

/// A caption broken into the lines a label shows at `width`: at blanks only, never inside a
/// word, so a word wider than the label keeps one line (and is cut at the label's edge).
QStringList WrapAtBlanks(const QString& caption, const QFontMetricsF& metrics, qreal width);

/// What a label looks like at the moment it is painted.
struct LabelLook {
    QRectF box;  ///< logical pixels
    QString caption;
    QFont font;
    Rgb foreColor;
    Rgb backColor;
    BackStyle backStyle = BackStyle::Opaque;
    Alignment alignment = Alignment::Left;
};

// Each paints one windowless control over what the image already holds. The image is
// Format_RGB32 in device pixels; ratio is device pixels per logical pixel.
void PaintLabel(QImage& image, qreal ratio, const LabelLook& label);
void PaintLine(QImage& image, qreal ratio, const Control& line);
void PaintShape(QImage& image, qreal ratio, const QRectF& box, const Control& shape);
void PaintPicture(QImage& image, qreal ratio, const QRectF& box, const QImage& picture);

/// A picture's drawing made at the size of the device pixels its box covers at a ratio, so
/// that PaintPicture copies it pixel for pixel.
QImage DrawnPicture(qreal ratio, const QRectF& box, PictureDrawing drawing);

}  // namespace footing::runtime
