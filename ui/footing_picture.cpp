#include "ui/footing_picture.h"

#include <QColor>
#include <QPainter>
#include <QPoint>
#include <algorithm>
#include <array>
#include <cstdint>

#include "ui/picture_canvas.h"

namespace footing::ui {
namespace {

// The drawing's palette. Each colour maps to a clean colour under the overlays.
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

/// A filled arrow head with its tip at (x, y), pointing by (dx, dy), one of the four axes.
void arrowHead(PictureCanvas& canvas, int x, int y, int dx, int dy) {
    constexpr int kLength = 8;
    constexpr int kHalfWidth = 3;
    const int bx = x - dx * kLength;
    const int by = y - dy * kLength;
    const std::array<QPoint, 3> head{QPoint(x, y),
                                     QPoint(bx - dy * kHalfWidth, by - dx * kHalfWidth),
                                     QPoint(bx + dy * kHalfWidth, by + dx * kHalfWidth)};
    canvas.polygon(head, kInk);
}

/// A vertical dimension line from y1 to y2 at x, open between gapTop and gapBottom for its
/// label, with arrows pointing at both ends and ticks across them.
void verticalDimension(PictureCanvas& canvas, int x, int y1, int y2, int gapTop, int gapBottom) {
    canvas.verticalLine(x, y1, gapTop, kInk);
    canvas.verticalLine(x, gapBottom, y2, kInk);
    canvas.horizontalLine(y1, x - 5, x + 5, kInk);
    canvas.horizontalLine(y2, x - 5, x + 5, kInk);
    arrowHead(canvas, x, y1, 0, -1);
    arrowHead(canvas, x, y2, 0, 1);
}

/// A horizontal dimension line; gapLeft == gapRight leaves it unbroken.
void horizontalDimension(PictureCanvas& canvas, int y, int x1, int x2, int gapLeft, int gapRight) {
    if (gapLeft < gapRight) {
        canvas.horizontalLine(y, x1, gapLeft, kInk);
        canvas.horizontalLine(y, gapRight, x2, kInk);
    } else {
        canvas.horizontalLine(y, x1, x2, kInk);
    }
    canvas.verticalLine(x1, y - 5, y + 5, kInk);
    canvas.verticalLine(x2, y - 5, y + 5, kInk);
    arrowHead(canvas, x1, y, -1, 0);
    arrowHead(canvas, x2, y, 1, 0);
}

/// The column in plan: deep blue at its upper left, paling toward its lower middle, in a
/// few flat steps as a 256-colour picture would show it.
void drawPlanColumn(PictureCanvas& canvas) {
    constexpr int kLeft = 213, kTop = 104, kRight = 309, kBottom = 160;
    constexpr int kDx = (kLeft + kRight) / 2 - kLeft;  // toward the lower middle
    constexpr int kDy = kBottom - kTop;
    constexpr int kSteps = 8;
    for (int y = kTop + 1; y < kBottom; ++y) {
        // Runs of one step are filled together.
        int runStart = kLeft + 1;
        int runStep = -1;
        for (int x = kLeft + 1; x <= kRight; ++x) {
            int step = -1;
            if (x < kRight) {
                const int along = (x - kLeft) * kDx + (y - kTop) * kDy;
                step = std::clamp(along * kSteps / (kDx * kDx + kDy * kDy), 0, kSteps - 1);
            }
            if (step != runStep) {
                if (runStep >= 0) {
                    const int pale = runStep * 176 / (kSteps - 1);
                    canvas.fill(runStart, y, x - 1, y,
                                QColor(pale, pale, 128 + runStep * 127 / (kSteps - 1)));
                }
                runStart = x;
                runStep = step;
            }
        }
    }
    canvas.outline(kLeft, kTop, kRight, kBottom, kInk);
}

void drawPlan(PictureCanvas& canvas) {
    canvas.fill(98, 10, 418, 268, kPlainConcrete);
    canvas.outline(98, 10, 418, 268, kInk);
    canvas.fill(129, 39, 388, 240, kPad);
    canvas.outline(129, 39, 388, 240, kInk);
    drawPlanColumn(canvas);

    // "]" bar near the right side of the pad.
    canvas.fill(339, 45, 341, 232, kSteel);
    canvas.fill(306, 45, 341, 47, kSteel);
    canvas.fill(309, 230, 341, 232, kSteel);
    // "U" bar across the lower part of the pad.
    canvas.fill(143, 217, 374, 219, kSteel);
    canvas.fill(143, 170, 145, 219, kSteel);
    canvas.fill(372, 170, 374, 219, kSteel);
}

void drawPlanDimensions(PictureCanvas& canvas) {
    // The gaps leave room for the labels BP, BR and LR written over the lines.
    verticalDimension(canvas, 37, 12, 268, 120, 158);
    verticalDimension(canvas, 72, 40, 240, 120, 158);
    horizontalDimension(canvas, 288, 130, 388, 218, 300);
    horizontalDimension(canvas, 320, 100, 418, 0, 0);
}

void drawSectionColumn(PictureCanvas& canvas) {
    canvas.horizontalLine(375, 171, 364, kInk);
    canvas.fill(214, 376, 309, 475, kPlainConcrete);
}

void drawPad(PictureCanvas& canvas) {
    canvas.fill(129, 475, 389, 532, kPlainConcrete);

    // Column bars run down into the pad and turn outward at their feet.
    struct ColumnBar {
        int x;
        int footEnd;
    };
    constexpr ColumnBar kColumnBars[] = {{222, 208}, {250, 236}, {278, 292}, {301, 315}};
    for (const ColumnBar& bar : kColumnBars) {
        canvas.fill(bar.x, 376, bar.x + 1, 517, kColumnSteel);
        canvas.fill(std::min(bar.x, bar.footEnd), 516, std::max(bar.x + 1, bar.footEnd), 517,
                    kColumnSteel);
    }

    // Bottom bar with its legs, and the crossing bars seen end-on along it.
    canvas.fill(135, 529, 381, 530, kBottomBar);
    canvas.fill(135, 480, 136, 530, kBottomBar);
    canvas.fill(380, 480, 381, 530, kBottomBar);
    for (int x = 145; x <= 372; x += 21) {
        canvas.ellipse(x - 4, 520, x + 4, 528, kSteel);
    }
}

void drawBase(PictureCanvas& canvas) {
    canvas.fill(99, 535, 418, 585, kBase);
    // A plain linear congruential generator: its sequence is the same on every platform.
    std::uint32_t state = kSpeckleSeed;
    for (int y = 535; y <= 585; ++y) {
        for (int x = 99; x <= 418; ++x) {
            state = state * 1664525u + 1013904223u;
            const std::uint32_t roll = state >> 24;
            if (roll < 14) {
                canvas.fill(x, y, x, y, kInk);
            } else if (roll < 24) {
                canvas.fill(x, y, x, y, kSpeckleLight);
            }
        }
    }
}

void drawSectionDimension(PictureCanvas& canvas) {
    canvas.verticalLine(53, 465, 586, kInk);
    for (int y : {475, 535, 584}) {
        canvas.segment(QPoint(49, y + 4), QPoint(57, y - 4), kInk);
    }
    // Extension lines to the top of the pad, the top and the bottom of the base.
    canvas.horizontalLine(475, 46, 125, kInk);
    canvas.horizontalLine(535, 46, 95, kInk);
    canvas.horizontalLine(584, 46, 95, kInk);
}

}  // namespace

void DrawFootingPicture(QPainter& painter, const QRect& box) {
    painter.save();
    painter.fillRect(box, kGround);
    PictureCanvas canvas(painter, box, kFootingPictureWidth, kFootingPictureHeight);
    drawPlan(canvas);
    drawPlanDimensions(canvas);
    drawSectionColumn(canvas);
    drawPad(canvas);
    drawBase(canvas);
    drawSectionDimension(canvas);
    painter.restore();
}

}  // namespace footing::ui
