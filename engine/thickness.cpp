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
    const double number = Convert(reply);
    return Thickness(number, std::move(reply));
}

std::string Thickness::Shown() const {
    return reply_ ? *reply_ : NumberText(number_);
}

}  // namespace footing
