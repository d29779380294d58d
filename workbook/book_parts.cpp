/*
 * Turns a Book into the XML parts of an .xlsx package, one string per part, built only when PartAt
 * asks for it. PartAt maps an index to a part: first the fixed parts in FixedPart order, then one
 * worksheet per sheet. Sheet i appears under the same number, i + 1, in its path, its content-type
 * override, its workbook entry and its relationship id, so these parts agree with each other. A
 * cell's style and text are indexes that hold only because StylesPart writes Book::styles and
 * SharedStringsPart writes Book::texts in their own order, unchanged.
 */
#include "workbook/book_parts.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/number_text.h"
#include "workbook/xml_text.h"

namespace footing::workbook {

namespace {

// Every part begins with this declaration, so each one is a whole UTF-8 XML document.
constexpr const char* kDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kPackageRelationships =
    "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr const char* kOfficeType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
constexpr const char* kSpreadsheetType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.";

// The first number format of a file's own; those below are Excel's built-in ones.
constexpr int kFirstOwnFormat = 164;
// The font's digit and a cell's padding, in pixels, by which Excel keeps a column's width.
constexpr int kDigitPixels = 7;
constexpr int kPaddingPixels = 5;

// The parts before and after the worksheets, in the order of the package.
enum FixedPart : std::size_t {
    // Each value is the index PartAt takes for that part. kFixedParts counts them and is also the
    // index of the first worksheet.
    kContentTypes,
    kPackageRels,
    kApp,
    kCore,
    kWorkbook,
    kWorkbookRels,
    kStyles,
    kSharedStrings,
    kFixedParts
};

std::string Count(std::size_t n) {
    return std::to_string(n);
}

// The path is relative to xl/ and numbered from 1: sheet 0 is worksheets/sheet1.xml.
// ContentTypesPart, WorkbookRelationshipsPart and PartAt all build it here, so they always name
// the same file.
std::string SheetPath(std::size_t i) {
    return "worksheets/sheet" + Count(i + 1) + ".xml";
}

// A double as the file keeps it: the shortest text that reads back as the same double,
// with Excel's upper-case exponent (1E+300).
std::string NumberText(double value) {
    // Sixteen significant digits, more than the fifteen Excel keeps, as workbooks of this
    // program have always held them: 1.7937600000000005 is kept as 1.79376.
    std::array<char, 32> rounded;
    // If the rounded text fits, value is replaced by the double it reads back as. Otherwise value
    // is written at full precision.
    const auto sixteen = WriteScientific(rounded.data(), rounded.data() + rounded.size(), value, 15);
    if (sixteen.ec == std::errc()) {
        ReadDouble(rounded.data(), sixteen.ptr, value);
    }
    std::array<char, 32> text;
    const auto end = WriteShortest(text.data(), text.data() + text.size(), value);
    std::string written(text.data(), end.ptr);
    // A shortest double's text can hold an 'e' only in its exponent, so nothing else changes.
    std::replace(written.begin(), written.end(), 'e', 'E');
    return written;
}

// A column's letters: A ... Z, AA ... XFD.
std::string ColumnName(std::size_t column) {
    std::string letters;
    // Column letters form a base 26 with no zero digit, so the loop subtracts one at each step.
    // Column 27 gives n = 28: first (27 % 26) = 1 is 'B', then n = 1 gives 'A', so the name is
    // "AB".
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
    return letters;
}

std::string CellName(std::size_t row, std::size_t column) {
    return ColumnName(column) + Count(row + 1);
}

// The range the sheet's cells span, as Excel writes it: A1 for none or one.
std::string Dimension(const BookSheet& sheet) {
    if (sheet.rows.empty()) {
        return "A1";
    }
    // Each row here has at least one cell. The first and last cells of a row are taken as its
    // least and greatest columns, and the first and last rows as the sheet's least and greatest.
    std::size_t first = sheet.rows.front().cells.front().column;
    std::size_t last = first;
    for (const BookRow& row : sheet.rows) {
        first = std::min(first, row.cells.front().column);
        last = std::max(last, row.cells.back().column);
    }
    const std::string from = CellName(sheet.rows.front().row, first);
    const std::string to = CellName(sheet.rows.back().row, last);
    // A sheet whose only cell is B2 gives "B2", not "B2:B2".
    return from == to ? from : from + ":" + to;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Days since 1970-01-01 as a date of the proleptic Gregorian calendar (Howard Hinnant's
// civil_from_days): its year, month and day.
std::array<std::int64_t, 3> CivilDate(std::int64_t days) {
    days += 719468;  // from 0000-03-01, so that a leap day ends its year
    // Floor division, so a negative day count falls into the era before. 146097 is the number of
    // days in 400 Gregorian years.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // The year within the era, 0 to 399, after removing the leap days before it. Days 0
    // (1970-01-01) give era 4, dayOfEra 135080, yearOfEra 369 and dayOfYear 306.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March here, so day 306 gives shiftedMonth 10 and day 1. That shifted month
    // 10 is January, which moves the year to 369 + 1600 + 1 = 1970.
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // from March
    const std::int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const std::int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// n with at least `digits` digits, zeros before.
std::string Padded(std::int64_t n, std::size_t digits) {
    // Padded(7, 2) gives "07". A number already that long or longer is left as it is.
    std::string text = std::to_string(n);
    return std::string(digits > text.size() ? digits - text.size() : 0, '0') + text;
}

}  // namespace

std::string PropertyDate(std::int64_t seconds) {
    constexpr std::int64_t kDay = 86400;
    // 1700000000 splits into 19675 days and 80000 seconds, which gives the time 22:13:20.
    const std::int64_t days = seconds / kDay;
    const std::int64_t time = seconds % kDay;
    const auto [year, month, day] = CivilDate(days);
    return Padded(year, 4) + "-" + Padded(month, 2) + "-" + Padded(day, 2) + "T" +
           Padded(time / 3600, 2) + ":" + Padded(time / 60 % 60, 2) + ":" + Padded(time % 60, 2) +
           "Z";
}

double StoredWidth(int characters) {
    const int pixels = characters * kDigitPixels + kPaddingPixels;
    // Integer division truncates to whole 256ths. For 6 characters: 6 * 7 + 5 = 47 pixels, 47 *
    // 256 / 7 = 1718, and 1718 / 256 = 6.7109375.
    return static_cast<double>(pixels * 256 / kDigitPixels) / 256;
}

std::string ContentTypesPart(const Book& book) {
    std::string xml = kDeclaration;
    xml += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">";
    xml +=
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>";
    xml += "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
    // Each part without a Default for its extension gets an Override naming its type. The .rels
    // parts are covered by the Default above.
    const auto part = [&](const std::string& name, const std::string& type) {
        xml += "<Override PartName=\"/" + name + "\" ContentType=\"" + type + "\"/>";
    };
    part("docProps/app.xml",
         "application/vnd.openxmlformats-officedocument.extended-properties+xml");
    part("docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
    part("xl/workbook.xml", std::string(kSpreadsheetType) + "sheet.main+xml");
    for (std::size_t i = 0; i < book.sheets.size(); ++i) {
        part("xl/" + SheetPath(i), std::string(kSpreadsheetType) + "worksheet+xml");
    }
    part("xl/styles.xml", std::string(kSpreadsheetType) + "styles+xml");
    part("xl/sharedStrings.xml", std::string(kSpreadsheetType) + "sharedStrings+xml");
    xml += "</Types>";
    return xml;
}

std::string PackageRelationshipsPart() {
    std::string xml = kDeclaration;
    xml += std::string("<Relationships xmlns=\"") + kPackageRelationships + "\">";
    // These ids are local to the package's relationships and do not clash with those in the
    // workbook's relationships.
    xml += std::string("<Relationship Id=\"rId1\" Type=\"") + kOfficeType +
           "officeDocument\" Target=\"xl/workbook.xml\"/>";
    xml += std::string("<Relationship Id=\"rId2\" Type=\"") +
           "http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
           "core-properties\" Target=\"docProps/core.xml\"/>";
    xml += std::string("<Relationship Id=\"rId3\" Type=\"") + kOfficeType +
           "extended-properties\" Target=\"docProps/app.xml\"/>";
    xml += "</Relationships>";
    return xml;
}

std::string AppPropertiesPart() {
    std::string xml = kDeclaration;
    xml +=
        "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "extended-properties\"><Application>footing</Application></Properties>";
    return xml;
}

std::string CorePropertiesPart(const Book& book) {
    const std::string date = PropertyDate(book.date);
    std::string xml = kDeclaration;
    xml +=
        "<cp:coreProperties "
        "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
        "xmlns:dcterms=\"http://purl.org/dc/terms/\" "
        "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";
    xml += "<dcterms:created xsi:type=\"dcterms:W3CDTF\">" + date + "</dcterms:created>";
    xml += "<dcterms:modified xsi:type=\"dcterms:W3CDTF\">" + date + "</dcterms:modified>";
    xml += "</cp:coreProperties>";
    return xml;
}

std::string WorkbookPart(const Book& book) {
    std::string xml = kDeclaration;
    xml += std::string("<workbook xmlns=\"") + kMain + "\" xmlns:r=\"" + kRelationships + "\">";
    xml += "<bookViews><workbookView/></bookViews><sheets>";
    for (std::size_t i = 0; i < book.sheets.size(); ++i) {
        // r:id must be the id that WorkbookRelationshipsPart gives the same sheet, which is rId i
        // + 1 there too.
        xml += "<sheet name=\"" + XmlAttribute(book.sheets[i].name) + "\" sheetId=\"" +
               Count(i + 1) + "\" r:id=\"rId" + Count(i + 1) + "\"/>";
    }
    xml += "</sheets></workbook>";
    return xml;
}

std::string WorkbookRelationshipsPart(const Book& book) {
    std::string xml = kDeclaration;
    xml += std::string("<Relationships xmlns=\"") + kPackageRelationships + "\">";
    const auto relationship = [&](std::size_t id, const char* type, const std::string& target) {
        xml += "<Relationship Id=\"rId" + Count(id) + "\" Type=\"" + kOfficeType + type +
               "\" Target=\"" + target + "\"/>";
    };
    const std::size_t sheets = book.sheets.size();
    for (std::size_t i = 0; i < sheets; ++i) {
        relationship(i + 1, "worksheet", SheetPath(i));
    }
    // Styles and shared strings take the two ids after the last sheet's, so no id is repeated.
    relationship(sheets + 1, "styles", "styles.xml");
    relationship(sheets + 2, "sharedStrings", "sharedStrings.xml");
    xml += "</Relationships>";
    return xml;
}

std::string StylesPart(const Book& book) {
    // The number formats the styles use, each once, numbered from the first of a file's own.
    std::vector<int> formats;
    // Each distinct decimals value is kept once, in the order first met among the styles. Styles
    // with 2, 0 and again 2 decimals give formats {2, 0}, numbered 164 and 165.
    for (const Style& style : book.styles) {
        if (style.decimals &&
            std::find(formats.begin(), formats.end(), *style.decimals) == formats.end()) {
            formats.push_back(*style.decimals);
        }
    }
    const auto formatId = [&](int decimals) {
        // Called only with a value that the loop above put in formats, so the index found is
        // always within it.
        const auto at = std::find(formats.begin(), formats.end(), decimals) - formats.begin();
        return kFirstOwnFormat + static_cast<int>(at);
    };
    std::string xml = kDeclaration;
    xml += std::string("<styleSheet xmlns=\"") + kMain + "\">";
    if (!formats.empty()) {
        xml += "<numFmts count=\"" + Count(formats.size()) + "\">";
        for (const int decimals : formats) {
            // 0 decimals gives "0", and 3 gives "0.000".
            const std::string code =
                decimals == 0 ? std::string("0") : "0." + std::string(decimals, '0');
            xml += "<numFmt numFmtId=\"" + std::to_string(formatId(decimals)) + "\" formatCode=\"" +
                   code + "\"/>";
        }
        xml += "</numFmts>";
    }
    // Excel's default font, plain then bold; the two fills Excel requires first.
    xml +=
        "<fonts count=\"2\">"
        "<font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
        "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
        "</fonts>"
        "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
        "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
        "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border>"
        "</borders>"
        "<cellStyleXfs count=\"1\">"
        "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>";
    // The xfs follow Book::styles one to one, so a cell's style index is its xf here. Xf 0 is the
    // book's first style, the plain one.
    xml += "<cellXfs count=\"" + Count(book.styles.size()) + "\">";
    for (const Style& style : book.styles) {
        // Font 1 is the bold font written above. A style with no decimals keeps built-in format 0,
        // General.
        xml += "<xf numFmtId=\"" + std::to_string(style.decimals ? formatId(*style.decimals) : 0) +
               "\" fontId=\"" + (style.bold ? "1" : "0") +
               "\" fillId=\"0\" borderId=\"0\" xfId=\"0\"";
        if (style.decimals) {
            xml += " applyNumberFormat=\"1\"";
        }
        if (style.bold) {
            xml += " applyFont=\"1\"";
        }
        xml += "/>";
    }
    xml +=
        "</cellXfs>"
        "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
        "</cellStyles></styleSheet>";
    return xml;
}

std::string SharedStringsPart(const Book& book) {
    std::string xml = kDeclaration;
    // count is the number of cells that hold a text, and uniqueCount the number of distinct texts.
    xml += std::string("<sst xmlns=\"") + kMain + "\" count=\"" + Count(book.textCells) +
           "\" uniqueCount=\"" + Count(book.texts.size()) + "\">";
    for (const std::string& text : book.texts) {
        // Excel trims a text's blanks at either end unless told to keep them.
        const bool keep = !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()));
        xml += keep ? "<si><t xml:space=\"preserve\">" : "<si><t>";
        xml += XmlText(text);
        xml += "</t></si>";
    }
    xml += "</sst>";
    return xml;
}

std::string WorksheetPart(const BookSheet& sheet, bool first) {
    std::string xml = kDeclaration;
    xml += std::string("<worksheet xmlns=\"") + kMain + "\" xmlns:r=\"" + kRelationships + "\">";
    xml += "<dimension ref=\"" + Dimension(sheet) + "\"/>";
    // The header row frozen: the rows scroll under it.
    xml += std::string("<sheetViews><sheetView") + (first ? " tabSelected=\"1\"" : "") +
           " workbookViewId=\"0\"><pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\""
           " state=\"frozen\"/><selection pane=\"bottomLeft\"/></sheetView></sheetViews>";
    xml += "<sheetFormatPr defaultRowHeight=\"15\"/>";
    // A sheet with no widths writes no cols element. Otherwise each column gets its own col, with
    // min and max both its number.
    if (!sheet.widths.empty()) {
        xml += "<cols>";
        for (std::size_t c = 0; c < sheet.widths.size(); ++c) {
            xml += "<col min=\"" + Count(c + 1) + "\" max=\"" + Count(c + 1) + "\" width=\"" +
                   NumberText(StoredWidth(sheet.widths[c])) + "\" customWidth=\"1\"/>";
        }
        xml += "</cols>";
    }
    xml += "<sheetData>";
    for (const BookRow& row : sheet.rows) {
        xml += "<row r=\"" + Count(row.row + 1) + "\">";
        for (const BookCell& cell : row.cells) {
            xml += "<c r=\"" + CellName(row.row, cell.column) + "\"";
            // Style 0 is the default, so the attribute is left out for it.
            if (cell.style != 0) {
                xml += " s=\"" + Count(cell.style) + "\"";
            }
            switch (cell.kind) {
                // A blank cell is still written with its reference and style, so a styled blank
                // shows its style.
                case BookCell::Kind::kBlank:
                    xml += "/>";
                    break;
                case BookCell::Kind::kNumber:
                    xml += "><v>" + NumberText(cell.number) + "</v></c>";
                    break;
                case BookCell::Kind::kText:
                    // t="s" makes the value an index into the shared strings, which follow
                    // Book::texts, so cell.text is written as it stands.
                    xml += " t=\"s\"><v>" + Count(cell.text) + "</v></c>";
                    break;
            }
        }
        xml += "</row>";
    }
    xml += "</sheetData>";
    xml +=
        "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\""
        " footer=\"0.3\"/></worksheet>";
    return xml;
}

std::size_t PartCount(const Book& book) {
    return kFixedParts + book.sheets.size();
}

BookPart PartAt(const Book& book, std::size_t i) {
    // The cases follow FixedPart, so PartAt(book, 0) is [Content_Types].xml. Any i from
    // kFixedParts up is worksheet i - kFixedParts, and the sheet at kFixedParts is the selected
    // tab. i must be below PartCount(book).
    switch (i) {
        case kContentTypes:
            return {"[Content_Types].xml", ContentTypesPart(book)};
        case kPackageRels:
            return {"_rels/.rels", PackageRelationshipsPart()};
        case kApp:
            return {"docProps/app.xml", AppPropertiesPart()};
        case kCore:
            return {"docProps/core.xml", CorePropertiesPart(book)};
        case kWorkbook:
            return {"xl/workbook.xml", WorkbookPart(book)};
        case kWorkbookRels:
            return {"xl/_rels/workbook.xml.rels", WorkbookRelationshipsPart(book)};
        case kStyles:
            return {"xl/styles.xml", StylesPart(book)};
        case kSharedStrings:
            return {"xl/sharedStrings.xml", SharedStringsPart(book)};
        default:
            return {"xl/" + SheetPath(i - kFixedParts),
                    WorksheetPart(book.sheets[i - kFixedParts], i == kFixedParts)};
    }
}

}  // namespace footing::workbook
