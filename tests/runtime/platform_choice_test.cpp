/*
 * Checks which Qt platform list PreferredPlatform picks for each combination of display variables
 * and user choice. Each case pairs a setting with the expected list, and gtest runs the single
 * test once per case.
 */
#include "runtime/platform_choice.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include "tests/param_name.h"

namespace footing::runtime {
namespace {

struct PlatformCase {
    const char* what;
    PlatformSetting setting;
    std::string expected;
};

// gtest calls this to print a parameter, so failures show the case's description instead of its
// raw bytes.
void PrintTo(const PlatformCase& c, std::ostream* out) {
    *out << c.what;
}

class PlatformChoiceTest : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(PlatformChoiceTest, PrefersX11OnlyWhereTheUserChoseNothing) {
    // The expected list holds "xcb" only when an X display exists and nothing was chosen, with
    // "wayland" added after it when a Wayland display exists too; in every other case it is empty.
    EXPECT_EQ(PreferredPlatform(GetParam().setting), GetParam().expected);
}

const PlatformCase kCases[] = {
    {"X11 desktop", {.xDisplay = ":0"}, "xcb"},
    {"Wayland desktop with XWayland",
     {.xDisplay = ":0", .waylandDisplay = "wayland-0"},
     "xcb;wayland"},
    {"Wayland desktop without X", {.waylandDisplay = "wayland-0"}, ""},
    {"no display at all", {}, ""},
    {"platform chosen in the environment",
     {.chosen = "wayland", .xDisplay = ":0", .waylandDisplay = "wayland-0"},
     ""},
    {"platform chosen on the command line",
     {.chosenOnCommandLine = true, .xDisplay = ":0", .waylandDisplay = "wayland-0"},
     ""},
};
INSTANTIATE_TEST_SUITE_P(Desktops, PlatformChoiceTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) {
                             // Each instance is named from its description through ParamName.
                             return footing::testing::ParamName(test.param.what);
                         });

}  // namespace
}  // namespace footing::runtime
