/*
 * Builds a foundation layout plan from a CSV schedule. FromHeader finds the x, y and optional
 * angle columns by name. Place then reads each record's position and appends one placed footing,
 * and Type later relabels placed footings with a grouped type's name and sizes. Until the first
 * Type call, each completed row adds its own type row named by its id; that call clears those rows
 * so the plan lists only grouped types. placed_ maps an id to every index it holds in
 * plan_.footings, so repeated ids are all retyped.
 */
#include "schedule/schedule_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/number_rules.h"

namespace footing::schedule {

namespace {

// Only the header side is lowered before comparing, so name must be given in lower case: "X"
// matches "x". The lengths must be equal, and the first matching field wins.
std::optional<std::size_t> FieldNamed(const std::vector<std::string>& header,
                                      std::string_view name) {
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string& field = header[i];
        if (std::equal(field.begin(), field.end(), name.begin(), name.end(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == b;
            })) {
            return i;
        }
    }
    return std::nullopt;
}

// A field past the record's end, text that is no number, or an infinite or NaN value all give
// nullopt.
std::optional<double> NumberIn(const CsvRecord& record, std::size_t field) {
    if (field >= record.fields.size()) {
        return std::nullopt;
    }
    const std::optional<double> number = TextToNumber(record.fields[field]);
    return number && std::isfinite(*number) ? number : std::nullopt;
}

// Anything not a finite positive number becomes 0: "-5" gives 0, and "30" gives 30.
double Cm(const std::string& text) {
    const std::optional<double> cm = TextToNumber(text);
    return cm && std::isfinite(*cm) && *cm > 0 ? *cm : 0;
}

void SizeAs(drawing::PlacedFooting& placed, const ScheduledFooting& f) {
    placed.BP = Cm(f.BP);
    placed.LP = Cm(f.LP);
    placed.BR = Cm(f.BR);
    placed.LR = Cm(f.LR);
}

// The labels join the shown sizes: BP "120" and LP "140" give base "120 x 140". columns is the
// count of columns the type serves, 1 for a row's own type.
drawing::LayoutType TypeRow(std::string name, std::size_t columns, const ScheduledFooting& f) {
    return {.name = std::move(name),
            .columns = columns,
            .base = f.BP + " x " + f.LP,
            .pad = f.BR + " x " + f.LR,
            .t = f.t,
            .bars = f.bars};
}

}  // namespace

std::variant<ScheduleLayout, std::string> ScheduleLayout::FromHeader(
    const std::vector<std::string>& header) {
    const std::optional<std::size_t> x = FieldNamed(header, "x");
    const std::optional<std::size_t> y = FieldNamed(header, "y");
    // The message names whichever columns are missing, then appends the unit hint.
    if (!x || !y) {
        return std::string(!x && !y ? "has no x and y columns"
                           : !x     ? "has no x column"
                                    : "has no y column") +
               " (the columns' places, m)";
    }
    ScheduleLayout layout;
    layout.x_ = *x;
    layout.y_ = *y;
    // With no angle column, angle_ stays empty and every footing is placed at angle 0.
    layout.angle_ = FieldNamed(header, "angle");
    return layout;
}

void ScheduleLayout::Place(const CsvRecord& record, const ScheduledFooting& footing,
                           std::ostream& err) {
    const std::optional<double> x = NumberIn(record, x_);
    const std::optional<double> y = NumberIn(record, y_);
    // The row is warned about and skipped, so it never enters placed_ and a later Type call passes
    // over its id.
    if (!x || !y) {
        err << "footing-cli: line " << record.line << " (" << footing.id
            << ") has no x and y: left off the layout plan\n";
        return;
    }
    // A row that was not designed is typed "-" and keeps no base or pad sizes. An angle field that
    // is present but unreadable also gives 0.
    drawing::PlacedFooting placed{.id = footing.id,
                                  .type = footing.completed ? footing.id : "-",
                                  .x = *x,
                                  .y = *y,
                                  .angle = angle_ ? NumberIn(record, *angle_).value_or(0) : 0,
                                  .bc = Cm(footing.Input(InputIndex("bc"))),
                                  .tc = Cm(footing.Input(InputIndex("tc")))};
    if (footing.completed) {
        SizeAs(placed, footing);
        // Once grouped_ is set, later rows get their sizes but no type row of their own.
        if (!grouped_) {
            plan_.types.push_back(TypeRow(footing.id, 1, footing));
        }
    }
    // The index is taken before the push_back, so it is the new footing's position.
    placed_[footing.id].push_back(plan_.footings.size());
    plan_.footings.push_back(std::move(placed));
}

void ScheduleLayout::Type(std::string_view name, const std::vector<std::string>& ids,
                          const ScheduledFooting& type) {
    // Only the first Type call clears the per-row types.
    if (!grouped_) {
        // The rows' own types give way to the grouped ones.
        grouped_ = true;
        plan_.types.clear();
    }
    plan_.types.push_back(TypeRow(std::string(name), ids.size(), type));
    for (const std::string& id : ids) {
        const auto at = placed_.find(id);
        // Ids that were never placed, having no x or y, are skipped.
        if (at == placed_.end()) {
            continue;
        }
        for (const std::size_t i : at->second) {
            plan_.footings[i].type = std::string(name);
            SizeAs(plan_.footings[i], type);
        }
    }
}

files::WriteError ScheduleLayout::Write(const std::filesystem::path& file,
                                        const drawing::LayoutDxfOptions& options) const {
    return drawing::WriteLayoutDxf(file, plan_, options);
}

}  // namespace footing::schedule
