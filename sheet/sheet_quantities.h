#pragma once

#include <optional>

#include "engine/bar_change.h"
#include "engine/design_record.h"
#include "engine/footing_quantities.h"
#include "sheet/sheet_document.h"

namespace footing::sheet {

/// The quantities and bar bending schedule of a completed design as built, after the bar
/// change when there was one, dug and given starters as the site says; none for a design
/// that did not complete. Every figure is shown to four significant digits, as the rest of
/// the sheet, but the bars' legs and cut lengths, in whole mm as a bending schedule gives
/// them.
///
///     QuantitiesSection(record, std::nullopt, {})->quantities.rows[0].result;  // "2.34 m3"
std::optional<SheetQuantities> QuantitiesSection(const DesignRecord& record,
                                                 const std::optional<BarChange>& change,
                                                 const SiteOptions& site);

}  // namespace footing::sheet
