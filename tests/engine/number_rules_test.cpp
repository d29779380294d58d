#include "engine/number_rules.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace footing {
namespace {

struct ReadCase {
    const char* text;
    double expected;
};

// Names the case in test lists and failures, instead of its bytes.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class ReadLeadingNumberTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadLeadingNumberTest, ReadsTheLeadingNumber) {
    EXPECT_EQ(ReadLeadingNumber(GetParam().text), GetParam().expected)
        << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadLeadingNumberTest,
    ::testing::Values(ReadCase{"25", 25}, ReadCase{"1.5", 1.5}, ReadCase{" 2 45 7", 2457},
                      ReadCase{"24 and 57", 24}, ReadCase{"1,5", 1}, ReadCase{"12.5.3", 12.5},
                      ReadCase{"-3.5e2", -350}, ReadCase{".5", 0.5}, ReadCase{"abc", 0},
                      ReadCase{"$5", 0}, ReadCase{"", 0}, ReadCase{"+7", 7}, ReadCase{"5.", 5},
                      ReadCase{"1e", 1}, ReadCase{"1e+", 1}, ReadCase{"2E3x", 2000},
                      ReadCase{"\t1\n2", 12}, ReadCase{"-", 0}, ReadCase{"-.e5", 0},
                      ReadCase{"50cm", 50}, ReadCase{"7.65", 7.65}, ReadCase{"1e-400", 0},
                      ReadCase{"0.1", 0.1}));

TEST(ReadLeadingNumber, SaturatesBeyondTheRangeOfADouble) {
    EXPECT_EQ(ReadLeadingNumber("1e400"), std::numeric_limits<double>::max());
    EXPECT_EQ(ReadLeadingNumber("-1e99999999999999999999"), -std::numeric_limits<double>::max());
    EXPECT_EQ(ReadLeadingNumber(std::string(400, '9')), std::numeric_limits<double>::max());
}

struct ConvertCase {
    const char* text;
    std::optional<double> expected;
};

void PrintTo(const ConvertCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class TextToNumberTest : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(TextToNumberTest, AcceptsExactlyTheNumberForm) {
    EXPECT_EQ(TextToNumber(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextToNumberTest,
    ::testing::Values(ConvertCase{"55", 55}, ConvertCase{" 55 ", 55}, ConvertCase{"52.5", 52.5},
                      ConvertCase{"40.0", 40}, ConvertCase{"-3e2", -300}, ConvertCase{".5", 0.5},
                      ConvertCase{"5.", 5}, ConvertCase{"+5", 5}, ConvertCase{"", std::nullopt},
                      ConvertCase{"   ", std::nullopt}, ConvertCase{"55 cm", std::nullopt},
                      ConvertCase{"abc", std::nullopt}, ConvertCase{"5 5", std::nullopt},
                      ConvertCase{"1e", std::nullopt}, ConvertCase{".", std::nullopt},
                      ConvertCase{"1,5", std::nullopt}, ConvertCase{"1e400", std::nullopt},
                      ConvertCase{"1e-400", 0.0}, ConvertCase{"\t40", std::nullopt},
                      ConvertCase{"40\t", std::nullopt}, ConvertCase{"\n40", std::nullopt}));

// The form alone: TextToNumber's texts, and those beyond the range of a number.
TEST(SpellsNumber, TheWholeTextHasTheFormOfANumberOfAnyMagnitude) {
    for (const char* text :
         {"55", " 55 ", " 52.5", "-3e2", ".5", "5.", "+5", "1e400", "-1e400", "1e-400"}) {
        EXPECT_TRUE(SpellsNumber(text)) << '"' << text << '"';
    }
    for (const char* text : {"", "   ", "55 cm", "abc", "5 5", "1e", ".", "1,5", "30cm", "80 t",
                             "1.5.3", "--5", "e5", "5\n", "\t52.5"}) {
        EXPECT_FALSE(SpellsNumber(text)) << '"' << text << '"';
    }
}

struct TextCase {
    double value;
    const char* expected;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.value;
}

class NumberTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(NumberTextTest, WritesFifteenSignificantDigits) {
    EXPECT_EQ(NumberText(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, NumberTextTest,
    ::testing::Values(TextCase{225, "225"}, TextCase{7.65, "7.65"}, TextCase{0.44, "0.44"},
                      TextCase{-15, "-15"}, TextCase{12, "12"}, TextCase{0, "0"},
                      TextCase{-0.0, "0"}, TextCase{2.0 / 3, "0.666666666666667"},
                      TextCase{1.0 / 3, "0.333333333333333"}, TextCase{0.1 + 0.2, "0.3"},
                      TextCase{100, "100"}, TextCase{123456789012345, "123456789012345"},
                      TextCase{1e15, "1E+15"}, TextCase{1.5e20, "1.5E+20"},
                      TextCase{0.0001, "0.0001"}, TextCase{0.00025, "0.00025"},
                      TextCase{0.000025, "2.5E-05"}, TextCase{-2.5e-7, "-2.5E-07"},
                      TextCase{999999999999999.9, "1E+15"}, TextCase{1e308, "1E+308"}));

TEST(NumberText, RereadsToTheSameValueRoundedToFifteenDigits) {
    for (double x :
         {1.0 / 7, 9.8108362, 12.909944487358056, 1e-310, 4.9e-324, 1.5e300, -123.456e-9}) {
        const std::string text = NumberText(x);
        EXPECT_EQ(ReadLeadingNumber(text), std::strtod(text.c_str(), nullptr)) << text;
        EXPECT_NEAR(ReadLeadingNumber(text) / x, 1.0, 1e-14) << text;
    }
    // The largest double rounds up beyond the range at 15 digits and reads back as itself.
    const double largest = std::numeric_limits<double>::max();
    EXPECT_EQ(ReadLeadingNumber(NumberText(largest)), largest);
}

struct RoundCase {
    double value;
    int digits;
    double expected;
};

void PrintTo(const RoundCase& c, std::ostream* out) {
    *out << c.value;
}

class RoundHalfEvenTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfEvenTest, TiesGoToTheEvenDigit) {
    EXPECT_EQ(RoundHalfEven(GetParam().value, GetParam().digits), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RoundHalfEvenTest,
    ::testing::Values(RoundCase{225.343, 0, 225}, RoundCase{2.5, 0, 2}, RoundCase{3.5, 0, 4},
                      RoundCase{-2.5, 0, -2}, RoundCase{7.331, 2, 7.33}, RoundCase{0.125, 2, 0.12},
                      RoundCase{0.375, 2, 0.38}, RoundCase{172.5, 0, 172}, RoundCase{173.5, 0, 174},
                      RoundCase{2.675, 2, 2.68}, RoundCase{1e300, 2, 1e300}, RoundCase{7.6, 2, 7.6},
                      // x * 100 between 2^52 and 2^53: still rounded
                      RoundCase{48630409515604.0546875, 2, 48630409515604.05},
                      RoundCase{-48630409515604.0546875, 2, -48630409515604.05}));

TEST(RoundHalfEven, LargeSteelAreaShowsItsNearestHundredth) {
    // The steel area of fy 5.427e-10 with the other inputs at their defaults.
    EXPECT_EQ(NumberText(RoundHalfEven(48630409515604.0546875, 2)), "48630409515604");
}

TEST(RoundHalfEven, SteelAreaShowsWithoutTrailingZero) {
    EXPECT_EQ(NumberText(RoundHalfEven(7.6, 2)), "7.6");
}

TEST(LargerAndSmaller, MakeTheOneTestAGreaterOrEqualB) {
    EXPECT_EQ(Larger(7.331, 7.65).value(), 7.65);
    EXPECT_EQ(Smaller(11.834, 12.91).value(), 11.834);
    // Equal arguments: Larger gives its first, Smaller its second (visible on signed zeros).
    EXPECT_TRUE(std::signbit(Larger(-0.0, 0.0).value()));
    EXPECT_FALSE(std::signbit(Smaller(-0.0, 0.0).value()));
}

TEST(SquareRoot, FailsOnlyForNegativeNumbers) {
    EXPECT_EQ(SquareRoot(250 / 1.5).value(), 12.909944487358056);
    EXPECT_EQ(SquareRoot(0).value(), 0);
    EXPECT_FALSE(std::signbit(SquareRoot(-0.0).value()));
    EXPECT_THROW(SquareRoot(-1), DesignFailure);
}

struct FailureCase {
    const char* what;
    Real (*operation)();
    FailureKind kind;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.what;
}

class ArithmeticFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ArithmeticFailureTest, FailsInsteadOfGivingInfinityOrNaN) {
    try {
        const Real result = GetParam().operation();
        FAIL() << GetParam().what << " gave " << result.value();
    } catch (const DesignFailure& failure) {
        EXPECT_EQ(failure.kind(), GetParam().kind) << GetParam().what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Operations, ArithmeticFailureTest,
    ::testing::Values(
        FailureCase{"1/0", [] { return Real(1) / 0; }, FailureKind::DivisionByZero},
        FailureCase{"0/0", [] { return Real(0) / 0; }, FailureKind::DivisionByZero},
        FailureCase{"1/-0", [] { return Real(1) / -0.0; }, FailureKind::DivisionByZero},
        FailureCase{"max*2", [] { return Real(1e308) * 10; }, FailureKind::Overflow},
        FailureCase{"max+max", [] { return Real(1.7e308) + 1.7e308; }, FailureKind::Overflow},
        FailureCase{"tiny division", [] { return Real(1e300) / 1e-300; }, FailureKind::Overflow},
        FailureCase{"(-8)^0.5", [] { return Power(-8, 0.5); }, FailureKind::NegativePower},
        FailureCase{"(-8)^(1/3)", [] { return Power(-8, 1.0 / 3); }, FailureKind::NegativePower},
        FailureCase{"0^-1", [] { return Power(0, -1); }, FailureKind::DivisionByZero},
        FailureCase{"10^400", [] { return Power(10, 400); }, FailureKind::Overflow}));

TEST(Power, SquaresOfNegativeNumbersAreOrdinary) {
    EXPECT_EQ(Power(-3, 2).value(), 9);
    EXPECT_EQ(Power(-2, 3).value(), -8);
    EXPECT_EQ(Power(2, 0.5).value(), std::sqrt(2.0));
}

}  // namespace
}  // namespace footing
