#include "sheetpdf/title_block.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <array>
#include <utility>
#include <vector>

namespace footing::sheetpdf {

namespace {

// The title block's type: a small label over each field's value.
QFont Type(double points, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// The first row holds the longer texts (project, client, location) and the footing's mark;
// the second the rest and the sheet's number. The last column of each is the same width.
constexpr std::size_t kFirstRowFields = 3;
constexpr double kMarkShare = 0.2;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

TitleBlock::TitleBlock(project::ProjectData project, QString title, double unitsPerMm)
    : project_(std::move(project)), title_(std::move(title)), mm_(unitsPerMm) {}

void TitleBlock::Cell(QPainter& painter, const QRectF& cell, const QString& label,
                      const QString& value, bool strong) const {
    painter.setPen(QPen(Qt::black, 0.25 * mm_));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cell);
    const QRectF inner = cell.adjusted(1.2 * mm_, 0.8 * mm_, -1.2 * mm_, -0.8 * mm_);
    const QFont labelType = Type(5.5, false);
    painter.setFont(labelType);
    painter.setPen(QColor(0x44, 0x44, 0x44));
    painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop, label);
    // The value below its label, in smaller type as far as that makes it fit, and only then
    // cut short with an ellipsis rather than running into the next box.
    QFont valueType = Type(strong ? 10 : 8, strong);
    while (valueType.pointSizeF() > 5.5 &&
           QFontMetricsF(valueType, painter.device()).horizontalAdvance(value) > inner.width()) {
        valueType.setPointSizeF(valueType.pointSizeF() - 0.5);
    }
    painter.setFont(valueType);
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(valueType, painter.device());
    const QString shown = metrics.elidedText(value, Qt::ElideRight, inner.width());
    painter.drawText(inner, Qt::AlignLeft | Qt::AlignBottom, shown);
}

void TitleBlock::Paint(QPainter& painter, const QRectF& band, const std::string& footingId,
                       int page, int pages) const {
    painter.save();
    const double rowHeight = band.height() / 2;
    const double fieldsWidth = band.width() * (1 - kMarkShare);
    // Row one: the first fields, the first of them twice as wide as the others.
    double x = band.left();
    const double unit = fieldsWidth / (kFirstRowFields + 1);
    for (std::size_t i = 0; i < kFirstRowFields; ++i) {
        const double width = i == 0 ? 2 * unit : unit;
        const project::ProjectField& field = project::kProjectFields[i];
        Cell(painter, QRectF(x, band.top(), width, rowHeight), Text(std::string(field.label)),
             Text(project_.*field.member), false);
        x += width;
    }
    Cell(painter, QRectF(x, band.top(), band.right() - x, rowHeight), title_,
         footingId.empty() ? QStringLiteral("Footing") : Text(footingId), true);
    // Row two: the other fields, evenly.
    x = band.left();
    const double second = band.top() + rowHeight;
    const double each = fieldsWidth / (project::kProjectFields.size() - kFirstRowFields);
    for (std::size_t i = kFirstRowFields; i < project::kProjectFields.size(); ++i) {
        const project::ProjectField& field = project::kProjectFields[i];
        Cell(painter, QRectF(x, second, each, rowHeight), Text(std::string(field.label)),
             Text(project_.*field.member), false);
        x += each;
    }
    Cell(painter, QRectF(x, second, band.right() - x, rowHeight), QStringLiteral("Sheet"),
         QStringLiteral("Sheet %1 of %2").arg(page).arg(pages), true);
    // A heavier frame around the whole, as a drawing's title block has.
    painter.setPen(QPen(Qt::black, 0.6 * mm_));
    painter.drawRect(band);
    painter.restore();
}

void TitleBlock::PaintSignatures(QPainter& painter, const QRectF& box) const {
    painter.save();
    const std::array<std::pair<QString, std::string>, 3> roles = {{
        {QStringLiteral("Designed"), project_.engineer},
        {QStringLiteral("Checked"), project_.checker},
        {QStringLiteral("Approved"), {}},
    }};
    // Each role: its heading, then the name, the signature (the tallest) and the date.
    const double heading = 5 * mm_;
    const std::array<std::pair<QString, double>, 3> lines = {{
        {QStringLiteral("Name"), 0.28},
        {QStringLiteral("Signature"), 0.44},
        {QStringLiteral("Date"), 0.28},
    }};
    const double width = box.width() / roles.size();
    for (std::size_t i = 0; i < roles.size(); ++i) {
        const QRectF column(box.left() + static_cast<double>(i) * width, box.top(), width,
                            box.height());
        painter.setPen(QPen(Qt::black, 0.25 * mm_));
        painter.setBrush(QColor(0xee, 0xee, 0xee));
        const QRectF head(column.left(), column.top(), width, heading);
        painter.drawRect(head);
        painter.setFont(Type(7, true));
        painter.setPen(Qt::black);
        painter.drawText(head, Qt::AlignCenter, roles[i].first);
        double y = head.bottom();
        const double rest = column.height() - heading;
        for (const auto& [label, share] : lines) {
            const QRectF line(column.left(), y, width, rest * share);
            Cell(painter, line, label,
                 label == QStringLiteral("Name") ? Text(roles[i].second) : QString(), false);
            y += rest * share;
        }
    }
    painter.setPen(QPen(Qt::black, 0.6 * mm_));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    painter.restore();
}

}  // namespace footing::sheetpdf
