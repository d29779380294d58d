#pragma once

#include <span>
#include <string_view>

#include "engine/formula_line.h"

namespace footing {

/// The inputs, then the plan sizes and design loads: delivered once, before the passes.
std::span<const FormulaGroup> SetupGroups();

/// Flexure and bars, then the steps of each check of kDesignChecks that has its own:
/// delivered in every pass, in this order.
std::span<const FormulaGroup> PassGroups();

/// The sheet's name for a design symbol: "As larger" and "As capped" are still "As".
std::string_view DisplayName(std::string_view symbol);

}  // namespace footing
