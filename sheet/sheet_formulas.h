#pragma once

#include <span>
#include <string_view>

namespace footing::sheet {

/// One line of the calculation sheet: a quantity the design delivers, what it is, and the
/// formula the design computes it with, in the design's own grouping.
///
/// In a formula, {symbol} stands for an operand by its design symbol; {a|b} stands for a
/// when the design delivered a, otherwise for b (xi after its floor, As after its cap).
struct FormulaLine {
    std::string_view symbol;   ///< as the design names it ("As larger")
    std::string_view meaning;  ///< a few words for the checker
    std::string_view formula;  ///< empty for an input
    std::string_view unit;     ///< empty for a pure number
    bool conditional = false;  ///< delivered only when it applies (a floor, a cap)
};

/// A run of lines that the sheet shows as one table.
struct FormulaGroup {
    std::string_view title;
    std::span<const FormulaLine> lines;
};

/// The inputs, then the plan sizes and design loads: delivered once, before the passes.
std::span<const FormulaGroup> SetupGroups();

/// Flexure and bars, shear, punching and anchorage: delivered in every pass, in this order.
std::span<const FormulaGroup> PassGroups();

/// The sheet's name for a design symbol: "As larger" and "As capped" are still "As".
std::string_view DisplayName(std::string_view symbol);

}  // namespace footing::sheet
