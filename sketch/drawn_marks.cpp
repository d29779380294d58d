/*
 * Copies a bar schedule into a drawing: each mark's text-block line, plus the starters when the
 * schedule says it has them.
 */
#include <algorithm>

#include "sketch/drawn_footing.h"

namespace footing::sketch {

void TakeBarSchedule(DrawnFooting& footing, const BarSchedule& bbs) {
    footing.markLines = MarkLines(bbs);
    // Cleared first, so a schedule without starters drops any taken from an earlier one.
    footing.starters.reset();
    if (!bbs.starters) {
        return;
    }
    // The starters are the schedule's one L-shaped mark.
    const auto starters = std::find_if(bbs.marks.begin(), bbs.marks.end(),
                                       [](const BarMark& bar) { return bar.shape == "11"; });
    // When no mark has shape "11", the starters stay empty even though the schedule claims some.
    if (starters != bbs.marks.end()) {
        footing.starters = *starters;
    }
}

}  // namespace footing::sketch
