#include "ui/logo.h"

#include <QFont>
#include <QPainter>

namespace footing::ui {
namespace {

const QColor kPaper(255, 255, 255);
const QColor kInk(0, 0, 128);
const QColor kConcrete(160, 160, 160);
const QColor kBaseConcrete(200, 200, 200);
const QColor kSteel(255, 0, 0);
const QColor kSoil(128, 64, 0);

/// A crisp font: smoothed edges would smear on the small screen logo.
QFont createLogoFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

/// A small footing section: column, reinforced pad with its bottom bar, plain base, soil.
void drawSection(QPainter& painter) {
    painter.setPen(kSoil);
    painter.drawLine(10, 62, 100, 62);
    for (int x = 14; x <= 96; x += 8) {
        painter.drawLine(x, 62, x - 5, 67);
    }
    painter.fillRect(QRect(44, 18, 22, 62), kConcrete);
    painter.fillRect(QRect(22, 80, 66, 18), kConcrete);
    painter.fillRect(QRect(14, 98, 82, 12), kBaseConcrete);
    painter.setPen(kInk);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(44, 18, 21, 62));
    painter.drawRect(QRect(22, 80, 65, 17));
    painter.drawRect(QRect(14, 98, 81, 11));
    painter.fillRect(QRect(26, 93, 58, 2), kSteel);
}

void drawName(QPainter& painter) {
    painter.setPen(kInk);
    painter.setFont(createLogoFont(26, true));
    painter.drawText(QRect(112, 22, 170, 34), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Footing"));
    painter.drawText(QRect(112, 54, 170, 34), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Design"));
    painter.fillRect(QRect(112, 92, 160, 2), kSteel);
    painter.setFont(createLogoFont(12, false));
    painter.drawText(QRect(112, 96, 170, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("reinforced concrete"));
}

}  // namespace

void DrawLogo(QPainter& painter, const QRect& box) {
    painter.save();
    // The logo is drawn in its own 288 x 125 units, stretched onto the box as vectors, so
    // its text and lines stay sharp at any resolution.
    painter.translate(box.topLeft());
    painter.scale(static_cast<qreal>(box.width()) / kLogoWidth,
                  static_cast<qreal>(box.height()) / kLogoHeight);
    painter.fillRect(QRect(0, 0, kLogoWidth, kLogoHeight), kPaper);
    painter.setRenderHint(QPainter::Antialiasing, false);
    drawSection(painter);
    drawName(painter);
    painter.setPen(kInk);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(0, 0, kLogoWidth - 1, kLogoHeight - 1));
    painter.restore();
}

}  // namespace footing::ui
