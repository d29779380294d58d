#include <gtest/gtest.h>

#include <ostream>

#include <QFontInfo>

#include "runtime/font_mapping.h"

namespace footing::runtime {
namespace {

struct FontCase {
    const char* what;
    FontSpec stored;
    const char* text;
    const char* family;
    int pixels;
    bool bold;
};

// Names the case in test lists and failures, instead of its bytes.
void PrintTo(const FontCase& c, std::ostream* out) {
    *out << c.what;
}

const FontCase kFonts[] = {
    {"DefaultFont", {"MS Sans Serif", 8.25, false}, "Design", "Liberation Sans", 11, false},
    {"BoldBanner", {"MS Sans Serif", 12, true}, "WORKING", "Liberation Sans", 16, true},
    {"Tahoma", {"Tahoma", 9.75, true}, "EXIT", "Liberation Sans", 13, true},
    {"TimesNewRoman", {"Times New Roman", 8.25, true}, "d=16 mm", "Liberation Serif", 11, true},
    {"ArabicInTahoma", {"Tahoma", 9.75, true}, "طباعة النتائج", "DejaVu Sans", 13, true},
    {"ArabicInMsSansSerif", {"MS Sans Serif", 8.25, false}, "حمل 1,1", "DejaVu Sans", 11, false},
};

class FontMappingTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontMappingTest, MapsToAnInstalledFontSizedInPixels) {
    const FontCase& c = GetParam();
    const QFontInfo installed(MappedFont(c.stored, QString::fromUtf8(c.text)));
    EXPECT_EQ(installed.family(), c.family);
    EXPECT_EQ(installed.pixelSize(), c.pixels);
    EXPECT_EQ(installed.bold(), c.bold);
}

INSTANTIATE_TEST_SUITE_P(Fonts, FontMappingTest, ::testing::ValuesIn(kFonts),
                         [](const auto& test) { return std::string(test.param.what); });

}  // namespace
}  // namespace footing::runtime
