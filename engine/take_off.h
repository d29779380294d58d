#pragma once

#include <optional>

#include "engine/bar_change.h"
#include "engine/bar_schedule.h"
#include "engine/built_footing.h"
#include "engine/design_record.h"
#include "engine/footing_quantities.h"

namespace footing {

/// A completed design's take-off: the footing as built, its bar bending schedule and what
/// it takes to build, which the report, the sheet, the schedule and the workbook all read.
///
///     std::optional<FootingTakeOff> takeOff = TakeOffOf(record, change, site);
///     takeOff->quantities.steel == takeOff->bbs.Weight();
struct FootingTakeOff {
    BuiltFooting built;
    BarSchedule bbs;
    FootingQuantities quantities;

    /// Why its starters do not stand in the pad, or "".
    std::string StarterFailure() const { return bbs.starters ? bbs.starters->Failure() : ""; }
};

/// The take-off of a footing as built, with the site's starters unless it gives its own.
inline FootingTakeOff TakeOffOf(const BuiltFooting& built, const SiteOptions& site,
                                const std::optional<Starters>& starters) {
    FootingTakeOff takeOff{.built = built, .bbs = BarScheduleOf(built, starters), .quantities = {}};
    takeOff.quantities = QuantitiesOf(built, takeOff.bbs, site);
    return takeOff;
}

/// The take-off of a design after any bar change, none when it did not complete.
inline std::optional<FootingTakeOff> TakeOffOf(const DesignRecord& record,
                                               const std::optional<BarChange>& change,
                                               const SiteOptions& site) {
    const std::optional<BuiltFooting> built = BuiltFootingOf(record, change);
    if (!built) {
        return std::nullopt;
    }
    return TakeOffOf(*built, site, site.starters);
}

}  // namespace footing
