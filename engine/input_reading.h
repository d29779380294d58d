#pragma once

#include <string>
#include <string_view>

namespace footing {

/// Why a box's text is read otherwise than it is written (ReadLeadingNumber), or "" when
/// the whole text is a number: "only \".\" is a decimal point", "it is empty", ...
///
///     ReadingNote("1,5")   // "only \".\" is a decimal point"
///     ReadingNote(" 40 ")  // ""
std::string ReadingNote(std::string_view text);

/// The warning an engineer gets for such a text, naming where it came from, or "":
///
///     ReadingWarning("qa", "1,5")   // "qa \"1,5\" reads as 1: only \".\" is a decimal point"
std::string ReadingWarning(std::string_view name, std::string_view text);

}  // namespace footing
