/*
 * Paints the sample form's windowless controls into an image through form().windowlessImage() and
 * checks single pixels and counts of pixels against the colours and boxes that the sample form
 * declares. Helpers turn a twip box into a pixel QRect, count the pixels in a box that pass a
 * test, and find the part of an area that is not white. Several tests first show the two hidden
 * recolouring shapes, or change a caption or a back style, and then paint the form again.
 */
#include <QRect>
#include <algorithm>

#include "tests/runtime/form_fixture.h"

namespace footing::runtime {
namespace {

using footing::testing::kAutoBack;
using footing::testing::kAutoPlace;
using footing::testing::kBehindPlace;
using footing::testing::kFramePlace;
using footing::testing::kFrontPlace;
using footing::testing::kHatchPlace;
using footing::testing::kPatchColors;
using footing::testing::kPatchHeight;
using footing::testing::kPatchLeft;
using footing::testing::kPatchTop;
using footing::testing::kPatchWidth;
using footing::testing::kPictureColors;
using footing::testing::kPictureColumns;
using footing::testing::kPicturePlace;
using footing::testing::kRuleLine;
using footing::testing::kWrapBack;
using footing::testing::kWrapPlace;
using footing::testing::PixelAt;
using footing::testing::SampleFormTest;

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
// The colour that black takes inside both shapes, the same as the black stripe's inside value in
// kStripes.
constexpr Rgb kRecolouredBlack{63, 63, 255};

QRect PixelRect(const TwipRect& place) {
    // The division is exact for boxes made by Px, since Px multiplied every value by 15.
    return {place.left / 15, place.top / 15, place.width / 15, place.height / 15};
}

/// How many pixels of the box satisfy the test.
template <class Test>
int CountPixels(const QImage& image, const QRect& box, Test test) {
    int count = 0;
    // QRect's bottom() and right() are inclusive (top + height - 1), so these loops visit exactly
    // width * height pixels.
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            count += test(PixelAt(image, x, y)) ? 1 : 0;
        }
    }
    return count;
}

bool IsDark(Rgb c) {
    // Each channel must be below 128, so the grey 128 counts as not dark.
    return c.r < 128 && c.g < 128 && c.b < 128;
}

/// The smallest rectangle holding every pixel of the area that differs from white.
QRect PaintedExtent(const QImage& image, const QRect& area) {
    // The extent starts as a null QRect, and uniting with a null rectangle yields the other one;
    // if every pixel is white, the result stays null.
    QRect extent;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (PixelAt(image, x, y) != kWhite) {
                extent |= QRect(x, y, 1, 1);
            }
        }
    }
    return extent;
}

// Shape4 then Shape5 over each stripe: inside, p becomes NOT (yellow AND (fill4 AND NOT p));
// on the one-pixel edge, NOT (white AND (border4 AND NOT p)) = NOT (RGB(255,255,192) AND NOT p).
struct StripeCase {
    const char* what;
    // Index into kPatchColors, giving the stripe's own colour before the shapes are shown.
    int index;
    Rgb inside;
    Rgb edge;
};

// Names the case in test lists and failures, instead of its bytes.
void PrintTo(const StripeCase& c, std::ostream* out) {
    *out << c.what;
}

const StripeCase kStripes[] = {
    {"yellow", 0, {255, 255, 255}, {255, 255, 63}}, {"black", 1, {63, 63, 255}, {0, 0, 63}},
    {"blue", 2, {63, 63, 255}, {0, 0, 255}},        {"grey", 3, {191, 191, 255}, {128, 128, 191}},
    {"red", 4, {255, 63, 255}, {255, 0, 63}},       {"white", 5, {255, 255, 255}, {255, 255, 255}},
};

class RecolouringTest : public SampleFormTest, public ::testing::WithParamInterface<StripeCase> {};

TEST_P(RecolouringTest, TwoShapesRecolourInsideAndOnTheirOnePixelEdge) {
    const StripeCase& stripe = GetParam();
    // The probe column is the middle of the stripe; for stripe 2 it is x = 20 + 60 + 15 = 95, and
    // the probed rows run from 20 to 79.
    const int x = kPatchLeft + stripe.index * kPatchWidth + kPatchWidth / 2;
    const int top = kPatchTop;
    const int bottom = kPatchTop + kPatchHeight - 1;
    const Rgb own = kPatchColors[static_cast<std::size_t>(stripe.index)];
    ASSERT_EQ(PixelAt(form().windowlessImage(), x, top + 10), own) << "hidden shapes paint nothing";

    form().setShown("Shape4", true);
    form().setShown("Shape5", true);
    const QImage image = form().windowlessImage();

    // The first and last rows of the overlay are its one-pixel border, so they take the edge
    // colour; the rows just inside take the fill colour.
    EXPECT_EQ(PixelAt(image, x, top), stripe.edge);
    EXPECT_EQ(PixelAt(image, x, bottom), stripe.edge);
    EXPECT_EQ(PixelAt(image, x, top + 1), stripe.inside);
    EXPECT_EQ(PixelAt(image, x, top + 10), stripe.inside);
    EXPECT_EQ(PixelAt(image, x, bottom - 1), stripe.inside);
    EXPECT_EQ(PixelAt(image, x, top - 1), kWhite) << "outside the shapes";
    EXPECT_EQ(PixelAt(image, x, bottom + 1), kWhite) << "outside the shapes";
}

// The descriptions are plain words, so they serve directly as test names.
INSTANTIATE_TEST_SUITE_P(Stripes, RecolouringTest, ::testing::ValuesIn(kStripes),
                         [](const auto& test) { return std::string(test.param.what); });

TEST_F(SampleFormTest, RecolouringEdgeRunsDownTheSidesToo) {
    form().setShown("Shape4", true);
    form().setShown("Shape5", true);
    const QImage image = form().windowlessImage();
    // x = 20 is the overlay's left border column, so it takes the yellow edge colour; the next
    // column in is inside, where yellow becomes white.
    EXPECT_EQ(PixelAt(image, kPatchLeft, kPatchTop + 30), (Rgb{255, 255, 63})) << "yellow edge";
    EXPECT_EQ(PixelAt(image, kPatchLeft + 1, kPatchTop + 30), kWhite) << "yellow inside";
}

TEST_F(SampleFormTest, LabelBehindTheShapesIsRecolouredWhenItChanges) {
    form().setShown("Shape4", true);
    form().setShown("Shape5", true);
    const QRect box = PixelRect(kBehindPlace);
    const auto notWhite = [](Rgb c) { return c != kWhite; };
    // The empty label lies wholly inside the yellow stripe, whose inside turns white, so the box
    // has no other colour yet.
    ASSERT_EQ(CountPixels(form().windowlessImage(), box, notWhite), 0) << "yellow turned white";

    form().setCaption("Behind", "88");
    QImage image = form().windowlessImage();
    EXPECT_GT(CountPixels(image, box, notWhite), 20) << "the new text shows";
    // The fill colour of every stripe in kStripes has blue at 255, so any text pixel that was
    // recoloured keeps full blue.
    EXPECT_EQ(CountPixels(image, box, [](Rgb c) { return c.b != 255; }), 0)
        << "no text pixel escapes the recolouring";
    EXPECT_GT(CountPixels(image, box, [](Rgb c) { return c == kRecolouredBlack; }), 0)
        << "black text reads blue";

    form().setBackStyle("Behind", BackStyle::Opaque);
    form().setBackColor("Behind", kBlack);
    image = form().windowlessImage();
    // Once the label is opaque black, all 24 * 24 pixels of its box take the recoloured black.
    EXPECT_EQ(CountPixels(image, box, [](Rgb c) { return c == kRecolouredBlack; }),
              box.width() * box.height());
}

TEST_F(SampleFormTest, LabelInFrontOfTheShapesKeepsItsColours) {
    form().setShown("Shape4", true);
    form().setShown("Shape5", true);
    const QImage image = form().windowlessImage();
    const QRect box = PixelRect(kFrontPlace);
    // The label comes before the shapes in the front-to-back list, so its text is painted after
    // them and stays dark.
    EXPECT_GT(CountPixels(image, box, IsDark), 10) << "black text painted after the shapes";
    // The label is transparent, so its bottom-right pixel shows the grey stripe behind it with the
    // shapes' recolouring.
    EXPECT_EQ(PixelAt(image, box.right(), box.bottom()), (Rgb{191, 191, 255}))
        << "the grey behind it is recoloured";
}

TEST_F(SampleFormTest, CaptionWrapsAtSpacesAndIsCutAtTheLabelsHeight) {
    const QImage image = form().windowlessImage();
    const QRect box = PixelRect(kWrapPlace);
    // The box is 26 pixels high, so half is 13; the first line covers rows 100 to 111 and the
    // second rows 114 to 125, which leaves out the two middle rows.
    const int half = box.height() / 2;
    const QRect firstLine(box.left(), box.top(), box.width(), half - 1);
    const QRect secondLine(box.left(), box.top() + half + 1, box.width(), half - 1);
    EXPECT_GT(CountPixels(image, firstLine, IsDark), 0);
    EXPECT_GT(CountPixels(image, secondLine, IsDark), 0) << "the caption wraps";
    EXPECT_EQ(PixelAt(image, box.left(), box.top()), kWrapBack) << "opaque";
    const QRect below(box.left(), box.bottom() + 1, box.width(), 10);
    // Any dark pixel in the 30 columns to the right would mean the caption ran past the box
    // instead of wrapping.
    const QRect right(box.right() + 1, box.top(), 30, box.height());
    EXPECT_EQ(CountPixels(image, below, [](Rgb c) { return c != kWhite; }), 0) << "cut off";
    EXPECT_EQ(CountPixels(image, right, [](Rgb c) { return c != kWhite; }), 0) << "wrapped";
}

TEST_F(SampleFormTest, AutoSizedLabelTakesItsCaptionsSizeOnOneLine) {
    const QRect stored = PixelRect(kAutoPlace);
    // The search area reaches past the stored 150 by 40 box, so growth beyond it shows up. The
    // label's back colour is not white, so the painted extent is the label itself.
    const QRect area(stored.left(), stored.top(), 215, 55);
    const QRect small = PaintedExtent(form().windowlessImage(), area);
    EXPECT_EQ(small.topLeft(), stored.topLeft());
    EXPECT_LT(small.width(), 30);
    EXPECT_LT(small.height(), 20);
    EXPECT_EQ(PixelAt(form().windowlessImage(), small.left(), small.top()), kAutoBack);

    form().setCaption("Auto", "a caption much wider than the box it has");
    const QImage image = form().windowlessImage();
    const QRect wide = PaintedExtent(image, area);
    EXPECT_EQ(wide.topLeft(), stored.topLeft());
    EXPECT_GT(wide.width(), stored.width());
    EXPECT_EQ(wide.height(), small.height()) << "one line";
    // The last seven columns of the grown extent hold text, so the box ends where the caption
    // ends.
    const QRect lastColumns(wide.right() - 6, wide.top(), 7, wide.height());
    EXPECT_GT(CountPixels(image, lastColumns, IsDark), 0) << "the caption fills the width";
}

TEST_F(SampleFormTest, RoundedFrameHasATwoPixelBorderAndRoundCorners) {
    struct Probe {
        int x;
        int y;
        Rgb colour;
    };
    const QRect f = PixelRect(kFramePlace);
    const int midX = f.center().x();
    const int midY = f.center().y();
    // With the frame at 240..379 by 100..179, the probes sit at x = 309 and y = 139. Two red
    // pixels and then white on each side prove the 2-pixel border, and the white box corners prove
    // the rounding.
    const Probe probes[] = {
        {midX, f.top() - 1, kWhite},    {midX, f.top(), kRed},
        {midX, f.top() + 1, kRed},      {midX, f.top() + 2, kWhite},
        {midX, f.bottom(), kRed},       {midX, f.bottom() - 1, kRed},
        {midX, f.bottom() - 2, kWhite}, {f.left(), midY, kRed},
        {f.left() + 1, midY, kRed},     {f.left() + 2, midY, kWhite},
        {f.right(), midY, kRed},        {f.right() - 2, midY, kWhite},
        {f.left(), f.top(), kWhite},    {f.right(), f.bottom(), kWhite},
    };
    const QImage image = form().windowlessImage();
    for (const Probe& probe : probes) {
        EXPECT_EQ(PixelAt(image, probe.x, probe.y), probe.colour) << probe.x << ", " << probe.y;
    }
}

TEST_F(SampleFormTest, CrossHatchDrawsBlackLinesBothWaysAndLeavesTheGaps) {
    const QImage image = form().windowlessImage();
    // Shrinking by one pixel on each side drops the shape's border, so only the hatching is
    // counted, over 38 by 38 pixels.
    const QRect inside = PixelRect(kHatchPlace).adjusted(1, 1, -1, -1);
    int blackRows = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const QRect row(inside.left(), y, inside.width(), 1);
        blackRows += CountPixels(image, row, [](Rgb c) { return c == kBlack; }) == row.width();
    }
    int blackColumns = 0;
    for (int x = inside.left(); x <= inside.right(); ++x) {
        const QRect column(x, inside.top(), 1, inside.height());
        blackColumns +=
            CountPixels(image, column, [](Rgb c) { return c == kBlack; }) == column.height();
    }
    EXPECT_GE(blackRows, 3);
    EXPECT_GE(blackColumns, 3);
    // More than half of the inside staying white shows that the hatching leaves gaps instead of
    // filling the square.
    EXPECT_GT(CountPixels(image, inside, [](Rgb c) { return c == kWhite; }),
              inside.width() * inside.height() / 2);
}

TEST_F(SampleFormTest, LineIsAsWideAsItsBorderWidth) {
    const QImage image = form().windowlessImage();
    // The sum of the two ends is divided by 2 * 15, giving the midpoint in pixels: (3600 + 5700) /
    // 30 = 310, at y = 190.
    const int x = (kRuleLine.x1 + kRuleLine.x2) / 30;
    const int y = kRuleLine.y1 / 15;
    // The 11-pixel column from y = 185 to 195 must hold exactly 2 black pixels, one per unit of
    // border width.
    EXPECT_EQ(CountPixels(image, QRect(x, y - 5, 1, 11), [](Rgb c) { return c == kBlack; }), 2);
}

TEST_F(SampleFormTest, PictureIsStretchedToItsBoxWithoutSmoothing) {
    const QImage image = form().windowlessImage();
    const QRect box = PixelRect(kPicturePlace);
    const int rows = static_cast<int>(kPictureColors.size()) / kPictureColumns;
    const int cellWidth = box.width() / kPictureColumns;
    const int cellHeight = box.height() / rows;
    // The 80 by 60 box is not in the picture's 4 by 2 proportion (160 is not 240), so this test
    // also covers stretching by different factors across and down.
    ASSERT_NE(box.width() * rows, box.height() * kPictureColumns)
        << "the box changes the proportion";
    for (std::size_t i = 0; i < kPictureColors.size(); ++i) {
        const QRect cell(box.left() + static_cast<int>(i) % kPictureColumns * cellWidth,
                         box.top() + static_cast<int>(i) / kPictureColumns * cellHeight, cellWidth,
                         cellHeight);
        // Each 20 by 30 cell must be entirely its source colour; any blended pixel at a cell edge
        // would mean smoothing.
        EXPECT_EQ(CountPixels(image, cell, [&](Rgb c) { return c == kPictureColors[i]; }),
                  cellWidth * cellHeight)
            << "cell " << i;
    }
}

}  // namespace
}  // namespace footing::runtime
