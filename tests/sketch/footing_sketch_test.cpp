// The footing's plan and section as geometry: dimensions measured from the outlines at the
// sizes the drawing gives, captions clear of the geometry, and the plotting scale the
// drawing fits its paper at.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/design_run.h"
#include "engine/recording_view.h"
#include "sketch/footing_sketch.h"

namespace footing::sketch {
namespace {

using ::testing::IsSupersetOf;
using ::testing::UnorderedElementsAreArray;

DrawnFooting Designed(std::map<Slot, std::string> texts = {}, LoadCase loads = {}) {
    RecordingView view = RecordingView::WithWindowDefaults();
    view.SetAutoAccept(true);  // a heavy footing takes the thicker pads it asks for
    for (const auto& [slot, text] : texts) {
        view.Preset(slot, text);
    }
    const DesignRecord record = DesignRun(view, loads);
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

// The default footing (bc 25, tc 60, 80 t, qa 1.5) is drawn as built: its base of
// 225.34 × 260.34 cm rounded up to 226 × 261, the pad 166 × 201 cm. Every dimension is the
// distance between its two points, so the pad's offsets to the column are (201 − 60) / 2 =
// 70.5 and (166 − 25) / 2 = 70.5 and the base projects (261 − 201) / 2 = 30 beyond the pad.
TEST(FootingSketch, DimensionsMeasureTheOutlinesAtTheSizesBuilt) {
    const FootingSketch s = SketchOf(Designed(), {.scale = 25});
    EXPECT_THAT(DimensionTexts(s),
                UnorderedElementsAreArray<std::string>(
                    {"70.5", "60", "70.5", "201", "261",        // plan, along LP
                     "70.5", "25", "70.5", "166", "226",        // plan, across
                     "40", "50",                                // section
                     "30", "70.5", "60", "70.5", "30"}));       // under it
    const auto base = std::ranges::find_if(
        s.outlines, [](const Outline& o) { return o.fill == Fill::PlainConcrete; });
    ASSERT_NE(base, s.outlines.end());
    EXPECT_DOUBLE_EQ(BoxOf(base->corners).Width(), 2610);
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
    EXPECT_EQ(BarsText({.diameter = 12, .perMetre = 7, .steel = 0}), "7 φ 12 /m'");
    EXPECT_EQ(BarsText({.diameter = 16, .perMetre = 10, .steel = 0}), "10 φ 16 /m'");
    EXPECT_EQ(BarsText({}), "");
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

// A footing drawn from its texts alone (cm), as the drawing takes its sizes: the column bc x
// tc on a square pad and base.
DrawnFooting Drawn(const char* bc, const char* tc, const char* pad, const char* base,
                   MeshBars bars = {.diameter = 12, .perMetre = 7, .steel = 7.65}) {
    DrawnFooting f;
    f.bcText = bc;
    f.tcText = tc;
    f.BRText = f.LRText = pad;
    f.BPText = f.LPText = base;
    f.tText = "50";
    f.tpcText = "40";
    f.bars = bars;
    f.longMark = "01";
    f.shortMark = "02";
    return f;
}

// DejaVu Sans, the font the sheet sets its sketch in at 1.3 em per text height: the advance
// widths of the printable ASCII characters, space to tilde, in its units of 2048 an em (the
// hmtx table of fonts-dejavu-core 2.37's DejaVuSans.ttf), and its tallest letter and deepest
// descender ('d' reaches 1556 units up, 'g' 426 down).
constexpr int kAdvance[95] = {
    651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,
    651,  690,  1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,
    1716, 1716, 1716, 1087, 2048, 1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604,
    604,  1343, 1141, 1767, 1532, 1612, 1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025,
    1403, 1251, 1403, 799,  690,  799,  1716, 1024, 1024, 1255, 1300, 1126, 1300, 1260,
    721,  1300, 1298, 569,  569,  1186, 569,  1995, 1298, 1253, 1300, 1300, 842,  1067,
    803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716};
constexpr double kEm = 2048;
constexpr double kFontPerHeight = 1.3;

// The text's width as the sheet sets it, mm on paper: ± takes 1716 units and φ 1351; any
// other character outside ASCII a whole em.
double SetWidth(std::string_view text, double height) {
    double units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 32 && c < 127) {
            units += kAdvance[c - 32];
        } else if (text.substr(i, 2) == "±") {
            units += 1716;
        } else if (text.substr(i, 2) == "φ") {
            units += 1351;
        } else if ((c & 0xC0) != 0x80) {
            units += kEm;
        }
    }
    return units / kEm * kFontPerHeight * height;
}

// The box the sheet's font fills with a text, model mm at 1:scale.
Box SetBox(const Label& label, int scale) {
    const double w = SetWidth(label.text, label.height) * scale;
    const double rise = 1556 / kEm * kFontPerHeight * label.height * scale;
    const double depth = 426 / kEm * kFontPerHeight * label.height * scale;
    const double start = label.align == Label::Align::Left     ? 0
                         : label.align == Label::Align::Centre ? -w / 2
                                                               : -w;
    if (label.angle == 0) {
        return BoxOf({{label.at.x + start, label.at.y - depth},
                      {label.at.x + start + w, label.at.y + rise}});
    }
    return BoxOf({{label.at.x - rise, label.at.y + start}, {label.at.x + depth, label.at.y + start + w}});
}

// The distance from a point to a box, 0 inside it.
double Distance(Point p, const Box& box) {
    const double dx = std::max({box.low.x - p.x, 0.0, p.x - box.high.x});
    const double dy = std::max({box.low.y - p.y, 0.0, p.y - box.high.y});
    return std::hypot(dx, dy);
}

// The distance from a segment to a box: sampled finely along the segment, which is close
// enough for lines at least a tenth of a millimetre apart on paper.
double Distance(const Line& line, const Box& box) {
    double least = 1e300;
    constexpr int kSteps = 2000;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        least = std::min(least, Distance(Point{line.a.x + (line.b.x - line.a.x) * t,
                                          line.a.y + (line.b.y - line.a.y) * t},
                                         box));
    }
    return least;
}

struct Crowded {
    const char* name;
    DrawnFooting footing;
};

// Footings whose dimension texts crowd each other: a small column on a large pad (the
// column's 20 between offsets of 240), a large column on a small pad (offsets of 15 beside
// it), the column 30 between offsets of 102.5 ("30102.5" when both sit over their middles),
// and designed ones with moments.
std::vector<Crowded> CrowdedFootings() {
    return {{"SmallColumnLargePad", Drawn("20", "20", "500", "560")},
            {"LargeColumnSmallPad", Drawn("80", "150", "180", "240")},
            {"ColumnBetweenHalves", Drawn("30", "30", "235", "295")},
            {"ThinBaseAndPad", [] {
                 DrawnFooting f = Drawn("25", "60", "165", "225");
                 f.tText = "15";
                 f.tpcText = "10";
                 return f;
             }()},
            {"Default", Designed()},
            {"MomentLong", Designed({}, LoadCase{.momentLong = 12, .momentShort = 4})},
            {"MomentsSmallColumn",
             Designed({{Slot::Text1, "20"}, {Slot::Text2, "20"}, {Slot::Text3, "150"}},
                      LoadCase{.momentLong = 30})}};
}

// Every text of the sketch, the dimensions' where they stand, as the sheet sets them.
std::vector<Label> AllTexts(const FootingSketch& s) {
    std::vector<Label> texts = s.labels;
    for (const Dimension& d : s.dimensions) {
        texts.push_back(DimensionLinesOf(d, s.scale).text);
    }
    return texts;
}

// No two texts of the sketch run into each other, at any scale: each text set in the
// sheet's own font takes a box no other text's box enters.
TEST(FootingSketch, NoTwoTextsRunIntoEachOther) {
    for (const Crowded& c : CrowdedFootings()) {
        for (int scale : kScales) {
            const FootingSketch s = SketchOf(c.footing, {.scale = scale});
            const std::vector<Label> texts = AllTexts(s);
            for (std::size_t i = 0; i < texts.size(); ++i) {
                for (std::size_t j = i + 1; j < texts.size(); ++j) {
                    EXPECT_FALSE(Overlap(SetBox(texts[i], scale), SetBox(texts[j], scale)))
                        << c.name << " at 1:" << scale << ": \"" << texts[i].text << "\" and \""
                        << texts[j].text << "\"";
                }
            }
        }
    }
}

// A dimension's text stays with its dimension wherever it goes: within a gap of its line,
// no farther than two staggered rows from it and with no other dimension's line nearer; or
// tied to it by a line of its own (the dimension line carried on, or a leader) that starts
// on the line and ends within a gap of the text.
TEST(FootingSketch, EveryDimensionTextStaysWithItsDimension) {
    for (const Crowded& c : CrowdedFootings()) {
        for (int scale : kScales) {
            const FootingSketch s = SketchOf(c.footing, {.scale = scale});
            for (const Dimension& d : s.dimensions) {
                const DimensionLines drawn = DimensionLinesOf(d, scale);
                const Box box = SetBox(drawn.text, scale);
                const Line& own = drawn.lines[DimensionLines::kOwnLines - 1];
                const std::string what =
                    std::string(c.name) + " at 1:" + std::to_string(scale) + ": " + d.Text();
                if (drawn.lines.size() > DimensionLines::kOwnLines) {
                    const Line& tie = drawn.lines.back();
                    EXPECT_LE(Distance(tie.a, BoxOf({own.a, own.b})), 1e-6) << what;
                    EXPECT_LE(Distance(tie, box), 2.0 * scale) << what;  // mm on paper
                    continue;
                }
                const double fromOwn = Distance(own, box);
                EXPECT_LE(fromOwn, 9.0 * scale) << what;  // two rows of text beyond the gap
                for (const Dimension& other : s.dimensions) {
                    if (&other == &d) {
                        continue;
                    }
                    const DimensionLines theirs = DimensionLinesOf(other, scale);
                    EXPECT_GE(Distance(theirs.lines[DimensionLines::kOwnLines - 1], box) + 1e-6,
                              fromOwn)
                        << what << " is nearer to " << theirs.text.text;
                }
            }
        }
    }
}

// The column 30 between offsets of 102.5 at 1:100: neither fits between its extension lines
// (30 cm is 3 mm on paper, "30" 4.1 mm set; 102.5 cm is 10.25 mm, "102.5" 10.1 mm set with no
// room for the ticks), nor do the base's projections of (295 - 235) / 2 = 30 in the section,
// so every one of those texts stands off its middle, while the pad's 235 and the base's 295
// keep theirs.
TEST(FootingSketch, TextsThatDoNotFitStandOffTheirMiddle) {
    const FootingSketch s = SketchOf(Drawn("30", "30", "235", "295"), {.scale = 100});
    int moved = 0;
    for (const Dimension& d : s.dimensions) {
        if (d.Text() == "30" || d.Text() == "102.5") {
            EXPECT_TRUE(d.textAt.has_value()) << d.Text();
            moved += d.textAt ? 1 : 0;
        }
        if (d.Text() == "235" || d.Text() == "295") {
            EXPECT_FALSE(d.textAt.has_value()) << d.Text() << " fits over its middle";
        }
    }
    EXPECT_EQ(moved, 11);  // the plan's two chains of three, the section's five (30 beside 30)
}

BarMark StarterMark(int count, int diameter, double A, double B) {
    return {.mark = "03",
            .member = "column starters",
            .diameter = diameter,
            .shape = "11",
            .legs = {A, B, 0},
            .length = 1086,
            .count = static_cast<double>(count)};
}

struct StarterCase {
    const char* name;
    const char* bc;
    const char* tc;
    int count;
    int diameter;
    std::vector<Point> centres;  // mm from the column's centre, x along tc
};

// Where the starters stand in the column's plan, by hand: their centres 40 mm + φ/2 in from
// its faces, a bar at each corner and the others in pairs on the faces where they stand
// farthest apart.
// - 8 φ16 in 25 x 60: 48 mm in, corners (±252, ±77); the long faces' gap 504 against 154
//   takes both pairs (504 → 252 → 168): x = ±84 on y = ±77.
// - 7 φ12 in 25 x 60: 46 mm in, corners (±254, ±79); one pair on the long faces (508 → 254),
//   the odd one where the gap is still larger (254 > 158), the +y face: its two at
//   -254 + 508/3 = -84.67 and 84.67; the -y face's one at 0.
// - 12 φ20 in 40 x 40: 50 mm in, corners (±150, ±150); four pairs alternate (x on a tie):
//   two bars on each face, at ±50.
// - 2 φ16 in 25 x 60: on the long axis, at x = ±252.
TEST(FootingSketch, StartersStandInTheColumnsPlanAtTheirPositions) {
    const StarterCase cases[] = {
        {"8x16", "25", "60", 8, 16,
         {{-252, -77}, {252, -77}, {252, 77}, {-252, 77}, {-84, -77}, {84, -77}, {-84, 77},
          {84, 77}}},
        {"7x12", "25", "60", 7, 12,
         {{-254, -79}, {254, -79}, {254, 79}, {-254, 79}, {0, -79}, {-254 + 508.0 / 3, 79},
          {254 - 508.0 / 3, 79}}},
        {"12x20", "40", "40", 12, 20,
         {{-150, -150}, {150, -150}, {150, 150}, {-150, 150}, {-50, -150}, {50, -150},
          {-50, 150}, {50, 150}, {-150, -50}, {-150, 50}, {150, -50}, {150, 50}}},
        {"2x16", "25", "60", 2, 16, {{-252, 0}, {252, 0}}},
    };
    for (const StarterCase& c : cases) {
        DrawnFooting f = Drawn(c.bc, c.tc, "200", "260");
        f.starters = StarterMark(c.count, c.diameter, 926, 192);
        const FootingSketch s = SketchOf(f, {.scale = 25});
        std::vector<std::pair<double, double>> found;
        for (const BarEnd& end : s.barEnds) {
            if (end.radius == c.diameter / 2.0 && end.centre.y > s.section.high.y) {
                found.emplace_back(std::round(end.centre.x * 100) / 100,
                                   std::round(end.centre.y * 100) / 100);
            }
        }
        std::vector<std::pair<double, double>> expected;
        for (Point p : c.centres) {
            expected.emplace_back(std::round(p.x * 100) / 100, std::round(p.y * 100) / 100);
        }
        EXPECT_THAT(found, UnorderedElementsAreArray(expected)) << c.name;
    }
}

// In the section the bars along BR are seen end-on, resting on those along LR: with 19 mm
// bars along LR and 25 mm along BR on the default 40 cm base, each end is a circle of radius
// 25 / 2 = 12.5 mm whose centre stands 400 + 50 (cover) + 19 / 2 + 12.5 = 472 mm above the
// underside of the base; odd diameters keep their half millimetre.
TEST(FootingSketch, TheBarsAcrossTheSectionRestOnTheOthersAtTheirOwnSize) {
    DrawnFooting f = Drawn("25", "60", "200", "260");
    f.longBars = MeshBars{.diameter = 19, .perMetre = 7, .steel = 0};
    f.shortBars = MeshBars{.diameter = 25, .perMetre = 5, .steel = 0};
    const FootingSketch s = SketchOf(f, {.scale = 25});
    const auto base = std::ranges::find_if(
        s.outlines, [](const Outline& o) { return o.fill == Fill::PlainConcrete; });
    ASSERT_NE(base, s.outlines.end());
    const double y0 = BoxOf(base->corners).low.y;
    int seen = 0;
    for (const BarEnd& end : s.barEnds) {
        if (end.centre.y > s.section.high.y || end.centre.y < s.section.low.y) {
            continue;
        }
        ++seen;
        EXPECT_DOUBLE_EQ(end.radius, 12.5);
        EXPECT_NEAR(end.centre.y - y0, 472, 1e-9);
    }
    EXPECT_GT(seen, 1);
}

// In the section the starters stand on the mesh: the default pad (t 50 cm on a 40 cm base,
// φ12 both ways) has its upper layer's top 400 + 50 + 12 + 12 = 474 mm above the underside of
// the base, and each starter is an L of the bar schedule's legs drawn on its outside faces:
// A = 926 up from there to 1400, and the foot B = 192 turned outward along LP. The 8 φ16 of
// a 25 x 60 column stand at x = ±252 and ±84, so their outside faces are 8 mm nearer the
// column's centre, ±244 and ±76, all inside the column's sides at ±300; the column is drawn
// up past their tops.
TEST(FootingSketch, StartersRiseFromTheMeshInTheSection) {
    DrawnFooting f = Drawn("25", "60", "200", "260");
    f.starters = StarterMark(8, 16, 926, 192);
    const FootingSketch s = SketchOf(f, {.scale = 25});
    const auto base = std::ranges::find_if(
        s.outlines, [](const Outline& o) { return o.fill == Fill::PlainConcrete; });
    ASSERT_NE(base, s.outlines.end());
    const double y0 = BoxOf(base->corners).low.y;
    std::vector<std::vector<double>> legs;
    double columnTop = -1e300;
    for (const Line& line : s.lines) {
        if (line.pen == Pen::Column && line.a.x == line.b.x && line.a.x == 300) {
            columnTop = std::max(line.a.y, line.b.y) - y0;
        }
        if (line.pen != Pen::Reinforcement || line.a.y < s.section.low.y ||
            line.a.y > s.section.high.y || std::fabs(line.a.y - y0 - 474) > 1e-6) {
            continue;
        }
        legs.push_back({line.a.x, line.a.y - y0, line.b.x, line.b.y - y0});
    }
    const std::vector<std::vector<double>> expected = {
        {-244, 474, -244, 1400}, {-244, 474, -436, 474}, {-76, 474, -76, 1400},
        {-76, 474, -268, 474},   {76, 474, 76, 1400},    {76, 474, 268, 474},
        {244, 474, 244, 1400},   {244, 474, 436, 474}};
    EXPECT_THAT(legs, UnorderedElementsAreArray(expected));
    EXPECT_GT(columnTop, 1400);
    std::vector<std::string> texts;
    for (const Label& label : s.labels) {
        texts.push_back(label.text);
    }
    EXPECT_THAT(texts, ::testing::Contains("03  8 φ 16  L=1086 column starters"));
}

}  // namespace
}  // namespace footing::sketch
