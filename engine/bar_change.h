#pragma once

#include "engine/design_observer.h"
#include "engine/design_view.h"

namespace footing {

/// Re-spaces the steel shown in Label14 with the bar of list row listIndex (0 to 7):
/// rewrites the five bar-arrangement labels and warns of fewer than five bars. Nothing
/// is designed again. A position outside 0 to 7 has no row and makes no view call. An
/// observer sees the steel read back and the bar count, as a design run's observer does.
///
///     ChangeBarDiameter(view, 1);   // Label14 "7.65": 4#16/m' and the warning
void ChangeBarDiameter(DesignView& view, int listIndex, DesignObserver* observer = nullptr);

}  // namespace footing
