#include "schedule/schedule_groups.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "schedule/schedule_cells.h"

namespace footing::schedule {

namespace {

constexpr char kSeparator = '\x1f';  // a character no label holds
constexpr std::size_t kTypeFields = 8;

// What makes two footings the same type: everything the drawing gives for it.
std::string TypeKey(const ScheduledFooting& footing) {
    std::string key;
    for (const std::string* text : {&footing.BP, &footing.LP, &footing.BR, &footing.LR, &footing.t,
                                    &footing.tpc, &footing.As, &footing.bars}) {
        key += *text;
        key += kSeparator;
    }
    return key;
}

std::array<std::string_view, kTypeFields> TypeFields(std::string_view key) {
    std::array<std::string_view, kTypeFields> fields;
    for (std::string_view& field : fields) {
        const std::size_t end = key.find(kSeparator);
        field = key.substr(0, end);
        key.remove_prefix(end + 1);
    }
    return fields;
}

}  // namespace

void ScheduleGroups::Add(const ScheduledFooting& footing) {
    if (!footing.completed) {
        failures_.push_back({footing.id, footing.status});
        return;
    }
    const auto [at, added] = index_.try_emplace(TypeKey(footing), groups_.size());
    if (added) {
        // The map's nodes never move, so the group can refer to its key.
        groups_.push_back({.type = at->first,
                           .plainVolume = footing.plainVolume,
                           .reinforcedVolume = footing.reinforcedVolume,
                           .ids = {},
                           .status = footing.status});
    }
    groups_[at->second].ids.push_back(footing.id);
}

void ScheduleGroups::WriteGroup(TableWriter& table, std::size_t number, const Group& group) const {
    const auto [BP, LP, BR, LR, t, tpc, As, bars] = TypeFields(group.type);
    table.Row({"F" + std::to_string(number), std::to_string(group.ids.size()), JoinedIds(group.ids),
               BP, LP, BR, LR, t, tpc, As, bars, Volume(group.plainVolume),
               Volume(group.reinforcedVolume), group.status});
}

void ScheduleGroups::Write(TableWriter& table, ScheduleFormat format) const {
    if (format == ScheduleFormat::Csv) {
        table.Header({"type", "count", "columns", "BP", "LP", "BR", "LR", "t", "tpc", "As", "bars",
                      "plain_m3", "reinforced_m3", "status"});
    } else {
        table.Header({"type", "count", "columns", "BP cm", "LP cm", "BR cm", "LR cm", "t cm",
                      "tpc cm", "As cm2/m", "bars", "plain m3", "reinforced m3", "status"});
    }
    // Largest first; equal plain volumes by reinforced volume, then in order of appearance.
    std::vector<std::size_t> order(groups_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::stable_sort(order, [this](std::size_t a, std::size_t b) {
        const Group& x = groups_[a];
        const Group& y = groups_[b];
        if (x.plainVolume != y.plainVolume) {
            return x.plainVolume > y.plainVolume;
        }
        return x.reinforcedVolume > y.reinforcedVolume;
    });
    for (std::size_t n = 0; n < order.size(); ++n) {
        WriteGroup(table, n + 1, groups_[order[n]]);
    }
    for (const Failure& failure : failures_) {
        table.Row({"", "", failure.id, "", "", "", "", "", "", "", "", "", "", failure.status});
    }
}

}  // namespace footing::schedule
