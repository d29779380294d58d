#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "schedule/schedule_drawings.h"
#include "schedule/scheduled_footing.h"
#include "schedule/table_writer.h"

namespace footing::schedule {

/// Merges identical footings (same sizes, thicknesses, steel and bars) into footing types
/// F1, F2, ..., largest first by plain concrete volume, each with its count and the ids of
/// the columns it serves: the footing-type table of a foundation drawing. Rows that could
/// not be designed follow the types, each with its reason. Only what the table shows is
/// kept of each row.
///
///     ScheduleGroups groups;
///     groups.Add(footing);   // for every row
///     groups.Write(table, ScheduleFormat::Markdown);
class ScheduleGroups {
public:
    void Add(const ScheduledFooting& footing);
    /// With drawings, each type is drawn (once per column size where its rows stand under
    /// different columns) and its row ends with the file names.
    void Write(TableWriter& table, ScheduleFormat format,
               ScheduleDrawings* drawings = nullptr) const;

private:
    // The footing of a type under one column size, to be drawn: the row with the largest
    // load, and the columns it stands for.
    struct Drawn {
        std::string columnSize;  // "30x65", as the drawing shows bc and tc
        double load = 0;
        drawing::DrawnFooting footing;
        std::vector<std::string> ids;
    };
    struct Group {
        std::string_view type;  // the key in index_: the shown sizes, steel and bars
        double plainVolume = 0;
        double reinforcedVolume = 0;
        std::vector<std::string> ids;
        std::string status;        // the same for every footing of the type: its bars are the same
        std::vector<Drawn> drawn;  // only when drawings are asked for
    };
    struct Failure {
        std::string id;
        std::string status;
    };

    void WriteGroup(TableWriter& table, std::size_t number, const Group& group,
                    ScheduleDrawings* drawings) const;

    std::unordered_map<std::string, std::size_t> index_;
    std::vector<Group> groups_;
    std::vector<Failure> failures_;
};

}  // namespace footing::schedule
