#include "workbook/write_workbook.h"

#include <locale.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <utility>

#include "engine/number_text.h"
#include "files/source_date.h"

namespace footing::workbook {

namespace {

constexpr int kMaxDecimals = 15;  // the digits a double holds
constexpr std::size_t kWidthMargin = 2;
constexpr std::size_t kMinWidth = 6;
constexpr std::size_t kMaxWidth = 60;
constexpr const char* kNotFinite = "-";

int DecimalsOf(const Cell& cell) {
    return std::clamp(cell.decimals, 0, kMaxDecimals);
}

// "0", "0.0", "0.00", ...: the number format that shows exactly these decimals.
std::string NumberFormat(int decimals) {
    return decimals == 0 ? std::string("0") : "0." + std::string(decimals, '0');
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

std::string Failure(const std::string& path, const std::string& what) {
    return "cannot write the workbook \"" + path + "\": " + what;
}

std::string SheetFailure(const std::string& path, const Sheet& sheet, lxw_error error) {
    return Failure(path, "sheet \"" + sheet.name + "\": " + lxw_strerror(error));
}

// libxlsxwriter writes its numbers (values and widths) with printf in the calling thread's
// locale: where the decimal point is a comma, as a window's process takes it from the
// environment, 1.7425 would go into the file as "1,7425", which no reader takes. The thread
// uses the "C" locale until the file is closed, and its own again afterwards; uselocale
// changes this thread alone, unlike setlocale.
class CLocaleScope {
public:
    CLocaleScope()
        : c_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0))),
          previous_(c_ != static_cast<locale_t>(0) ? uselocale(c_) : static_cast<locale_t>(0)) {}
    ~CLocaleScope() {
        if (c_ != static_cast<locale_t>(0)) {
            uselocale(previous_);
            freelocale(c_);
        }
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t c_;
    locale_t previous_;
};

// The workbook's formats, one for each kind of cell, made when first needed: libxlsxwriter
// keeps every format it is given until the file is closed, so one per cell would grow with
// the rows.
class Formats {
public:
    explicit Formats(lxw_workbook* book) : book_(book) {}

    // A text's format, or a number's with these decimals; null when libxlsxwriter has no
    // memory for another. A plain text's format sets nothing, so it is the default style.
    lxw_format* Text(bool bold) { return Find(kText, bold); }
    lxw_format* Number(int decimals, bool bold) { return Find(decimals, bold); }

private:
    static constexpr int kText = -1;

    lxw_format* Find(int decimals, bool bold) {
        const auto [at, added] = made_.try_emplace({decimals, bold}, nullptr);
        if (added) {
            at->second = workbook_add_format(book_);
            if (at->second == nullptr) {
                made_.erase(at);
                return nullptr;
            }
            if (bold) {
                format_set_bold(at->second);
            }
            if (decimals != kText) {
                format_set_num_format(at->second, NumberFormat(decimals).c_str());
            }
        }
        return at->second;
    }

    lxw_workbook* book_;
    std::map<std::pair<int, bool>, lxw_format*> made_;
};

// Writes one cell, keeping the longest shown text of its column.
lxw_error WriteCell(lxw_worksheet* sheet, Formats& formats, lxw_row_t row, lxw_col_t column,
                    const Cell& cell, std::size_t& longest) {
    if (std::holds_alternative<std::monostate>(cell.value)) {
        return LXW_NO_ERROR;
    }
    const std::string shown = ShownText(cell);
    longest = std::max(longest, Characters(shown));
    const auto* number = std::get_if<double>(&cell.value);
    if (number != nullptr && std::isfinite(*number)) {
        lxw_format* format = formats.Number(DecimalsOf(cell), cell.bold);
        return format == nullptr ? LXW_ERROR_MEMORY_MALLOC_FAILED
                                 : worksheet_write_number(sheet, row, column, *number, format);
    }
    lxw_format* format = formats.Text(cell.bold);
    return format == nullptr ? LXW_ERROR_MEMORY_MALLOC_FAILED
                             : worksheet_write_string(sheet, row, column, shown.c_str(), format);
}

// Writes the sheet's header, frozen, its rows and its columns' widths.
lxw_error WriteSheet(lxw_worksheet* worksheet, Formats& formats, const Sheet& sheet) {
    std::size_t columns = sheet.header.size();
    for (const auto& row : sheet.rows) {
        columns = std::max(columns, row.size());
    }
    // The indices below are then within libxlsxwriter's types.
    if (sheet.rows.size() + 1 > LXW_ROW_MAX || columns > LXW_COL_MAX) {
        return LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
    }
    std::vector<std::size_t> longest(columns, 0);
    worksheet_freeze_panes(worksheet, 1, 0);
    for (std::size_t c = 0; c < sheet.header.size(); ++c) {
        Cell name = Cell::Text(sheet.header[c]);
        name.bold = true;
        if (const lxw_error error =
                WriteCell(worksheet, formats, 0, static_cast<lxw_col_t>(c), name, longest[c])) {
            return error;
        }
    }
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        const auto& row = sheet.rows[r];
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (const lxw_error error = WriteCell(worksheet, formats, static_cast<lxw_row_t>(r + 1),
                                                  static_cast<lxw_col_t>(c), row[c], longest[c])) {
                return error;
            }
        }
    }
    for (std::size_t c = 0; c < columns; ++c) {
        const std::size_t width = std::clamp(longest[c] + kWidthMargin, kMinWidth, kMaxWidth);
        const auto column = static_cast<lxw_col_t>(c);
        if (const lxw_error error = worksheet_set_column(worksheet, column, column,
                                                         static_cast<double>(width), nullptr)) {
            return error;
        }
    }
    return LXW_NO_ERROR;
}

}  // namespace

std::optional<std::string> WriteWorkbook(const std::string& path,
                                         const std::vector<Sheet>& sheets) {
    if (sheets.empty()) {
        return Failure(path, "a workbook needs at least one sheet");
    }
    for (const Sheet& sheet : sheets) {
        if (sheet.name.empty()) {
            // libxlsxwriter takes an empty name, which Excel then refuses to open.
            return Failure(path, "a sheet needs a name");
        }
    }
    const CLocaleScope cLocale;
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;  // its rows-in-order mode keeps no formats
    options.tmpdir = nullptr;
    options.use_zip64 = LXW_FALSE;
    lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
    if (book == nullptr) {
        return Failure(path, lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
    }
    // The one time the file holds (docProps/core.xml's created and modified; the zip's own
    // entries are dated the same fixed day each time): SOURCE_DATE_EPOCH's when it is set.
    // libxlsxwriter takes 0 for "now", so the first second of 1970 is written as the next.
    if (const std::optional<std::int64_t> date = files::SourceDate()) {
        lxw_doc_properties properties{};
        properties.created = static_cast<time_t>(std::max<std::int64_t>(*date, 1));
        if (const lxw_error error = workbook_set_properties(book, &properties)) {
            lxw_workbook_free(book);
            return Failure(path, lxw_strerror(error));
        }
    }
    // Until workbook_close nothing is on the disk: a sheet refused here frees the workbook
    // without writing, so the path keeps what it had.
    std::vector<lxw_worksheet*> worksheets;
    for (const Sheet& sheet : sheets) {
        if (const lxw_error error = workbook_validate_sheet_name(book, sheet.name.c_str())) {
            lxw_workbook_free(book);
            return SheetFailure(path, sheet, error);
        }
        lxw_worksheet* worksheet = workbook_add_worksheet(book, sheet.name.c_str());
        if (worksheet == nullptr) {
            lxw_workbook_free(book);
            return SheetFailure(path, sheet, LXW_ERROR_MEMORY_MALLOC_FAILED);
        }
        worksheets.push_back(worksheet);
    }
    Formats formats(book);
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (const lxw_error error = WriteSheet(worksheets[i], formats, sheets[i])) {
            lxw_workbook_free(book);
            return SheetFailure(path, sheets[i], error);
        }
    }
    // Writes the file, and frees the workbook whether or not it could.
    errno = 0;
    if (const lxw_error error = workbook_close(book)) {
        const int system = errno;
        std::string what = lxw_strerror(error);
        // Creating the file and writing the zip fail in the system's calls, whose reason ("No
        // such file or directory", "No space left on device") tells more than libxlsxwriter's
        // guess ("Usually a permissions error").
        if ((error == LXW_ERROR_CREATING_XLSX_FILE || error == LXW_ERROR_ZIP_FILE_OPERATION) &&
            system != 0) {
            what += std::string(" System error: ") + std::strerror(system) + ".";
        }
        return Failure(path, what);
    }
    return std::nullopt;
}

}  // namespace footing::workbook
