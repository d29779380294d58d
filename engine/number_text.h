#pragma once

#include <charconv>

namespace footing {

/// Doubles read from and written to text exactly as std::from_chars and std::to_chars do, on
/// every standard library: some have no floating-point forms of those. Each writer fills
/// [first, last) and returns the end of its text, or {last, std::errc::value_too_large} when
/// the text does not fit; no writer or reader uses a locale.
///
///     char text[32];
///     WriteShortest(text, std::end(text), 150000.0);        // "150000"
///     WriteShortest(text, std::end(text), 100000.0);        // "1e+05"
///     WriteScientific(text, std::end(text), 1.0 / 3, 3);    // "3.333e-01"
///     WriteFixed(text, std::end(text), 2.675, 2);           // "2.67"
///     const std::string_view huge = "1e999";
///     double x = 0;
///     ReadDouble(huge.data(), huge.data() + huge.size(), x).ec;  // result_out_of_range; x is 0

/// The decimal number at first, as std::from_chars(first, last, value, general) reads it:
/// [-]digits[.digits][e[sign]digits], or inf, infinity or nan[(chars)]; no '+', no blank.
/// ec is invalid_argument when first spells none, result_out_of_range when its magnitude
/// is beyond a double or too small to be anything but zero; value is set only on success.
std::from_chars_result ReadDouble(const char* first, const char* last, double& value);

/// The shortest text that reads back as value, as std::to_chars(first, last, value) writes
/// it: fixed (1500, 0.001) or scientific (1e+05, 1.5e-07), whichever is shorter, fixed on
/// a tie; a whole number in fixed form written with every digit of its exact value.
std::to_chars_result WriteShortest(char* first, char* last, double value);

/// value with one digit before the point and precision after it, correctly rounded, as
/// std::to_chars(first, last, value, std::chars_format::scientific, precision): 1.50e+20.
std::to_chars_result WriteScientific(char* first, char* last, double value, int precision);

/// value with precision decimals, correctly rounded from its exact binary value, as
/// std::to_chars(first, last, value, std::chars_format::fixed, precision): 2.675 gives 2.67.
std::to_chars_result WriteFixed(char* first, char* last, double value, int precision);

}  // namespace footing
