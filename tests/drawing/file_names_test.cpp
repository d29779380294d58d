// File names made from ids that come from outside: every one stays in its folder, shows,
// and replaces no other.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "drawing/file_names.h"

namespace footing::drawing {
namespace {

// Checks that FileNames.Take turns an id from outside into a file name with the given extension.
// Each table case pairs an id with the name a fresh FileNames should return. A separate test feeds
// one FileNames a run of ids to show that a name already handed out gets a numbered suffix.
// NameCase holds a case's label, id and expected file. PrintTo and the suite's name generator both
// use the label, so failures and test names never show the id's raw bytes.
struct NameCase {
    const char* name;
    std::string id;
    std::string file;
};

// Googletest prints a parameter through this, so a failure names the case by its label rather than
// dumping an id that may hold control bytes or a NUL.
void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.name;
}

class SafeFileNameTest : public ::testing::TestWithParam<NameCase> {};

// Each case builds its own FileNames, so no earlier name can add a suffix and the result shows the
// cleaning alone.
TEST_P(SafeFileNameTest, StaysInItsFolderAndShows) {
    drawing::FileNames names(".dxf");
    EXPECT_EQ(names.Take(GetParam().id), GetParam().file);
}

// The lambda names each test after its case's label, so labels must stay unique and use only
// letters, digits or underscores for googletest to accept them.
INSTANTIATE_TEST_SUITE_P(
    Ids, SafeFileNameTest,
    ::testing::Values(NameCase{"Plain", "C1", "C1.dxf"},
                      NameCase{"Blanks", "C 1-a_b", "C 1-a_b.dxf"},
                      NameCase{"Slash", "a/b", "a_b.dxf"}, NameCase{"Backslash", "a\\b", "a_b.dxf"},
                      NameCase{"Parent", "..", "__.dxf"},
                      NameCase{"ParentPath", "../../etc/passwd", "___.._etc_passwd.dxf"},
                      NameCase{"LeadingDots", "...x", "___x.dxf"},
                      NameCase{"TrailingDotsAndBlanks", "x. .", "x___.dxf"},
                      NameCase{"Absolute", "/tmp/x", "_tmp_x.dxf"},
                      NameCase{"Control", "a\nb\tc\x7f", "a_b_c_.dxf"},
                      NameCase{"Nul", std::string("a\0b", 3), "a_b.dxf"},
                      NameCase{"WindowsCharacters", "a:b*c?d\"e<f>g|h", "a_b_c_d_e_f_g_h.dxf"},
                      NameCase{"NonAscii",
                               "S\xC3\xBC"
                               "d",
                               "S__d.dxf"},
                      NameCase{"Empty", "", "footing.dxf"}, NameCase{"Device", "con", "con_.dxf"},
                      NameCase{"DeviceWithExtension", "NUL.txt", "NUL.txt_.dxf"},
                      NameCase{"Port", "COM1", "COM1_.dxf"},
                      NameCase{"NotAPort", "COM10", "COM10.dxf"},
                      NameCase{"Long", std::string(300, 'x'), std::string(100, 'x') + ".dxf"}),
    [](const ::testing::TestParamInfo<NameCase>& param) { return param.param.name; });

// One FileNames remembers every name it returns, so order matters: c1 clashes with C1.dxf ignoring
// case and becomes c1-2. The second C1 then skips to -3, since -2 is held. C1-2 gets C1-2-2, a_b
// clashes with the cleaned a/b, and both the empty id and footing land on footing.dxf.
TEST(FileNamesTest, ClashesGetDistinctNames) {
    drawing::FileNames names(".dxf");
    std::vector<std::string> taken;
    for (const char* id : {"C1", "c1", "C1", "C1-2", "a/b", "a_b", "", "footing"}) {
        taken.push_back(names.Take(id));
    }
    EXPECT_THAT(taken,
                ::testing::ElementsAre("C1.dxf", "c1-2.dxf", "C1-3.dxf", "C1-2-2.dxf", "a_b.dxf",
                                       "a_b-2.dxf", "footing.dxf", "footing-2.dxf"));
}

}  // namespace
}  // namespace footing::drawing
