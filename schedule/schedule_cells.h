#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/number_rules.h"

namespace footing::schedule {

/// A concrete volume in a schedule cell: m3 to the litre ("2.340"), half a litre up.
/// Whole litres in integers, as a schedule may write millions of them. A volume too large
/// for that (only absurd inputs give one) is written as the number it is, and one beyond
/// the range of a number as "-", never as inf.
inline std::string Volume(double cubicMetres) {
    if (!std::isfinite(cubicMetres)) {
        return "-";
    }
    if (std::fabs(cubicMetres) >= 1e12) {
        return NumberText(cubicMetres);
    }
    const std::int64_t litres = std::llround(cubicMetres * 1000);
    const std::int64_t whole = litres / 1000;
    const std::int64_t part = (litres < 0 ? -litres : litres) % 1000;
    char text[32];
    char* end = text;
    if (litres < 0 && whole == 0) {
        *end++ = '-';
    }
    end = std::to_chars(end, text + sizeof text, whole).ptr;
    *end++ = '.';
    *end++ = static_cast<char>('0' + part / 100);
    *end++ = static_cast<char>('0' + part / 10 % 10);
    *end++ = static_cast<char>('0' + part % 10);
    return std::string(text, end);
}

/// The ids of the columns of one footing type, as its "columns" cell shows them: "C1, C2".
inline std::string JoinedIds(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) {
        text += (text.empty() ? "" : ", ") + id;
    }
    return text;
}

/// The first few ids of a long list, as a drawing or a total names them: "C1, C2 and 3 more".
inline std::string ListedIds(const std::vector<std::string>& ids) {
    constexpr std::size_t kListed = 20;
    if (ids.size() <= kListed) {
        return JoinedIds(ids);
    }
    const std::vector<std::string> first(ids.begin(), ids.begin() + kListed);
    return JoinedIds(first) + " and " + std::to_string(ids.size() - kListed) + " more";
}

}  // namespace footing::schedule
