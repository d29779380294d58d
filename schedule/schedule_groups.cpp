#include "schedule/schedule_groups.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "engine/number_rules.h"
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

// The columns a drawing lists, the first few of a long list.
std::string Listed(const std::vector<std::string>& ids) {
    constexpr std::size_t kListed = 20;
    if (ids.size() <= kListed) {
        return JoinedIds(ids);
    }
    const std::vector<std::string> first(ids.begin(), ids.begin() + kListed);
    return JoinedIds(first) + " and " + std::to_string(ids.size() - kListed) + " more";
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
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
    Group& group = groups_[at->second];
    group.ids.push_back(footing.id);
    // Its columns may differ: a type is unanchored when any of its footings is.
    if (!footing.anchored) {
        group.status = footing.status;
    }
    if (footing.drawing) {
        const std::string size = footing.drawing->bcText + "x" + footing.drawing->tcText;
        auto drawn = std::ranges::find(group.drawn, size, &Drawn::columnSize);
        if (drawn == group.drawn.end()) {
            drawn = group.drawn.insert(
                drawn, {.columnSize = size, .load = -HUGE_VAL, .footing = {}, .ids = {}});
        }
        // The drawing states the largest load its footing carries.
        const double load = ReadLeadingNumber(footing.Input(InputIndex("P")));
        if (drawn->ids.empty() || load > drawn->load) {
            drawn->load = load;
            drawn->footing = *footing.drawing;
        }
        drawn->ids.push_back(footing.id);
    }
}

void ScheduleGroups::WriteGroup(TableWriter& table, std::size_t number, const Group& group,
                                ScheduleDrawings* drawings) const {
    const auto [BP, LP, BR, LR, t, tpc, As, bars] = TypeFields(group.type);
    const std::string type = "F" + std::to_string(number);
    std::vector<std::string> cells = {type,
                                      std::to_string(group.ids.size()),
                                      JoinedIds(group.ids),
                                      std::string(BP),
                                      std::string(LP),
                                      std::string(BR),
                                      std::string(LR),
                                      std::string(t),
                                      std::string(tpc),
                                      std::string(As),
                                      std::string(bars),
                                      Volume(group.plainVolume),
                                      Volume(group.reinforcedVolume),
                                      group.status};
    if (drawings != nullptr) {
        // One file for the type, or one per column size where its columns differ.
        std::vector<std::string> files;
        for (const Drawn& drawn : group.drawn) {
            drawing::DrawnFooting footing = drawn.footing;
            footing.id = group.drawn.size() == 1 ? type : type + "-" + drawn.columnSize;
            footing.columns = Listed(drawn.ids);
            if (std::string file = drawings->Draw(footing.id, footing); !file.empty()) {
                files.push_back(std::move(file));
            }
        }
        cells.push_back(Joined(files));
    }
    const std::vector<std::string_view> views(cells.begin(), cells.end());
    table.Row(views);
}

void ScheduleGroups::Write(TableWriter& table, ScheduleFormat format,
                           ScheduleDrawings* drawings) const {
    std::vector<std::string_view> names;
    if (format == ScheduleFormat::Csv) {
        names = {"type", "count",    "columns",       "BP",    "LP", "BR", "LR", "t", "tpc", "As",
                 "bars", "plain_m3", "reinforced_m3", "status"};
    } else {
        names = {"type", "count",  "columns",  "BP cm", "LP cm",    "BR cm",         "LR cm",
                 "t cm", "tpc cm", "As cm2/m", "bars",  "plain m3", "reinforced m3", "status"};
    }
    if (drawings != nullptr) {
        names.push_back(format == ScheduleFormat::Csv ? "dxf" : "drawing");
    }
    table.Header(names);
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
        WriteGroup(table, n + 1, groups_[order[n]], drawings);
    }
    for (const Failure& failure : failures_) {
        if (drawings != nullptr) {
            table.Row(
                {"", "", failure.id, "", "", "", "", "", "", "", "", "", "", failure.status, ""});
        } else {
            table.Row({"", "", failure.id, "", "", "", "", "", "", "", "", "", "", failure.status});
        }
    }
}

}  // namespace footing::schedule
