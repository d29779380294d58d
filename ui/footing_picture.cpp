#include "ui/footing_picture.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cstdint>

namespace ui {
namespace {

// The drawing's palette. Each colour maps to a clean colour under the overlays, so the
// picture uses these and nothing in between.
const QColor kGround(255, 255, 0);
const QColor kInk(0, 0, 0);
const QColor kPlainConcrete(128, 128, 128);
const QColor kPad(192, 192, 192);
const QColor kSteel(255, 0, 0);
const QColor kColumnSteel(255, 0, 255);
const QColor kBottomBar(88, 88, 255);
const QColor kBase(134, 134, 134);
const QColor kSpeckleLight(255, 255, 255);

// The base's speckles come from this fixed seed, so every run draws the same picture.
constexpr std::uint32_t kSpeckleSeed = 0x5eed1234u;

/// Fills the pixels x1..x2, y1..y2 (both inclusive).
void fillBox(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& color) {
    painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), color);
}

/// A filled box whose one-pixel black outline lies on its outermost pixels.
void outlinedBox(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& fill) {
    fillBox(painter, x1, y1, x2, y2, fill);
    painter.setPen(kInk);
    painter.drawLine(x1, y1, x2, y1);
    painter.drawLine(x1, y2, x2, y2);
    painter.drawLine(x1, y1, x1, y2);
    painter.drawLine(x2, y1, x2, y2);
}

/// A filled arrow head with its tip at (x, y), pointing by (dx, dy), one of the four axes.
void arrowHead(QPainter& painter, int x, int y, int dx, int dy) {
    constexpr int kLength = 8;
    constexpr int kHalfWidth = 3;
    const int bx = x - dx * kLength;
    const int by = y - dy * kLength;
    const QPolygon head{QPoint(x, y), QPoint(bx - dy * kHalfWidth, by - dx * kHalfWidth),
                        QPoint(bx + dy * kHalfWidth, by + dx * kHalfWidth)};
    painter.setPen(kInk);
    painter.setBrush(kInk);
    painter.drawPolygon(head);
    painter.setBrush(Qt::NoBrush);
}

/// A vertical dimension line from y1 to y2 at x, open between gapTop and gapBottom for its
/// label, with arrows pointing at both ends and ticks across them.
void verticalDimension(QPainter& painter, int x, int y1, int y2, int gapTop, int gapBottom) {
    painter.setPen(kInk);
    painter.drawLine(x, y1, x, gapTop);
    painter.drawLine(x, gapBottom, x, y2);
    painter.drawLine(x - 5, y1, x + 5, y1);
    painter.drawLine(x - 5, y2, x + 5, y2);
    arrowHead(painter, x, y1, 0, -1);
    arrowHead(painter, x, y2, 0, 1);
}

/// A horizontal dimension line; gapLeft == gapRight leaves it unbroken.
void horizontalDimension(QPainter& painter, int y, int x1, int x2, int gapLeft, int gapRight) {
    painter.setPen(kInk);
    if (gapLeft < gapRight) {
        painter.drawLine(x1, y, gapLeft, y);
        painter.drawLine(gapRight, y, x2, y);
    } else {
        painter.drawLine(x1, y, x2, y);
    }
    painter.drawLine(x1, y - 5, x1, y + 5);
    painter.drawLine(x2, y - 5, x2, y + 5);
    arrowHead(painter, x1, y, -1, 0);
    arrowHead(painter, x2, y, 1, 0);
}

/// The column in plan: deep blue at its upper left, paling toward its lower middle, in a
/// few flat steps as a 256-colour picture would show it.
void drawPlanColumn(QPainter& painter) {
    constexpr int kLeft = 213, kTop = 104, kRight = 309, kBottom = 160;
    constexpr int kDx = (kLeft + kRight) / 2 - kLeft;  // toward the lower middle
    constexpr int kDy = kBottom - kTop;
    constexpr int kSteps = 8;
    for (int y = kTop + 1; y < kBottom; ++y) {
        for (int x = kLeft + 1; x < kRight; ++x) {
            const int along = (x - kLeft) * kDx + (y - kTop) * kDy;
            const int step = std::clamp(along * kSteps / (kDx * kDx + kDy * kDy), 0, kSteps - 1);
            const int pale = step * 176 / (kSteps - 1);
            fillBox(painter, x, y, x, y, QColor(pale, pale, 128 + step * 127 / (kSteps - 1)));
        }
    }
    painter.setPen(kInk);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(kLeft, kTop, kRight - kLeft, kBottom - kTop);
}

void drawPlan(QPainter& painter) {
    outlinedBox(painter, 98, 10, 418, 268, kPlainConcrete);
    outlinedBox(painter, 129, 39, 388, 240, kPad);
    drawPlanColumn(painter);

    // "]" bar near the right side of the pad.
    fillBox(painter, 339, 45, 341, 232, kSteel);
    fillBox(painter, 306, 45, 341, 47, kSteel);
    fillBox(painter, 309, 230, 341, 232, kSteel);
    // "U" bar across the lower part of the pad.
    fillBox(painter, 143, 217, 374, 219, kSteel);
    fillBox(painter, 143, 170, 145, 219, kSteel);
    fillBox(painter, 372, 170, 374, 219, kSteel);
}

void drawPlanDimensions(QPainter& painter) {
    // The gaps leave room for the labels BP, BR and LR written over the lines.
    verticalDimension(painter, 37, 12, 268, 120, 158);
    verticalDimension(painter, 72, 40, 240, 120, 158);
    horizontalDimension(painter, 288, 130, 388, 218, 300);
    horizontalDimension(painter, 320, 100, 418, 0, 0);
}

void drawSectionColumn(QPainter& painter) {
    painter.setPen(kInk);
    painter.drawLine(171, 375, 364, 375);
    fillBox(painter, 214, 376, 309, 475, kPlainConcrete);
}

void drawPad(QPainter& painter) {
    fillBox(painter, 129, 475, 389, 532, kPlainConcrete);

    // Column bars run down into the pad and turn outward at their feet.
    struct ColumnBar {
        int x;
        int footEnd;
    };
    constexpr ColumnBar kColumnBars[] = {{222, 208}, {250, 236}, {278, 292}, {301, 315}};
    for (const ColumnBar& bar : kColumnBars) {
        fillBox(painter, bar.x, 376, bar.x + 1, 517, kColumnSteel);
        fillBox(painter, std::min(bar.x, bar.footEnd), 516, std::max(bar.x + 1, bar.footEnd), 517,
                kColumnSteel);
    }

    // Bottom bar with its legs, and the crossing bars seen end-on along it.
    fillBox(painter, 135, 529, 381, 530, kBottomBar);
    fillBox(painter, 135, 480, 136, 530, kBottomBar);
    fillBox(painter, 380, 480, 381, 530, kBottomBar);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSteel);
    for (int x = 145; x <= 372; x += 21) {
        painter.drawEllipse(QRect(x - 4, 520, 9, 9));
    }
    painter.setBrush(Qt::NoBrush);
}

void drawBase(QPainter& painter) {
    fillBox(painter, 99, 535, 418, 585, kBase);
    // A plain linear congruential generator: its sequence is the same on every platform.
    std::uint32_t state = kSpeckleSeed;
    for (int y = 535; y <= 585; ++y) {
        for (int x = 99; x <= 418; ++x) {
            state = state * 1664525u + 1013904223u;
            const std::uint32_t roll = state >> 24;
            if (roll < 14) {
                fillBox(painter, x, y, x, y, kInk);
            } else if (roll < 24) {
                fillBox(painter, x, y, x, y, kSpeckleLight);
            }
        }
    }
}

void drawSectionDimension(QPainter& painter) {
    painter.setPen(kInk);
    painter.drawLine(53, 465, 53, 586);
    for (int y : {475, 535, 584}) {
        painter.drawLine(49, y + 4, 57, y - 4);
    }
    // Extension lines to the top of the pad, the top and the bottom of the base.
    painter.drawLine(46, 475, 125, 475);
    painter.drawLine(46, 535, 95, 535);
    painter.drawLine(46, 584, 95, 584);
}

}  // namespace

QImage FootingPicture() {
    QImage image(kFootingPictureWidth, kFootingPictureHeight, QImage::Format_RGB32);
    image.fill(kGround);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    drawPlan(painter);
    drawPlanDimensions(painter);
    drawSectionColumn(painter);
    drawPad(painter);
    drawBase(painter);
    drawSectionDimension(painter);
    return image;
}

}  // namespace ui
