#pragma once

#include "engine/design_observer.h"
#include "engine/design_view.h"
#include "engine/footing_inputs.h"
#include "engine/footing_results.h"

namespace footing {

/// Sizes the plain footing and the reinforced pad and works out qu and Mu, once per run.
/// Writes BP, LP, LR, BR in whole cm into Label16, Label19, Label18, Label17, each right
/// after it is computed. Throws DesignFailure (qa of 0, a negative area, a zero side, and a
/// pad no wider than the column on either side, found once qu and Mu are worked out).
///
///     SizeFooting(inputs, results, view);   // default inputs: 225, 260, 200, 165
void SizeFooting(const FootingInputs& inputs, FootingResults& results, DesignView& view,
                 DesignObserver* observer = nullptr);

}  // namespace footing
