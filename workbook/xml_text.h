#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace footing::workbook {

/// A text as the content of a SpreadsheetML string (a shared string's <t>), so that Excel
/// reads back every character: & < > " as entities; tab and line feed as they are; the other
/// control characters, which XML 1.0 cannot carry, and U+FFFE and U+FFFF in Excel's own
/// escape _xHHHH_ (carriage return too, which an XML reader would turn into a line feed);
/// an underscore that would start such an escape as _x005F_, so that the text "_x0041_"
/// stays itself rather than becoming "A"; bytes that are no UTF-8 as U+FFFD.
///
///     XmlText("Total & <net>")   // "Total &amp; &lt;net&gt;"
///     XmlText("a\rb")            // "a_x000D_b"
///     XmlText("_x0041_")         // "_x005F_x0041_"
std::string XmlText(std::string_view utf8);

/// A text as an attribute's value between double quotes (a sheet's name): & < > " as
/// entities, tab, line feed and carriage return as character references (a reader would
/// make them blanks), and what XML 1.0 cannot carry, or is no UTF-8, as U+FFFD.
///
///     XmlAttribute("Bars \"B\"")   // "Bars &quot;B&quot;"
std::string XmlAttribute(std::string_view utf8);

/// How many characters Excel counts in a text, whose limits (31 in a sheet's name, 32,767
/// in a cell) are in its UTF-16 units: one for most characters, two beyond U+FFFF; bytes
/// that are no UTF-8 count as the U+FFFD they are written as.
///
///     ExcelLength("kg/cm²") == 6
std::size_t ExcelLength(std::string_view utf8);

}  // namespace footing::workbook
