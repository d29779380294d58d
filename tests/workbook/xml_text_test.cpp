// Texts as the workbook's XML writes them: XML's entities, Excel's _xHHHH_ escape for what
// XML 1.0 cannot carry, U+FFFD for bytes that are no UTF-8 (one for each longest start of a
// sequence that could have been one, as Unicode advises), and lengths as Excel counts them.

#include <gtest/gtest.h>

#include <string>

#include "workbook/xml_text.h"

namespace footing::workbook {
namespace {

const std::string kReplaced = "\xEF\xBF\xBD";  // U+FFFD

struct Case {
    const char* what;
    std::string text;
    std::string written;
};

TEST(XmlText, WritesWhatXmlCarriesAndEscapesTheRest) {
    const Case cases[] = {
        {"plain", "F1 225.3", "F1 225.3"},
        {"XML's own characters", "a & b < c > d \" e ' f", "a &amp; b &lt; c &gt; d &quot; e ' f"},
        {"tab and line feed as they are", "1\t2\n3", "1\t2\n3"},
        {"a carriage return, which XML would make a line feed", "a\r\nb", "a_x000D_\nb"},
        {"a NUL byte", std::string("a\0b", 3), "a_x0000_b"},
        {"the first and last control characters", "\x01\x1f", "_x0001__x001F_"},
        {"delete and a C1 control, which XML carries", "\x7f\xc2\x85", "\x7f\xc2\x85"},
        {"the two noncharacters XML keeps out", "\xef\xbf\xbe\xef\xbf\xbf", "_xFFFE__xFFFF_"},
        {"any script", "σ ≤ kg/cm² 😀", "σ ≤ kg/cm² 😀"},
        {"Excel's escape as text", "_x0041_", "_x005F_x0041_"},
        {"with lower-case digits, after an underscore", "__x00e9_", "__x005F_x00e9_"},
        {"not an escape: upper-case X", "_X0041_", "_X0041_"},
        {"not an escape: three digits", "_x004_", "_x004_"},
        {"not an escape: no closing underscore", "_x00411", "_x00411"},
        {"not an escape: cut short", "_x0041", "_x0041"},
        {"a byte no UTF-8 starts with", "a\377b", "a" + kReplaced + "b"},
        {"a stray continuation byte", "\x80", kReplaced},
        {"a sequence cut short at the end", "a\xe2\x82", "a" + kReplaced},
        {"a sequence cut short before ASCII", "\xc3(", kReplaced + "("},
        {"an overlong slash", "\xc0\xaf", kReplaced + kReplaced},
        {"an overlong three-byte form", "\xe0\x80\xaf", kReplaced + kReplaced + kReplaced},
        {"a surrogate", "\xed\xa0\x80", kReplaced + kReplaced + kReplaced},
        {"past U+10FFFF", "\xf4\x90\x80\x80", kReplaced + kReplaced + kReplaced + kReplaced},
        {"the last code point", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XmlText(c.text), c.written) << c.what;
    }
}

TEST(XmlAttribute, WritesANameBetweenDoubleQuotes) {
    const Case cases[] = {
        {"plain", "Schedule", "Schedule"},
        {"XML's own characters", "R&D <\"new\"> 'x'", "R&amp;D &lt;&quot;new&quot;&gt; 'x'"},
        {"blanks a reader would make spaces", "a\tb\nc\rd", "a&#9;b&#10;c&#13;d"},
        {"a control character", "a\001b", "a" + kReplaced + "b"},
        {"a noncharacter", "\xef\xbf\xbe", kReplaced},
        {"Excel's escape, which names do not take", "_x0041_", "_x0041_"},
        {"bytes that are no UTF-8", "\xff", kReplaced},
        {"any script", "Σχέδιο", "Σχέδιο"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XmlAttribute(c.text), c.written) << c.what;
    }
}

TEST(ExcelLength, CountsUtf16Units) {
    const struct {
        std::string text;
        std::size_t length;
    } cases[] = {
        {"", 0},       {"F1", 2},
        {"kg/cm²", 6}, {"Σχέδιο", 6},
        {"≤", 1},      {"😀", 2},  // beyond U+FFFF: a surrogate pair
        {"a\377b", 3}, {std::string(31, 'x'), 31},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExcelLength(c.text), c.length) << c.text;
    }
}

}  // namespace
}  // namespace footing::workbook
