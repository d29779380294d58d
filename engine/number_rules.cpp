#include "engine/number_rules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <system_error>

#include "engine/number_text.h"

namespace footing {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The pieces of a decimal number as both readers see it: [sign] digits[.digits] [e[sign]digits].
struct DecimalPiece {
    bool negative = false;
    std::string_view mantissa;  // digits with at most one '.', at least one digit
    std::string_view exponent;  // optional sign and digits, or empty
};

// Scans the longest number at the start of text; returns the count of characters used,
// or 0 when no digit was found.
std::size_t ScanDecimal(std::string_view text, DecimalPiece& piece) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        piece.negative = text[i] == '-';
        ++i;
    }
    const std::size_t mantissaStart = i;
    bool seenPoint = false;
    bool seenDigit = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            seenDigit = true;
        } else if (text[i] == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!seenDigit) {
        return 0;
    }
    piece.mantissa = text.substr(mantissaStart, i - mantissaStart);
    // An exponent counts only when digits complete it.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        const std::size_t digitsStart = j;
        while (j < text.size() && IsDigit(text[j])) {
            ++j;
        }
        if (j > digitsStart) {
            piece.exponent = text.substr(i + 1, j - i - 1);
            i = j;
        }
    }
    return i;
}

// Whether a piece that ReadDouble found out of range is too large (rather than too small).
// Compares the decimal exponent of its first significant digit with 0.
bool IsTooLarge(const DecimalPiece& piece) {
    std::int64_t position = 0;  // decimal exponent of the first significant digit
    bool found = false;
    std::int64_t integerDigits = 0;
    bool afterPoint = false;
    std::int64_t zerosAfterPoint = 0;
    for (char c : piece.mantissa) {
        if (c == '.') {
            afterPoint = true;
        } else if (!afterPoint) {
            if (found || c != '0') {
                found = true;
                ++integerDigits;
            }
        } else if (!found) {
            if (c == '0') {
                ++zerosAfterPoint;
            } else {
                found = true;
            }
        }
    }
    if (!found) {
        return false;  // zero is never too large
    }
    position = integerDigits > 0 ? integerDigits - 1 : -(zerosAfterPoint + 1);
    std::int64_t exponent = 0;
    bool negativeExponent = false;
    for (char c : piece.exponent) {
        if (c == '-') {
            negativeExponent = true;
        } else if (IsDigit(c) && exponent < 1'000'000'000) {
            exponent = exponent * 10 + (c - '0');  // saturates far beyond any double
        }
    }
    return position + (negativeExponent ? -exponent : exponent) > 0;
}

// A short plain decimal ("250", "1.5", "7.65"), the common case, read without ReadDouble:
// at most 15 digits make an integer below 2^53 and the point a power of ten up to 1e15,
// both exact, so their one quotient is the nearest double, as ReadDouble finds it
// (Clinger's fast path). Nothing for a longer mantissa or one with an exponent.
std::optional<double> ShortDecimal(const DecimalPiece& piece) {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr std::size_t kMostDigits = 15;
    if (!piece.exponent.empty() || piece.mantissa.size() > kMostDigits + 1) {
        return std::nullopt;
    }
    std::uint64_t digits = 0;
    std::size_t count = 0;
    std::size_t afterPoint = 0;
    bool point = false;
    for (char c : piece.mantissa) {
        if (c == '.') {
            point = true;
            continue;
        }
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        ++count;
        afterPoint += point ? 1 : 0;
    }
    if (count > kMostDigits) {
        return std::nullopt;
    }
    return static_cast<double>(digits) / kPowersOfTen[afterPoint];
}

// The double nearest to the piece, or nothing when it is too large; one too small gives 0.
std::optional<double> Convert(const DecimalPiece& piece) {
    if (const std::optional<double> value = ShortDecimal(piece)) {
        return piece.negative ? -*value : *value;
    }
    // ReadDouble reads "digits.digits[e...]" without a leading '+', independent of the locale.
    std::string_view body(piece.mantissa.data(),
                          piece.exponent.empty() ? piece.mantissa.size()
                                                 : static_cast<std::size_t>(piece.exponent.data() +
                                                                            piece.exponent.size() -
                                                                            piece.mantissa.data()));
    double value = 0.0;
    const auto [end, error] = ReadDouble(body.data(), body.data() + body.size(), value);
    if (error == std::errc::result_out_of_range) {
        if (IsTooLarge(piece)) {
            return std::nullopt;
        }
        value = 0.0;
    } else if (error != std::errc() || end != body.data() + body.size()) {
        value = 0.0;  // cannot happen for a scanned piece; read it as no number
    }
    return piece.negative ? -value : value;
}

// Only a blank may stand around a typed number; a tab makes the text no number.
bool IsBlank(char c) {
    return c == ' ';
}

}  // namespace

double ReadLeadingNumber(std::string_view text) {
    // Blanks, tabs and line feeds count nowhere, so '1 5' reads as 15. Most texts hold
    // none, and are read where they stand.
    const auto isSkipped = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    std::string stripped;
    std::string_view compact = text;
    if (std::any_of(text.begin(), text.end(), isSkipped)) {
        stripped.reserve(text.size());
        std::copy_if(text.begin(), text.end(), std::back_inserter(stripped),
                     [&](char c) { return !isSkipped(c); });
        compact = stripped;
    }
    DecimalPiece piece;
    if (ScanDecimal(compact, piece) == 0) {
        return 0.0;
    }
    if (const auto value = Convert(piece)) {
        return *value;
    }
    const double largest = std::numeric_limits<double>::max();
    return piece.negative ? -largest : largest;
}

namespace {

// The number that the whole text spells, blanks around it allowed; false when it is no number.
bool ScanWholeText(std::string_view text, DecimalPiece& piece) {
    std::size_t first = 0;
    while (first < text.size() && IsBlank(text[first])) {
        ++first;
    }
    std::size_t last = text.size();
    while (last > first && IsBlank(text[last - 1])) {
        --last;
    }
    const std::string_view core = text.substr(first, last - first);
    const std::size_t used = ScanDecimal(core, piece);
    return used != 0 && used == core.size();
}

}  // namespace

std::optional<double> TextToNumber(std::string_view text) {
    DecimalPiece piece;
    if (!ScanWholeText(text, piece)) {
        return std::nullopt;
    }
    return Convert(piece);
}

bool SpellsNumber(std::string_view text) {
    DecimalPiece piece;
    return ScanWholeText(text, piece);
}

namespace {

// x rounded to 15 significant digits: its digits without the point, trailing zeros dropped
// (at least one), and the decimal exponent of the first.
struct SignificantDigits {
    bool negative = false;
    std::array<char, 16> buffer{};
    std::size_t count = 0;
    int exponent = 0;

    std::string_view Digits() const { return {buffer.data(), count}; }
};

SignificantDigits FifteenDigits(double x) {
    // d.dddddddddddddde±x: 15 significant digits, correctly rounded, locale-free.
    std::array<char, 40> scientific{};
    const auto result =
        WriteScientific(scientific.data(), scientific.data() + scientific.size(), x, 14);
    const std::string_view sci(scientific.data(),
                               static_cast<std::size_t>(result.ptr - scientific.data()));
    SignificantDigits digits;
    digits.negative = sci.front() == '-';
    const std::size_t ePos = sci.find('e');
    for (char c : sci.substr(digits.negative ? 1 : 0, ePos - (digits.negative ? 1 : 0))) {
        if (c != '.') {
            digits.buffer[digits.count++] = c;
        }
    }
    while (digits.count > 1 && digits.buffer[digits.count - 1] == '0') {
        --digits.count;
    }
    std::from_chars(sci.data() + ePos + (sci[ePos + 1] == '+' ? 2 : 1), sci.data() + sci.size(),
                    digits.exponent);
    return digits;
}

// 225, 7.65, 0.00044: the digits around a point, padded with zeros as the exponent needs.
void AppendPositional(std::string& text, std::string_view digits, int exponent) {
    if (exponent >= 0) {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            text += digits;
            text.append(integerDigits - digits.size(), '0');
        } else {
            text += digits.substr(0, integerDigits);
            text += '.';
            text += digits.substr(integerDigits);
        }
    } else {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    }
}

// 1.5E+20, 2.5E-07: one digit before the point and an exponent of at least two digits.
void AppendExponentForm(std::string& text, std::string_view digits, int exponent) {
    text += digits.front();
    if (digits.size() > 1) {
        text += '.';
        text += digits.substr(1);
    }
    text += exponent < 0 ? "E-" : "E+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) {
        text += '0';
    }
    text += std::to_string(magnitude);
}

}  // namespace

std::string NumberText(double x) {
    if (x == 0.0 || !std::isfinite(x)) {
        return "0";  // the engine never hands over a non-finite number
    }
    // Whole numbers below 10^15 have at most 15 digits: they are their own text.
    if (std::fabs(x) < 1e15 && std::trunc(x) == x) {
        std::array<char, 24> buffer{};
        const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                       static_cast<std::int64_t>(x))
                             .ptr;
        return std::string(buffer.data(), end);
    }
    const SignificantDigits digits = FifteenDigits(x);
    // Most texts fit the string's own buffer: no room is reserved beyond it.
    std::string text;
    if (digits.negative) {
        text += '-';
    }
    if (digits.exponent >= 15 || digits.exponent < -4) {
        AppendExponentForm(text, digits.Digits(), digits.exponent);
    } else {
        AppendPositional(text, digits.Digits(), digits.exponent);
    }
    return text;
}

double RoundHalfEven(double x, int n) {
    if (n <= 0) {
        return std::nearbyint(x);  // the default rounding mode sends ties to even
    }
    const double scale = std::pow(10.0, n);
    const double scaled = x * scale;
    // From 2^53 on, the doubles next to x lie more than 10^-n apart, so x is already the
    // double nearest to its nearest multiple of 10^-n. Below that, scaled is exact enough to
    // be rounded: between 2^52 and 2^53 the product itself picks the whole number.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9007199254740992.0) {
        return x;
    }
    return std::nearbyint(scaled) / scale;
}

Real SquareRoot(Real x) {
    if (x < 0.0) {
        throw DesignFailure(FailureKind::NegativePower, "the square root of a negative number");
    }
    return x == 0.0 ? Real(0.0) : Real(std::sqrt(x.value()));
}

Real Power(Real base, Real exponent) {
    const double b = base.value();
    const double e = exponent.value();
    if (e == 0.5) {
        return SquareRoot(base);
    }
    if (e == 2.0) {
        return Square(base);
    }
    if (b < 0.0 && std::trunc(e) != e) {
        throw DesignFailure(FailureKind::NegativePower,
                            "a negative number raised to a power that is not whole");
    }
    if (b == 0.0 && e < 0.0) {
        throw DesignFailure(FailureKind::DivisionByZero, "division by zero");
    }
    return Real::Finite(std::pow(b, e));
}

std::string DecimalsText(double x, int n) {
    char text[400];  // the largest double written with its decimals fits
    std::snprintf(text, sizeof text, "%.*f", n, RoundHalfEven(x, n));
    return text;
}

std::string FigureText(double value) {
    // Rounded through its decimal text, so that the digits shown are the nearest ones.
    constexpr int kSignificantDigits = 6;
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.*e", kSignificantDigits - 1, value);
    return NumberText(std::strtod(digits, nullptr));
}

}  // namespace footing
