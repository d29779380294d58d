#pragma once

#include <optional>
#include <string>

#include "drawing/drawn_footing.h"

namespace footing::cli {

/// One row of a footing schedule: the column's inputs as given and the footing designed
/// for it, as the window's labels show it; or why it could not be designed.
struct ScheduledFooting {
    std::string id;
    std::string bc, tc, load;     ///< cm, cm, t as the row gives them
    std::string BP, LP, BR, LR;   ///< whole cm, as the plan labels show them
    std::string t, tpc;           ///< cm, as the section labels show them
    std::string As;               ///< cm2/m, as Label14 shows it
    std::string bars;             ///< the arrangement, e.g. 7#12/m'
    int revisions = 0;            ///< thicker pads accepted
    double plainVolume = 0;       ///< BP × LP × tpc, m3
    double reinforcedVolume = 0;  ///< BR × LR × t, m3
    bool completed = false;
    std::string status;  ///< "completed", or the reason with its line: "line 7: too few fields"
    /// The footing to draw, when drawings are asked for and the row was designed.
    std::optional<drawing::DrawnFooting> drawing;
};

}  // namespace footing::cli
