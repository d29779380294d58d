#include "engine/number_text.h"

#include <fast_float/fast_float.h>
#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <utility>

namespace footing {

namespace {

std::to_chars_result TooLarge(char* last) {
    return {last, std::errc::value_too_large};
}

std::to_chars_result Place(char* first, char* last, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(last - first)) {
        return TooLarge(last);
    }
    return {std::copy(text.begin(), text.end(), first), std::errc()};
}

// fmt's text of the arguments in [first, last), or value_too_large when it needs more room.
// The format is compiled (FMT_COMPILE): parsing it afresh for every number was a tenth of a
// schedule's time.
template <typename Compiled, typename... Args>
std::to_chars_result Format(char* first, char* last, const Compiled& format, Args&&... args) {
    const auto room = static_cast<std::size_t>(last - first);
    const auto written = fmt::format_to_n(first, room, format, std::forward<Args>(args)...);
    if (written.size > room) {
        return TooLarge(last);
    }
    return {written.out, std::errc()};
}

// A finite double's shortest round-trip digits, without leading or trailing zeros (one 0
// for zero), and the decimal exponent of the last: the value is digits x 10^exponent.
struct ShortestDigits {
    bool negative = false;
    std::array<char, 32> buffer{};  // as long as fmt's text, which holds them
    int count = 0;
    int exponent = 0;
};

// fmt writes the shortest digits, but in forms of its own: 1e5 as "100000" where to_chars
// writes "1e+05", 1.5e20 as "1.5e+20" where to_chars writes all 21 digits. Only the digits
// and their place are kept.
ShortestDigits ShortestOf(double value) {
    std::array<char, 32> text{};
    const auto written = fmt::format_to_n(text.data(), text.size(), FMT_COMPILE("{}"), value);
    const std::string_view shown(text.data(), static_cast<std::size_t>(written.out - text.data()));
    ShortestDigits digits;
    std::size_t i = 0;
    if (i < shown.size() && shown[i] == '-') {
        digits.negative = true;
        ++i;
    }
    // How many of the digits kept stand before the point: 3 in 123.4, -2 in 0.00123.
    int beforePoint = 0;
    bool point = false;
    for (; i < shown.size() && shown[i] != 'e'; ++i) {
        if (shown[i] == '.') {
            point = true;
        } else if (digits.count > 0 || shown[i] != '0') {
            digits.buffer[static_cast<std::size_t>(digits.count++)] = shown[i];
            beforePoint += point ? 0 : 1;
        } else if (point) {
            --beforePoint;  // a zero between the point and the first digit
        }
    }
    int exponent = 0;
    if (i < shown.size()) {
        std::from_chars(shown.data() + i + (shown[i + 1] == '+' ? 2 : 1),
                        shown.data() + shown.size(), exponent);
    }
    if (digits.count == 0) {
        digits.buffer[0] = '0';
        digits.count = 1;
        return digits;
    }
    digits.exponent = exponent + beforePoint - digits.count;
    while (digits.count > 1 && digits.buffer[static_cast<std::size_t>(digits.count - 1)] == '0') {
        --digits.count;
        ++digits.exponent;
    }
    return digits;
}

}  // namespace

std::from_chars_result ReadDouble(const char* first, const char* last, double& value) {
    double read = 0.0;
    const auto result = fast_float::from_chars(first, last, read);
    if (result.ec != std::errc()) {
        return {result.ptr, result.ec};
    }
    // Some versions of fast_float give an infinity for a magnitude beyond a double and zero
    // for one below the least subnormal, where from_chars reports them out of range.
    const char* number = first + (*first == '-' ? 1 : 0);
    const bool spelledInfinity = *number == 'i' || *number == 'I';
    const char* exponent =
        std::find_if(number, result.ptr, [](char c) { return c == 'e' || c == 'E'; });
    const bool nonZeroDigit =
        std::find_if(number, exponent, [](char c) { return c >= '1' && c <= '9'; }) != exponent;
    if ((std::isinf(read) && !spelledInfinity) || (read == 0.0 && nonZeroDigit)) {
        return {result.ptr, std::errc::result_out_of_range};
    }
    value = read;
    return {result.ptr, std::errc()};
}

std::to_chars_result WriteShortest(char* first, char* last, double value) {
    if (!std::isfinite(value)) {
        return Place(first, last,
                     std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan")
                                       : (value < 0 ? "-inf" : "inf"));
    }
    const ShortestDigits shortest = ShortestOf(value);
    const std::string_view digits(shortest.buffer.data(), static_cast<std::size_t>(shortest.count));
    const int count = shortest.count;
    const int exponent = shortest.exponent;
    // Fixed where it is no longer than scientific with its two exponent digits:
    // 1e-3 "0.001" = "1e-03" and 1e4 "10000" = "1e+04" for one digit; 1234e-7 "0.0001234" =
    // "1.234e-04" and 1234e5 "123400000" = "1.234e+08" for more.
    const bool fixed =
        count == 1 ? exponent >= -3 && exponent <= 4 : exponent >= -(count + 3) && exponent <= 5;
    std::array<char, 32> text{};
    std::size_t size = 0;
    const auto put = [&](char c) { text[size++] = c; };
    const auto putAll = [&](std::string_view part) {
        for (char c : part) {
            put(c);
        }
    };
    if (shortest.negative) {
        put('-');
    }
    if (fixed && exponent > 0) {
        // A whole number past its shortest digits is written with the digits of its exact
        // value, as printf's %.0f writes it: 123456789012345683968, not ...680000.
        return Format(first, last, FMT_COMPILE("{:.0f}"), value);
    }
    if (fixed) {
        const int beforePoint = count + exponent;
        if (beforePoint > 0) {
            putAll(digits.substr(0, static_cast<std::size_t>(beforePoint)));
            if (exponent < 0) {
                put('.');
                putAll(digits.substr(static_cast<std::size_t>(beforePoint)));
            }
        } else {
            putAll("0.");
            for (int i = beforePoint; i < 0; ++i) {
                put('0');
            }
            putAll(digits);
        }
    } else {
        put(digits.front());
        if (count > 1) {
            put('.');
            putAll(digits.substr(1));
        }
        const int scientific = exponent + count - 1;
        put('e');
        put(scientific < 0 ? '-' : '+');
        const int magnitude = scientific < 0 ? -scientific : scientific;
        if (magnitude >= 100) {
            put(static_cast<char>('0' + magnitude / 100));
        }
        put(static_cast<char>('0' + magnitude / 10 % 10));
        put(static_cast<char>('0' + magnitude % 10));
    }
    return Place(first, last, std::string_view(text.data(), size));
}

std::to_chars_result WriteScientific(char* first, char* last, double value, int precision) {
    return Format(first, last, FMT_COMPILE("{:.{}e}"), value, precision);
}

std::to_chars_result WriteFixed(char* first, char* last, double value, int precision) {
    return Format(first, last, FMT_COMPILE("{:.{}f}"), value, precision);
}

}  // namespace footing
