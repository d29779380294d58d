/*
 * Reads a schedule's header into the place of each known column, matching names without regard to
 * case, and reports in words what stops the header from being used. FromHeader collects the
 * header's unknown names, refuses a repeated known name, then checks the required columns,
 * excusing the load column when the header has a dead or live column. UnreadColumnsWarning and
 * HasLoadColumns work from the ScheduleColumns it returns.
 */
#include "schedule/schedule_columns.h"

#include <algorithm>
#include <cctype>

namespace footing::schedule {

namespace {

// The cast to unsigned char keeps std::tolower defined for bytes above 127; such bytes pass
// through unchanged in the default locale.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

std::variant<ScheduleColumns, std::string> ScheduleColumns::FromHeader(
    const std::vector<std::string>& header) {
    ScheduleColumns columns;
    columns.width_ = header.size();
    for (std::size_t field = 0; field < header.size(); ++field) {
        // The known names are all lower case, so "BC" and "Bc" both match bc.
        const std::string name = Lower(header[field]);
        const auto known =
            std::find_if(kScheduleColumns.begin(), kScheduleColumns.end(),
                         [&](const ScheduleColumn& column) { return column.name == name; });
        if (known == kScheduleColumns.end()) {
            if (std::find(kPlacingColumns.begin(), kPlacingColumns.end(), name) ==
                kPlacingColumns.end()) {
                // The header's own spelling is kept, so the warning names "Note", not "note".
                columns.unread_.push_back(header[field]);
            }
            continue;
        }
        // The slot's index is the column's place in kScheduleColumns, so fields_[i] always pairs
        // with kScheduleColumns[i].
        auto& slot = columns.fields_[static_cast<std::size_t>(known - kScheduleColumns.begin())];
        // Names are compared after lowering, so "BC" and "bc" together count as a repeat, and the
        // message gives the lowered name.
        if (slot) {
            return "names the column " + name + " twice";
        }
        slot = field;
    }
    std::string missing;
    int count = 0;
    // Dead and live loads stand in for the load column.
    const bool split = std::any_of(
        kScheduleColumns.begin(), kScheduleColumns.end(), [&](const ScheduleColumn& column) {
            // The address difference is the column's index, since any_of walks the array by
            // reference.
            return (column.load == LoadField::Dead || column.load == LoadField::Live) &&
                   columns.fields_[static_cast<std::size_t>(&column - kScheduleColumns.data())];
        });
    for (std::size_t i = 0; i < kScheduleColumns.size(); ++i) {
        // The load column is the one that feeds the P input box.
        const bool load = kScheduleColumns[i].input == InputIndex("P");
        if (kScheduleColumns[i].required && !columns.fields_[i] && !(load && split)) {
            missing += (missing.empty() ? "" : ", ") + std::string(kScheduleColumns[i].name);
            ++count;
        }
    }
    // For example, a header lacking only tc gives "lacks the required column tc (it needs id, bc,
    // tc and load)".
    if (count > 0) {
        return std::string(count == 1 ? "lacks the required column "
                                      : "lacks the required columns ") +
               missing + " (it needs id, bc, tc and load)";
    }
    return columns;
}

std::string UnreadColumnsWarning(const ScheduleColumns& columns) {
    const std::vector<std::string>& unread = columns.Unread();
    if (unread.empty()) {
        return {};
    }
    std::string names;
    for (const std::string& name : unread) {
        names += (names.empty() ? "" : ", ") + name;
    }
    // For example, unread {"Note", "Remark"} gives "footing-cli: the schedule's columns Note,
    // Remark are not read\n".
    return "footing-cli: the schedule's column" + std::string(unread.size() == 1 ? " " : "s ") +
           names + (unread.size() == 1 ? " is" : " are") + " not read\n";
}

bool ScheduleColumns::HasLoadColumns() const {
    for (std::size_t i = 0; i < kScheduleColumns.size(); ++i) {
        // Any of the six load-case columns counts here, moments and plain sizes too, not only dead
        // and live.
        if (kScheduleColumns[i].load && fields_[i]) {
            return true;
        }
    }
    return false;
}

}  // namespace footing::schedule
