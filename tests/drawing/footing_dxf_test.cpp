// The footing drawn as DXF, read back by an independent reader (ezdxf): its audit, layers,
// outlines at the design's exact sizes, dimension texts as the labels show them, and the
// bar arrangement shown.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "drawing/drawn_footing.h"
#include "drawing/footing_dxf.h"
#include "engine/bar_change.h"
#include "engine/design_run.h"
#include "engine/recording_view.h"
#include "files/replaced_file.h"
#include "tests/cli/temp_dir.h"
#include "tests/drawing/dxf_reading.h"

namespace footing::drawing {
namespace {

using testing::Dimensions;
using testing::OnlyObjectOwnersFixed;
using testing::ReadDxf;
using testing::RectangleOf;
using testing::TempDir;
using testing::Texts;

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The default design's sizes, in mm, as an engineer works them out by hand.
constexpr double kBP = 2253.4340;
constexpr double kLP = 2603.4340;
constexpr double kBR = 1653.4340;
constexpr double kLR = 2003.4340;

// Designs the footing of these text-box texts (the window's defaults otherwise), with the
// replies given, then re-spaces it with a bar-list row if asked.
drawing::DrawnFooting Designed(std::map<Slot, std::string> texts = {},
                               std::vector<std::string> replies = {}, int barRow = -1,
                               std::string id = {}) {
    RecordingView view = RecordingView::WithWindowDefaults();
    for (const auto& [slot, text] : texts) {
        view.Preset(slot, text);
    }
    for (const std::string& reply : replies) {
        view.QueueReply(reply);
    }
    const DesignRecord outcome = DesignRun(view);
    EXPECT_TRUE(outcome.completed);
    std::optional<BarChange> change;
    if (barRow >= 0) {
        change = ChangeBarDiameter(view, barRow, outcome.anchorageLength);
    }
    return drawing::DrawnFootingOf(outcome, change, std::move(id));
}

// Every dimension is on its layer.
bool DimensionsOnTheirLayer(const nlohmann::json& dxf) {
    return std::ranges::all_of(dxf["dimensions"],
                               [](const auto& d) { return d["layer"] == "dimensions"; });
}

class FootingDxfTest : public ::testing::Test {
protected:
    nlohmann::json Written(const drawing::DrawnFooting& footing) {
        const std::string path = dir_ / "footing.dxf";
        EXPECT_EQ(drawing::WriteFootingDxf(path, footing), std::nullopt);
        return ReadDxf(path);
    }

    TempDir dir_;
};

TEST_F(FootingDxfTest, DefaultDesignReadsBackCleanInMillimetres) {
    const nlohmann::json dxf = Written(Designed());
    EXPECT_EQ(dxf["version"], "AC1015");
    EXPECT_EQ(dxf["insunits"], 4);  // millimetres
    EXPECT_THAT(dxf["errors"], IsEmpty());
    EXPECT_TRUE(OnlyObjectOwnersFixed(dxf)) << dxf["fixes"].dump();
    EXPECT_EQ(dxf["layers"]["concrete"]["color"], 7);
    EXPECT_EQ(dxf["layers"]["reinforcement"]["color"], 1);
    EXPECT_EQ(dxf["layers"]["dimensions"]["color"], 3);
    EXPECT_EQ(dxf["layers"]["text"]["color"], 2);
    EXPECT_EQ(dxf["layers"]["axes"]["linetype"], "CENTER");
}

TEST_F(FootingDxfTest, OutlinesMeasureTheDesignsExactSizes) {
    const nlohmann::json dxf = Written(Designed());
    // The plan: LP along x (the column's tc), BP along y, all centred on the column.
    const nlohmann::json plain = RectangleOf(dxf, "concrete", kLP, kBP);
    const nlohmann::json pad = RectangleOf(dxf, "concrete", kLR, kBR);
    const nlohmann::json column = RectangleOf(dxf, "concrete", 600, 250);
    ASSERT_FALSE(plain.is_null()) << dxf["rectangles"].dump();
    ASSERT_FALSE(pad.is_null());
    ASSERT_FALSE(column.is_null());
    for (const auto& r : {pad, column}) {
        EXPECT_NEAR(r[0].get<double>() + r[2].get<double>(),
                    plain[0].get<double>() + plain[2].get<double>(), 1e-6);
        EXPECT_NEAR(r[1].get<double>() + r[3].get<double>(),
                    plain[1].get<double>() + plain[3].get<double>(), 1e-6);
    }
    // The section: the base LP x tpc under the pad LR x t.
    const nlohmann::json base = RectangleOf(dxf, "concrete", kLP, 400);
    const nlohmann::json padSection = RectangleOf(dxf, "concrete", kLR, 500);
    ASSERT_FALSE(base.is_null());
    ASSERT_FALSE(padSection.is_null());
    EXPECT_NEAR(padSection[1].get<double>(), base[3].get<double>(), 1e-6);
    EXPECT_LT(base[3].get<double>(), plain[1].get<double>());  // the section is under the plan
}

TEST_F(FootingDxfTest, DimensionsShowTheLabelsTextsOverTheExactSizes) {
    const nlohmann::json dxf = Written(Designed());
    EXPECT_TRUE(DimensionsOnTheirLayer(dxf));
    EXPECT_EQ(
        Dimensions(dxf),
        (std::map<std::string, long>{
            {"225", 2253}, {"260", 2603}, {"165", 1653}, {"200", 2003}, {"50", 500}, {"40", 400}}));
}

TEST_F(FootingDxfTest, TitleTextBlockAndArrangementAreTheDesigns) {
    const nlohmann::json dxf = Written(Designed());
    const std::vector<std::string> texts = Texts(dxf);
    EXPECT_EQ(texts.front(), "Footing");
    EXPECT_THAT(texts, Contains("01 7#12/m'"));
    // The bar schedule's marks, with φ as %%c in R2000 text.
    EXPECT_THAT(texts, Contains("01: 12 %%c12 pad, along L, bottom layer; BS 8666 shape 21 "
                                "(400/1900/400), cut 2652 mm"));
    EXPECT_THAT(texts, Contains("Column 25 x 60 cm, working load 80 t"));
    EXPECT_THAT(texts, Contains("qu 39.8485 t/m2, Mu 9.81084 t.m/m"));
    EXPECT_THAT(texts, Contains("Steel 7.65 cm2/m in both directions: 7#12/m'"));
    EXPECT_THAT(texts, Contains("Shear, punching and anchorage safe"));
    EXPECT_GT(dxf["entities"].value("LINE@reinforcement", 0), 0);
    // The bars seen end-on in the section are 12 mm bars.
    ASSERT_FALSE(dxf["circles"].empty());
    for (const auto& circle : dxf["circles"]) {
        EXPECT_EQ(circle["layer"], "reinforcement");
        EXPECT_DOUBLE_EQ(circle["r"].get<double>(), 6);
    }
}

// Where each direction's bar text stands in the plan: the text along the bars of one
// direction lies on one of them, just above it; the text turned a quarter lies just beside
// one of the bars running the other way. Counted for every arrangement text.
struct TextOnBars {
    int along = 0;   ///< horizontal texts just above a horizontal bar they overlap
    int across = 0;  ///< texts at 90° just left of a vertical bar they overlap
};

TextOnBars BarTextsOnTheirBars(const nlohmann::json& dxf, const std::string& arrangement) {
    TextOnBars found;
    // Each direction's bars are labelled with their mark in the bar schedule: 01 along LR,
    // 02 along BR.
    for (const auto& text : dxf["texts"]) {
        const bool along = text["text"] == "01 " + arrangement;
        if (!along && text["text"] != "02 " + arrangement) {
            continue;
        }
        const double x = text["x"];
        const double y = text["y"];
        const double h = text["height"];
        const double angle = text["rotation"];
        for (const auto& bar : dxf["bars"]) {
            const double ax = bar[0];
            const double ay = bar[1];
            const double bx = bar[2];
            const double by = bar[3];
            const double x1 = std::min(ax, bx);
            const double x2 = std::max(ax, bx);
            const double y1 = std::min(ay, by);
            const double y2 = std::max(ay, by);
            if (along && angle == 0 && y1 == y2 && x1 <= x && x <= x2 && y > y1 && y - y1 <= h) {
                ++found.along;
                break;
            }
            if (!along && angle == 90 && x1 == x2 && y1 <= y && y <= y2 && x < x1 && x1 - x <= h) {
                ++found.across;
                break;
            }
        }
    }
    return found;
}

TEST_F(FootingDxfTest, EachDirectionsBarTextIsOnItsBarsAtItsAngle) {
    for (const int row : {-1, 1}) {
        const drawing::DrawnFooting footing = Designed({}, {}, row);
        const TextOnBars found = BarTextsOnTheirBars(Written(footing), footing.barsText);
        EXPECT_EQ(found.along, 1) << footing.barsText;
        EXPECT_EQ(found.across, 1) << footing.barsText;
    }
}

TEST_F(FootingDxfTest, BarChangeIsDrawnAsShown) {
    const nlohmann::json dxf = Written(Designed({}, {}, 3));  // d=22 mm
    const std::vector<std::string> texts = Texts(dxf);
    // 7.65 / 3.8 gives 3 bars, five arranged; La 105.17 cm anchors 60 × 22 mm = 132 cm of
    // no bar, and the text block says so instead of "anchorage safe".
    EXPECT_THAT(texts, Contains("01 5#22/m'"));
    EXPECT_THAT(texts, Contains("Shear and punching safe; anchorage fails for 22 mm bars (La "
                                "105.17 cm, 132 cm needed)"));
    EXPECT_THAT(texts, Not(Contains("Shear, punching and anchorage safe")));
    for (const std::string& text : texts) {
        EXPECT_THAT(text, Not(HasSubstr("#12")));
    }
    ASSERT_FALSE(dxf["circles"].empty());
    EXPECT_DOUBLE_EQ(dxf["circles"][0]["r"].get<double>(), 11);
}

TEST_F(FootingDxfTest, RevisedThicknessIsDrawnAndWrittenAsTyped) {
    const nlohmann::json dxf = Written(Designed({{Slot::Text6, "30"}}, {"35", "40.0"}));
    const std::map<std::string, long> dims = Dimensions(dxf);
    ASSERT_TRUE(dims.contains("40.0"));
    EXPECT_EQ(dims.at("40.0"), 400);
    EXPECT_THAT(Texts(dxf), Contains("01 9#12/m'"));
}

TEST_F(FootingDxfTest, TitleIsTheIdWithAnyCharacter) {
    const nlohmann::json dxf = Written(Designed({}, {}, -1,
                                                "C-7 S\xC3\xBC"
                                                "d\nEOF"));
    EXPECT_EQ(Texts(dxf).front(),
              "C-7 S\xC3\xBC"
              "d\xEF\xBF\xBD"
              "EOF");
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
    // A folder in the file's place is refused before anything is written.
    std::filesystem::create_directory(dir_ / "taken.dxf");
    EXPECT_EQ(files::ReplacedFile::CanWrite(dir_ / "taken.dxf"), "Is a directory");
}

}  // namespace
}  // namespace footing::drawing
