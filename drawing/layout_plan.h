#pragma once

#include <string>
#include <vector>

namespace footing::drawing {

/// A footing of a foundation layout plan, at its column.
struct PlacedFooting {
    std::string id;         ///< the column's mark
    std::string type;       ///< the footing type it is built as (its own id when not grouped)
    double x = 0, y = 0;    ///< the column's centre, m
    double angle = 0;       ///< of the column's side tc (and LP) from the x axis, degrees
    double bc = 0, tc = 0;  ///< column sides, cm
    double BP = 0, LP = 0, BR = 0, LR = 0;  ///< base and pad as shown, cm; 0 when not designed
};

/// A row of the plan's type table, its texts as the schedule writes them.
struct LayoutType {
    std::string name;
    std::size_t columns = 0;  ///< how many footings are of this type
    std::string base, pad;    ///< "225 x 260", cm
    std::string t;            ///< the pad's thickness, cm
    std::string bars;         ///< the arrangement, e.g. 7#12/m'
};

/// What a foundation layout plan shows: the footings at their columns and their types.
///
///     LayoutPlan plan;
///     plan.footings.push_back({.id = "C1", .type = "F1", .x = 0, .y = 0, .bc = 25, .tc = 60,
///                              .BP = 225, .LP = 260, .BR = 165, .LR = 200});
///     plan.types.push_back({"F1", 1, "225 x 260", "165 x 200", "50", "7#12/m'"});
struct LayoutPlan {
    std::vector<PlacedFooting> footings;
    std::vector<LayoutType> types;
};

}  // namespace footing::drawing
