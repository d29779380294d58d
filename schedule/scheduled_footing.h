#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "sketch/drawn_footing.h"
#include "engine/bar_schedule.h"
#include "engine/input_boxes.h"
#include "engine/load_case.h"
#include "engine/soil_pressure.h"
#include "engine/take_off.h"

namespace footing::schedule {

/// One row of a footing schedule: the column's inputs as given and the footing designed
/// for it, as the window's labels show it; or why it could not be designed.
struct ScheduledFooting {
    std::string id;
    std::array<std::string, 8> inputs;     ///< the input texts read, in kInputBoxes' order
    LoadCase loads;                        ///< what the row asks beyond the inputs
    std::string BP, LP, BR, LR;            ///< whole cm, as the plan labels show them
    std::string t, tpc;                    ///< cm, as the section labels show them
    std::string As;                        ///< cm2/m, as Label14 shows it
    std::string bars;                      ///< the arrangement, e.g. 7#12/m'
    int revisions = 0;                     ///< thicker pads accepted
    double plainVolume = 0;                ///< BP × LP × tpc, m3
    double reinforcedVolume = 0;           ///< BR × LR × t, m3
    std::optional<SoilPressure> pressure;  ///< under the base, in a design with moments
    std::optional<Starters> starters;      ///< the row's own, else the schedule's
    /// The footing as built, its bar schedule and quantities, once designed.
    std::optional<FootingTakeOff> takeOff;
    bool completed = false;
    /// Whether the bar arranged is anchored; a bar picked after the design may not be.
    bool anchored = true;
    /// Whether its starters' compression anchorage fits in the pad.
    bool startersFit = true;
    /// A completed row that cannot be built as designed: its bar or its starters unanchored.
    bool Unbuildable() const { return completed && (!anchored || !startersFit); }
    /// "completed", the bar's anchorage failure, or the reason with its line:
    /// "line 7: too few fields"
    std::string status;
    /// What a completed row asks the engineer to look at: "fewer than 5 bars per metre", or
    /// its starters' failure; empty when nothing.
    std::string warnings;
    /// The status as the tables print it: "completed; fewer than 5 bars per metre".
    std::string StatusText() const { return warnings.empty() ? status : status + "; " + warnings; }
    /// The footing to draw, when drawings are asked for and the row was designed.
    std::optional<sketch::DrawnFooting> drawing;

    /// The text of one input, by its place in kInputBoxes: Input(InputIndex("P")) for the load.
    const std::string& Input(std::size_t input) const { return inputs[input]; }
    std::string& Input(std::size_t input) { return inputs[input]; }
};

/// Which bar a schedule's footings are arranged with once designed.
struct BarChoice {
    std::optional<int> row;  ///< re-space every footing with this bar-list row (0 to 7)
    bool automatic =
        false;  ///< pick for each footing the smallest anchored bar, at most 10 a metre
};

}  // namespace footing::schedule
