#pragma once

#include <cmath>
#include <compare>

#include "engine/design_failure.h"

namespace footing {

/// A 64-bit float whose every arithmetic step either gives a finite number or throws
/// DesignFailure: division by zero, overflow and a negative base to a fractional power
/// never turn into an infinity or a NaN. Each operator is one rounded IEEE operation,
/// so a formula written with Reals is computed in exactly the grouping it is written in.
///
///     Real A = (Pu * 1.1) / ((1.5 * qa) * 10);   // throws when qa is 0
class Real {
public:
    // Implicit on purpose: constants and read values take part as exact doubles.
    constexpr Real(double value = 0.0) : value_(value) {}

    constexpr double value() const { return value_; }

    friend Real operator+(Real a, Real b) { return Finite(a.value_ + b.value_); }
    friend Real operator-(Real a, Real b) { return Finite(a.value_ - b.value_); }
    friend Real operator*(Real a, Real b) { return Finite(a.value_ * b.value_); }
    friend Real operator/(Real a, Real b) {
        if (b.value_ == 0.0) {
            throw DesignFailure(FailureKind::DivisionByZero, "division by zero");
        }
        return Finite(a.value_ / b.value_);
    }
    friend constexpr Real operator-(Real a) { return Real(-a.value_); }

    friend constexpr bool operator==(Real a, Real b) { return a.value_ == b.value_; }
    friend constexpr std::partial_ordering operator<=>(Real a, Real b) {
        return a.value_ <=> b.value_;
    }

    /// r itself when it is finite; otherwise the overflow failure.
    static Real Finite(double r) {
        if (!std::isfinite(r)) {
            throw DesignFailure(FailureKind::Overflow, "a result beyond the range of a number");
        }
        return Real(r);
    }

private:
    double value_;
};

/// base raised to exponent in double precision; fails for a negative base with a
/// fractional exponent, for 0 to a negative power and for a result out of range.
Real Power(Real base, Real exponent);

}  // namespace footing
