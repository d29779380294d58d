#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
    void Write(TableWriter& table, ScheduleFormat format) const;

private:
    struct Group {
        std::string_view type;  // the key in index_: the shown sizes, steel and bars
        double plainVolume = 0;
        double reinforcedVolume = 0;
        std::vector<std::string> ids;
        std::string status;  // the same for every footing of the type: its bars are the same
    };
    struct Failure {
        std::string id;
        std::string status;
    };

    void WriteGroup(TableWriter& table, std::size_t number, const Group& group) const;

    std::unordered_map<std::string, std::size_t> index_;
    std::vector<Group> groups_;
    std::vector<Failure> failures_;
};

}  // namespace footing::schedule
