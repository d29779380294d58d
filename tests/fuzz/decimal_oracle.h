#pragma once

// A second, deliberately plain reading of the engine's number grammar, used by the fuzz
// targets as an oracle. It finds the piece of text itself and leaves the decimal-to-binary
// step to the C library's strtod, so the two readers share no code.

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace footing::testing {

inline bool OracleIsDigit(char c) {
    return c >= '0' && c <= '9';
}

inline std::size_t OracleDigitRun(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && OracleIsDigit(text[end])) {
        ++end;
    }
    return end - from;
}

/// The longest start of text of the form [sign] digits with at most one '.' [e|E [sign]
/// digits], the exponent kept only when digits complete it; nothing when it holds no digit.
inline std::optional<std::string> OracleLeadingPiece(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
    const std::size_t wholeDigits = OracleDigitRun(text, at);
    at += wholeDigits;
    std::size_t fractionDigits = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        fractionDigits = OracleDigitRun(text, at);
        at += fractionDigits;
    }
    if (wholeDigits + fractionDigits == 0) {
        return std::nullopt;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t after = at + 1;
        if (after < text.size() && (text[after] == '+' || text[after] == '-')) {
            ++after;
        }
        const std::size_t exponentDigits = OracleDigitRun(text, after);
        if (exponentDigits > 0) {
            at = after + exponentDigits;
        }
    }
    return std::string(text.substr(0, at));
}

/// What strtod makes of a piece that matches the grammar.
struct OracleValue {
    double value = 0.0;     ///< strtod's result; only meaningful when not tooLarge
    bool tooLarge = false;  ///< the magnitude lies beyond the largest double
    bool tiny = false;      ///< below the smallest normal double: 0 and strtod's value both do
    bool negative = false;
};

inline OracleValue OracleConvert(const std::string& piece) {
    OracleValue result;
    result.negative = !piece.empty() && piece.front() == '-';
    errno = 0;
    char* end = nullptr;
    // Nothing sets a locale in the fuzz targets, so strtod runs in the "C" locale.
    result.value = std::strtod(piece.c_str(), &end);
    const bool rangeError = errno == ERANGE;
    if (rangeError && std::isinf(result.value)) {
        result.tooLarge = true;
    } else if (std::fabs(result.value) < DBL_MIN) {
        result.tiny = true;
    }
    return result;
}

/// Whether the engine's number agrees with the oracle's, with the engine's documented
/// choices at the ends of the range: too large reads as the largest double of its sign.
inline bool OracleAgrees(const OracleValue& expected, double actual) {
    if (expected.tooLarge) {
        return actual == (expected.negative ? -DBL_MAX : DBL_MAX);
    }
    if (expected.tiny) {
        return actual == 0.0 || actual == expected.value;
    }
    return actual == expected.value;
}

/// The text without its blanks, tabs and line feeds, as the leading-number reader sees it.
inline std::string OracleCompact(std::string_view text) {
    std::string compact;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') {
            compact.push_back(c);
        }
    }
    return compact;
}

/// The number the whole text spells between optional blanks (spaces only), or nothing when
/// the text has any other form. A magnitude beyond the double range is out too.
struct OracleWholeText {
    bool matches = false;  ///< the text has the form, whatever its magnitude
    OracleValue value;
};

inline OracleWholeText OracleReadWhole(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && text[first] == ' ') {
        ++first;
    }
    std::size_t last = text.size();
    while (last > first && text[last - 1] == ' ') {
        --last;
    }
    const std::string_view core = text.substr(first, last - first);
    OracleWholeText result;
    const auto piece = OracleLeadingPiece(core);
    if (!piece || piece->size() != core.size()) {
        return result;
    }
    result.matches = true;
    result.value = OracleConvert(*piece);
    return result;
}

/// Whether TextToNumber must accept the text: it has the form and is within range.
inline bool OracleConverts(std::string_view text) {
    const OracleWholeText whole = OracleReadWhole(text);
    return whole.matches && !whole.value.tooLarge;
}

}  // namespace footing::testing
