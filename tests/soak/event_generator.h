#pragma once

#include <QString>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/soak/soak_event.h"

namespace footing::testing {

/// Draws the user's events from a seed. Mostly sane values, so that designs complete and
/// revise their thickness often, mixed with every kind of text a user can type.
///
///     EventGenerator events(7);
///     SoakEvent first = events.Next();
class EventGenerator {
public:
    explicit EventGenerator(std::uint32_t seed);

    SoakEvent Next();

private:
    /// 0 .. n-1. Plain modulo rather than a std distribution: distributions differ between
    /// standard libraries, and a seed must replay the same events everywhere.
    std::uint32_t Pick(std::uint32_t n);
    /// An index drawn with the chance weight / (sum of the weights).
    std::size_t Weighted(std::initializer_list<std::uint32_t> weights);
    template <typename T, std::size_t N>
    const T& OneOf(const T (&items)[N]) {
        return items[Pick(static_cast<std::uint32_t>(N))];
    }

    SoakEvent Typing();
    SoakEvent Design(SoakEvent::Kind kind);
    SoakEvent ThinPad();

    QString BoxText(const std::string& box);
    QString PlausibleText(const std::string& box);
    QString Letters();
    QString LongDigits(int minimum, int maximum);
    std::vector<Reply> Replies(int count);
    Reply OneReply();
    std::string TextBox();

    std::mt19937 rng_;
};

}  // namespace footing::testing
