// Warnings reach the soak's report; the offscreen platform's notices do not.
#include <gtest/gtest.h>

#include <QtGlobal>

#include "tests/soak/qt_message_log.h"

namespace footing::testing {
namespace {

TEST(QtMessageLog, KeepsWarningsAndDropsPlatformNotices) {
    QtMessageLog log;
    qWarning("A click handler failed: %s", "division by zero");
    qWarning("This plugin does not support raise()");
    qDebug("a note for developers");
    const std::vector<std::string> warnings = log.Take();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings.front(), "A click handler failed: division by zero");
    EXPECT_TRUE(log.Take().empty());
}

}  // namespace
}  // namespace footing::testing
