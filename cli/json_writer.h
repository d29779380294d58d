#pragma once

#include <ostream>

#include "cli/cli_run.h"

namespace footing::cli {

/// Writes the run as one JSON object: how the design and the bar change ended, and the
/// final text, safe mark and visibility of every slot that a call touched, in slot order.
///
///     {
///       "design": "completed",
///       ...
///       "slots": {
///         "Text1": {"text":"25","safe":false,"visible":true},
///         ...
/// A completed design adds its "quantities" and "bbs" (the bar bending schedule), on site.
void WriteJson(std::ostream& out, const CliRun& run, const SiteOptions& site = {});

}  // namespace footing::cli
