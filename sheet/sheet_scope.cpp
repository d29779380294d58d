#include "sheet/sheet_scope.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/design_steps.h"
#include "engine/number_rules.h"

namespace footing::sheet {

std::string SheetNumber(double value) {
    // Four figures are as many as a checker works with by hand and more than the loads and
    // soil are known to. Rounded through the decimal text, so the digits are the nearest.
    constexpr int kSignificantDigits = 4;
    char digits[32];
    const double magnitude = std::fabs(value);
    if (value != 0 && (magnitude < 1e-4 || magnitude >= 1e15)) {
        // With an exponent, as the window writes such numbers: "1.5E+20", "2.5E-07".
        std::snprintf(digits, sizeof digits, "%.*E", kSignificantDigits - 1, value);
        std::string text = digits;
        const std::size_t e = text.find('E');
        std::string mantissa = text.substr(0, e);
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        if (mantissa.ends_with('.')) {
            mantissa.pop_back();
        }
        return mantissa + text.substr(e);
    }
    std::snprintf(digits, sizeof digits, "%.*e", kSignificantDigits - 1, value);
    return NumberText(std::strtod(digits, nullptr));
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
