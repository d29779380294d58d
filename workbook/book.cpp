#include "workbook/book.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>

#include "engine/number_text.h"
#include "workbook/xml_text.h"

namespace footing::workbook {

namespace {

constexpr int kMaxDecimals = 15;  // the digits a double holds
constexpr std::size_t kWidthMargin = 2;
constexpr std::size_t kMinWidth = 6;
constexpr std::size_t kMaxWidth = 60;
constexpr const char* kNotFinite = "-";

constexpr std::size_t kMaxNameLength = 31;
constexpr std::size_t kMaxTextLength = 32767;
constexpr std::string_view kNameKeepsOut = "[]:*?/\\";

// Refusals in the words footing-cli has always given, those of Excel writers generally, so
// that a user who meets one sees nothing new.
constexpr const char* kNameTooLong = "Worksheet name exceeds Excel's limit of 31 characters.";
constexpr const char* kNameCharacter =
    "Worksheet name cannot contain invalid characters: '[ ] : * ? / \\'";
constexpr const char* kNameApostrophe = "Worksheet name cannot start or end with an apostrophe.";
constexpr const char* kNameInUse = "Worksheet name is already in use.";
constexpr const char* kOutOfRange = "Worksheet row or column index out of range.";
constexpr const char* kTextTooLong = "String exceeds Excel's limit of 32,767 characters.";

int DecimalsOf(const Cell& cell) {
    return std::clamp(cell.decimals, 0, kMaxDecimals);
}

bool IsFiniteNumber(const Cell& cell) {
    const auto* number = std::get_if<double>(&cell.value);
    return number != nullptr && std::isfinite(*number);
}

// The text a reader sees in the cell, a number as its format shows it. WriteFixed, unlike
// printf, is the same in every locale.
std::string ShownText(const Cell& cell) {
    if (const auto* text = std::get_if<std::string>(&cell.value)) {
        return *text;
    }
    if (const auto* number = std::get_if<double>(&cell.value)) {
        if (!std::isfinite(*number)) {
            return kNotFinite;
        }
        // Room for the widest double (309 digits) with its sign, point and decimals.
        std::array<char, 400> shown;
        const auto end =
            WriteFixed(shown.data(), shown.data() + shown.size(), *number, DecimalsOf(cell));
        return std::string(shown.data(), end.ptr);
    }
    return {};
}

// Characters, not bytes, so that "kg/cm²" is as wide as it looks.
std::size_t Characters(const std::string& utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }));
}

// Excel tells sheet names apart without regard to case; here the case of ASCII letters alone
// (the schedule's names are English), so "Σ" and "σ" still pass as two names.
bool SameName(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

// Why the name of sheets[i] cannot be, among the sheets before it.
std::optional<std::string> NameRefusal(const std::vector<Sheet>& sheets, std::size_t i) {
    const std::string& name = sheets[i].name;
    if (ExcelLength(name) > kMaxNameLength) {
        return kNameTooLong;
    }
    if (name.find_first_of(kNameKeepsOut) != std::string::npos) {
        return kNameCharacter;
    }
    if (name.front() == '\'' || name.back() == '\'') {
        return kNameApostrophe;
    }
    const auto before = sheets.begin() + static_cast<std::ptrdiff_t>(i);
    if (std::any_of(sheets.begin(), before,
                    [&](const Sheet& other) { return SameName(other.name, name); })) {
        return kNameInUse;
    }
    return std::nullopt;
}

std::optional<std::string> ContentRefusal(const Sheet& sheet) {
    std::size_t columns = sheet.header.size();
    for (const auto& row : sheet.rows) {
        columns = std::max(columns, row.size());
    }
    if (sheet.rows.size() >= kMaxRows || columns > kMaxColumns) {  // the header is a row too
        return kOutOfRange;
    }
    const auto tooLong = [](const std::string& text) { return ExcelLength(text) > kMaxTextLength; };
    if (std::any_of(sheet.header.begin(), sheet.header.end(), tooLong)) {
        return kTextTooLong;
    }
    for (const auto& row : sheet.rows) {
        for (const Cell& cell : row) {
            const auto* text = std::get_if<std::string>(&cell.value);
            if (text != nullptr && tooLong(*text)) {
                return kTextTooLong;
            }
        }
    }
    return std::nullopt;
}

std::string SheetRefusal(const Sheet& sheet, const std::string& why) {
    return "sheet \"" + sheet.name + "\": " + why;
}

// Makes the book's cells, keeping each text and style once.
class BookMaker {
public:
    explicit BookMaker(Book& book) : book_(book) {}

    // The cell at column, or nothing for an empty one; widens the column's longest text.
    std::optional<BookCell> Make(const Cell& cell, std::size_t column, std::size_t& longest) {
        if (std::holds_alternative<std::monostate>(cell.value)) {
            return std::nullopt;
        }
        const std::string shown = ShownText(cell);
        longest = std::max(longest, Characters(shown));
        BookCell made;
        made.column = column;
        if (IsFiniteNumber(cell)) {
            made.kind = BookCell::Kind::kNumber;
            made.number = std::get<double>(cell.value);
            made.style = StyleOf({DecimalsOf(cell), cell.bold});
            return made;
        }
        made.style = StyleOf({std::nullopt, cell.bold});
        // An empty text is a blank that keeps its style, as a spreadsheet holds it.
        if (!shown.empty()) {
            made.kind = BookCell::Kind::kText;
            made.text = TextOf(shown);
            ++book_.textCells;
        }
        return made;
    }

private:
    std::size_t StyleOf(const Style& style) {
        const auto found = std::find(book_.styles.begin(), book_.styles.end(), style);
        if (found != book_.styles.end()) {
            return static_cast<std::size_t>(found - book_.styles.begin());
        }
        book_.styles.push_back(style);
        return book_.styles.size() - 1;
    }

    std::size_t TextOf(const std::string& text) {
        const auto [at, added] = texts_.try_emplace(text, book_.texts.size());
        if (added) {
            book_.texts.push_back(text);
        }
        return at->second;
    }

    Book& book_;
    std::unordered_map<std::string, std::size_t> texts_;
};

BookSheet SheetOf(const Sheet& sheet, BookMaker& maker) {
    std::size_t columns = sheet.header.size();
    for (const auto& row : sheet.rows) {
        columns = std::max(columns, row.size());
    }
    std::vector<std::size_t> longest(columns, 0);
    BookSheet made{sheet.name, {}, {}};
    const auto addRow = [&](std::size_t index, const std::vector<Cell>& cells) {
        BookRow row{index, {}};
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (auto cell = maker.Make(cells[c], c, longest[c])) {
                row.cells.push_back(*cell);
            }
        }
        if (!row.cells.empty()) {
            made.rows.push_back(std::move(row));
        }
    };
    std::vector<Cell> header;
    header.reserve(sheet.header.size());
    for (const std::string& name : sheet.header) {
        Cell cell = Cell::Text(name);
        cell.bold = true;
        header.push_back(std::move(cell));
    }
    addRow(0, header);
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        addRow(r + 1, sheet.rows[r]);
    }
    for (const std::size_t characters : longest) {
        made.widths.push_back(
            static_cast<int>(std::clamp(characters + kWidthMargin, kMinWidth, kMaxWidth)));
    }
    return made;
}

}  // namespace

std::optional<std::string> Refusal(const std::vector<Sheet>& sheets) {
    if (sheets.empty()) {
        return "a workbook needs at least one sheet";
    }
    for (const Sheet& sheet : sheets) {
        if (sheet.name.empty()) {
            return "a sheet needs a name";
        }
    }
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (auto why = NameRefusal(sheets, i)) {
            return SheetRefusal(sheets[i], *why);
        }
    }
    for (const Sheet& sheet : sheets) {
        if (auto why = ContentRefusal(sheet)) {
            return SheetRefusal(sheet, *why);
        }
    }
    return std::nullopt;
}

Book BookOf(const std::vector<Sheet>& sheets, std::int64_t date) {
    Book book;
    book.date = date;
    BookMaker maker(book);
    for (const Sheet& sheet : sheets) {
        book.sheets.push_back(SheetOf(sheet, maker));
    }
    return book;
}

}  // namespace footing::workbook
