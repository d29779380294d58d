#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace footing::testing {

/// Whether Debian's python3-openpyxl, the independent reader of the workbooks, is there.
bool XlsxReaderAvailable();

/// What openpyxl reads in an .xlsx file (xlsx_reader.py): {"sheets": [{"name", "freeze",
/// "widths": {"A": 12.7, ...}, "rows": [[{"value", "type", "format", "bold"}, ...], ...]}],
/// "properties": {"created": "2023-11-14T22:13:20", "modified": ...}}, the dates in UTC.
/// Throws when the reader cannot run or the file does not load.
///
///     const auto book = ReadXlsx(path);
///     book["sheets"][0]["rows"][1][0]["value"];   // the first cell under the header
nlohmann::json ReadXlsx(const std::string& path);

/// Whether Debian's xlsx2csv, a second reader with an XML parser of its own, is there.
bool XlsxToCsvAvailable();

/// The sheets as xlsx2csv converts them, each cell the text of its CSV field (a number as
/// its format shows it, by xlsx2csv's reading of the format): [{"name", "rows": [["Id",
/// "BP cm"], ["F1", "225.3"], ...]}]. Throws when xlsx2csv fails or complains.
///
///     ReadXlsxAsCsv(path)[0]["rows"][1][0]   // "F1"
nlohmann::json ReadXlsxAsCsv(const std::string& path);

}  // namespace footing::testing
