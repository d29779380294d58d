#pragma once

#include <ostream>

#include "cli/cli_run.h"

namespace footing::cli {

/// Writes every view call of the run as one JSON object per line, in call order, with an
/// "end" line after each engine operation:
///
///     {"op":"get","slot":"Text1","text":"25"}
///     {"op":"ask","prompt":" shear is unsafe ...","title":"INCREASE
///     THICKNESS","default":"35","reply":"35"}
///     {"op":"end","run":"design","outcome":"completed"}
void WriteTrace(std::ostream& out, const CliRun& run);

}  // namespace footing::cli
