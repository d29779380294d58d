// The footing's plan and section as geometry: dimensions measured from the outlines at the
// sizes the drawing gives, captions clear of the geometry, and the plotting scale the
// drawing fits its paper at.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/design_run.h"
#include "engine/recording_view.h"
#include "sketch/footing_sketch.h"

namespace footing::sketch {
namespace {

using ::testing::IsSupersetOf;
using ::testing::UnorderedElementsAreArray;

DrawnFooting Designed(std::map<Slot, std::string> texts = {}) {
    RecordingView view = RecordingView::WithWindowDefaults();
    view.SetAutoAccept(true);  // a heavy footing takes the thicker pads it asks for
    for (const auto& [slot, text] : texts) {
        view.Preset(slot, text);
    }
    const DesignRecord record = DesignRun(view);
    EXPECT_TRUE(record.completed);
    return DrawnFootingOf(record, std::nullopt);
}

std::vector<std::string> DimensionTexts(const FootingSketch& s) {
    std::vector<std::string> texts;
    for (const Dimension& d : s.dimensions) {
        texts.push_back(d.Text());
    }
    return texts;
}

Box BoxOf(const std::vector<Point>& points) {
    Box box;
    for (Point p : points) {
        box.Add(p);
    }
    return box;
}

bool Overlap(const Box& a, const Box& b) {
    return a.low.x < b.high.x && b.low.x < a.high.x && a.low.y < b.high.y && b.low.y < a.high.y;
}

// The box a caption's text takes, as wide as its characters at most can be.
Box CaptionBox(const Label& label, int scale) {
    const double h = label.height * scale;
    const double w = static_cast<double>(label.text.size()) * h * 0.72;
    return {{label.at.x - w / 2, label.at.y}, {label.at.x + w / 2, label.at.y + h}};
}

// The default footing (bc 25, tc 60, 80 t, qa 1.5) is drawn at the sizes its labels give:
// base 225 × 260 and pad 165 × 200 cm. Every dimension is the distance between its two
// points, so the pad's offsets to the column are (200 − 60) / 2 = 70 and (165 − 25) / 2 = 70
// and the base projects (260 − 200) / 2 = 30 beyond the pad.
TEST(FootingSketch, DimensionsMeasureTheOutlinesAtTheShownSizes) {
    const FootingSketch s = SketchOf(Designed(), {.scale = 25});
    EXPECT_THAT(DimensionTexts(s), UnorderedElementsAreArray<std::string>(
                                       {"70", "60", "70", "200", "260",   // plan, along LP
                                        "70", "25", "70", "165", "225",   // plan, across
                                        "40", "50",                       // section
                                        "30", "70", "60", "70", "30"}));  // under it
    const auto base = std::ranges::find_if(
        s.outlines, [](const Outline& o) { return o.fill == Fill::PlainConcrete; });
    ASSERT_NE(base, s.outlines.end());
    EXPECT_DOUBLE_EQ(BoxOf(base->corners).Width(), 2600);
    EXPECT_DOUBLE_EQ(BoxOf(base->corners).Height(), 400);
}

// Captions and labels keep clear of the concrete at every scale and footing size, and the
// section stands wholly below the plan.
TEST(FootingSketch, CaptionsNeverOverlapTheGeometry) {
    for (const auto& texts : {std::map<Slot, std::string>{},
                              std::map<Slot, std::string>{{Slot::Text3, "400"}, {Slot::Text8, "1"}},
                              std::map<Slot, std::string>{{Slot::Text3, "15"}}}) {
        const DrawnFooting footing = Designed(texts);
        for (int scale : kScales) {
            const FootingSketch s = SketchOf(footing, {.scale = scale});
            EXPECT_GT(s.plan.low.y, s.section.high.y) << "1:" << scale;
            for (const Label& label : s.labels) {
                if (label.text != "PLAN" && label.text != "SECTION A-A") {
                    continue;
                }
                for (const Outline& outline : s.outlines) {
                    EXPECT_FALSE(Overlap(CaptionBox(label, scale), BoxOf(outline.corners)))
                        << label.text << " at 1:" << scale;
                }
            }
        }
    }
}

// The scale is the largest at which the whole sketch fits the paper's drawing area: at the
// next larger scale it would not.
TEST(FootingSketch, TheFittingScaleIsTheLargestThatFits) {
    constexpr double kWidth = 380;
    constexpr double kHeight = 250;
    for (const auto& texts :
         {std::map<Slot, std::string>{{Slot::Text3, "15"}}, std::map<Slot, std::string>{},
          std::map<Slot, std::string>{{Slot::Text3, "900"}, {Slot::Text8, "1"}}}) {
        const DrawnFooting footing = Designed(texts);
        const int scale = FittingScale(footing, {}, kWidth, kHeight);
        const FootingSketch s = SketchOf(footing, {.scale = scale});
        EXPECT_LE(s.extent.Width() / scale, kWidth);
        EXPECT_LE(s.extent.Height() / scale, kHeight);
        const auto at = std::ranges::find(kScales, scale);
        ASSERT_NE(at, kScales.end());
        if (at != kScales.begin()) {
            const FootingSketch larger = SketchOf(footing, {.scale = *(at - 1)});
            EXPECT_TRUE(larger.extent.Width() / *(at - 1) > kWidth ||
                        larger.extent.Height() / *(at - 1) > kHeight)
                << "1:" << *(at - 1) << " would fit too";
        }
    }
    // The default footing, 2.6 m by about 2.6 m of plan and section, needs 1:25 or smaller.
    EXPECT_EQ(FittingScale(Designed(), {}, kWidth, kHeight), 25);
}

TEST(FootingSketch, LevelsAndBarsAsADrawingWritesThem) {
    const std::pair<double, const char*> levels[] = {
        {0, "±0.00"}, {-0.001, "±0.00"}, {1.5, "+1.50"}, {-0.9, "-0.90"}, {0.006, "+0.01"}};
    for (const auto& [level, text] : levels) {
        EXPECT_EQ(LevelText(level), text) << level;
    }
    EXPECT_EQ(BarsText("7#12/m'"), "7 φ 12 /m'");
    EXPECT_EQ(BarsText("10#16/m'"), "10 φ 16 /m'");
    EXPECT_EQ(BarsText("steel"), "steel");
    EXPECT_EQ(BarsText("7#12"), "7#12");
}

// The levels stated on the section follow the founding level: the underside of the base,
// the top of the base and of the pad, and the ground at the founding depth.
TEST(FootingSketch, LevelsFollowTheFoundingLevel) {
    const FootingSketch s = SketchOf(Designed(), {.foundingLevel = -1.2, .foundingDepth = 1.5});
    std::vector<std::string> texts;
    for (const Label& label : s.labels) {
        texts.push_back(label.text);
    }
    EXPECT_THAT(texts, IsSupersetOf<std::string>({"-1.20", "-0.80", "-0.30", "+0.30 G.L."}));
}

}  // namespace
}  // namespace footing::sketch
