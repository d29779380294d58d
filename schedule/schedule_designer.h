#pragma once

#include <array>
#include <string>

#include "engine/built_footing.h"
#include "engine/footing_quantities.h"
#include "schedule/csv_reader.h"
#include "schedule/schedule_columns.h"
#include "schedule/scheduled_footing.h"

namespace footing::schedule {

/// Designs the footing of each row of a schedule as the window would, with the user
/// accepting every thicker pad proposed (up to RecordingView's limit), then arranges its
/// steel with the bar chosen. A value missing from the row comes from the defaults, the
/// texts of the eight input boxes. Every value must be a whole number by the engine's
/// number rules ("1,5" and "80 t" refuse the row, where a window box would read 1 and 80).
///
///     ScheduleDesigner designer(columns, defaults, bars);
///     ScheduledFooting footing;
///     designer.Design(record, footing);   // footing.status: "completed" or "line 9: ..."
class ScheduleDesigner {
public:
    /// With draw, each designed row also keeps its footing as the drawing shows it.
    /// loads gives each row's load case where its load-case columns leave it.
    /// site gives the pit and the starters of rows that give none.
    ScheduleDesigner(const ScheduleColumns& columns, const std::array<std::string, 8>& defaults,
                     BarChoice bars = {}, bool draw = false, LoadCase loads = {},
                     SiteOptions site = {});

    /// Designs one row into footing, overwriting all it held, as built: its loads' step
    /// is BuiltStepCm of the schedule's. Never throws for bad data: a bad row is a footing
    /// that is not completed, with its reason in status.
    void Design(const CsvRecord& record, ScheduledFooting& footing) const;

    /// Designs footing.inputs with footing.loads as they stand, its results replacing the
    /// ones it held (a failure keeps none); a failure's status starts with linePrefix.
    void DesignInputs(ScheduledFooting& footing, const std::string& linePrefix) const;

    /// The pit and the starters of rows that give none.
    const SiteOptions& Site() const { return site_; }

private:
    // Fills footing's inputs from the row; the reason the row cannot be designed, or "".
    std::string ReadRow(const CsvRecord& record, ScheduledFooting& footing) const;

    // Whether the header has a dead or a live column, so a row may leave its load out.
    bool HeaderSplitsLoads() const;

    ScheduleColumns columns_;
    std::array<std::string, 8> defaults_;
    BarChoice bars_;
    bool draw_ = false;
    LoadCase loads_;
    SiteOptions site_;
};

/// The bar-list row --bars auto picks for this steel and the design's anchorage length La
/// (cm): the smallest bar anchored over La whose count, as the bar change makes it, is at
/// most 10 per metre; when none has both, the largest anchored bar; when none is
/// anchored, the largest bar.
///
///     AutoBarRow("7.65", 105.17) == 0;   AutoBarRow("14.31", 105.17) == 1;
///     AutoBarRow("150", 400) == 7;       AutoBarRow("150", 105.17) == 1   // 19 mm needs 114
int AutoBarRow(const std::string& steelText, double La);

}  // namespace footing::schedule
