#include "tests/soak/event_generator.h"

#include <numeric>

#include "engine/input_boxes.h"
#include "tests/soak/starting_text.h"

namespace footing::testing {

namespace {

// Texts at the edges of what a double holds or of what a number looks like.
constexpr const char* kExtremeTexts[] = {"1e308",
                                         "-1e308",
                                         "1e-320",
                                         "0",
                                         "-0",
                                         "1e400",
                                         "-1e400",
                                         "1E+15",
                                         "0.00001",
                                         "-25",
                                         "99999999999999999999",
                                         "4.9e-324",
                                         "1.7976931348623157e308"};

// Blanks, commas, signs, points and exponents in every place.
constexpr const char* kOddTexts[] = {
    "",   "   ", " 2 5 ", "1,5",    "12.5.3", ".",    "+",   "-",   "e5",  "1e",  "1E+2", "-3.5e2",
    ".5", "5.",  "+40",   "2 45 7", "0x1A",   "&H10", "1d2", "--5", "+-5", "1e+", "5e-2 "};

// No 'n': a text the user types must never look like "inf" or "nan" to the checks.
constexpr char kLetterChars[] =
    "abcdefghijklmopqrstuvwxyzABCDEFGHIJKLMOPQRSTUVWXYZ $#,.-+e0123456789";

constexpr const char* kOddReplies[] = {"1e308", "-1e308", "1e-320", "1e400", "0",     "-5",
                                       "1E+15", "  60  ", "+45",    ".5e2",  "5.",    "55 cm",
                                       "abc",   "x",      "e",      "1,5",   "40.0.0"};

constexpr const char* kDecimals[] = {"", ".0", ".5"};

// Thin pads a footing can have (over 5 cm), and two it cannot, which end the run at once.
constexpr const char* kThinPads[] = {"6", "7", "8", "5", "-10", "5.5", "10"};

}  // namespace

EventGenerator::EventGenerator(std::uint32_t seed) : rng_(seed) {}

std::uint32_t EventGenerator::Pick(std::uint32_t n) {
    return static_cast<std::uint32_t>(rng_() % n);
}

std::size_t EventGenerator::Weighted(std::initializer_list<std::uint32_t> weights) {
    std::uint32_t draw = Pick(std::accumulate(weights.begin(), weights.end(), 0u));
    std::size_t index = 0;
    for (const std::uint32_t weight : weights) {
        if (draw < weight) {
            return index;
        }
        draw -= weight;
        ++index;
    }
    return weights.size() - 1;
}

SoakEvent EventGenerator::Next() {
    // Typing, Design, Enter, a bar row, print, a thin pad, the starting texts back.
    switch (Weighted({45, 18, 10, 14, 4, 2, 7})) {
        case 0:
            return Typing();
        case 1:
            return Design(SoakEvent::Kind::DesignClick);
        case 2:
            return Design(SoakEvent::Kind::DesignEnter);
        case 3:
            return SoakEvent{.kind = SoakEvent::Kind::PickRow, .row = static_cast<int>(Pick(8))};
        case 4:
            return SoakEvent{.kind = SoakEvent::Kind::Print};
        case 5:
            return ThinPad();
        default:
            return SoakEvent{.kind = SoakEvent::Kind::ResetBoxes};
    }
}

std::string EventGenerator::TextBox() {
    const auto index = Pick(static_cast<std::uint32_t>(kInputBoxes.size()));
    return std::string(SlotName(kInputBoxes[index].slot));
}

SoakEvent EventGenerator::Typing() {
    SoakEvent event{.kind = SoakEvent::Kind::Type, .box = TextBox()};
    event.text = BoxText(event.box);
    return event;
}

SoakEvent EventGenerator::Design(SoakEvent::Kind kind) {
    SoakEvent event{.kind = kind};
    if (kind == SoakEvent::Kind::DesignEnter) {
        event.box = TextBox();
    }
    event.replies = Replies(static_cast<int>(Pick(6)));
    return event;
}

// A pad far too thin, revised upwards in small steps: many questions in one run.
SoakEvent EventGenerator::ThinPad() {
    SoakEvent event{.kind = SoakEvent::Kind::ThinPad, .text = OneOf(kThinPads)};
    const int count = 20 + static_cast<int>(Pick(21));
    // Replies of 5 cm or less would end the run: start above them.
    int thickness = 6 + static_cast<int>(Pick(5));
    for (int i = 0; i < count; ++i) {
        if (Pick(4) == 0) {
            event.replies.push_back({Reply::Kind::AcceptDefault, {}});
        } else {
            event.replies.push_back({Reply::Kind::Type, QString::number(thickness)});
        }
        thickness += 1 + static_cast<int>(Pick(4));
    }
    return event;
}

QString EventGenerator::BoxText(const std::string& box) {
    // The starting text, a plausible value, an extreme, an odd form, letters, long digits.
    switch (Weighted({40, 30, 8, 10, 6, 6})) {
        case 0:
            return StartingText(box);
        case 1:
            return PlausibleText(box);
        case 2:
            return OneOf(kExtremeTexts);
        case 3:
            return OneOf(kOddTexts);
        case 4:
            return Letters();
        default:
            return LongDigits(16, 330);
    }
}

// The default scaled by 0.5 to 2, with up to two decimals: mostly a footing that can be
// designed, sometimes one that needs a thicker pad or fewer bars.
QString EventGenerator::PlausibleText(const std::string& box) {
    const double scale = 0.5 + Pick(1501) / 1000.0;
    const double value = StartingText(box).toDouble() * scale;
    return QString::number(value, 'f', static_cast<int>(Pick(3)));
}

QString EventGenerator::Letters() {
    QString text;
    const int length = 1 + static_cast<int>(Pick(8));
    for (int i = 0; i < length; ++i) {
        text += QChar(kLetterChars[Pick(sizeof kLetterChars - 1)]);
    }
    return text;
}

// A long run of digits, perhaps signed, perhaps with a point somewhere in it.
QString EventGenerator::LongDigits(int minimum, int maximum) {
    const int length =
        minimum + static_cast<int>(Pick(static_cast<std::uint32_t>(maximum - minimum + 1)));
    QString text = Pick(4) == 0 ? QStringLiteral("-") : QString();
    const int point =
        Pick(3) == 0 ? static_cast<int>(Pick(static_cast<std::uint32_t>(length))) : -1;
    for (int i = 0; i < length; ++i) {
        if (i == point) {
            text += '.';
        }
        text += QChar('0' + static_cast<int>(Pick(10)));
    }
    return text;
}

std::vector<Reply> EventGenerator::Replies(int count) {
    std::vector<Reply> replies;
    for (int i = 0; i < count; ++i) {
        replies.push_back(OneReply());
    }
    return replies;
}

Reply EventGenerator::OneReply() {
    // The default, a thickness, "40.0", blanks, nothing, Cancel, an odd reply, long digits.
    switch (Weighted({30, 25, 5, 5, 5, 10, 15, 5})) {
        case 0:
            return {Reply::Kind::AcceptDefault, {}};
        case 1: {
            const int whole = 20 + static_cast<int>(Pick(101));
            return {Reply::Kind::Type, QString::number(whole) + OneOf(kDecimals)};
        }
        case 2:
            return {Reply::Kind::Type, QStringLiteral("40.0")};
        case 3:
            return {Reply::Kind::Type, QString(1 + static_cast<int>(Pick(3)), ' ')};
        case 4:
            return {Reply::Kind::Type, QString()};
        case 5:
            return {Reply::Kind::Cancel, {}};
        case 6:
            return {Reply::Kind::Type, OneOf(kOddReplies)};
        default:
            return {Reply::Kind::Type, LongDigits(20, 40)};
    }
}

}  // namespace footing::testing
