#include "sheet/sheet_scope.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "engine/number_rules.h"
#include "sheet/sheet_formulas.h"

namespace footing::sheet {

namespace {

constexpr int kSignificantDigits = 6;

std::optional<double> Constant(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::vector<std::string_view> SheetScope::Alternatives(std::string_view operand) {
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

std::string SheetNumber(double value) {
    // Rounded through its decimal text, so that the digits shown are the nearest ones.
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.*e", kSignificantDigits - 1, value);
    return NumberText(std::strtod(digits, nullptr));
}

SheetScope::SheetScope(const CalcSheet& sheet, const SheetPass* pass) : sheet_(sheet), pass_(pass) {
    if (pass != nullptr) {
        thickness_ = {.symbol = "t", .value = pass->t, .text = {}};
    }
}

const SheetEntry* SheetScope::Entry(std::string_view operand) const {
    for (std::string_view name : Alternatives(operand)) {
        if (pass_ != nullptr) {
            if (name == "t") {
                return &thickness_;
            }
            if (const SheetEntry* entry = pass_->Find(name)) {
                return entry;
            }
        }
        if (const SheetEntry* entry = sheet_.FindSetup(name)) {
            return entry;
        }
    }
    return nullptr;
}

std::optional<double> SheetScope::Number(std::string_view operand) const {
    if (const std::optional<double> constant = Constant(operand)) {
        return constant;
    }
    const SheetEntry* entry = Entry(operand);
    if (entry == nullptr || entry->text) {
        return std::nullopt;
    }
    return entry->value;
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
        text.append(DisplayName(Alternatives(operand).front()));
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

std::vector<std::string_view> SheetScope::Operands(std::string_view formula) {
    std::vector<std::string_view> operands;
    Substituted(formula, [&](std::string&, std::string_view operand) {
        if (std::ranges::find(operands, operand) == operands.end()) {
            operands.push_back(operand);
        }
    });
    return operands;
}

}  // namespace footing::sheet
