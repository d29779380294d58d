#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QStringList>
#include <ostream>

#include "runtime/font_mapping.h"
#include "runtime/windowless_painter.h"
#include "tests/param_name.h"

namespace footing::runtime {
namespace {

struct WrapCase {
    const char* what;
    const char* caption;
    double width;  ///< logical pixels
    QStringList lines;
};

void PrintTo(const WrapCase& c, std::ostream* out) {
    *out << c.what;
}

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

// Captions break at blanks and nowhere else, whatever Unicode's line breaking would allow.
TEST_P(WrapTest, BreaksAtBlanksOnly) {
    const QFontMetricsF metrics(
        MappedFont(FontSpec{.family = "MS Sans Serif", .points = 9.75, .bold = true}));
    EXPECT_EQ(WrapAtBlanks(QString::fromUtf8(GetParam().caption), metrics, GetParam().width),
              GetParam().lines);
}

const WrapCase kWraps[] = {
    // Label32 is 57 pixels wide: the bar text stays whole and is cut at the edge.
    {"bar text wider than its label", "133#12/m'", 57, {"133#12/m'"}},
    {"bar text that fits", "7#12/m'", 57, {"7#12/m'"}},
    {"words wrap at blanks", "steel in two directions", 60, {"steel in", "two", "directions"}},
    {"a hyphen is no blank", "over-reinforced section", 60, {"over-reinforced", "section"}},
    {"leading blanks stay",
     " Anchorage and flexural Bond stress is safe ",
     177,
     {" Anchorage and flexural", "Bond stress is safe "}},
    {"double blanks inside a line stay", "bc(cm)  =", 73, {"bc(cm)  ="}},
    {"all on one line when it fits", "punch safe", 177, {"punch safe"}},
    {"empty caption", "", 50, {""}},
};
INSTANTIATE_TEST_SUITE_P(Captions, WrapTest, ::testing::ValuesIn(kWraps), [](const auto& test) {
    return footing::testing::ParamName(test.param.what);
});

}  // namespace
}  // namespace footing::runtime
