#pragma once

#include <optional>
#include <ostream>
#include <string_view>

#include "engine/bar_change.h"
#include "engine/design_record.h"
#include "engine/footing_quantities.h"

namespace footing::sheet {

/// Writes the run for a person to read: the plan sizes, the pad, the steel, the checks,
/// each thickness question and warning, and how the run ended.
///
///     Plain footing   BP 225 cm   LP 260 cm
///     Reinforced pad  BR 165 cm   LR 200 cm   t 50 cm
///     ...
///     Concrete        plain 2.3400 m3   reinforced 1.6500 m3
///     ...
///     Design completed.
/// design is absent when no design ran, barChange when no bar was picked after it;
/// thicknessBox is the thickness box's text, shown when no run has read it. A completed
/// design adds its quantities and bar marks, built on the site given.
void WriteReport(std::ostream& out, const std::optional<DesignRecord>& design,
                 const std::optional<BarChange>& barChange, std::string_view thicknessBox,
                 const SiteOptions& site = {});

}  // namespace footing::sheet
