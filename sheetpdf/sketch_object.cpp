#include "sheetpdf/sketch_object.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <vector>

namespace footing::sheetpdf {

namespace {

using sketch::Pen;
using sketch::Point;

// The pens on paper, mm, as the HTML sheet's sketch draws them: concrete heavy, bars red
// and heavier, what only points or measures thin.
struct PenStyle {
    double width;
    QColor colour;
    std::vector<double> dashes;  ///< mm on paper; none for a full line
};

PenStyle StyleOf(Pen pen) {
    switch (pen) {
        case Pen::Concrete:
            return {0.35, QColor(0, 0, 0), {}};
        case Pen::Column:
        case Pen::SectionCut:
            return {0.5, QColor(0, 0, 0), {}};
        case Pen::Reinforcement:
            return {0.5, QColor(0xc0, 0, 0), {}};
        case Pen::Axis:
            return {0.13, QColor(0x55, 0x55, 0x55), {6, 1.5, 1, 1.5}};
        case Pen::Ground:
            return {0.25, QColor(0x6b, 0x4b, 0x1f), {}};
        case Pen::Leader:
            return {0.18, QColor(0, 0, 0), {}};
    }
    return {0.25, QColor(0, 0, 0), {}};
}

// A text's height is its capital height on paper; the font is a little larger.
constexpr double kFontPerHeight = 1.3;
// Hatching of the sections, mm on paper: its spacing, and the dots of plain concrete.
constexpr double kHatch = 1.6;
constexpr double kDot = 0.18;
// At most this share of the page's height, so that the sketch and its heading share a page.
constexpr double kMostOfPage = 0.7;
// Clear of the text's edges on paper, mm: a glyph may stand a little beyond the extent the
// sketch tells for it.
constexpr double kPadding = 2;

double DotsPerMm(const QTextDocument* document) {
    const QPaintDevice* device = document->documentLayout()->paintDevice();
    return (device != nullptr ? device->logicalDpiX() : 96) / 25.4;
}

// Paints the sketch into a rectangle of the painter: model mm to the painter's units.
class SketchPainter {
public:
    SketchPainter(QPainter& painter, const sketch::FootingSketch& sketch, const QRectF& rect)
        : painter_(painter),
          sketch_(sketch),
          rect_(rect),
          unit_(rect.width() / sketch.extent.Width()) {}

    void Paint() {
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing);
        for (const sketch::Outline& outline : sketch_.outlines) {
            Outline(outline);
        }
        for (const sketch::Line& line : sketch_.lines) {
            Segment(line.a, line.b, line.pen);
        }
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(QColor(0xc0, 0, 0));
        for (const sketch::BarEnd& end : sketch_.barEnds) {
            const double r = end.radius * unit_;
            painter_.drawEllipse(At(end.centre), r, r);
        }
        for (const sketch::Dimension& dimension : sketch_.dimensions) {
            Dimension(dimension);
        }
        for (const sketch::Label& label : sketch_.labels) {
            Text(label.at, label.text, label.height, label.align, label.angle);
        }
        painter_.restore();
    }

private:
    QPointF At(Point p) const {
        return {rect_.left() + (p.x - sketch_.extent.low.x) * unit_,
                rect_.top() + (sketch_.extent.high.y - p.y) * unit_};
    }
    // mm on paper, in the painter's units.
    double Paper(double mm) const { return mm * sketch_.scale * unit_; }
    // mm on paper, in the model's mm.
    double Model(double mm) const { return mm * sketch_.scale; }

    QPen PenOf(Pen pen) const {
        const PenStyle style = StyleOf(pen);
        QPen qpen(style.colour, Paper(style.width));
        qpen.setCapStyle(Qt::FlatCap);
        if (!style.dashes.empty()) {
            QList<qreal> pattern;
            for (double dash : style.dashes) {
                pattern.append(dash / style.width);  // Qt's dashes are in pen widths
            }
            qpen.setDashPattern(pattern);
        }
        return qpen;
    }

    void Outline(const sketch::Outline& outline) {
        QPolygonF polygon;
        for (Point corner : outline.corners) {
            polygon << At(corner);
        }
        if (outline.fill != sketch::Fill::None) {
            painter_.save();
            QPainterPath path;
            path.addPolygon(polygon);
            path.closeSubpath();
            painter_.setClipPath(path, Qt::IntersectClip);
            Hatch(polygon.boundingRect(), outline.fill);
            painter_.restore();
        }
        painter_.setPen(PenOf(outline.pen));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawPolygon(polygon);
    }

    // Reinforced concrete: lines at 45 degrees; plain concrete: dots.
    void Hatch(const QRectF& box, sketch::Fill fill) {
        const double step = Paper(kHatch);
        if (fill == sketch::Fill::ReinforcedConcrete) {
            painter_.setPen(QPen(QColor(0x55, 0x55, 0x55), Paper(0.13)));
            for (double c = box.left() - box.height(); c < box.right(); c += step) {
                painter_.drawLine(QPointF(c, box.bottom()), QPointF(c + box.height(), box.top()));
            }
        } else {
            painter_.setPen(Qt::NoPen);
            painter_.setBrush(QColor(0x77, 0x77, 0x77));
            const double r = Paper(kDot);
            for (double y = box.top() + step / 2; y < box.bottom(); y += step) {
                for (double x = box.left() + step / 2; x < box.right(); x += step) {
                    painter_.drawEllipse(QPointF(x, y), r, r);
                }
            }
        }
    }

    void Segment(Point a, Point b, Pen pen) {
        painter_.setPen(PenOf(pen));
        painter_.drawLine(At(a), At(b));
    }

    void Text(Point at, const std::string& text, double height, sketch::Label::Align align,
              double angle) {
        QFont font(QStringLiteral("DejaVu Sans"));
        const double dpi = painter_.device() != nullptr ? painter_.device()->logicalDpiY() : 96;
        font.setPointSizeF(std::max(1.0, Paper(height * kFontPerHeight) * 72 / dpi));
        font.setStyleStrategy(QFont::PreferNoShaping);
        const QString shown = QString::fromStdString(text);
        const double width = QFontMetricsF(font, painter_.device()).horizontalAdvance(shown);
        const double shift = align == sketch::Label::Align::Left     ? 0
                             : align == sketch::Label::Align::Centre ? width / 2
                                                                     : width;
        painter_.save();
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        painter_.translate(At(at));
        painter_.rotate(-angle);
        painter_.drawText(QPointF(-shift, 0), shown);
        painter_.restore();
    }

    // A dimension drawn as its lines, its ticks and its measured text.
    void Dimension(const sketch::Dimension& d) {
        const sketch::DimensionLines drawn = sketch::DimensionLinesOf(d, sketch_.scale);
        for (const sketch::Line& line : drawn.lines) {
            Segment(line.a, line.b, Pen::Leader);
        }
        for (const sketch::Line& tick : drawn.ticks) {
            Segment(tick.a, tick.b, Pen::Column);
        }
        Text(drawn.text.at, drawn.text.text, drawn.text.height, drawn.text.align, drawn.text.angle);
    }

    QPainter& painter_;
    const sketch::FootingSketch& sketch_;
    QRectF rect_;
    double unit_;
};

}  // namespace

SketchObject::SketchObject(sketch::FootingSketch sketch, QObject* parent)
    : QObject(parent), sketch_(std::move(sketch)) {}

bool SketchObject::Replace(QTextDocument& document, const sketch::FootingSketch& sketch,
                           const QString& name) {
    if (!(sketch.extent.Width() > 0) || !(sketch.extent.Height() > 0)) {
        return false;
    }
    bool replaced = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat() ||
                fragment.charFormat().toImageFormat().name() != name) {
                continue;
            }
            if (!replaced) {
                document.documentLayout()->registerHandler(kType,
                                                           new SketchObject(sketch, &document));
            }
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + 1, QTextCursor::KeepAnchor);
            QTextCharFormat format;
            format.setObjectType(kType);
            cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
            replaced = true;
            break;  // the block's fragments changed
        }
    }
    return replaced;
}

QSizeF SketchObject::intrinsicSize(QTextDocument* document, int /*position*/,
                                   const QTextFormat& /*format*/) {
    const double mm = DotsPerMm(document);
    QSizeF size(sketch_.extent.Width() / sketch_.scale * mm + 2 * kPadding * mm,
                sketch_.extent.Height() / sketch_.scale * mm + 2 * kPadding * mm);
    // Within the text's width and most of a page, the same shape.
    const QSizeF page = document->pageSize();
    const double width = document->textWidth() > 0 ? document->textWidth() : page.width();
    double shrink = 1;
    if (width > 0) {
        shrink = std::min(shrink, width * 0.98 / size.width());
    }
    if (page.height() > 0 && page.height() < 1e8) {
        shrink = std::min(shrink, page.height() * kMostOfPage / size.height());
    }
    return size * shrink;
}

void SketchObject::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document,
                              int /*position*/, const QTextFormat& /*format*/) {
    // The padding, shrunk with the sketch when it was made smaller to fit.
    const double mm = DotsPerMm(document);
    const double full = sketch_.extent.Width() / sketch_.scale * mm + 2 * kPadding * mm;
    const double padding = kPadding * mm * rect.width() / full;
    SketchPainter(*painter, sketch_, rect.adjusted(padding, padding, -padding, -padding)).Paint();
}

}  // namespace footing::sheetpdf
