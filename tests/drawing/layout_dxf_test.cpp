// The foundation layout plan, read back by ezdxf: every footing at its column's place and
// angle, grid lines through the distinct places with their bubbles, the type table and
// the title block on the A3 layout, at a scale of its own.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "drawing/layout_dxf.h"
#include "tests/cli/temp_dir.h"
#include "tests/drawing/dxf_reading.h"

namespace footing::drawing {
namespace {

using testing::ReadDxf;
using testing::TempDir;
using testing::Texts;

using ::testing::Contains;
using ::testing::IsEmpty;

PlacedFooting At(std::string id, double x, double y, double angle) {
    return {.id = id,
            .type = "F" + id,
            .x = x,
            .y = y,
            .angle = angle,
            .bc = 30,
            .tc = 60,
            .BP = 240,
            .LP = 280,
            .BR = 180,
            .LR = 220};
}

// The centre of a closed polyline's corners and the direction of its first side, degrees.
struct Placed {
    double x, y, angle;
};

Placed PlaceOf(const nlohmann::json& polyline) {
    const auto& p = polyline["points"];
    double x = 0, y = 0;
    for (const auto& point : p) {
        x += point[0].get<double>() / static_cast<double>(p.size());
        y += point[1].get<double>() / static_cast<double>(p.size());
    }
    const double angle = std::atan2(p[1][1].get<double>() - p[0][1].get<double>(),
                                    p[1][0].get<double>() - p[0][0].get<double>()) *
                         180 / std::numbers::pi;
    return {x, y, angle};
}

TEST(LayoutDxfTest, EachFootingStandsAtItsColumnTurnedByItsAngle) {
    TempDir dir;
    const LayoutPlan plan{.footings = {At("1", 0, 0, 0), At("2", 6, 0, 90), At("3", 6, 4.5, 30),
                                       At("4", 0, 4.5, -45), At("5", 12.25, 4.5, 0)},
                          .types = {{"F1", 2, "240 x 280", "180 x 220", "50", "7#12/m'"}}};
    const std::string path = dir / "plan.dxf";
    ASSERT_EQ(WriteLayoutDxf(path, plan), std::nullopt);
    const nlohmann::json dxf = ReadDxf(path);
    EXPECT_THAT(dxf["errors"], IsEmpty());
    EXPECT_THAT(dxf["fixes"], IsEmpty());

    std::vector<nlohmann::json> columns;
    for (const auto& polyline : dxf["polylines"]) {
        if (polyline["layer"] == "column") {
            columns.push_back(polyline);
        }
    }
    ASSERT_EQ(columns.size(), plan.footings.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Placed placed = PlaceOf(columns[i]);
        const PlacedFooting& f = plan.footings[i];
        EXPECT_NEAR(placed.x, f.x * 1000, 1e-6) << f.id;
        EXPECT_NEAR(placed.y, f.y * 1000, 1e-6) << f.id;
        EXPECT_NEAR(placed.angle, f.angle, 1e-9) << f.id;
        EXPECT_THAT(Texts(dxf), Contains(f.id));
        EXPECT_THAT(Texts(dxf), Contains(f.type));
    }

    // Grid lines through the distinct x (0, 6, 12.25 m) and the distinct y (0, 4.5 m).
    std::set<long> xs, ys;
    for (const auto& line : dxf["lines"]) {
        if (line["layer"] != "grid") {
            continue;
        }
        if (line["a"][0] == line["b"][0]) {
            xs.insert(std::lround(line["a"][0].get<double>()));
        } else if (line["a"][1] == line["b"][1]) {
            ys.insert(std::lround(line["a"][1].get<double>()));
        }
    }
    EXPECT_EQ(xs, (std::set<long>{0, 6000, 12250}));
    EXPECT_EQ(ys, (std::set<long>{0, 4500}));
    for (const char* bubble : {"1", "2", "3", "A", "B"}) {
        EXPECT_THAT(Texts(dxf), Contains(bubble));
    }
    EXPECT_THAT(Texts(dxf), Contains("240 x 280"));
    EXPECT_THAT(Texts(dxf), Contains("1:" + std::to_string(LayoutScale(plan, {}))));
}

// Each footing's base, pad and column, read back through ezdxf, at their own sizes along
// their own axes: turned by the footing's angle, the long sides (LP 280, LR 220 and tc 60 cm)
// run along the angle and the short ones (BP 240, BR 180, bc 30 cm) across it, all three
// centred on the column, at 0, 90, 30 and −45 degrees.
TEST(LayoutDxfTest, EachOutlineHasItsSizesAlongItsOwnAxes) {
    TempDir dir;
    const LayoutPlan plan{.footings = {At("1", 0, 0, 0), At("2", 6, 0, 90), At("3", 6, 4.5, 30),
                                       At("4", 0, 4.5, -45)},
                          .types = {}};
    const std::string path = dir / "plan.dxf";
    ASSERT_EQ(WriteLayoutDxf(path, plan), std::nullopt);
    const nlohmann::json dxf = ReadDxf(path);
    // The sides of a closed outline: its length along a direction and across it, mm.
    const auto sides = [](const nlohmann::json& polyline, double degrees) {
        const double a = degrees * std::numbers::pi / 180;
        double along = 0, across = 0;
        const auto& p = polyline["points"];
        for (std::size_t i = 0; i < p.size(); ++i) {
            const auto& q = p[(i + 1) % p.size()];
            const double dx = q[0].get<double>() - p[i][0].get<double>();
            const double dy = q[1].get<double>() - p[i][1].get<double>();
            along = std::max(along, std::abs(dx * std::cos(a) + dy * std::sin(a)));
            across = std::max(across, std::abs(-dx * std::sin(a) + dy * std::cos(a)));
        }
        return std::pair{std::lround(along), std::lround(across)};
    };
    for (const PlacedFooting& f : plan.footings) {
        std::set<std::pair<long, long>> found;
        for (const auto& polyline : dxf["polylines"]) {
            if (polyline["layer"] != "concrete" && polyline["layer"] != "column") {
                continue;
            }
            const Placed placed = PlaceOf(polyline);
            if (std::abs(placed.x - f.x * 1000) < 1e-6 && std::abs(placed.y - f.y * 1000) < 1e-6) {
                found.insert(sides(polyline, f.angle));
            }
        }
        EXPECT_EQ(found, (std::set<std::pair<long, long>>{{2800, 2400}, {2200, 1800}, {600, 300}}))
            << "footing " << f.id << " at " << f.angle << " degrees";
    }
}

TEST(LayoutDxfTest, ScaleGrowsWithTheBuilding) {
    LayoutPlan small{.footings = {At("1", 0, 0, 0), At("2", 4, 3, 0)}, .types = {}};
    LayoutPlan large{.footings = {At("1", 0, 0, 0), At("2", 80, 50, 0)}, .types = {}};
    const int smallScale = LayoutScale(small, {});
    const int largeScale = LayoutScale(large, {});
    EXPECT_LT(smallScale, largeScale);
    EXPECT_THAT(kLayoutScales, Contains(smallScale));
    EXPECT_THAT(kLayoutScales, Contains(largeScale));
}

TEST(LayoutDxfTest, GridBubblesCountOnPastTheAlphabet) {
    EXPECT_EQ(GridLetter(0), "A");
    EXPECT_EQ(GridLetter(25), "Z");
    EXPECT_EQ(GridLetter(26), "AA");
    EXPECT_EQ(GridLetter(27), "AB");
    EXPECT_EQ(GridNumber(0), "1");
}

}  // namespace
}  // namespace footing::drawing
