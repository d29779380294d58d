#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "workbook/book.h"

namespace footing::workbook {

/// The SpreadsheetML parts of a book (ECMA-376), one function each, every one a whole XML
/// document in UTF-8; PartAt names each in the package and makes it, one at a time, so
/// that a large book's sheets are never all in memory at once as text.
///
///     for (std::size_t i = 0; i < PartCount(book); ++i) {
///         const BookPart part = PartAt(book, i);
///         zip.Add(part.name, part.xml);
///     }

/// [Content_Types].xml: the type of every part.
std::string ContentTypesPart(const Book& book);
/// _rels/.rels: the package's workbook and document properties.
std::string PackageRelationshipsPart();
/// docProps/app.xml: the program that wrote the file.
std::string AppPropertiesPart();
/// docProps/core.xml: created and modified, both the book's date.
std::string CorePropertiesPart(const Book& book);
/// xl/workbook.xml: the sheets, named, in their order.
std::string WorkbookPart(const Book& book);
/// xl/_rels/workbook.xml.rels: the workbook's sheets, styles and shared strings.
std::string WorkbookRelationshipsPart(const Book& book);
/// xl/styles.xml: the number formats, the fonts (plain and bold) and the cells' styles.
std::string StylesPart(const Book& book);
/// xl/sharedStrings.xml: every text once.
std::string SharedStringsPart(const Book& book);
/// xl/worksheets/sheetN.xml: one sheet's header frozen, its columns' widths and its cells;
/// the first sheet is the one selected when the file opens.
std::string WorksheetPart(const BookSheet& sheet, bool first);

/// A date as a document property writes it (W3CDTF, in UTC): 1700000000 gives
/// "2023-11-14T22:13:20Z". From 1970 to the end of 9999.
std::string PropertyDate(std::int64_t seconds);

/// A column's width as the file keeps it: w characters of the default font's 7-pixel digit
/// and the cell's 5 pixels of padding, in 256ths of a character, 6 giving 6.7109375.
double StoredWidth(int characters);

struct BookPart {
    std::string name;
    std::string xml;
};

/// How many parts the book has: the fixed ones and a worksheet for each sheet.
std::size_t PartCount(const Book& book);
/// Part i (below PartCount) with its name, [Content_Types].xml first, as readers expect.
BookPart PartAt(const Book& book, std::size_t i);

}  // namespace footing::workbook
