#pragma once

// What a test does when a program it reads its outputs with (Chromium, poppler, LibreCAD,
// ezdxf, openpyxl, CUPS, Xvfb) is not on the machine: on a developer's machine it skips,
// saying what to install; in CI, which installs every one of them, it fails, so that a
// broken installation can never turn a suite green by skipping. Header only and without Qt,
// for every test executable.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace footing::testing {

/// Whether the tests run in CI: the variable CI set, as CI services set it (CI=true), and
/// not to "false" or "0".
///
///     CI=true ctest ...   // InContinuousIntegration() == true
inline bool InContinuousIntegration() {
    const char* ci = std::getenv("CI");
    if (ci == nullptr) {
        return false;
    }
    const std::string_view value(ci);
    return !value.empty() && value != "false" && value != "0";
}

}  // namespace footing::testing

/// Ends the current test (or its SetUp) when `available` is false, naming `what` is missing:
/// a failure in CI, a skip elsewhere. A statement; it returns from the function it is in,
/// which must return void.
///
///     FOOTING_NEEDS_TOOL(!FindProgram("pdftotext").empty(), "poppler-utils (pdftotext)");
#define FOOTING_NEEDS_TOOL(available, what)                                                   \
    do {                                                                                      \
        if (!(available)) {                                                                   \
            if (::footing::testing::InContinuousIntegration()) {                              \
                FAIL() << (what) << " is missing here, and CI must run this test "            \
                       << "(scripts/install-deps installs it)";                               \
            }                                                                                 \
            GTEST_SKIP() << (what) << " is missing here (scripts/install-deps installs it)";  \
        }                                                                                     \
    } while (false)
