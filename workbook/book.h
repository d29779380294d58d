#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "workbook/workbook_sheet.h"

namespace footing::workbook {

/// The workbook as its file holds it, apart from how the file writes it: each cell resolved
/// to a number, a shared text or a blank, with the style it shows in; the texts kept once;
/// the styles the cells use; each column's width; the date the file carries. Made from the
/// sheets by BookOf; book_parts.h writes it.

/// How a cell looks: a number format of so many decimals, or General (for texts), and its
/// weight. A book's first style is always the plain one, Excel's default.
struct Style {
    std::optional<int> decimals;
    bool bold = false;
    friend bool operator==(const Style&, const Style&) = default;
};

struct BookCell {
    enum class Kind { kBlank, kNumber, kText };
    std::size_t column = 0;
    Kind kind = Kind::kBlank;
    double number = 0;      ///< a number's value
    std::size_t text = 0;   ///< a text's place in Book::texts
    std::size_t style = 0;  ///< its place in Book::styles
};

/// A row that has cells; rows without any are left out, as Excel leaves them.
struct BookRow {
    std::size_t row = 0;  ///< from 0, the header's
    std::vector<BookCell> cells;
};

struct BookSheet {
    std::string name;
    std::vector<BookRow> rows;
    /// Each column's width in characters, from the first column to the last one any row
    /// or the header reaches.
    std::vector<int> widths;
};

struct Book {
    std::vector<BookSheet> sheets;
    /// Every text once, in the order first met: the workbook's shared strings.
    std::vector<std::string> texts;
    /// How many cells hold a text.
    std::size_t textCells = 0;
    std::vector<Style> styles{Style{}};
    /// When the workbook was made, in seconds since 1970-01-01 00:00:00 UTC.
    std::int64_t date = 0;
};

/// The most rows and columns a sheet of Excel holds.
inline constexpr std::size_t kMaxRows = 1048576;
inline constexpr std::size_t kMaxColumns = 16384;

/// Why Excel would not open a workbook of these sheets, in the words a user reads after the
/// file's name, naming the sheet when one is at fault (a name that is empty, too long, has
/// a character Excel keeps out, starts or ends with an apostrophe, or is another sheet's
/// whatever the case; more rows or columns than a sheet holds; a text longer than a cell
/// holds); nothing when it would.
///
///     Refusal({{"F:1", {"Id"}, {}}})
///     // "sheet \"F:1\": Worksheet name cannot contain invalid characters: '[ ] : * ? / \\'"
std::optional<std::string> Refusal(const std::vector<Sheet>& sheets);

/// The book of sheets that Refusal accepts, dated date (seconds since 1970 UTC). A number
/// that is not finite becomes the text "-", a header cell a bold text; each column is as
/// wide as its longest shown text plus two characters, at least 6 and at most 60.
///
///     const Book book = BookOf({{"Footings", {"Id"}, {{Cell::Text("F1")}}}}, 1700000000);
///     book.texts   // {"Id", "F1"}
Book BookOf(const std::vector<Sheet>& sheets, std::int64_t date);

}  // namespace footing::workbook
