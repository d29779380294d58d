// Fuzzes the number rules against an independent reading of their grammar: the bytes are
// the text for both readers, and their head and tail bits are doubles for NumberText and
// RoundHalfEven, along with the number the text starts with.

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/number_rules.h"
#include "tests/fuzz/decimal_oracle.h"
#include "tests/fuzz/fuzz_report.h"

namespace footing {
namespace {

using footing::testing::Exact;
using footing::testing::Fail;
using footing::testing::OracleAgrees;
using footing::testing::OracleCompact;
using footing::testing::OracleConvert;
using footing::testing::OracleLeadingPiece;
using footing::testing::OracleReadWhole;
using footing::testing::OracleValue;
using footing::testing::OracleWholeText;
using footing::testing::Quoted;

double CheckReadLeadingNumber(std::string_view text) {
    const double read = ReadLeadingNumber(text);
    if (!std::isfinite(read)) {
        Fail("ReadLeadingNumber gives a finite number", Quoted(text) + " read as " + Exact(read));
    }
    const auto piece = OracleLeadingPiece(OracleCompact(text));
    if (!piece) {
        if (read != 0.0) {
            Fail("ReadLeadingNumber of a text without a leading number is 0",
                 Quoted(text) + " read as " + Exact(read));
        }
        return read;
    }
    const OracleValue expected = OracleConvert(*piece);
    if (!OracleAgrees(expected, read)) {
        Fail("ReadLeadingNumber gives the double nearest to the leading piece",
             Quoted(text) + ": piece " + Quoted(*piece) + " is " + Exact(expected.value) +
                 (expected.tooLarge ? " (too large)" : "") + ", read as " + Exact(read));
    }
    return read;
}

void CheckTextToNumber(std::string_view text) {
    const auto converted = TextToNumber(text);
    const OracleWholeText whole = OracleReadWhole(text);
    const bool mustAccept = whole.matches && !whole.value.tooLarge;
    if (converted.has_value() != mustAccept) {
        Fail("TextToNumber accepts exactly the number form within range",
             Quoted(text) +
                 (mustAccept ? " was rejected" : " was accepted as " + Exact(*converted)));
    }
    if (converted && !OracleAgrees(whole.value, *converted)) {
        Fail("TextToNumber gives the double nearest to the text",
             Quoted(text) + " is " + Exact(whole.value.value) + ", converted to " +
                 Exact(*converted));
    }
}

bool Contains(std::string_view haystack, std::string_view needle) {
    return haystack.find(needle) != std::string_view::npos;
}

void CheckNumberText(double x) {
    const std::string text = NumberText(x);
    std::string lower;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            Fail("NumberText holds no blank", Exact(x) + " gives " + Quoted(text));
        }
        if (c == '+' && (i == 0 || text[i - 1] != 'E')) {
            Fail("NumberText holds a '+' only in \"E+\"", Exact(x) + " gives " + Quoted(text));
        }
        lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    if (text.empty() || Contains(lower, "inf") || Contains(lower, "nan")) {
        Fail("NumberText writes a number", Exact(x) + " gives " + Quoted(text));
    }

    // printf rounds the exact binary value to 15 significant digits, as NumberText must.
    char rounded[64];
    std::snprintf(rounded, sizeof rounded, "%.14e", x);
    const OracleValue expected = OracleConvert(rounded);
    const double reread = ReadLeadingNumber(text);
    if (!OracleAgrees(expected, reread)) {
        Fail("NumberText re-reads as the value rounded to 15 significant digits",
             Exact(x) + " gives " + Quoted(text) + ", re-read as " + Exact(reread) +
                 "; rounded it is " + rounded);
    }
}

// RoundHalfEven(x, 2) is a multiple of 0.01, as exactly as a double can be: the double
// nearest to k / 100 for a whole k. It lies within half a hundredth of x, allowing for the
// near ties judged on x * 100 as computed and for the rounding of the quotient itself.
// x * 100 and the difference are exact in long double (64-bit significand).
void CheckHundredths(double x, double cents) {
    const long double scaled = static_cast<long double>(cents) * 100;
    if (std::fabs(scaled) < 0x1p62L) {
        const long double k = std::nearbyint(scaled);
        char text[48];
        std::snprintf(text, sizeof text, "%.0Lfe-2", k);
        const double multiple = std::strtod(text, nullptr);
        if (multiple != cents) {
            Fail("RoundHalfEven(x, 2) is the double nearest to a multiple of 0.01",
                 Exact(x) + " gives " + Exact(cents) + ", not " + text + " = " + Exact(multiple));
        }
    }  // beyond 2^62 hundredths every double is a whole number, a multiple of 0.01 itself
    const double scaledX = x * 100.0;
    if (scaledX == 0 || !std::isfinite(scaledX)) {
        return;
    }
    const auto ulp = [](double v) { return v == 0 ? 0.0L : std::ldexp(1.0L, std::ilogb(v) - 52); };
    const long double distance =
        std::fabs(static_cast<long double>(cents) - static_cast<long double>(x));
    const long double allowed = 0.005L + ulp(scaledX) / 100 + ulp(cents) / 2;
    if (distance > allowed * (1 + 1e-12L)) {
        Fail("RoundHalfEven(x, 2) lies within half a hundredth of x",
             Exact(x) + " gives " + Exact(cents));
    }
}

void CheckRounding(double x) {
    const double whole = RoundHalfEven(x, 0);
    if (!std::isfinite(whole) || std::nearbyint(whole) != whole || std::fabs(whole - x) > 0.5) {
        Fail("RoundHalfEven(x, 0) is the nearest whole number",
             Exact(x) + " gives " + Exact(whole));
    }
    const double cents = RoundHalfEven(x, 2);
    if (!std::isfinite(cents)) {
        Fail("RoundHalfEven(x, 2) of a finite x is finite", Exact(x) + " gives " + Exact(cents));
    }
    CheckHundredths(x, cents);
}

void CheckDouble(double x) {
    if (std::isfinite(x)) {
        CheckNumberText(x);
        CheckRounding(x);
    }
}

}  // namespace
}  // namespace footing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace footing;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckDouble(CheckReadLeadingNumber(text));
    CheckTextToNumber(text);
    if (size >= sizeof(double)) {
        double head = 0.0;
        double tail = 0.0;
        std::memcpy(&head, data, sizeof head);
        std::memcpy(&tail, data + size - sizeof tail, sizeof tail);
        CheckDouble(head);
        CheckDouble(tail);
    }
    return 0;
}
