#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/calc_sheet.h"

namespace footing::sheet {

/// A figure as the calculation sheet writes it: six significant digits, written the way
/// the window writes numbers (225.343, 0.45, 7.65, -260.343).
std::string SheetNumber(double value);

/// The values a formula of the sheet can draw on: those of one pass, its thickness t
/// included, then those delivered before the passes. Writes formulas with their operands'
/// names or with the delivered values put in.
///
///     SheetScope scope(sheet, &sheet.Passes().back());
///     scope.Symbols("{t} − 5");   // "t − 5"
///     scope.Numbers("{t} − 5");   // "50 − 5"
class SheetScope {
public:
    SheetScope(const CalcSheet& sheet, const SheetPass* pass);

    /// The delivered entry of a symbol or of the first delivered of "a|b", or nullptr.
    const SheetEntry* Entry(std::string_view operand) const;
    /// The value of an operand: a delivered number, or a constant such as "0.47".
    std::optional<double> Number(std::string_view operand) const;
    /// The formula with each operand written by its sheet name.
    std::string Symbols(std::string_view formula) const;
    /// The formula with each operand's value put in; "?" for one not delivered.
    std::string Numbers(std::string_view formula) const;

    /// The operands of a formula, each once, in the order they first appear.
    static std::vector<std::string_view> Operands(std::string_view formula);
    /// The symbols an operand names: "a|b" names a, then b.
    static std::vector<std::string_view> Alternatives(std::string_view operand);

private:
    template <typename Write>
    static std::string Substituted(std::string_view formula, Write write);

    const CalcSheet& sheet_;
    const SheetPass* pass_;
    SheetEntry thickness_;
};

}  // namespace footing::sheet
