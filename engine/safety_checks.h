#pragma once

#include "engine/design_observer.h"
#include "engine/design_view.h"
#include "engine/footing_inputs.h"
#include "engine/footing_results.h"
#include "engine/revision.h"
#include "engine/thickness.h"

namespace footing {

/// One-way shear, punching and anchorage, in this order. Each check that passes writes
/// its status label (Label10, Label11, Label12) and marks it safe; the first that fails
/// ends the stage with its revision site. The quantities go into results. Throws
/// DesignFailure.
///
///     Revision r = RunSafetyChecks(inputs, results, inputs.t, view);   // empty: all passed
Revision RunSafetyChecks(const FootingInputs& inputs, FootingResults& results, const Thickness& t,
                         DesignView& view, DesignObserver* observer = nullptr);

}  // namespace footing
