#pragma once

#include <string>
#include <string_view>
#include <optional>

#include "engine/real.h"

namespace footing {

/// The pad thickness t in cm. It starts as the number read from its text box; after a
/// revision it holds the typed reply itself, which is shown as typed ("40.0" stays
/// "40.0"), and the number it converts to, which takes part in arithmetic.
///
///     Thickness t = Thickness::FromReply(" 40 ");   // throws for "", "abc", "55 cm"
///     t.Value();   // 40
///     t.Shown();   // " 40 "
class Thickness {
public:
    explicit Thickness(double number) : number_(number) {}

    /// The reply as the new thickness; throws DesignFailure when it does not convert.
    static Thickness FromReply(std::string reply);

    /// The thickness as a number: a reply as it converts.
    Real Value() const { return number_; }
    /// The thickness as it is shown: the reply text itself, or the number's text.
    std::string Shown() const;

private:
    Thickness(double number, std::string reply) : number_(number), reply_(std::move(reply)) {}

    // A reply converts to the same number every time: it is converted once.
    double number_;
    std::optional<std::string> reply_;
};

}  // namespace footing
