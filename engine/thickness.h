#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "engine/real.h"

namespace footing {

/// The pad thickness t in cm. It starts as the number read from its text box; after a
/// revision it holds the typed reply itself, which is shown as typed ("40.0" stays
/// "40.0") and converted afresh each time it takes part in arithmetic.
///
///     Thickness t = Thickness::FromReply(" 40 ");   // throws for "", "abc", "55 cm"
///     t.Value();   // 40
///     t.Shown();   // " 40 "
class Thickness {
public:
    explicit Thickness(double number) : value_(number) {}

    /// The reply as the new thickness; throws DesignFailure when it does not convert.
    static Thickness FromReply(std::string reply);

    /// The thickness as a number (a reply is converted again).
    Real Value() const;
    /// The thickness as it is shown: the reply text itself, or the number's text.
    std::string Shown() const;

private:
    explicit Thickness(std::string reply) : value_(std::move(reply)) {}

    std::variant<double, std::string> value_;
};

}  // namespace footing
