#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "drawing/drawn_footing.h"
#include "engine/bar_change.h"
#include "engine/design_run.h"
#include "engine/recording_view.h"
#include "sheet/calc_sheet.h"

namespace footing::cli {

/// One engine operation of a command run, and how many view calls had been logged when
/// it returned, so that a trace can mark where it ended.
struct EngineStep {
    enum class Kind { Design, Bars };

    Kind kind = Kind::Design;
    std::size_t callsLogged = 0;
    bool completed = true;  ///< a design run that ended early has false
};

/// What a command run did: the view it ran against, with its call log and final slot
/// states, and the outcome of each engine operation in the order they ran.
struct CliRun {
    RecordingView view;
    std::optional<DesignOutcome> design;  ///< absent when no design was run
    std::optional<int> barRow;            ///< the bar-list row the steel was re-spaced with
    std::optional<BarChange> barChange;   ///< what that bar change arranged
    std::vector<EngineStep> steps;
    sheet::CalcSheet sheet;  ///< every quantity the design run computed, for its calculation sheet
    /// The footing to draw, after any bar change; absent unless the design completed.
    std::optional<drawing::DrawnFooting> drawing;
    /// Why the design ended early and, for an arithmetic failure, where and from what:
    /// "division by zero at A because qa is 0". Empty when it completed or none ran.
    std::string failureReason;
};

/// Presets every slot, queues the replies, then runs the design and the bar change that
/// the options ask for. The design's quantities are kept in the run's sheet.
CliRun RunCommand(const CliOptions& options);

/// 0 when the design completed or none was run, 1 when it ended without completing or a
/// bar change after it picked a bar that its anchorage length does not anchor.
int ExitStatus(const CliRun& run);

}  // namespace footing::cli
