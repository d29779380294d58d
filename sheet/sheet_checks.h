#pragma once

#include <span>
#include <string_view>

namespace footing::sheet {

/// One check of a pass as the calculation sheet shows it. Operands are written as in
/// FormulaLine ({symbol}, {a|b}); demand and capacity are a symbol, "a|b", or a number.
struct CheckLine {
    std::string_view name;       ///< "Shear"
    std::string_view condition;  ///< what must hold for the check to pass: "{qs} ≤ {qcu}"
    std::string_view decidedAt;  ///< the last symbol a pass delivers when it stops here
    std::string_view prompt;     ///< the question the check asks for a thicker pad with
    std::string_view demand;     ///< utilisation = demand / capacity; empty: none
    std::string_view capacity;
};

/// The checks of a pass in the order the design makes them.
std::span<const CheckLine> PassChecks();

}  // namespace footing::sheet
