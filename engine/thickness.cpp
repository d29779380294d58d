#include "engine/thickness.h"

#include "engine/number_rules.h"

namespace footing {

namespace {

double Convert(std::string_view reply) {
    if (const auto number = TextToNumber(reply)) {
        return *number;
    }
    if (reply.empty()) {
        throw DesignFailure(FailureKind::Cancelled, "the thickness question was cancelled");
    }
    throw DesignFailure(FailureKind::RejectedReply,
                        "the reply \"" + std::string(reply) + "\" is not a number");
}

}  // namespace

Thickness Thickness::FromReply(std::string reply) {
    Convert(reply);
    return Thickness(std::move(reply));
}

Real Thickness::Value() const {
    if (const auto* number = std::get_if<double>(&value_)) {
        return *number;
    }
    return Convert(std::get<std::string>(value_));
}

std::string Thickness::Shown() const {
    if (const auto* number = std::get_if<double>(&value_)) {
        return NumberText(*number);
    }
    return std::get<std::string>(value_);
}

}  // namespace footing
