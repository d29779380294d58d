// Every line and outline of the footing drawing, found unbroken in the pixels the screen
// shows, before a design (black) and after it (recoloured), at the pixel ratio the tests
// run at (the suite runs once at scale 1 and once with QT_SCALE_FACTOR=2).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "runtime/form.h"
#include "tests/support/shown_image.h"
#include "tests/window/box_answerer.h"
#include "ui/footing_picture.h"
#include "ui/form1.h"

namespace footing::ui {
namespace {

using footing::testing::BoxAnswerer;
using footing::testing::ColourAt;
using footing::testing::DeviceBox;
using footing::testing::ShownImage;
using footing::runtime::Rgb;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRecolouredBlack{63, 63, 255};

/// Units lo..hi of the drawing, both included.
struct Span {
    int lo;
    int hi;
};

/// One line of the drawing's description, in the drawing's own units: along row `at` (a
/// horizontal line) or column `at` (a vertical one). `drawn` must be dark all along; `gaps`
/// must hold no dark pixel; `inFront` are stretches that controls in front of the overlays
/// cross, where black stays black after a design.
struct DrawingLine {
    const char* what;
    bool horizontal;
    int at;
    std::vector<Span> drawn;
    std::vector<Span> gaps = {};
    std::vector<Span> inFront = {};
};

// The plan's column outline lies under Shape6, the column frame drawn in front.
const Span kUnderShape6{0, 600};

const std::vector<DrawingLine> kLines = {
    // Outlines in the plan.
    {"plain footing, top", true, 10, {{98, 418}}},
    {"plain footing, bottom", true, 268, {{98, 418}}},
    {"plain footing, left", false, 98, {{10, 268}}},
    {"plain footing, right", false, 418, {{10, 268}}},
    {"pad, top", true, 39, {{129, 388}}},
    {"pad, bottom", true, 240, {{129, 388}}},
    {"pad, left", false, 129, {{39, 240}}},
    {"pad, right", false, 388, {{39, 240}}},
    {"column, top", true, 104, {{213, 309}}, {}, {kUnderShape6}},
    {"column, bottom", true, 160, {{213, 309}}, {}, {kUnderShape6}},
    {"column, left", false, 213, {{104, 160}}, {}, {kUnderShape6}},
    {"column, right", false, 309, {{104, 160}}, {}, {kUnderShape6}},
    // Dimension lines of the plan, with the ticks at their ends.
    {"outer left dimension (BP)", false, 37, {{12, 120}, {158, 268}}, {{121, 157}}},
    {"inner left dimension (BR)", false, 72, {{40, 120}, {158, 240}}, {{121, 157}}},
    {"upper dimension under the plan (LR)", true, 288, {{130, 218}, {300, 388}}, {{219, 299}}},
    {"lower dimension under the plan (LP)", true, 320, {{100, 418}}},
    {"BP tick, top", true, 12, {{32, 42}}},
    {"BP tick, bottom", true, 268, {{32, 42}}},
    {"BR tick, top", true, 40, {{67, 77}}},
    {"BR tick, bottom", true, 240, {{67, 77}}},
    {"LR tick, left", false, 130, {{283, 293}}},
    {"LR tick, right", false, 388, {{283, 293}}},
    {"LP tick, left", false, 100, {{315, 325}}},
    {"LP tick, right", false, 418, {{315, 325}}},
    // The cross-section.
    {"line on top of the section", true, 375, {{171, 364}}},
    {"section dimension line", false, 53, {{465, 586}}},
    {"extension to the top of the pad", true, 475, {{46, 125}}, {}, {{70, 95}}},  // Line33
    {"extension to the top of the base", true, 535, {{46, 95}}},
    {"extension to the bottom of the base", true, 584, {{46, 95}}},
};

/// Where the drawing lands on the screen and which pixels opaque labels hide.
class DrawingOnScreen {
public:
    explicit DrawingOnScreen(const QImage& image) : image_(image) {
        box_ = DeviceBox(image, footing::ui::FindForm1Control("Image1")->place);
        for (const char* label : {"Label16", "Label17", "Label18", "Label19"}) {
            hidden_.push_back(DeviceBox(image, footing::ui::FindForm1Control(label)->place));
        }
    }

    /// The device column (or row) holding the middle of unit u across (or down).
    int column(int u) const {
        return box_.left() + static_cast<int>((u + 0.5) * box_.width() / footing::ui::kFootingPictureWidth);
    }
    int row(int u) const {
        return box_.top() + static_cast<int>((u + 0.5) * box_.height() / footing::ui::kFootingPictureHeight);
    }

    /// The faults of one line, each a readable line; none when it is as described.
    std::vector<std::string> check(const DrawingLine& line, bool designed) const {
        std::vector<std::string> faults;
        const int across = line.horizontal ? row(line.at) : column(line.at);
        const auto along = [&](int u) { return line.horizontal ? column(u) : row(u); };
        const auto pixel = [&](int a, int c) {
            return line.horizontal ? QPoint(a, c) : QPoint(c, a);
        };
        const auto inFront = [&](int a) {
            for (const Span& span : line.inFront) {
                if (a >= along(span.lo) && a <= along(span.hi)) {
                    return true;
                }
            }
            return false;
        };
        const auto dark = [&](QPoint p, bool front) {
            const Rgb c = ColourAt(image_, p);
            return designed ? (c == kRecolouredBlack || (front && c == kBlack)) : c == kBlack;
        };
        for (const Span& span : line.drawn) {
            std::optional<int> breakStart;
            for (int a = along(span.lo); a <= along(span.hi) + 1; ++a) {
                bool ok = true;
                if (a <= along(span.hi) && !isHidden(pixel(a, across))) {
                    ok = false;
                    for (int c = across - 1; c <= across + 1 && !ok; ++c) {
                        ok = dark(pixel(a, c), inFront(a));
                    }
                }
                if (!ok && !breakStart) {
                    breakStart = a;
                } else if (ok && breakStart) {
                    faults.push_back("broken from " + std::to_string(*breakStart) + " to " +
                                     std::to_string(a - 1) + " (device pixels along, at " +
                                     std::to_string(across) + ")");
                    breakStart.reset();
                }
            }
        }
        for (const Span& gap : line.gaps) {
            // Pixels that also hold the units either side of the gap are the line's own.
            for (int a = along(gap.lo - 1) + 1; a < along(gap.hi + 1); ++a) {
                if (!isHidden(pixel(a, across)) && dark(pixel(a, across), false)) {
                    faults.push_back("the gap is closed at " + std::to_string(a));
                    break;
                }
            }
        }
        return faults;
    }

private:
    bool isHidden(QPoint p) const {
        for (const QRect& label : hidden_) {
            if (label.contains(p)) {
                return true;
            }
        }
        return false;
    }

    const QImage& image_;
    QRect box_;
    std::vector<QRect> hidden_;
};

class DrawingLines : public ::testing::Test {
protected:
    void SetUp() override {
        form_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
    }

    void expectEveryLine(const QImage& shown, bool designed) {
        ASSERT_FALSE(shown.isNull());
        const DrawingOnScreen drawing(shown);
        for (const DrawingLine& line : kLines) {
            for (const std::string& fault : drawing.check(line, designed)) {
                ADD_FAILURE() << line.what << ": " << fault << " at scale "
                              << shown.devicePixelRatio();
            }
        }
    }

    footing::runtime::Form form_{footing::ui::Form1()};
};

TEST_F(DrawingLines, EveryLineIsUnbrokenBeforeADesign) {
    expectEveryLine(ShownImage(form_), false);
}

TEST_F(DrawingLines, EveryLineIsUnbrokenAndRecolouredAfterADesign) {
    {
        BoxAnswerer answerer({});
        QTest::mouseClick(form_.windowedControl("Command1"), Qt::LeftButton);
        ASSERT_TRUE(answerer.boxes().empty());
    }
    expectEveryLine(ShownImage(form_), true);
}

}  // namespace
}  // namespace footing::ui
