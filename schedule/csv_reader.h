#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace footing::schedule {

/// One record of a CSV file and the line it starts on (1 for the first line).
struct CsvRecord {
    std::size_t line = 0;
    std::vector<std::string> fields;
};

/// Reads CSV records one at a time from a stream: fields separated by ',', quoted fields
/// (with commas, doubled quotes and line breaks inside), LF or CRLF line ends, a UTF-8 byte
/// order mark at the start. Blank lines are skipped, and blanks (spaces, tabs) around an
/// unquoted field dropped. Lenient, as spreadsheets are, about the rest:
/// - blanks inside quotes are kept; those before an opening quote are dropped, as are those
///   between a closing quote and the separator or line end;
/// - text after a closing quote joins the field, the quote with it, and the field goes on
///   quoted to the next closing quote (`"a"b,c"` is `a"b,c`);
/// - a quote inside an unquoted field is text (`a"b` is `a"b`);
/// - a quote left open runs to the end of the input, which ends the field;
/// - a lone CR ends a record but not a line: lines are counted by their LFs;
/// - any other byte, NUL included, is text.
/// Only a small block of the input is held at any time.
///
///     CsvReader reader(file);
///     for (CsvRecord record; reader.Next(record);) { ... record.line, record.fields ... }
///     if (reader.Failed()) { /* the stream could not be read */ }
class CsvReader {
public:
    explicit CsvReader(std::istream& in);
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    /// The next record, reusing the storage of the one passed in; false at the end, the
    /// record passed in left as it was.
    bool Next(CsvRecord& record);
    /// Whether reading stopped on an error of the stream, or for want of memory.
    bool Failed() const { return failed_; }

private:
    enum class State : unsigned char {
        kRowNotBegun,    // at the start of a line: blank lines give no record
        kFieldNotBegun,  // after a separator: blanks before the field are dropped
        kInField,        // in the field's text, quoted or not
        kAfterQuote,     // after a quote in a quoted field: its end, or the first of two
    };

    bool Refill();
    bool Parse();
    bool UnquotedText(const char*& at, const char* end);
    bool Finish();
    void BeginField(bool quoted);
    void EndField();
    bool EndRecord(bool lineFeed);

    std::istream& in_;
    // On the heap: a WebAssembly stack is small.
    std::unique_ptr<char[]> block_;
    const char* next_ = nullptr;
    const char* end_ = nullptr;
    bool started_ = false;
    bool finished_ = false;
    bool failed_ = false;

    State state_ = State::kRowNotBegun;
    bool quoted_ = false;
    std::size_t blanks_ = 0;  // blanks after the quote that may have closed a quoted field
    CsvRecord current_;       // the record being parsed; its strings are reused
    std::string* field_ = nullptr;
    std::size_t fieldCount_ = 0;
    std::size_t line_ = 1;        // the line the record being parsed starts on
    std::size_t lineBreaks_ = 0;  // line breaks inside its quoted fields so far
};

}  // namespace footing::schedule
