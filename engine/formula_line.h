#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace footing {

/// One step of a design as its calculation sheet states it: the quantity it delivers, what
/// it is, and the formula the design computes it with.
///
/// In a formula, {symbol} stands for an operand by its design symbol; {a|b} stands for a
/// when the design delivered a, otherwise for b (xi after its floor, As after its cap).
///
///     {"qs", "shear stress", "{Qs} / (1 × {dm})", "t/m2"}
struct FormulaLine {
    std::string_view symbol;   ///< as the design names it ("As larger")
    std::string_view meaning;  ///< a few words for the checker
    std::string_view formula;  ///< empty for an input
    std::string_view unit;     ///< empty for a pure number
    bool conditional = false;  ///< delivered only when it applies (a floor, a cap)
};

/// A run of steps that the sheet shows as one table.
struct FormulaGroup {
    std::string_view title;
    std::span<const FormulaLine> lines;
};

/// The operands of a formula, each once, in the order they first appear.
///
///     FormulaOperands("{qs} > {qcu}")   // {"qs", "qcu"}
std::vector<std::string_view> FormulaOperands(std::string_view formula);

/// The symbols an operand names: "a|b" names a, then b.
std::vector<std::string_view> OperandAlternatives(std::string_view operand);

}  // namespace footing
