#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <span>

namespace footing::ui {

/// Paints a picture described in its own pixel units (a fixed width x height) into a box of
/// device pixels of any size, stretched without keeping the proportion. Fills take the
/// device pixels their units cover; a one-unit line is laid on the device pixels holding
/// the middle of its units, at least one device pixel wide, so that no line is lost or
/// broken however small or large the box. Below two device pixels per unit the shapes are
/// drawn hard-edged in flat colours; above it (paper) their edges are smoothed.
///
///     PictureCanvas canvas(painter, box, 440, 600);
///     canvas.fill(98, 10, 418, 268, grey);
///     canvas.horizontalLine(10, 98, 418, black);
class PictureCanvas {
public:
    PictureCanvas(QPainter& painter, const QRect& box, int unitsWide, int unitsHigh);

    /// The units x1..x2, y1..y2, both ends included.
    void fill(int x1, int y1, int x2, int y2, const QColor& color);
    /// A one-unit line along row y from unit x1 to x2, both included.
    void horizontalLine(int y, int x1, int x2, const QColor& color);
    /// A one-unit line along column x from unit y1 to y2, both included.
    void verticalLine(int x, int y1, int y2, const QColor& color);
    /// A one-unit outline whose lines lie on the units x1, x2, y1 and y2.
    void outline(int x1, int y1, int x2, int y2, const QColor& color);
    /// A line of any slope between the middles of two units.
    void segment(QPoint from, QPoint to, const QColor& color);
    /// A filled polygon through the middles of the given units.
    void polygon(std::span<const QPoint> corners, const QColor& color);
    /// A filled ellipse in the units x1..x2, y1..y2.
    void ellipse(int x1, int y1, int x2, int y2, const QColor& color);

    /// Device pixels per unit across and down.
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }

private:
    int deviceX(double units) const;
    int deviceY(double units) const;
    /// The first device pixel of a one-unit line whose middle is at `middle` device pixels.
    int lineStart(double middle) const;
    QPointF middleOf(QPoint unit) const;
    void prepareShape(const QColor& color);

    QPainter& painter_;
    QRect box_;
    double scaleX_;
    double scaleY_;
    int stroke_;  ///< device pixels across a one-unit line
    bool smooth_;
};

}  // namespace footing::ui
