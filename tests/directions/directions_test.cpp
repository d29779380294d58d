// Each direction's bars where they are named: with a moment the two directions need
// different steel, and a bar change re-spaces only the larger (the one the window shows), so
// the bars along LR and those along BR differ in diameter as well as in number. The bar
// schedule's marks and the sketch's labels must keep each with its own direction.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/bar_change.h"
#include "engine/bar_schedule.h"
#include "engine/built_footing.h"
#include "engine/design_run.h"
#include "engine/recording_view.h"
#include "sketch/drawn_footing.h"
#include "sketch/footing_sketch.h"

namespace footing::sketch {
namespace {

using ::testing::HasSubstr;

// A design of the default column with a moment, then its shown steel re-spaced with 16 mm
// bars (bar-list row 1).
struct Designed {
    DesignRecord record;
    std::optional<BarChange> change;
};

Designed DesignedAndChanged(const LoadCase& loads) {
    RecordingView view = RecordingView::WithWindowDefaults();
    view.SetAutoAccept(true);
    Designed d{DesignRun(view, loads), std::nullopt};
    EXPECT_TRUE(d.record.completed) << d.record.FailureReason();
    d.change = ChangeBarDiameter(view, 1, d.record.anchorageLength);
    return d;
}

struct DirectionsCase {
    const char* name;
    LoadCase loads;
    std::size_t larger;  // the direction whose steel the window shows and the change re-spaces
    int alongL, alongB;  // the diameters of marks 01 (along LR) and 02 (along BR), mm

    friend void PrintTo(const DirectionsCase& c, std::ostream* out) { *out << c.name; }
};

// A long-side moment loads the edge at +LP/2 most, and the strip along BR lies wholly on
// that edge: the steel along BR is the larger (10.8 against 10.1 cm2/m for 12 t.m); a
// short-side moment the other way round. The other direction keeps its 12 mm bars.
const DirectionsCase kCases[] = {
    {"LongSideMoment", LoadCase{.momentLong = 12}, DesignPass::kShort, 12, 16},
    {"ShortSideMoment", LoadCase{.momentShort = 12}, DesignPass::kLong, 16, 12},
};

class DirectionsTest : public ::testing::TestWithParam<DirectionsCase> {};

TEST_P(DirectionsTest, TheLargerSteelsNewBarStaysWithItsDirection) {
    const DirectionsCase& c = GetParam();
    const Designed d = DesignedAndChanged(c.loads);
    ASSERT_TRUE(d.record.completed);
    const DesignPass& pass = d.record.passes.back();
    ASSERT_EQ(pass.directions.size(), 2u);
    ASSERT_GT(pass.directions[c.larger].values.At("As shown"),
              pass.directions[1 - c.larger].values.At("As shown"))
        << "the fixture's premise: this direction needs the larger steel";

    // The bar schedule: 01 runs along LR, 02 along BR, each with its own bar.
    const std::optional<BuiltFooting> built = BuiltFootingOf(d.record, d.change);
    ASSERT_TRUE(built.has_value());
    const BarSchedule bbs = BarScheduleOf(*built, std::nullopt);
    ASSERT_GE(bbs.marks.size(), 2u);
    EXPECT_EQ(bbs.marks[0].mark, "01");
    EXPECT_THAT(std::string(bbs.marks[0].member), HasSubstr("along L"));
    EXPECT_EQ(bbs.marks[0].diameter, c.alongL);
    EXPECT_EQ(bbs.marks[1].mark, "02");
    EXPECT_THAT(std::string(bbs.marks[1].member), HasSubstr("along B"));
    EXPECT_EQ(bbs.marks[1].diameter, c.alongB);

    // The sketch: the section names each direction's mark and bars; the plan's label right
    // of the plan is that of the bars along LR, the one above it of the bars along BR.
    const DrawnFooting footing = DrawnFootingOf(d.record, d.change);
    ASSERT_TRUE(footing.longBars && footing.shortBars);
    const std::string longBars = "01  " + BarsText(*footing.longBars);
    const std::string shortBars = "02  " + BarsText(*footing.shortBars);
    EXPECT_THAT(longBars, HasSubstr("φ " + std::to_string(c.alongL) + " "));
    EXPECT_THAT(shortBars, HasSubstr("φ " + std::to_string(c.alongB) + " "));
    const FootingSketch sketch = SketchOf(footing, {.scale = 25});
    std::vector<std::string> section;
    std::optional<Label> right, above;
    const double halfLP = footing.LP * 1000 / 2;
    const double halfBP = footing.BP * 1000 / 2;
    for (const Label& label : sketch.labels) {
        if (label.text.ends_with(" along LR") || label.text.ends_with(" along BR")) {
            section.push_back(label.text);
        } else if (label.text.starts_with("01  ") && label.at.x > halfLP) {
            right = label;
        } else if (label.text.starts_with("02  ") && label.at.y > halfBP) {
            above = label;
        }
    }
    EXPECT_THAT(section, ::testing::UnorderedElementsAre(HasSubstr(longBars + "  L="),
                                                         HasSubstr(shortBars + "  L=")));
    for (const std::string& text : section) {
        EXPECT_EQ(text.starts_with("01"), text.ends_with(" along LR")) << text;
    }
    ASSERT_TRUE(right.has_value()) << "no label of the bars along LR right of the plan";
    EXPECT_THAT(right->text, HasSubstr(longBars));
    ASSERT_TRUE(above.has_value()) << "no label of the bars along BR above the plan";
    EXPECT_THAT(above->text, HasSubstr(shortBars));
}

INSTANTIATE_TEST_SUITE_P(Moments, DirectionsTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace footing::sketch
