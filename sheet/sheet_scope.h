#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/design_record.h"

namespace footing::sheet {

/// A figure as the calculation sheet writes it, when the window does not show it: four
/// significant digits, written the way the window writes numbers. Every writer of the sheet
/// (Markdown, HTML, the quantities) writes its figures with it; the texts the window shows
/// are written as it shows them, and steel weights to the hundredth of a kg the bar
/// schedule weighs them to.
///
///     SheetNumber(225.3434);   // "225.3"
///     SheetNumber(235891.67);  // "235900"
///     SheetNumber(0.0554942);  // "0.05549"
std::string SheetNumber(double value);

/// The values a formula of the sheet can draw on: those of one pass, its thickness t
/// included, then those delivered before the passes. Writes formulas with their operands'
/// names or with the delivered values put in.
///
///     SheetScope scope(record, &record.passes.back());
///     scope.Symbols("{t} − 5");   // "t − 5"
///     scope.Numbers("{t} − 5");   // "50 − 5"
class SheetScope {
public:
    SheetScope(const DesignRecord& record, const DesignPass* pass) : record_(record), pass_(pass) {}

    /// Whether the operand (a symbol, or the first delivered of "a|b") was delivered.
    bool Delivered(std::string_view operand) const {
        return OperandDelivered(record_, pass_, operand);
    }
    /// The value of an operand: a delivered number, or a constant such as "0.47".
    std::optional<double> Number(std::string_view operand) const {
        return OperandNumber(record_, pass_, operand);
    }
    /// The text of an operand delivered as a text (the punching status).
    std::optional<std::string_view> Text(std::string_view operand) const {
        return OperandText(record_, pass_, operand);
    }
    /// The formula with each operand written by its sheet name.
    std::string Symbols(std::string_view formula) const;
    /// The formula with each operand's value put in; "?" for one not delivered.
    std::string Numbers(std::string_view formula) const;

private:
    template <typename Write>
    static std::string Substituted(std::string_view formula, Write write);

    const DesignRecord& record_;
    const DesignPass* pass_;
};

}  // namespace footing::sheet
