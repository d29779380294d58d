#pragma once

#include <ostream>

#include "cli/cli_run.h"

namespace footing::cli {

/// Writes the run for a person to read: the plan sizes, the pad, the steel, the three
/// checks, each thickness question and warning, and how the run ended.
///
///     Plain footing   BP 225 cm   LP 260 cm
///     Reinforced pad  BR 165 cm   LR 200 cm   t 50 cm
///     ...
///     Design completed.
void WriteReport(std::ostream& out, const CliRun& run);

}  // namespace footing::cli
