#pragma once

#include <array>
#include <string>

#include "engine/revision.h"

namespace footing::sheet {

/// One check of a pass as the calculation sheet shows it. Operands are written as in
/// FormulaLine ({symbol}, {a|b}); demand and capacity are a symbol, "a|b", or a number.
struct CheckLine {
    std::string name;       ///< "Shear"
    std::string condition;  ///< what must hold for the check to pass: "{qs} ≤ {qcu}"
    std::string failsWhen;  ///< the condition that asked for a thicker pad: "{qs} > {qcu}"
    std::string decidedAt;  ///< the last symbol a pass delivers when it stops here
    RevisionSite site;      ///< where the design asks for a thicker pad when it fails
    std::string demand;     ///< utilisation = demand / capacity; empty: none
    std::string capacity;
};

/// The checks of a pass in the order the design makes them, one for each revision site,
/// with the limits the engine checks against.
std::array<CheckLine, 5> PassChecks();

}  // namespace footing::sheet
