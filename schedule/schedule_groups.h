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
    /// keepRows keeps each row whole, for a workbook that lists them, and keepMarks each
    /// type's bar marks; otherwise a type keeps only its ids and quantities, so that a
    /// schedule of many types stays small.
    explicit ScheduleGroups(bool keepRows = false, bool keepMarks = false)
        : keepRows_(keepRows), keepMarks_(keepMarks) {}

    void Add(const ScheduledFooting& footing);
    /// With drawings, each type is drawn (once per column size where its rows stand under
    /// different columns) and its row ends with the file names.
    void Write(TableWriter& table, ScheduleFormat format, ScheduleDrawings* drawings,
               ScheduleBook& book) const;

private:
    struct Group {
        std::string_view type;  // the key in index_: the shown sizes, steel and bars
        double plainVolume = 0;
        double reinforcedVolume = 0;
        // The same for every footing of the type, unless one is unbuildable.
        std::string status;
        std::string warnings;
        std::vector<std::string> ids;
        std::vector<ScheduledFooting> rows;  // without their drawings, when kept
        TypeTakeOff takeOff;
        std::vector<ScheduleBook::Drawn> drawn;  // only when drawings are asked for
    };
    struct Failure {
        std::string id;
        std::string status;
    };

    bool keepRows_ = false;
    bool keepMarks_ = false;
    std::unordered_map<std::string, std::size_t> index_;
    std::vector<Group> groups_;
    std::vector<Failure> failures_;
};

}  // namespace footing::schedule
