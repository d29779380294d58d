#pragma once

#include <string>
#include <string_view>

namespace footing::drawing {

/// A text as a DXF R2000 file may carry it in one group: plain ASCII as it is; φ (and ⌀),
/// ± and ° as their codes %%c, %%p and %%d; every other character as its \U+XXXX escape
/// (the file's code page is ANSI), control
/// characters (which would break the file's lines) and bytes that are not UTF-8 as
/// U+FFFD, and a backslash as its escape too, so a text never reads as a control code.
///
///     DxfText("C1 Süd")        // "C1 S\U+00FCd"
///     DxfText("7 φ 12 /m'")    // "7 %%c 12 /m'"
std::string DxfText(std::string_view utf8);

}  // namespace footing::drawing
