/*
 * Gathers completed footings into types and writes them as a table, largest first. Add keys each
 * footing by its eight shown texts, so footings that match exactly share one group. Each group
 * sums their take-offs and keeps their ids, and optionally their rows and drawings. Failed
 * footings are kept apart. Write sorts the groups, names them F1, F2 and so on, hands each member
 * row and then the type to the book, and lists the failures last.
 */
#include "schedule/schedule_groups.h"

#include <algorithm>
#include <numeric>

#include "engine/number_rules.h"
#include "schedule/schedule_records.h"

namespace footing::schedule {

namespace {

constexpr char kSeparator = '\x1f';  // a character no label holds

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

// The type's footing as its row shows it, from its key.
ScheduledFooting TypeFooting(std::string_view key) {
    ScheduledFooting footing;
    // The fields must come in the same order as in TypeKey, or each text lands in the wrong field.
    for (std::string* text : {&footing.BP, &footing.LP, &footing.BR, &footing.LR, &footing.t,
                              &footing.tpc, &footing.As, &footing.bars}) {
        // Each text in the key ends with a separator, so for a key from TypeKey find always
        // succeeds, and the key is empty after the last one.
        const std::size_t end = key.find(kSeparator);
        *text = key.substr(0, end);
        key.remove_prefix(end + 1);
    }
    footing.completed = true;
    return footing;
}

}  // namespace

void ScheduleGroups::Add(const ScheduledFooting& footing) {
    if (!footing.completed) {
        failures_.push_back({footing.id, footing.StatusText()});
        return;
    }
    // The first footing of a key gets the next index. Later ones reuse it, so a group's volumes
    // come from its first footing.
    const auto [at, added] = index_.try_emplace(TypeKey(footing), groups_.size());
    if (added) {
        // The map's nodes never move, so the group can refer to its key.
        groups_.push_back({.type = at->first,
                           .plainVolume = footing.plainVolume,
                           .reinforcedVolume = footing.reinforcedVolume,
                           .status = footing.status,
                           .warnings = footing.warnings,
                           .ids = {},
                           .rows = {},
                           .takeOff = {},
                           .drawn = {}});
    }
    Group& group = groups_[at->second];
    group.ids.push_back(footing.id);
    if (keepRows_) {
        // The kept copy drops its drawing; the group's drawings are collected through AddDrawn
        // instead.
        ScheduledFooting row = footing;
        row.drawing.reset();
        group.rows.push_back(std::move(row));
    }
    // This relies on a completed footing carrying a take-off, which DesignInputs sets before it
    // marks the footing completed.
    group.takeOff.Add(*footing.takeOff, keepMarks_);
    // Its columns may differ: a type cannot be built when any of its footings cannot.
    if (footing.Unbuildable()) {
        // Once an unbuildable footing sets the status, a later buildable one leaves it as it is.
        group.status = footing.status;
        group.warnings = footing.warnings;
    }
    if (footing.drawing) {
        ScheduleBook::AddDrawn(group.drawn, *footing.drawing,
                               ReadLeadingNumber(footing.Input(InputIndex("P"))), footing.id);
    }
}

void ScheduleGroups::Write(TableWriter& table, ScheduleFormat format, ScheduleDrawings* drawings,
                           ScheduleBook& book) const {
    book.TypeHeader(table, format, drawings != nullptr);
    // Largest first; equal plain volumes by reinforced volume, then in order of appearance.
    std::vector<std::size_t> order(groups_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The stable sort keeps ties in their order of appearance. For example, volumes (2.0, 1.0)
    // then (2.0, 1.5) put the second group first.
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        const Group& x = groups_[a];
        const Group& y = groups_[b];
        if (x.plainVolume != y.plainVolume) {
            return x.plainVolume > y.plainVolume;
        }
        return x.reinforcedVolume > y.reinforcedVolume;
    });
    for (std::size_t n = 0; n < order.size(); ++n) {
        const Group& group = groups_[order[n]];
        // Names follow the sorted rank, so the largest type is F1.
        ScheduledType type{.name = "F" + std::to_string(n + 1),
                           .ids = group.ids,
                           .footing = TypeFooting(group.type),
                           .members = group.rows};
        for (const ScheduledFooting& row : group.rows) {
            book.Footing(row, type.name);
        }
        // TypeFooting restores only the texts and completed, so the volumes, status and warnings
        // come from the group.
        type.footing.plainVolume = group.plainVolume;
        type.footing.reinforcedVolume = group.reinforcedVolume;
        type.footing.status = group.status;
        type.footing.warnings = group.warnings;
        book.Type(table, type, group.takeOff, drawings, group.drawn);
    }
    // Failures follow every type, in the order they were added.
    for (const Failure& failure : failures_) {
        book.FailedRow(table, failure.id, failure.status, drawings != nullptr);
    }
}

}  // namespace footing::schedule
