#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace footing {
namespace {

// The standard library's own charconv is the reference: each form must give its bytes, its
// end and its error for every value of every family below.

double Parsed(std::string_view text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string Decimal(std::uint64_t digits, int exponent) {
    return std::to_string(digits) + "e" + std::to_string(exponent);
}

// A whole number of exactly n digits whose last is not 0.
std::uint64_t Digits(std::mt19937_64& random, int n) {
    std::uint64_t digits = 1 + random() % 9;
    for (int i = 1; i < n; ++i) {
        digits = digits * 10 + (i == n - 1 ? 1 + random() % 9 : random() % 10);
    }
    return digits;
}

std::vector<double> RandomBits() {
    std::mt19937_64 random(20240611);
    std::vector<double> values;
    while (values.size() < 800'000) {
        const double x = std::bit_cast<double>(random());
        if (std::isfinite(x)) {
            values.push_back(x);
        }
    }
    return values;
}

std::vector<double> RandomDecimals() {
    std::mt19937_64 random(7);
    std::vector<double> values;
    for (int i = 0; i < 200'000; ++i) {
        const int n = 1 + static_cast<int>(random() % 17);
        values.push_back(Parsed(Decimal(Digits(random, n), static_cast<int>(random() % 61) - 35)));
    }
    return values;
}

// Every power of ten a double comes near, and the doubles on either side.
std::vector<double> PowersOfTen() {
    std::vector<double> values;
    for (int k = -324; k <= 308; ++k) {
        const double p = Parsed("1e" + std::to_string(k));
        values.insert(values.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, HUGE_VAL)});
    }
    return values;
}

// n digits times 10^e around where to_chars turns from fixed to scientific: 10^-(n+3) and
// 10^5 for several digits, 10^-3 and 10^4 for one.
std::vector<double> FormBoundaries() {
    std::mt19937_64 random(11);
    std::vector<double> values;
    for (int n = 1; n <= 17; ++n) {
        for (int e = -(n + 3) - 2; e <= 7; ++e) {
            for (int i = 0; i < 60; ++i) {
                const double x = Parsed(Decimal(Digits(random, n), e));
                values.insert(values.end(),
                              {x, std::nextafter(x, 0.0), std::nextafter(x, HUGE_VAL)});
            }
        }
    }
    return values;
}

std::vector<double> Extremes() {
    using limits = std::numeric_limits<double>;
    std::mt19937_64 random(5);
    std::vector<double> values = {0.0,
                                  limits::denorm_min(),
                                  2 * limits::denorm_min(),
                                  limits::min(),
                                  std::nextafter(limits::min(), 0.0),
                                  limits::max(),
                                  std::nextafter(limits::max(), 0.0),
                                  limits::epsilon(),
                                  9007199254740992.0,
                                  9007199254740993.0,
                                  1e22,
                                  1e23};
    for (int i = 0; i < 30'000; ++i) {
        values.push_back(std::bit_cast<double>(random() >> 12));  // subnormal: exponent bits 0
    }
    return values;
}

// Nines that round up into another digit at low precision (9.9999999 to 10.00) and decimals
// ending in 5 that lie near a rounding tie (2.675, 1.005).
std::vector<double> Nines() {
    std::vector<double> values;
    for (int whole = 0; whole <= 9; ++whole) {
        for (int fraction = 1; fraction <= 17; ++fraction) {
            const std::string nines = std::string(static_cast<std::size_t>(whole), '9') + "." +
                                      std::string(static_cast<std::size_t>(fraction), '9');
            values.push_back(Parsed(nines));
            values.push_back(Parsed(nines.substr(0, nines.size() - 1) + "5"));
        }
    }
    for (int k = 0; k < 2000; ++k) {
        values.push_back(Parsed(std::to_string(k) + ".005"));
        values.push_back(Parsed(std::to_string(k) + ".675"));
    }
    return values;
}

// Odd multiples of 2^-m: exactly m decimals ending in 5, so a tie at m - 1 of them.
std::vector<double> Halfway() {
    std::vector<double> values;
    for (int m = 1; m <= 12; ++m) {
        for (int k = 1; k < 4000; k += 2) {
            values.push_back(std::ldexp(k, -m));
        }
    }
    for (int k = 1; k < 2000; k += 2) {
        values.push_back(std::ldexp(k, 60));  // whole numbers beyond 2^53
    }
    return values;
}

struct Family {
    const char* name;
    std::vector<double> (*make)();
    int stride;  // fixed texts are checked for every stride-th value: those of 1e300 are long
};

void PrintTo(const Family& family, std::ostream* out) {
    *out << family.name;
}

// Each family with its negatives (random bits have their own).
std::vector<double> ValuesOf(const Family& family) {
    std::vector<double> values = family.make();
    if (family.make == RandomBits) {
        return values;
    }
    const std::size_t count = values.size();
    for (std::size_t i = 0; i < count; ++i) {
        values.push_back(-values[i]);
    }
    return values;
}

// The mismatches found, counted, and the first few of them spelled out.
class Mismatches {
public:
    void Add(const std::string& what) {
        if (++count_ <= 8) {
            first_ += what + "\n";
        }
    }
    int Count() const { return count_; }
    const std::string& First() const { return first_; }

private:
    int count_ = 0;
    std::string first_;
};

std::string Shown(double x) {
    char text[64];
    return std::string(text, std::to_chars(text, std::end(text), x, std::chars_format::hex).ptr);
}

// Our writer and the standard's give the same text and end; and with one character less of
// room both say value_too_large.
template <typename Ours, typename Theirs>
void CompareWriters(double x, std::string_view form, int precision, Ours ours, Theirs theirs,
                    Mismatches& mismatches, bool tight) {
    const auto named = [&] {
        return std::string(form) + (precision < 0 ? "" : "." + std::to_string(precision)) + " of " +
               Shown(x);
    };
    std::array<char, 512> expected{};
    std::array<char, 512> actual{};
    const auto want = theirs(expected.data(), expected.data() + expected.size());
    const auto got = ours(actual.data(), actual.data() + actual.size());
    const std::string_view wanted(expected.data(),
                                  static_cast<std::size_t>(want.ptr - expected.data()));
    const std::string_view gotten(actual.data(), static_cast<std::size_t>(got.ptr - actual.data()));
    if (got.ec != want.ec || gotten != wanted) {
        mismatches.Add(named() + ": \"" + std::string(gotten) + "\", to_chars \"" +
                       std::string(wanted) + "\"");
        return;
    }
    if (tight && !wanted.empty()) {
        char* last = actual.data() + wanted.size() - 1;
        const auto cramped = ours(actual.data(), last);
        if (cramped.ec != std::errc::value_too_large || cramped.ptr != last) {
            mismatches.Add(named() + " in too little room is no value_too_large");
        }
    }
}

// ReadDouble and from_chars read the text alike: the same end, error and bits (a value
// left as it was on an error).
void CompareReaders(std::string_view text, Mismatches& mismatches) {
    const double untouched = -12345.678;
    double expected = untouched;
    double actual = untouched;
    const auto want = std::from_chars(text.data(), text.data() + text.size(), expected,
                                      std::chars_format::general);
    const auto got = ReadDouble(text.data(), text.data() + text.size(), actual);
    if (got.ptr != want.ptr || got.ec != want.ec ||
        std::bit_cast<std::uint64_t>(actual) != std::bit_cast<std::uint64_t>(expected)) {
        mismatches.Add("\"" + std::string(text) + "\": read " + Shown(actual) + " ending at " +
                       std::to_string(got.ptr - text.data()) + " error " +
                       std::to_string(static_cast<int>(got.ec)) + "; from_chars " +
                       Shown(expected) + " at " + std::to_string(want.ptr - text.data()) +
                       " error " + std::to_string(static_cast<int>(want.ec)));
    }
}

class CharconvAgreement : public ::testing::TestWithParam<Family> {};

TEST_P(CharconvAgreement, ShortestTextIsToCharsText) {
    Mismatches mismatches;
    std::size_t i = 0;
    for (const double x : ValuesOf(GetParam())) {
        CompareWriters(
            x, "shortest", -1, [x](char* f, char* l) { return WriteShortest(f, l, x); },
            [x](char* f, char* l) { return std::to_chars(f, l, x); }, mismatches, ++i % 16 == 0);
    }
    EXPECT_EQ(mismatches.Count(), 0) << mismatches.First();
}

// Precision 14, the one the number rules use, for every other value; 0 to 20 in turn between.
TEST_P(CharconvAgreement, ScientificTextIsToCharsText) {
    Mismatches mismatches;
    int i = 0;
    for (const double x : ValuesOf(GetParam())) {
        const int precision = i % 2 == 0 ? 14 : i / 2 % 21;
        CompareWriters(
            x, "scientific", precision,
            [=](char* f, char* l) { return WriteScientific(f, l, x, precision); },
            [=](char* f, char* l) {
                return std::to_chars(f, l, x, std::chars_format::scientific, precision);
            },
            mismatches, ++i % 16 == 0);
    }
    EXPECT_EQ(mismatches.Count(), 0) << mismatches.First();
}

TEST_P(CharconvAgreement, FixedTextIsToCharsText) {
    Mismatches mismatches;
    int i = 0;
    for (const double x : ValuesOf(GetParam())) {
        if (i++ % GetParam().stride != 0) {
            continue;
        }
        const int precision = i / GetParam().stride % 16;
        CompareWriters(
            x, "fixed", precision, [=](char* f, char* l) { return WriteFixed(f, l, x, precision); },
            [=](char* f, char* l) {
                return std::to_chars(f, l, x, std::chars_format::fixed, precision);
            },
            mismatches, i % 16 == 0);
    }
    EXPECT_EQ(mismatches.Count(), 0) << mismatches.First();
}

// The standard's texts of each value read back alike: shortest, and 17 and 25 digits.
TEST_P(CharconvAgreement, ReadsWhatToCharsWrites) {
    Mismatches mismatches;
    int i = 0;
    for (const double x : ValuesOf(GetParam())) {
        std::array<char, 512> text{};
        char* const first = text.data();
        char* const last = text.data() + text.size();
        CompareReaders({first, std::to_chars(first, last, x).ptr}, mismatches);
        const int precision = i++ % 2 == 0 ? 16 : 24;
        CompareReaders(
            {first, std::to_chars(first, last, x, std::chars_format::scientific, precision).ptr},
            mismatches);
    }
    EXPECT_EQ(mismatches.Count(), 0) << mismatches.First();
}

INSTANTIATE_TEST_SUITE_P(Values, CharconvAgreement,
                         ::testing::Values(Family{"RandomBits", RandomBits, 24},
                                           Family{"RandomDecimals", RandomDecimals, 2},
                                           Family{"PowersOfTen", PowersOfTen, 1},
                                           Family{"FormBoundaries", FormBoundaries, 1},
                                           Family{"Extremes", Extremes, 1},
                                           Family{"Nines", Nines, 1},
                                           Family{"Halfway", Halfway, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

// Texts no writer gives: long and out-of-range numbers, and the edges of the grammar.
TEST(ReadDouble, ReadsEveryTextAsFromChars) {
    Mismatches mismatches;
    for (const char* text :
         {"",
          "-",
          ".",
          "-.",
          "e5",
          ".e5",
          "+1",
          " 1",
          "1 ",
          "-0",
          "0",
          "00012",
          ".5",
          "5.",
          "1e",
          "1e+",
          "1e-",
          "1E5",
          "1e+5x",
          "1.5.5",
          "--1",
          "0x1p3",
          "inf",
          "-inf",
          "INF",
          "infinity",
          "infinit",
          "-Infinity",
          "nan",
          "-nan",
          "NaN",
          "nan(123)",
          "nan(",
          "nanx",
          "i",
          "in",
          "1e400",
          "-1e400",
          "1e-400",
          "-1e-400",
          "0e999999",
          "0.000e-99999",
          "1e99999999999999999999",
          "1e-99999999999999999999",
          "2.4703282292062327e-324",
          "2.4703282292062328e-324",
          "4.9406564584124654e-324",
          "1.7976931348623157e308",
          "1.7976931348623158e308",
          "1.7976931348623159e308",
          "179769313486231580793728971405303415079934132710037826936173778980444968292764750946"
          "649017977587207096330286416692887910946555547851940402630657488671505820681908902000"
          "708383676273854845817711531764475730270069855571366959622842914819860834936475292719"
          "074168444365510704342711559699508093042880177904174497792",
          "0.0000000000000000000000000000000000000000000000000000000000000000000000000000000001"}) {
        CompareReaders(text, mismatches);
    }
    // Random texts over the grammar's alphabet find its corners; long random decimals, near
    // ties between two doubles, need every digit.
    std::mt19937_64 random(3);
    constexpr std::string_view kAlphabet = "0123456789012345678901234567890123456789..eE+--inaf(";
    for (int i = 0; i < 300'000; ++i) {
        std::string text;
        const std::size_t length = random() % 14;
        for (std::size_t k = 0; k < length; ++k) {
            text += kAlphabet[random() % kAlphabet.size()];
        }
        CompareReaders(text, mismatches);
    }
    for (int i = 0; i < 100'000; ++i) {
        std::string text = i % 2 == 0 ? "" : "-";
        const std::size_t length = 1 + random() % (i % 100 == 0 ? 800 : 40);
        for (std::size_t k = 0; k < length; ++k) {
            text += static_cast<char>('0' + random() % 10);
        }
        text.insert(random() % text.size() + 1, ".");
        text += "e" + std::to_string(static_cast<int>(random() % 801) - 400);
        CompareReaders(text, mismatches);
    }
    EXPECT_EQ(mismatches.Count(), 0) << mismatches.First();
}

}  // namespace
}  // namespace footing
