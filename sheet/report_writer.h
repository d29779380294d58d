#pragma once

#include <ostream>

#include <optional>
#include <string_view>

#include "engine/bar_change.h"
#include "engine/design_run.h"
#include "engine/recording_view.h"

namespace footing::sheet {

/// Writes the run for a person to read: the plan sizes, the pad, the steel, the three
/// checks, each thickness question and warning, and how the run ended.
///
///     Plain footing   BP 225 cm   LP 260 cm
///     Reinforced pad  BR 165 cm   LR 200 cm   t 50 cm
///     ...
///     Design completed.
/// The view holds what the run showed; design is absent when no design ran, failureReason
/// says why it ended early; barRow is the row the steel was re-spaced with, if any, and
/// barChange what that re-spacing found of the bar's anchorage.
void WriteReport(std::ostream& out, const RecordingView& view,
                 const std::optional<DesignOutcome>& design, std::string_view failureReason,
                 std::optional<int> barRow, const std::optional<BarChange>& barChange);

}  // namespace footing::sheet
