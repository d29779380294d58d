#include "engine/bar_change.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "engine/bar_arrangement.h"
#include "engine/bar_table.h"
#include "engine/design_run.h"
#include "engine/number_rules.h"
#include "tests/engine/trace.h"

namespace footing {
namespace {

using footing::testing::Trace;
using footing::testing::TraceOf;

struct RowsCase {
    const char* label14;
    std::array<const char*, 8> arrangements;
    std::array<bool, 8> warns;
};

// Names the case in test lists and failures, instead of its bytes.
void PrintTo(const RowsCase& c, std::ostream* out) {
    *out << '"' << c.label14 << '"';
}

class ChangeBarDiameterTest : public ::testing::TestWithParam<RowsCase> {};

TEST_P(ChangeBarDiameterTest, EachRowRespacesTheShownSteel) {
    for (int row = 0; row < 8; ++row) {
        RecordingView view;
        view.Preset(Slot::Label14, GetParam().label14);
        ChangeBarDiameter(view, row);

        const std::string text = GetParam().arrangements[static_cast<std::size_t>(row)];
        std::vector<std::string> expected = {std::string("get Label14 ") + GetParam().label14,
                                             std::string("get Label14 ") + GetParam().label14};
        for (const char* slot : {"jjj", "Label24", "Label25", "Label29", "Label32"}) {
            expected.push_back(std::string("set ") + slot + " " + text);
        }
        if (GetParam().warns[static_cast<std::size_t>(row)]) {
            expected.push_back(
                "warn Note that number of bars must be at least 5 at meter|note that number of "
                "bars must be at least 5 at meter");
        }
        EXPECT_EQ(Trace(view), expected) << "row " << row;
    }
}

// The counts are those of the bar list's worked cases (7.65 gives 4 of 16 mm, 9.43 gives 5);
// a metre never gets fewer than five bars, but the note still comes when it would have.
INSTANTIATE_TEST_SUITE_P(
    Label14, ChangeBarDiameterTest,
    ::testing::Values(RowsCase{"7.65",
                               {"7#12/m'", "5#16/m'", "5#19/m'", "5#22/m'", "5#25/m'", "5#28/m'",
                                "5#32/m'", "5#38/m'"},
                               {false, true, true, true, true, true, true, true}},
                      RowsCase{"9.43",
                               {"9#12/m'", "5#16/m'", "5#19/m'", "5#22/m'", "5#25/m'", "5#28/m'",
                                "5#32/m'", "5#38/m'"},
                               {false, false, true, true, true, true, true, true}},
                      RowsCase{"11.31",
                               {"11#12/m'", "6#16/m'", "5#19/m'", "5#22/m'", "5#25/m'",
                                "5#28/m'", "5#32/m'", "5#38/m'"},
                               {false, false, true, true, true, true, true, true}},
                      RowsCase{"0",
                               {"5#12/m'", "5#16/m'", "5#19/m'", "5#22/m'", "5#25/m'", "5#28/m'",
                                "5#32/m'", "5#38/m'"},
                               {true, true, true, true, true, true, true, true}}));

// The count without a view is the one the bar change writes (never fewer than five), for
// every row and steel.
TEST(BarCount, IsTheCountTheBarChangeWrites) {
    for (const char* steel : {"0", "3.17", "7.65", "7.91", "10.17", "18.09", "9.43", "11.3",
                              "11.31", "14.31", "23.92", "113", "150"}) {
        for (std::size_t row = 0; row < BarTable.size(); ++row) {
            RecordingView view;
            view.Preset(Slot::Label14, steel);
            ChangeBarDiameter(view, static_cast<int>(row));
            const std::string shown = view.State(Slot::jjj).text;
            const double count = BarCount(ReadLeadingNumber(steel), BarTable[row].area);
            EXPECT_EQ(NumberText(std::max(count, 5.0)), shown.substr(0, shown.find('#')))
                << steel << " row " << row;
        }
    }
    // Not a ceiling: 11.31 / 1.131 is 10, and 10 bars of 1.131 cover it.
    EXPECT_EQ(BarCount(11.31, 1.131), 10);
    EXPECT_EQ(BarCount(11.31, 1.13), 11);
    EXPECT_EQ(BarCount(7.65, 3.8), 3);
    // Nor the ceiling of the quotient: 10.17 / 1.13 is exactly 9, yet 9 bars fall short.
    EXPECT_EQ(BarCount(10.17, 1.13), 10);
    EXPECT_EQ(BarCount(18.09, 2.01), 10);
}

TEST(ChangeBarDiameter, TwelveMillimetreRowCountsWithItsOwnArea) {
    for (const auto& [label14, expected] :
         {std::pair{"7.91", "8#12/m'"}, std::pair{"11.31", "11#12/m'"}}) {
        RecordingView view;
        view.Preset(Slot::Label14, label14);
        ChangeBarDiameter(view, 0);
        EXPECT_EQ(view.State(Slot::Label25).text, expected);
    }
}

TEST(ChangeBarDiameter, PositionOutsideTheListMakesNoCall) {
    for (int row : {-1, 8, 32767, -32768}) {
        RecordingView view;
        view.Preset(Slot::Label14, "7.65");
        ChangeBarDiameter(view, row);
        EXPECT_TRUE(view.Calls().empty()) << row;
    }
}

TEST(ChangeBarDiameter, NewDesignWritesTwelveMillimetreBarsBack) {
    RecordingView view = RecordingView::WithWindowDefaults();
    ASSERT_TRUE(DesignRun(view).completed);
    ChangeBarDiameter(view, 1);
    EXPECT_EQ(view.State(Slot::Label24).text, "5#16/m'");
    view.Preset(Slot::bars, "d=16 mm");
    ASSERT_TRUE(DesignRun(view).completed);
    EXPECT_EQ(view.State(Slot::Label24).text, "7#12/m'");
    EXPECT_EQ(view.State(Slot::bars).text, "d=12mm");
}

// After a completed design the bar's anchorage is checked again, against 60 of its
// diameters: the default design's La of 105.17 cm anchors 12 mm (72 cm) and 16 mm (96 cm)
// bars but not 19 mm (114 cm) ones, nor any larger. The warning comes last, after the
// arrangement and the five-bar note; the check's status label is the window's to change.
TEST(ChangeBarDiameter, AfterACompletedDesignTheBarsAnchorageIsCheckedAgain) {
    RecordingView design = RecordingView::WithWindowDefaults();
    const DesignRecord outcome = DesignRun(design);
    ASSERT_TRUE(outcome.completed);
    ASSERT_TRUE(outcome.anchorageLength);
    EXPECT_NEAR(*outcome.anchorageLength, 105.17, 0.005);

    const struct {
        int row;
        double needed;
        bool holds;
    } cases[] = {{0, 72, true},  {1, 96, true},  {2, 114, false}, {3, 132, false},
                 {4, 150, false}, {5, 168, false}, {6, 192, false}, {7, 228, false}};
    for (const auto& c : cases) {
        RecordingView view;
        view.Preset(Slot::Label14, "7.65");
        const std::optional<BarChange> change = ChangeBarDiameter(view, c.row, *outcome.anchorageLength);
        ASSERT_TRUE(change && change->anchorage) << c.row;
        EXPECT_EQ(change->anchorage->needed, c.needed) << c.row;
        EXPECT_EQ(change->anchorage->holds, c.holds) << c.row;
        EXPECT_EQ(BarAnchorageFailure(*change).empty(), c.holds) << c.row;
        const std::vector<std::string> warnings = TraceOf(view, "warn");
        if (c.holds) {
            EXPECT_THAT(warnings, ::testing::Not(::testing::Contains(::testing::HasSubstr("Bond"))));
        } else {
            ASSERT_FALSE(warnings.empty());
            EXPECT_EQ(warnings.back(),
                      "warn Bond is unsafe for this bar diameter|bond is unsafe for this bar "
                      "diameter")
                << c.row;
            EXPECT_EQ(Trace(view).back(), warnings.back()) << "the last call";
        }
        EXPECT_THAT(TraceOf(view, "safe"), ::testing::IsEmpty());
    }
    RecordingView view;
    view.Preset(Slot::Label14, "7.65");
    EXPECT_EQ(BarAnchorageFailure(*ChangeBarDiameter(view, 2, *outcome.anchorageLength)),
              "anchorage fails for 19 mm bars (La 105.17 cm, 114 cm needed)");
    // Equality anchors: 96 cm is exactly what 16 mm bars need.
    EXPECT_TRUE(BarAnchorageOf(96, 16).holds);
    EXPECT_FALSE(BarAnchorageOf(95.99, 16).holds);
}

// Without a completed design there is no anchorage length to check a bar against.
TEST(ChangeBarDiameter, WithoutACompletedDesignNoAnchorageIsChecked) {
    RecordingView view;
    view.Preset(Slot::Label14, "7.65");
    const std::optional<BarChange> change = ChangeBarDiameter(view, 7);
    ASSERT_TRUE(change);
    EXPECT_FALSE(change->anchorage);
    EXPECT_EQ(BarAnchorageFailure(*change), "");
    EXPECT_THAT(TraceOf(view, "warn"), ::testing::ElementsAre(::testing::HasSubstr("Note that")));
}

TEST(BarTable, ListsTheEightBarsInListOrder) {
    ASSERT_EQ(BarTable.size(), 8u);
    EXPECT_EQ(BarTable[2].area, 2.83);
    EXPECT_EQ(BarTable[7].area, 11.3);
    for (std::size_t i = 0; i < BarTable.size(); ++i) {
        EXPECT_EQ(BarTable[i].itemText, "d=" + std::to_string(BarTable[i].diameter) + " mm");
    }
}

}  // namespace
}  // namespace footing
