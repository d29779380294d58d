#include "engine/number_rules.h"

#include <gtest/gtest.h>

TEST(Placeholder, Builds) { EXPECT_EQ(footing::NumberText(225), "225"); }
