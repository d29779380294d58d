#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <cmath>
#include <functional>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "runtime/form.h"
#include "tests/ui/pixel_probe.h"
#include "ui/commands.h"
#include "ui/form1.h"

namespace footing::ui {
namespace {

using footing::testing::ColourAt;
using footing::testing::DrawingPixel;
using footing::testing::PixelAt;
using footing::testing::PixelBox;
using footing::runtime::Rgb;

constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kPlainConcrete{128, 128, 128};
constexpr Rgb kPad{192, 192, 192};

std::string Describe(Rgb color) {
    std::ostringstream out;
    footing::runtime::PrintTo(color, &out);
    return out.str();
}

class Form1Window : public ::testing::Test {
protected:
    footing::runtime::Form form{Form1()};

    QImage shot() { return form.windowImage().convertToFormat(QImage::Format_RGB32); }

    void showOverlays() {
        form.setShown("Shape4", true);
        form.setShown("Shape5", true);
    }

    /// The first pixel of the column x, rows y-2..y+2, that has this colour.
    static std::optional<QPoint> FindInColumn(const QImage& image, QPoint around, Rgb color) {
        for (int dy = -2; dy <= 2; ++dy) {
            const QPoint at = around + QPoint(0, dy);
            if (image.rect().contains(at) && ColourAt(image, at) == color) {
                return at;
            }
        }
        return std::nullopt;
    }

    /// The first pixel of the row y, columns x-2..x+2, that has this colour.
    static std::optional<QPoint> FindInRow(const QImage& image, QPoint around, Rgb color) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint at = around + QPoint(dx, 0);
            if (image.rect().contains(at) && ColourAt(image, at) == color) {
                return at;
            }
        }
        return std::nullopt;
    }

    static int CountColour(const QImage& image, const QRect& box, Rgb color) {
        int count = 0;
        const QRect clipped = box & image.rect();
        for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
            for (int x = clipped.left(); x <= clipped.right(); ++x) {
                count += ColourAt(image, QPoint(x, y)) == color ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(Form1Window, ImageCoversTheClientArea) {
    const QImage image = shot();
    EXPECT_EQ(image.width(), footing::testing::Pixels(Form1().clientWidth));
    EXPECT_EQ(image.height(), footing::testing::Pixels(Form1().clientHeight));
}

// Points of the drawing in its own pixels, chosen clear of every label and line over it.
struct DrawingSample {
    const char* what;
    int px;
    int py;
    Rgb before;
    Rgb after;
};

constexpr DrawingSample kDrawingSamples[] = {
    {"ground above the plan", 20, 20, kYellow, kWhite},
    {"ground right of the section", 430, 400, kYellow, kWhite},
    {"plain footing in plan", 110, 200, kPlainConcrete, {191, 191, 255}},
    {"reinforced pad in plan", 150, 180, kPad, kWhite},
    {"plain base of the section", 400, 560, {134, 134, 134}, {191, 191, 255}},
};

TEST_F(Form1Window, DrawingShowsItsOwnColoursUntilTheOverlaysShow) {
    const QImage before = shot();
    showOverlays();
    const QImage after = shot();
    for (const DrawingSample& sample : kDrawingSamples) {
        const QPoint at = DrawingPixel(sample.px, sample.py);
        const Rgb under = ColourAt(before, at);
        // The base is speckled: a dot may sit exactly on the sample.
        if (sample.before == Rgb{134, 134, 134} && under != sample.before) {
            EXPECT_EQ(ColourAt(after, at), footing::testing::Recoloured(under)) << sample.what;
            continue;
        }
        EXPECT_EQ(under, sample.before) << sample.what;
        EXPECT_EQ(ColourAt(after, at), sample.after) << sample.what;
    }
    const Rgb column = ColourAt(before, DrawingPixel(230, 115));
    EXPECT_TRUE(column.r == column.g && column.b > column.r + 64) << Describe(column);
}

TEST_F(Form1Window, BannerIsYellowAndInputGroupsHaveRedFrames) {
    const QImage image = shot();
    const QRect banner = PixelBox("Label8");
    EXPECT_EQ(ColourAt(image, banner.bottomLeft() + QPoint(3, -3)), kYellow);
    EXPECT_EQ(ColourAt(image, banner.bottomRight() + QPoint(-3, -3)), kYellow);

    for (const char* name : {"Shape1", "Shape2", "Shape3"}) {
        const footing::runtime::TwipRect& place = footing::testing::ControlNamed(name).place;
        const int middle = place.left + place.width / 2;
        EXPECT_TRUE(FindInColumn(image, PixelAt(middle, place.top), kRed)) << name << " top";
        EXPECT_TRUE(FindInColumn(image, PixelAt(middle, place.top + place.height), kRed))
            << name << " bottom";
        // Transparent inside: the caption labels show through.
        EXPECT_FALSE(FindInColumn(image, PixelAt(middle, place.top + place.height / 2), kRed))
            << name << " inside";
    }
}

// Every pixel behind the overlays takes the recoloured colour; what lies in front of them
// (bar lines, frames) keeps its black.
TEST_F(Form1Window, OverlaysRecolourEveryPixelBehindThem) {
    const QImage before = shot();
    showOverlays();
    const QImage after = shot();

    const QRect inside = PixelBox("Image1").adjusted(1, 1, -1, -1);
    int recoloured = 0;
    int wrong = 0;
    std::string firstWrong;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const Rgb was = ColourAt(before, QPoint(x, y));
            const Rgb is = ColourAt(after, QPoint(x, y));
            if (is == footing::testing::Recoloured(was)) {
                ++recoloured;
            } else if (!(was == kBlack && is == kBlack)) {
                if (wrong++ == 0) {
                    firstWrong = "(" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                                 Describe(was) + " became " + Describe(is);
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "first: " << firstWrong;
    EXPECT_GT(recoloured, inside.width() * inside.height() * 9 / 10);
}

// On paper the drawing's edges are smoothed; the overlays still recolour every pixel exactly,
// channel by channel, the in-between colours included.
TEST_F(Form1Window, OverlaysRecolourThePageImageExactly) {
    constexpr qreal kPageRatio = 4.28;  // A4 across the sheet at 300 dpi
    const QImage before = form.windowImage(kPageRatio).convertToFormat(QImage::Format_RGB32);
    showOverlays();
    const QImage after = form.windowImage(kPageRatio).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(before.size(), after.size());

    const footing::runtime::TwipRect& place = footing::testing::ControlNamed("Image1").place;
    const auto device = [](int twips) {
        return static_cast<int>(std::lround(footing::runtime::ToPixels(twips) * kPageRatio));
    };
    // Inside the overlays' four-pixel borders.
    const QRect inside(
        QPoint(device(place.left) + 5, device(place.top) + 5),
        QPoint(device(place.left + place.width) - 6, device(place.top + place.height) - 6));
    int wrong = 0;
    int between = 0;  // pixels of smoothed edges, neither of the drawing's flat colours
    std::string firstWrong;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const Rgb was = ColourAt(before, QPoint(x, y));
            const Rgb is = ColourAt(after, QPoint(x, y));
            const bool flat = was.r % 64 == 0 || was.r == 255 || was.r == 134 || was.r == 88;
            between += flat ? 0 : 1;
            if (is != footing::testing::Recoloured(was) && !(was == kBlack && is == kBlack)) {
                if (wrong++ == 0) {
                    firstWrong = "(" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                                 Describe(was) + " became " + Describe(is);
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "first: " << firstWrong;
    EXPECT_GT(between, 100) << "the page image has no smoothed edges to recolour";
}

TEST_F(Form1Window, OverlaysTurnBlackAndRedIntoTheirBlues) {
    const QImage before = shot();
    showOverlays();
    const QImage after = shot();

    // Line1, a ground line behind the overlays.
    const footing::runtime::TwipLine& ground = footing::testing::ControlNamed("Line1").line;
    const auto groundPixel =
        FindInColumn(before, PixelAt((ground.x1 + ground.x2) / 2, ground.y1), kBlack);
    ASSERT_TRUE(groundPixel);
    EXPECT_EQ(ColourAt(after, *groundPixel), (Rgb{63, 63, 255}));

    // The right leg of the plan's "U" bar, clear of Line23 beside it.
    const auto barPixel = FindInRow(before, DrawingPixel(373, 195), kRed);
    ASSERT_TRUE(barPixel);
    EXPECT_EQ(ColourAt(after, *barPixel), (Rgb{255, 63, 255}));

    // Label16 stands behind the overlays: its grey turns white, its text blue.
    const QRect caption = PixelBox("Label16");
    EXPECT_EQ(ColourAt(before, caption.bottomRight() - QPoint(1, 1)), footing::runtime::kButtonFace);
    EXPECT_EQ(ColourAt(after, caption.bottomRight() - QPoint(1, 1)), kWhite);
    EXPECT_GT(CountColour(after, caption, {63, 63, 255}), 0);
    EXPECT_EQ(CountColour(after, caption, kBlack), 0);
}

TEST_F(Form1Window, OverlayBordersMarkTheEdgeOfTheDrawing) {
    showOverlays();
    const QImage after = shot();
    const QRect area = PixelBox("Image1");
    const Rgb edge = footing::testing::EdgeRecoloured(kYellow);
    ASSERT_EQ(edge, (Rgb{255, 255, 63}));
    // The picture's outermost pixels are ground, so the edge is the same all round.
    EXPECT_EQ(ColourAt(after, QPoint(area.center().x(), area.top())), edge);
    EXPECT_EQ(ColourAt(after, QPoint(area.left(), area.center().y())), edge);
    EXPECT_EQ(ColourAt(after, QPoint(area.center().x(), area.top() + 1)), kWhite);
    EXPECT_EQ(ColourAt(after, QPoint(area.left() + 1, area.center().y())), kWhite);
    // Outside the area the window's own white is untouched.
    EXPECT_EQ(ColourAt(after, QPoint(area.left() - 1, area.center().y())), kWhite);
}

TEST_F(Form1Window, BarLinesAndBarLabelsStayInFrontOfTheOverlays) {
    showOverlays();
    form.setCaption("Label29", QStringLiteral("7#12/m'"));
    form.setCaption("Label32", QStringLiteral("7#12/m'"));
    for (const char* name : {"Label29", "Label32", "Label33"}) {
        form.setShown(name, true);
    }
    const QImage after = shot();

    for (const char* name : {"Line21", "Line25", "Line29"}) {
        const footing::runtime::TwipLine& line = footing::testing::ControlNamed(name).line;
        const QPoint middle = PixelAt((line.x1 + line.x2) / 2, (line.y1 + line.y2) / 2);
        const bool vertical = line.x1 == line.x2;
        EXPECT_TRUE(vertical ? FindInRow(after, middle, kBlack)
                             : FindInColumn(after, middle, kBlack))
            << name;
    }
    for (const char* name : {"Label29", "Label32", "Label33"}) {
        EXPECT_GT(CountColour(after, PixelBox(name), kBlack), 0) << name;
    }
    // Label33's text lies over the drawing: black, never the overlays' blue.
    const QRect overDrawing = PixelBox("Label33") & PixelBox("Image1");
    ASSERT_FALSE(overDrawing.isEmpty());
    EXPECT_GT(CountColour(after, overDrawing, kBlack), 0);
    EXPECT_EQ(CountColour(after, overDrawing, {63, 63, 255}), 0);
}

// Label32 is narrower than a long bar text: the text stays one line, cut at the label's
// right edge, never broken after its "/" (which would show "133#12/" alone).
TEST_F(Form1Window, LongBarTextIsCutAtTheLabelsEdgeNotWrapped) {
    form.setShown("Label32", true);
    form.setCaption("Label32", QString());
    const QImage without = shot();
    form.setCaption("Label32", QStringLiteral("133#12/m'"));
    const QImage with = shot();
    // "133#12/" alone ends 47 pixels in; the text's own pixels beyond 50 are of "m'".
    const QRect box = PixelBox("Label32");
    int changed = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left() + 50; x <= box.right(); ++x) {
            changed += with.pixel(x, y) != without.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 0) << "the text was broken before it reached the label's edge";
    // Nothing beyond the edge.
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.right() + 1; x <= box.right() + 8; ++x) {
            EXPECT_EQ(with.pixel(x, y), without.pixel(x, y)) << x << ", " << y;
        }
    }
}

// Whatever the printing step throws, the three buttons come back and the program goes on.
TEST_F(Form1Window, PrintBringsTheButtonsBackWhateverPrintingThrows) {
    const std::vector<std::pair<const char*, std::function<void()>>> failures = {
        {"the runtime's own error", [] { throw footing::runtime::RuntimeError("no default printer"); }},
        {"memory running out", [] { throw std::bad_alloc(); }},
        {"a standard error", [] { throw std::logic_error("unexpected"); }},
        {"something that is no exception class", [] { throw 42; }},
    };
    for (const auto& [what, fail] : failures) {
        bool hiddenWhilePrinting = false;
        PrintWithoutButtons(form, [&, fail = fail] {
            hiddenWhilePrinting =
                !form.isShown("Command1") && !form.isShown("Command2") && !form.isShown("Command3");
            fail();
        });
        EXPECT_TRUE(hiddenWhilePrinting) << what;
        for (const char* button : {"Command1", "Command2", "Command3"}) {
            EXPECT_TRUE(form.isShown(button)) << button << " after " << what;
        }
    }
}

class Form1Focus : public Form1Window {
protected:
    void SetUp() override {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    /// Presses Tab and names the control that then has the focus.
    std::string tab() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        for (const footing::runtime::Control& control : Form1Controls()) {
            QWidget* widget = form.windowedControl(control.name);
            if (widget != nullptr && widget->hasFocus()) {
                return std::string(control.name);
            }
        }
        return "(none)";
    }

    void focus(const char* name) {
        QWidget* widget = form.windowedControl(name);
        ASSERT_NE(widget, nullptr) << name;
        widget->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(widget->hasFocus()) << name;
    }
};

TEST_F(Form1Focus, TabFromDesignGoesToTheBearingCapacity) {
    focus("Command1");
    EXPECT_EQ(tab(), "Text8");
}

TEST_F(Form1Focus, TabWalksTheOrderSkippingHiddenControls) {
    focus("Text1");
    std::vector<std::string> walked;
    for (int i = 0; i < 11; ++i) {
        walked.push_back(tab());
    }
    const std::vector<std::string> expected = {"Text2",    "Text3",    "Text4",    "Text5",
                                               "Text6",    "Text7",    "Command1", "Text8",
                                               "Command2", "Command3", "Text1"};
    EXPECT_EQ(walked, expected);

    form.setShown("bars", true);
    focus("Text8");
    EXPECT_EQ(tab(), "bars");
    EXPECT_EQ(tab(), "Command2");
}

// Writes the window before a design and as a finished design leaves it, for a person to
// compare with the intended layout.
TEST_F(Form1Window, RendersTheWindowBeforeAndAfterADesign) {
    form.show();
    const QPixmap start = form.grab();
    EXPECT_EQ(start.size(), QSize(footing::testing::Pixels(Form1().clientWidth),
                                  footing::testing::Pixels(Form1().clientHeight)));
    EXPECT_TRUE(start.save(QStringLiteral("/tmp/form1_start.png")));

    // The display the default inputs leave behind.
    const char* const captions[][2] = {
        {"Label20", "25"},
        {"Label21", "60"},
        {"Label16", "225"},
        {"Label19", "260"},
        {"Label18", "200"},
        {"Label17", "165"},
        {"Label14", "7.65"},
        {"jjj", "7#12/m'"},
        {"Label24", "7#12/m'"},
        {"Label25", "7#12/m'"},
        {"Label29", "7#12/m'"},
        {"Label32", "7#12/m'"},
        {"Label22", "50"},
        {"Label23", "40"},
        {"Label10", "shear stress is safe "},
        {"Label11", "punch safe"},
        {"Label12", " Anchorage and flexural Bond stress is safe "},
    };
    for (const auto& [name, caption] : captions) {
        form.setCaption(name, QString::fromUtf8(caption));
    }
    for (const char* name : {"Label10", "Label11", "Label12"}) {
        form.setBackStyle(name, footing::runtime::BackStyle::Opaque);
        form.setBackColor(name, {0, 255, 0});
    }
    form.setEditText("bars", QStringLiteral("d=12mm"));
    for (const footing::runtime::Control& control : Form1Controls()) {
        if (!control.visible) {
            form.setShown(control.name, true);
        }
    }
    EXPECT_TRUE(form.grab().save(QStringLiteral("/tmp/form1_overlays.png")));
}

}  // namespace
}  // namespace footing::ui
