// The footing drawn as DXF, read back by an independent reader (ezdxf): a clean audit, the
// outlines at the sizes the drawing gives, hatches, dimensions that measure their
// definition points in the dimension style, texts fixed on paper at the plotting scale, the
// A3 layout's viewport and title block, levels from the founding level, and the bar marks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "drawing/drawing_sheet.h"
#include "drawing/footing_dxf.h"
#include "engine/bar_change.h"
#include "engine/design_run.h"
#include "engine/number_rules.h"
#include "engine/recording_view.h"
#include "engine/take_off.h"
#include "files/replaced_file.h"
#include "sketch/drawn_footing.h"
#include "sketch/footing_sketch.h"
#include "tests/cli/temp_dir.h"
#include "tests/drawing/dxf_reading.h"

namespace footing::drawing {
namespace {

using testing::ReadDxf;
using testing::RectangleOf;
using testing::TempDir;
using testing::Texts;

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Designs the footing of these text-box texts (the window's defaults otherwise) with these
// loads, then re-spaces it with a bar-list row if asked.
sketch::DrawnFooting Designed(std::map<Slot, std::string> texts = {}, LoadCase loads = {},
                              int barRow = -1, std::string id = {}) {
    RecordingView view = RecordingView::WithWindowDefaults();
    for (const auto& [slot, text] : texts) {
        view.Preset(slot, text);
    }
    view.SetAutoAccept(true);  // any thicker pad proposed is accepted
    const DesignRecord outcome = DesignRun(view, loads);
    EXPECT_TRUE(outcome.completed);
    std::optional<BarChange> change;
    if (barRow >= 0) {
        change = ChangeBarDiameter(view, barRow, outcome.anchorageLength);
    }
    return sketch::DrawnFootingOf(outcome, change, std::move(id));
}

// A length in cm as the dimension style writes mm: to a tenth, trailing zeros left out.
std::string Cm(double mm) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", std::round(mm) / 10);
    std::string cm = text;
    return cm.ends_with(".0") ? cm.substr(0, cm.size() - 2) : cm;
}

// A size as the drawing gives it, mm: its label's text in cm.
double Mm(const std::string& cm) {
    return *TextToNumber(cm) * 10;
}

class FootingDxfTest : public ::testing::Test {
protected:
    nlohmann::json Written(const sketch::DrawnFooting& footing,
                           const FootingDxfOptions& options = {}) {
        const std::string path = dir_ / "footing.dxf";
        EXPECT_EQ(drawing::WriteFootingDxf(path, footing, options), std::nullopt);
        return ReadDxf(path);
    }

    TempDir dir_;
};

struct Drawn {
    const char* name;
    std::map<Slot, std::string> texts;
    LoadCase loads;
    int barRow = -1;
};

void PrintTo(const Drawn& d, std::ostream* out) {
    *out << d.name;
}

class EveryFootingTest : public FootingDxfTest, public ::testing::WithParamInterface<Drawn> {};

// Whatever the footing, a reader takes the file as it is: nothing to fix, nothing wrong.
TEST_P(EveryFootingTest, ReadsBackWithoutErrorsOrFixes) {
    const Drawn& d = GetParam();
    const nlohmann::json dxf = Written(Designed(d.texts, d.loads, d.barRow));
    EXPECT_EQ(dxf["version"], "AC1015");
    EXPECT_EQ(dxf["insunits"], 4);  // millimetres
    EXPECT_EQ(dxf["header"]["$MEASUREMENT"], 1);
    EXPECT_THAT(dxf["errors"], IsEmpty());
    EXPECT_THAT(dxf["fixes"], IsEmpty());
    EXPECT_EQ(dxf["layers"]["axes"]["linetype"], "CENTER");
    // Every layer's linetype is one the file defines, which a reader would otherwise drop.
    for (const auto& [name, layer] : dxf["layers"].items()) {
        EXPECT_THAT(dxf["linetypes"], Contains(layer["linetype"])) << name;
    }
    EXPECT_THAT(dxf["layouts"], ElementsAre("Model", "A3"));
}

// Hatches: the section's base in the plain concrete pattern, its pad in the reinforced one,
// each over its outline.
TEST_P(EveryFootingTest, HatchesTheSectionsBaseAndPadApart) {
    const Drawn& d = GetParam();
    const sketch::DrawnFooting footing = Designed(d.texts, d.loads, d.barRow);
    const nlohmann::json dxf = Written(footing);
    const nlohmann::json base =
        RectangleOf(dxf, "concrete", Mm(footing.LPText), Mm(footing.tpcText));
    const nlohmann::json pad = RectangleOf(dxf, "concrete", Mm(footing.LRText), Mm(footing.tText));
    ASSERT_FALSE(base.is_null()) << dxf["rectangles"].dump();
    ASSERT_FALSE(pad.is_null());
    std::map<std::string, nlohmann::json> patterns;
    for (const auto& hatch : dxf["hatches"]) {
        EXPECT_EQ(hatch["layer"], "hatch");
        double xmin = 1e300, ymin = 1e300, xmax = -1e300, ymax = -1e300;
        for (const auto& p : hatch["points"]) {
            xmin = std::min(xmin, p[0].get<double>());
            xmax = std::max(xmax, p[0].get<double>());
            ymin = std::min(ymin, p[1].get<double>());
            ymax = std::max(ymax, p[1].get<double>());
        }
        patterns[hatch["pattern"]] = {xmin, ymin, xmax, ymax};
    }
    ASSERT_EQ(patterns.size(), 2u) << dxf["hatches"].dump();
    EXPECT_EQ(patterns["AR-CONC"], base);
    EXPECT_EQ(patterns["ANSI31"], pad);
}

// Every dimension is a DIMENSION in the drawing's style with no text of its own: what it
// shows is its measurement, which is the distance of its definition points and which
// ezdxf, drawing it again from the style, shows the same in whole cm; moved 100 mm, it
// would read 10 cm more.
TEST_P(EveryFootingTest, DimensionsShowTheirMeasurementInCentimetres) {
    const Drawn& d = GetParam();
    const sketch::DrawnFooting footing = Designed(d.texts, d.loads, d.barRow);
    const nlohmann::json dxf = Written(footing);
    ASSERT_FALSE(dxf["dimensions"].empty());
    std::vector<std::string> shown;
    for (const auto& dim : dxf["dimensions"]) {
        EXPECT_EQ(dim["style"], "FOOTING");
        EXPECT_EQ(dim["layer"], "dimensions");
        EXPECT_THAT(dim["override"].get<std::string>(), ::testing::AnyOf("", "<>"));
        const bool vertical = dim["angle"] == 90.0;
        const double distance = std::fabs(dim["to"][vertical ? 1 : 0].get<double>() -
                                          dim["from"][vertical ? 1 : 0].get<double>());
        EXPECT_NEAR(dim["measurement"].get<double>(), distance, 1e-6);
        const std::string cm = Cm(distance);
        EXPECT_THAT(dim["shown"], ElementsAre(cm));
        EXPECT_EQ(dim["rendered"], cm);
        EXPECT_EQ(dim["moved"], Cm(distance + 100));
        shown.push_back(cm);
    }
    for (const std::string* size : {&footing.BPText, &footing.LPText, &footing.BRText,
                                    &footing.LRText, &footing.tText, &footing.tpcText}) {
        EXPECT_THAT(shown, Contains(Cm(Mm(*size)))) << *size;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Footings, EveryFootingTest,
    ::testing::Values(Drawn{"Default", {}, {}},
                      Drawn{"Moments", {}, LoadCase{.momentLong = 12, .momentShort = 4}},
                      Drawn{"LargeBars", {{Slot::Text3, "240"}}, {}, 3},
                      Drawn{"SmallColumn", {{Slot::Text1, "20"}, {Slot::Text2, "20"}}, {}}),
    [](const ::testing::TestParamInfo<Drawn>& param) { return param.param.name; });

// The stated scale is the viewport's and the title block's, and fixes every text on paper:
// 2.5 mm (titles 3.5 mm) whatever the footing's size.
TEST_F(FootingDxfTest, TextsAreFixedOnPaperAtTheScale) {
    for (const int scale : {20, 50, 100}) {
        for (const char* load : {"40", "400"}) {
            const nlohmann::json dxf = Written(Designed({{Slot::Text3, load}}), {.scale = scale});
            for (const auto& text : dxf["texts"]) {
                const double unit = text["space"] == "model" ? scale : 1;
                const double height = text["height"].get<double>() / unit;
                EXPECT_TRUE(height == sketch::kTextHeight || height == sketch::kTitleHeight)
                    << text.dump() << " at 1:" << scale;
            }
            for (const char* title : {"PLAN", "SECTION A-A"}) {
                const auto found = std::ranges::find(dxf["texts"], title, [](const auto& t) {
                    return t["text"].template get<std::string>();
                });
                ASSERT_NE(found, dxf["texts"].end());
                EXPECT_EQ((*found)["height"].get<double>(), sketch::kTitleHeight * scale);
            }
            EXPECT_EQ(dxf["dimstyles"]["FOOTING"]["scale"], scale);
            EXPECT_EQ(dxf["dimstyles"]["FOOTING"]["txt"], sketch::kTextHeight);
            EXPECT_EQ(dxf["dimstyles"]["FOOTING"]["lfac"], 0.1);
            EXPECT_THAT(Texts(dxf), Contains("1:" + std::to_string(scale)));
            ASSERT_EQ(dxf["viewports"].size(), 2u);  // the sheet's own and the drawing's
            const auto& view = dxf["viewports"][1];
            EXPECT_NEAR(view["view_height"].get<double>() / view["height"].get<double>(), scale,
                        1e-9);
        }
    }
}

// The text block's and the title block's texts are on the paper, and none of them in the
// viewport; every text of the model is inside what the viewport shows.
TEST_F(FootingDxfTest, NothingRunsOutOfItsPlace) {
    for (const char* load : {"20", "80", "600"}) {
        const sketch::DrawnFooting footing = Designed({{Slot::Text3, load}});
        const nlohmann::json dxf = Written(footing);
        const int scale = FootingDrawingScale(footing, {});
        const auto& view = dxf["viewports"][1];
        const double halfWidth = view["width"].get<double>() * scale / 2;
        const double halfHeight = view["height"].get<double>() * scale / 2;
        const sketch::Box area = DrawingSheet::ViewportArea();
        for (const auto& text : dxf["texts"]) {
            const double x = text["x"];
            const double y = text["y"];
            if (text["space"] == "model") {
                EXPECT_LE(std::fabs(x - view["view_center"][0].get<double>()), halfWidth)
                    << text.dump();
                EXPECT_LE(std::fabs(y - view["view_center"][1].get<double>()), halfHeight)
                    << text.dump();
            } else {
                const bool inside =
                    x > area.low.x && x < area.high.x && y > area.low.y && y < area.high.y;
                EXPECT_FALSE(inside) << text.dump();
            }
        }
    }
}

TEST_F(FootingDxfTest, FittingScaleIsTheLargestThatFitsAndAGivenOneIsKept) {
    const sketch::DrawnFooting small = Designed({{Slot::Text3, "20"}});
    const sketch::DrawnFooting large = Designed({{Slot::Text3, "600"}});
    EXPECT_LT(FootingDrawingScale(small, {}), FootingDrawingScale(large, {}));
    EXPECT_EQ(FootingDrawingScale(large, {.scale = 7}), 7);
    EXPECT_THAT(Texts(Written(large, {.scale = 7})), Contains("1:7"));
}

TEST_F(FootingDxfTest, TitleBlockHoldsTheProjectOnPaper) {
    project::ProjectData data;
    for (const project::ProjectField& field : project::kProjectFields) {
        data.*field.member = "<" + std::string(field.key) + ">";
    }
    const nlohmann::json dxf = Written(Designed({}, {}, -1, "F7"), {.project = data});
    std::vector<std::string> paper;
    for (const auto& text : dxf["texts"]) {
        if (text["space"] == "paper") {
            paper.push_back(text["text"]);
        }
    }
    for (const project::ProjectField& field : project::kProjectFields) {
        EXPECT_THAT(paper, Contains(std::string(field.label)));
        EXPECT_THAT(paper, Contains(data.*field.member));
    }
    EXPECT_THAT(paper, Contains("F7"));
    EXPECT_THAT(paper, Contains("1:" + std::to_string(FootingDrawingScale(Designed(), {}))));
    EXPECT_THAT(Texts(Written(Designed())), Contains("Footing"));
}

// The levels are the founding level's plus the heights drawn, and the notes state the
// datum and whether it was given.
TEST_F(FootingDxfTest, LevelsStandOnTheFoundingLevel) {
    const sketch::DrawnFooting footing = Designed();
    const double base = Mm(footing.tpcText) / 1000;
    const double pad = base + Mm(footing.tText) / 1000;
    struct Case {
        std::optional<double> level;
        const char* datum;
    };
    for (const Case& c : {Case{std::nullopt, "(the default datum)"}, Case{1.2, "(as given)"},
                          Case{-2.35, "(as given)"}}) {
        const nlohmann::json dxf =
            Written(footing, {.foundingLevel = c.level, .foundingDepth = 2.0});
        std::vector<std::string> plain;
        for (const auto& text : dxf["texts"]) {
            plain.push_back(text["plain"]);
        }
        const double at = c.level.value_or(0);
        for (const double level : {at, at + base, at + pad}) {
            EXPECT_THAT(plain, Contains(sketch::LevelText(level))) << level;
        }
        EXPECT_THAT(plain, Contains(sketch::LevelText(at + 2.0) + " G.L."));
        EXPECT_THAT(plain, Contains(HasSubstr("underside of the base at " + sketch::LevelText(at) +
                                              " " + c.datum)));
    }
}

TEST_F(FootingDxfTest, BarMarksGiveDiameterSpacingAndLengthAsCodes) {
    const sketch::DrawnFooting footing = Designed();
    const std::vector<std::string> texts = Texts(Written(footing));
    int marks = 0;
    for (const std::string& text : texts) {
        EXPECT_THAT(text, Not(HasSubstr("\\U+03C6")));
        if (text.starts_with(footing.longMark + "  7 %%c 12 /m'  L=" +
                             std::to_string(std::lround(footing.longLength)))) {
            ++marks;  // in the plan and in the section
        }
    }
    EXPECT_EQ(marks, 2);
    // As built, each direction is designed on its own: with the classic shape both
    // cantilevers are (201 − 60) / 2 = (166 − 25) / 2 = 70.5 cm, so both get 7.65 cm2/m.
    EXPECT_THAT(texts, Contains("Steel along LR 7.65 cm2/m: 7 %%c 12 /m'; along BR 7.65 cm2/m: "
                                "7 %%c 12 /m'"));
    EXPECT_THAT(texts, Contains(HasSubstr("01: 12 %%c12 pad, along L, bottom layer")));
}

// The default footing with 8 φ16 starters, as the bar schedule takes them, by hand (fcu 250
// and fy 3600 kg/cm2 are 24.52 and 353.04 N/mm2): l = 0.87 × 353.04 × 16 / (4 × 0.63 ×
// √24.52) = 393.9 mm, so the lap is 1.25 l = 492.3, to the whole cm above 500 mm; they stand
// on the mesh (φ12 both ways) of the 50 cm pad, 500 - 50 - 12 - 12 = 426 mm below its top,
// so A = 426 + 500 = 926 and the foot B = 12 × 16 = 192; r = 2 × 16 = 32 and the cut length
// is 926 + 192 - 16 - 16 = 1086 mm. The text block lists them and the section names them.
// In plan their centres stand 40 + 8 = 48 mm in from the 25 x 60 column's faces: x = ±252
// (and ±84 between) and y = ±77, circles of radius 8; in section their outside faces rise
// at x = ±244 and ±76, inside the column's sides at ±300.
TEST_F(FootingDxfTest, StartersAreDrawnAndListedAsTheBarScheduleHasThem) {
    RecordingView view = RecordingView::WithWindowDefaults();
    view.SetAutoAccept(true);
    const DesignRecord record = DesignRun(view, {});
    ASSERT_TRUE(record.completed);
    sketch::DrawnFooting footing = sketch::DrawnFootingOf(record, std::nullopt);
    const std::optional<FootingTakeOff> takeOff =
        TakeOffOf(record, std::nullopt, SiteOptions{.starters = Starters{8, 16}});
    ASSERT_TRUE(takeOff.has_value());
    sketch::TakeBarSchedule(footing, takeOff->bbs);
    const nlohmann::json dxf = Written(footing);
    std::string notes;
    for (const std::string& text : Texts(dxf)) {
        notes += text + "\n";
    }
    EXPECT_THAT(notes, HasSubstr("03: 8 %%c16 column starters; BS 8666 shape 11 (926/192)"));
    EXPECT_THAT(notes, HasSubstr("cut 1086 mm"));
    EXPECT_THAT(Texts(dxf), Contains("03  8 %%c 16  L=1086 column starters"));

    std::vector<std::pair<double, double>> plan;
    for (const auto& circle : dxf["circles"]) {
        if (circle["r"].get<double>() == 8) {
            plan.emplace_back(circle["x"].get<double>(), circle["y"].get<double>());
        }
    }
    EXPECT_THAT(plan, ::testing::UnorderedElementsAreArray(std::vector<std::pair<double, double>>{
                          {-252, -77}, {-84, -77}, {84, -77}, {252, -77},
                          {-252, 77}, {-84, 77}, {84, 77}, {252, 77}}));
    const nlohmann::json base = RectangleOf(dxf, "concrete", Mm(footing.LPText), 400);
    ASSERT_FALSE(base.is_null());
    const double y0 = base[1].get<double>();
    std::vector<double> risers;
    for (const auto& bar : dxf["bars"]) {
        const double x = bar[0].get<double>();
        if (x == bar[2].get<double>() && std::fabs(bar[1].get<double>() - y0 - 474) < 1e-6 &&
            std::fabs(bar[3].get<double>() - y0 - 1400) < 1e-6) {
            risers.push_back(x);
        }
    }
    EXPECT_THAT(risers, ::testing::UnorderedElementsAre(-244, -76, 76, 244));
}

TEST_F(FootingDxfTest, BarChangeIsDrawnAsShown) {
    const nlohmann::json dxf = Written(Designed({}, {}, 3));  // d=22 mm
    const std::vector<std::string> texts = Texts(dxf);
    EXPECT_THAT(texts, Contains(HasSubstr("5 %%c 22 /m'")));
    // The note, wrapped to the notes' column.
    EXPECT_THAT(texts, Contains(HasSubstr("Shear and punching safe; anchorage fails for 22 mm")));
    EXPECT_THAT(texts, Not(Contains("Shear, punching and anchorage safe")));
    ASSERT_FALSE(dxf["circles"].empty());
    for (const auto& circle : dxf["circles"]) {
        EXPECT_EQ(circle["layer"], "reinforcement");
        EXPECT_DOUBLE_EQ(circle["r"].get<double>(), 11);
    }
}

TEST_F(FootingDxfTest, TitleIsTheIdWithAnyCharacter) {
    const nlohmann::json dxf = Written(Designed({}, {}, -1,
                                                "C-7 S\xC3\xBC"
                                                "d\nEOF"));
    EXPECT_THAT(Texts(dxf), Contains("C-7 S\xC3\xBC"
                                     "d\xEF\xBF\xBD"
                                     "EOF"));
    EXPECT_THAT(dxf["errors"], IsEmpty());
}

TEST_F(FootingDxfTest, ReplacesAFileWholeAndLeavesNoTemporaryFile) {
    const std::string path = dir_.Write("footing.dxf", "old");
    EXPECT_EQ(drawing::WriteFootingDxf(path, Designed()), std::nullopt);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / "")) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_THAT(names, ElementsAre("footing.dxf"));
    EXPECT_THAT(ReadDxf(path)["errors"], IsEmpty());
}

TEST_F(FootingDxfTest, AFolderThatCannotBeWrittenGivesTheReasonAndNoFile) {
    const std::string path = dir_ / "missing/footing.dxf";
    const auto why = drawing::WriteFootingDxf(path, Designed());
    ASSERT_TRUE(why.has_value());
    EXPECT_THAT(*why, HasSubstr("No such file or directory"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
    std::filesystem::create_directory(dir_ / "taken.dxf");
    EXPECT_EQ(files::ReplacedFile::CanWrite(dir_ / "taken.dxf"), "Is a directory");
}

}  // namespace
}  // namespace footing::drawing
