#pragma once

#include <string>
#include <variant>

namespace footing::testing {

/// Works out a formula of the calculation sheet with its numbers put in, as a checker
/// with a calculator would: + − × /, ², ^0.5, √, Smaller, Larger, round (half to even),
/// "a if x > y, otherwise b", "a as x < y" (a, given that x < y), and quoted texts.
///
///     EvaluateFormula("(120 × 1.1) / ((1.5 × 1.5) × 10)");   // 5.8666...
/// Throws std::runtime_error for a text it cannot read, or when an "as" condition fails.
std::variant<double, std::string> EvaluateFormula(const std::string& formula);

}  // namespace footing::testing
