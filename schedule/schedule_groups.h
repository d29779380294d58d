#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "schedule/schedule_book.h"
#include "schedule/schedule_drawings.h"
#include "schedule/scheduled_footing.h"
#include "schedule/table_writer.h"
#include "schedule/type_take_off.h"

namespace footing::schedule {

/// Merges identical footings (same sizes, thicknesses, steel and bars) into footing types
/// F1, F2, ..., largest first by plain concrete volume, each with its count and the ids of
/// the columns it serves: the footing-type table of a foundation drawing. Rows that could
/// not be designed follow the types, each with its reason.
///
///     ScheduleGroups groups;
///     groups.Add(footing);   // for every row
///     groups.Write(table, ScheduleFormat::Markdown, nullptr, book);
class ScheduleGroups {
public:
    void Add(const ScheduledFooting& footing);
    /// With drawings, each type is drawn (once per column size where its rows stand under
    /// different columns) and its row ends with the file names.
    void Write(TableWriter& table, ScheduleFormat format, ScheduleDrawings* drawings,
               ScheduleBook& book) const;

private:
    struct Group {
        ScheduledFooting footing;            // the first row's, which every row of the type shares
        std::vector<ScheduledFooting> rows;  // without their drawings
        TypeTakeOff takeOff;
        std::vector<ScheduleBook::Drawn> drawn;  // only when drawings are asked for
    };
    struct Failure {
        std::string id;
        std::string status;
    };

    std::unordered_map<std::string, std::size_t> index_;
    std::vector<Group> groups_;
    std::vector<Failure> failures_;
};

}  // namespace footing::schedule
