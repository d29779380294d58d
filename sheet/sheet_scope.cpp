#include "sheet/sheet_scope.h"

#include "engine/design_steps.h"
#include "engine/number_rules.h"

namespace footing::sheet {

std::string SheetNumber(double value) {
    return FigureText(value);
}

template <typename Write>
std::string SheetScope::Substituted(std::string_view formula, Write write) {
    std::string text;
    std::size_t at = 0;
    for (std::size_t open; (open = formula.find('{', at)) != std::string_view::npos;) {
        const std::size_t close = formula.find('}', open);
        text.append(formula.substr(at, open - at));
        write(text, formula.substr(open + 1, close - open - 1));
        at = close + 1;
    }
    text.append(formula.substr(at));
    return text;
}

std::string SheetScope::Symbols(std::string_view formula) const {
    return Substituted(formula, [](std::string& text, std::string_view operand) {
        text.append(DisplayName(OperandAlternatives(operand).front()));
    });
}

std::string SheetScope::Numbers(std::string_view formula) const {
    return Substituted(formula, [this](std::string& text, std::string_view operand) {
        const std::optional<double> value = Number(operand);
        if (!value) {
            text.append("?");
        } else if (*value < 0) {
            // Bracketed, so that a minus sign never reads as a subtraction.
            text.append("(" + SheetNumber(*value) + ")");
        } else {
            text.append(SheetNumber(*value));
        }
    });
}

}  // namespace footing::sheet
