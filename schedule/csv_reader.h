#pragma once

#include <csv.h>

#include <array>
#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace footing::schedule {

/// One record of a CSV file and the line it starts on (1 for the first line).
struct CsvRecord {
    std::size_t line = 0;
    std::vector<std::string> fields;
};

/// Reads CSV records one at a time from a stream, with libcsv: quoted fields (with commas,
/// doubled quotes and line breaks inside), LF or CRLF line ends, a UTF-8 byte order mark
/// at the start. Blank lines are skipped, and blanks around an unquoted field dropped.
/// Only a small block of the input is held at any time.
///
///     CsvReader reader(file);
///     for (CsvRecord record; reader.Next(record);) { ... record.line, record.fields ... }
///     if (reader.Failed()) { /* the stream could not be read */ }
class CsvReader {
public:
    explicit CsvReader(std::istream& in);
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    /// The next record, reusing the storage of the one passed in; false at the end.
    bool Next(CsvRecord& record);
    /// Whether reading stopped on an error of the stream or of the parser.
    bool Failed() const { return failed_; }

private:
    static void OnField(void* data, std::size_t size, void* self);
    static void OnRecordEnd(int terminator, void* self);

    void Feed();
    void Finish();

    std::istream& in_;
    csv_parser parser_{};
    std::array<char, 64 * 1024> block_{};
    bool started_ = false;
    bool finished_ = false;
    bool failed_ = false;

    // Records parsed from the latest block but not yet handed out; their storage is reused.
    std::vector<CsvRecord> ready_;
    std::size_t nextReady_ = 0;
    std::size_t readyCount_ = 0;
    CsvRecord current_;  // the record being parsed; its strings are reused
    std::size_t fieldCount_ = 0;
    std::size_t line_ = 1;        // the line the record being parsed starts on
    std::size_t lineBreaks_ = 0;  // line breaks inside its quoted fields so far
};

}  // namespace footing::schedule
