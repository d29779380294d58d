#pragma once

#include "cli/cli_run.h"
#include "drawing/drawn_footing.h"

namespace footing::cli {

/// The footing of a completed command run as its view shows it, with the sizes its
/// calculation sheet kept, for the DXF drawing.
drawing::DrawnFooting DrawnFootingOf(const CliRun& run);

}  // namespace footing::cli
