#include "schedule/table_writer.h"

#include <string>

#include "engine/number_rules.h"

namespace footing::schedule {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

// A plain loop: find_first_of would search the set once for every character.
bool HasAny(std::string_view text, char a, char b, char c, char d) {
    for (char x : text) {
        if (x == a || x == b || x == c || x == d) {
            return true;
        }
    }
    return false;
}

// Whether a spreadsheet would take the cell for a formula: it begins with one of = + - @,
// a tab or a carriage return, and is no number ("-44" stays a number).
bool ReadsAsFormula(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    const char first = text.front();
    const bool formulaStart = first == '=' || first == '+' || first == '-' || first == '@' ||
                              first == '\t' || first == '\r';
    return formulaStart && !TextToNumber(text);
}

}  // namespace

void TableWriter::Cell(std::string_view text) {
    if (format_ == ScheduleFormat::Csv) {
        // A leading ' makes a spreadsheet show such a cell as text instead of running it. A
        // text that begins with ' itself is guarded too, so that a reader takes off exactly
        // one: "'-" is written "''-", never read back as "-".
        std::string guarded;
        if (ReadsAsFormula(text) || text.starts_with('\'')) {
            guarded = "'" + std::string(text);
            text = guarded;
        }
        // Blanks at either end are quoted too: many readers trim an unquoted field.
        const bool padded = !text.empty() && (text.front() == ' ' || text.back() == ' ');
        if (!padded && !HasAny(text, ',', '"', '\r', '\n')) {
            buffer_.append(text);
            return;
        }
        buffer_ += '"';
        for (char c : text) {
            buffer_ += c;
            if (c == '"') {
                buffer_ += '"';
            }
        }
        buffer_ += '"';
        return;
    }
    // Markdown: a pipe would end the cell and a line break the row.
    buffer_ += ' ';
    if (!HasAny(text, '|', '\\', '\r', '\n')) {
        buffer_.append(text);
    } else {
        for (char c : text) {
            if (c == '|' || c == '\\') {
                buffer_ += '\\';
            }
            buffer_ += c == '\n' || c == '\r' ? ' ' : c;
        }
    }
    buffer_ += " |";
}

void TableWriter::Keep(std::span<const std::string_view> cells) {
    if (cells_ != nullptr) {
        cells_->emplace_back(cells.begin(), cells.end());
    }
}

void TableWriter::Row(std::span<const std::string_view> cells) {
    Keep(cells);
    bool first = true;
    if (format_ == ScheduleFormat::Markdown) {
        buffer_ += '|';
    }
    for (std::string_view cell : cells) {
        if (format_ == ScheduleFormat::Csv && !first) {
            buffer_ += ',';
        }
        Cell(cell);
        first = false;
    }
    buffer_ += '\n';
    if (buffer_.size() >= kBlockSize) {
        Flush();
    }
}

void TableWriter::Header(std::span<const std::string_view> names) {
    Row(names);  // kept as the heading row
    if (format_ == ScheduleFormat::Markdown) {
        buffer_ += '|';
        for (std::size_t i = 0; i < names.size(); ++i) {
            buffer_ += "---|";
        }
        buffer_ += '\n';
    }
}

void TableWriter::Flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
}

}  // namespace footing::schedule
