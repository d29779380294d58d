#include "engine/formula_line.h"

#include <algorithm>

namespace footing {

std::vector<std::string_view> FormulaOperands(std::string_view formula) {
    std::vector<std::string_view> operands;
    for (std::size_t open = formula.find('{'); open != std::string_view::npos;
         open = formula.find('{', open + 1)) {
        const std::size_t close = formula.find('}', open);
        const std::string_view operand = formula.substr(open + 1, close - open - 1);
        if (std::find(operands.begin(), operands.end(), operand) == operands.end()) {
            operands.push_back(operand);
        }
    }
    return operands;
}

std::vector<std::string_view> OperandAlternatives(std::string_view operand) {
    std::vector<std::string_view> names;
    for (std::size_t start = 0;;) {
        const std::size_t bar = operand.find('|', start);
        names.push_back(operand.substr(start, bar - start));
        if (bar == std::string_view::npos) {
            return names;
        }
        start = bar + 1;
    }
}

}  // namespace footing
