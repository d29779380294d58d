#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "schedule/scheduled_footing.h"
#include "schedule/table_writer.h"

namespace footing::schedule {

/// A footing type as the schedule wrote it: its name, its columns, the footing built for
/// them and, when kept, each column's own footing under it.
struct ScheduledType {
    std::string name;              ///< "F1"
    std::vector<std::string> ids;  ///< its columns, in the schedule's order
    /// The type as built: its base, pad, steel and bars, its status the type's.
    ScheduledFooting footing;
    /// Each column's footing as the type builds it, in ids' order, when the rows are kept:
    /// with --group the row as designed; with --group-step its check on the type's base at
    /// the type's pad (its loads give that base), or the row as designed alone.
    std::vector<ScheduledFooting> members;
};

/// How many columns a schedule has, how many of them were designed and which were not.
///
///     ScheduleTally tally{.columns = 3, .designed = 2, .failed = {"C7"}};
///     tally.Text();   // "3 columns: 1 failed (C7), 2 designed"
struct ScheduleTally {
    std::size_t columns = 0;
    std::size_t designed = 0;
    std::vector<std::string> failed;  ///< the ids of the rows not designed, in order

    void Add(const ScheduledFooting& row);
    /// The failed ones first, as a reviewer looks for them; at most 20 named.
    std::string Text() const;
};

/// What a schedule designed, for an output that needs more than its table (the building's
/// PDF): every row as designed on its own, in the file's order, without its drawing; the
/// types when grouped, largest first; the tally; and the table as its cells, in the names
/// of the format it was written in.
struct ScheduleRecords {
    std::vector<ScheduledFooting> rows;
    std::vector<ScheduledType> types;
    ScheduleTally tally;
    TableCells table;
};

/// What the sizes of a schedule's footings are: "Bases as built: each sized base rounded up
/// to the next whole cm, the pad and its steel designed on that base"; a --round step of 5
/// names its 5 cm. roundCm is the --round step, 0 when none was given.
std::string AsBuiltNote(double roundCm);

}  // namespace footing::schedule
