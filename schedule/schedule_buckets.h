#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "schedule/schedule_book.h"
#include "schedule/schedule_designer.h"
#include "schedule/schedule_drawings.h"
#include "schedule/schedule_format.h"
#include "schedule/scheduled_footing.h"
#include "schedule/table_writer.h"
#include "schedule/type_take_off.h"

namespace footing::schedule {

/// Footing types a site can build: the footings whose bases, rounded up to a multiple of the
/// step, are the same (and of the same concrete, steel and plain base thickness) fall in one
/// bucket, whatever their columns. The bucket's rounded base is its type's base; every row
/// is checked on it with its own column, load and moments, and the type's pad is the
/// thickest and its steel in each direction the largest any of its rows needs on that base
/// at that thickness. A row that fails on the bucket's base, or does not end at the type's
/// pad, is a type of its own, as it was designed alone; a type is only ever taken off from
/// completed designs. Rows come designed as built (ScheduleDesigner), so a bucket's base is
/// never below what a row's own design needs. Types are written largest first by plain
/// concrete, each with its rows; each row's check on its type goes to the book.
///
///     ScheduleBuckets buckets(25, designer);   // 25 cm
///     buckets.Add(footing);                    // each row, designed on its own
///     buckets.Write(table, ScheduleFormat::Csv, drawings, book);
class ScheduleBuckets {
public:
    ScheduleBuckets(double stepCm, const ScheduleDesigner& designer)
        : step_(stepCm), designer_(designer) {}

    /// Adds a row as designed on its own; one that failed is listed after the types.
    void Add(const ScheduledFooting& footing);
    /// Checks the rows, writes the types; false when some type is not buildable.
    bool Write(TableWriter& table, ScheduleFormat format, ScheduleDrawings* drawings,
               ScheduleBook& book) const;

private:
    // The rounded base, then fcu, fy and tpc as read.
    using Key = std::tuple<double, double, double, double, double>;

    struct Member {
        const ScheduledFooting* alone;  // the row designed on its own, one of rows_
        ScheduledFooting check;         // a completed design on the type's base at its pad
    };
    struct Type {
        std::vector<Member> members;
        ScheduledFooting footing;  // as built: the base, the pad, the envelope of the steel
        TypeTakeOff takeOff;
        bool alone = false;  // a row that failed on its bucket's base, as designed alone
    };
    struct Failure {
        std::string id;
        std::string status;
    };

    std::vector<Type> Types() const;
    // A row that fails on its bucket's base: a type of its own, as it was designed alone.
    static Type OwnType(const ScheduledFooting& row);
    // Checks the rows of one bucket on its base; those that fail become types of their own.
    void CheckBucket(const std::vector<const ScheduledFooting*>& rows, double B, double L,
                     std::vector<Type>& types) const;
    // The row designed on the base B x L from the pad t, or none when that design fails.
    std::optional<ScheduledFooting> CheckOn(const ScheduledFooting& row, double B, double L,
                                            const std::string& t) const;
    // The type's footing and take-off from its members' completed checks.
    void Build(Type& type) const;

    double step_;
    const ScheduleDesigner& designer_;
    std::map<Key, std::vector<std::size_t>> buckets_;
    std::vector<ScheduledFooting> rows_;
    std::vector<Failure> failures_;
};

}  // namespace footing::schedule
