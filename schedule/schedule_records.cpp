/*
 * Tallies designed and failed rows for the schedule's summary line, and words the note on how
 * bases were rounded for the workbook's Inputs sheet.
 */
#include "schedule/schedule_records.h"

#include "engine/number_rules.h"
#include "schedule/schedule_cells.h"
#include "schedule/schedule_designer.h"

namespace footing::schedule {

namespace {

// Counted(1, "column", "columns") gives "1 column"; 0 or 2 take the plural.
std::string Counted(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

void ScheduleTally::Add(const ScheduledFooting& row) {
    ++columns;
    if (row.completed) {
        ++designed;
    } else {
        failed.push_back(row.id);
    }
}

std::string ScheduleTally::Text() const {
    std::string text = Counted(columns, "column", "columns") + ": ";
    // The failed part appears only when some row failed.
    if (!failed.empty()) {
        text += std::to_string(failed.size()) + " failed (" + ListedIds(failed) + "), ";
    }
    return text + std::to_string(designed) + " designed";
}

std::string AsBuiltNote(double roundCm) {
    // step == 1 reads "the next whole cm"; a step of 5 reads "a multiple of 5 cm".
    const double step = BuiltStepCm(roundCm);
    const std::string to =
        step == 1 ? std::string("the next whole cm") : "a multiple of " + NumberText(step) + " cm";
    return "Bases as built: each sized base rounded up to " + to +
           ", the pad and its steel designed on that base";
}

}  // namespace footing::schedule
