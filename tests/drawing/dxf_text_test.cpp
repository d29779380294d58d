// Texts as a DXF file carries them: nothing in a text may break the file's lines or read
// as a control code, and every character survives as its escape.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "drawing/dxf_text.h"

namespace footing::drawing {
namespace {

// The input is raw UTF-8 bytes; the output is the exact text DxfText must return.
struct TextCase {
    const char* name;
    std::string in;
    std::string out;
};

// Prints only the case's name, so a failing case is not dumped as its raw bytes.
void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class DxfTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(DxfTextTest, EscapesWhatTheFileCannotCarry) {
    EXPECT_EQ(drawing::DxfText(GetParam().in), GetParam().out);
}

// Each bad byte becomes its own \U+FFFD, so the two-byte overlong form gives two and the surrogate
// three, while a whole character beyond the basic plane gives one. Line breaks, tabs and NUL are
// replaced too, and a backslash is escaped so it cannot start a code such as \P. The diameter
// signs, plus-minus and degree become %%c, %%p and %%d. The split literals keep a hex escape from
// taking in the next letter, and the NUL case passes its length because a C string ends at NUL.
INSTANTIATE_TEST_SUITE_P(
    Texts, DxfTextTest,
    ::testing::Values(TextCase{"Ascii", "7#12/m' C-1 (a)", "7#12/m' C-1 (a)"},
                      TextCase{"Latin",
                               "C1 S\xC3\xBC"
                               "d",
                               "C1 S\\U+00FCd"},
                      TextCase{"Arabic", "\xD8\xB9", "\\U+0639"},
                      TextCase{"LineFeed", "C1\nEOF", "C1\\U+FFFDEOF"},
                      TextCase{"CarriageReturnAndTab", "a\r\tb", "a\\U+FFFD\\U+FFFDb"},
                      TextCase{"Nul", std::string("a\0b", 3), "a\\U+FFFDb"},
                      TextCase{"Backslash", "a\\Pb", "a\\U+005CPb"},
                      TextCase{"BrokenUtf8", "a\xC3", "a\\U+FFFD"},
                      TextCase{"Overlong", "\xC0\xAF", "\\U+FFFD\\U+FFFD"},
                      TextCase{"Surrogate", "\xED\xA0\x80", "\\U+FFFD\\U+FFFD\\U+FFFD"},
                      TextCase{"BeyondBasicPlane", "\xF0\x9F\x98\x80", "\\U+FFFD"},
                      TextCase{"Diameter", "7 \xCF\x86 12 /m'", "7 %%c 12 /m'"},
                      TextCase{"DiameterSign",
                               "\xE2\x8C\x80"
                               "16",
                               "%%c16"},
                      TextCase{"PlusMinus",
                               "\xC2\xB1"
                               "0.00",
                               "%%p0.00"},
                      TextCase{"Degree", "45\xC2\xB0", "45%%d"}, TextCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<TextCase>& param) { return param.param.name; });

}  // namespace
}  // namespace footing::drawing
