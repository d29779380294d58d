#include "engine/input_reading.h"

#include <algorithm>
#include <iterator>

#include "engine/number_rules.h"

namespace footing {

namespace {

// Whether a text without blanks starts as a number does: [sign] digit, or [sign] '.' digit.
bool StartsWithNumber(std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        text.remove_prefix(1);
    }
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
    }
    return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

}  // namespace

std::string ReadingNote(std::string_view text) {
    if (TextToNumber(text)) {
        return {};
    }
    std::string compact;
    std::copy_if(text.begin(), text.end(), std::back_inserter(compact),
                 [](char c) { return c != ' ' && c != '\t' && c != '\n'; });
    if (compact.empty()) {
        return "it is empty";
    }
    if (SpellsNumber(text)) {
        return "it is beyond the range of a number";
    }
    // Only blanks may stand around a number; a tab or a line feed there is dropped too.
    const std::size_t first = text.find_first_not_of(" \t\n");
    const std::size_t last = text.find_last_not_of(" \t\n");
    if (SpellsNumber(text.substr(first, last - first + 1))) {
        return "a tab or line feed around the number is dropped";
    }
    if (SpellsNumber(compact)) {
        return "blanks inside a number are dropped";
    }
    if (!StartsWithNumber(compact)) {
        return "it does not start with a number";
    }
    if (compact.find(',') != std::string::npos) {
        return "only \".\" is a decimal point";
    }
    return "what follows the number is ignored";
}

std::string ReadingWarning(std::string_view name, std::string_view text) {
    const std::string note = ReadingNote(text);
    if (note.empty()) {
        return {};
    }
    return std::string(name) + " \"" + std::string(text) + "\" reads as " +
           NumberText(ReadLeadingNumber(text)) + ": " + note;
}

}  // namespace footing
