// What the workbook's parts write that a reader does not check closely: the document's
// dates, across leap days and to the last second of 9999, and the columns' widths as Excel
// keeps them.

#include <gtest/gtest.h>

#include <cstdint>

#include "workbook/book_parts.h"

namespace footing::workbook {
namespace {

TEST(PropertyDate, WritesUtcToTheSecond) {
    const struct {
        std::int64_t seconds;
        const char* date;
    } cases[] = {
        {0, "1970-01-01T00:00:00Z"},
        {68169600, "1972-02-29T00:00:00Z"},   // the first leap day after 1970
        {951782400, "2000-02-29T00:00:00Z"},  // a century that is a leap year
        {951868800, "2000-03-01T00:00:00Z"},
        {4107456000, "2100-02-28T00:00:00Z"},  // a century that is not
        {4107542400, "2100-03-01T00:00:00Z"},
        {1700000000, "2023-11-14T22:13:20Z"},
        {253402300799, "9999-12-31T23:59:59Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PropertyDate(c.seconds), c.date) << c.seconds;
    }
}

// Excel's: w characters of 7 pixels and 5 of padding, kept in 256ths of a character.
TEST(StoredWidth, IsExcelsWidthOfSoManyCharacters) {
    const struct {
        int characters;
        double stored;
    } cases[] = {{6, 6.7109375}, {10, 10.7109375}, {23, 23.7109375}, {60, 60.7109375}};
    for (const auto& c : cases) {
        EXPECT_EQ(StoredWidth(c.characters), c.stored) << c.characters;
    }
}

}  // namespace
}  // namespace footing::workbook
