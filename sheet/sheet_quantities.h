#pragma once

#include <optional>

#include "engine/bar_change.h"
#include "engine/design_record.h"
#include "engine/footing_quantities.h"
#include "sheet/sheet_document.h"

namespace footing::sheet {

/// The quantities and bar bending schedule of a completed design as built, after the bar
/// change when there was one, dug and given starters as the site says; none for a design
/// that did not complete. Concrete is shown to 4 decimals of m3, formwork to 2 of m2, the
/// pit and its backfill to 3 of m3, steel to 2 of kg and bar lengths in whole mm.
///
///     QuantitiesSection(record, std::nullopt, {})->quantities.rows[0].result;  // "2.3400 m3"
std::optional<SheetQuantities> QuantitiesSection(const DesignRecord& record,
                                                 const std::optional<BarChange>& change,
                                                 const SiteOptions& site);

}  // namespace footing::sheet
