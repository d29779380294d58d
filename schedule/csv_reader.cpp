#include "schedule/csv_reader.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

namespace footing::schedule {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kSeparator = ',';
constexpr char kQuote = '"';

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

bool EndsUnquoted(char c) {
    return c == kSeparator || IsLineEnd(c);
}

}  // namespace

CsvReader::CsvReader(std::istream& in) : in_(in) {
    try {
        block_.reset(new char[kBlockSize]);
    } catch (const std::bad_alloc&) {
        failed_ = finished_ = true;
    }
}

bool CsvReader::Next(CsvRecord& record) {
    try {
        while (!finished_) {
            bool ended = false;
            if (next_ != end_) {
                ended = Parse();
            } else if (!Refill()) {
                finished_ = true;
                ended = !failed_ && Finish();
            }
            if (ended) {
                // The record goes out whole; the one it displaces is the next to be filled.
                std::swap(record, current_);
                return true;
            }
        }
    } catch (const std::bad_alloc&) {
        failed_ = finished_ = true;
    }
    return false;
}

// Reads the next block; false at the end of the stream or when it fails.
bool CsvReader::Refill() {
    in_.read(block_.get(), static_cast<std::streamsize>(kBlockSize));
    const auto size = static_cast<std::size_t>(in_.gcount());
    if (in_.bad()) {
        failed_ = true;
        return false;
    }
    std::string_view block(block_.get(), size);
    if (!started_ && block.starts_with(kByteOrderMark)) {
        block.remove_prefix(kByteOrderMark.size());
    }
    started_ = started_ || size > 0;
    next_ = block.data();
    end_ = block.data() + block.size();
    return size > 0;
}

// Parses the block from where it stopped to the end of the next record with fields: true then,
// false when the block ran out first. Runs of text are copied whole, not byte by byte.
bool CsvReader::Parse() {
    const char* at = next_;
    const char* const end = end_;
    bool ended = false;
    while (at != end && !ended) {
        switch (state_) {
            case State::kRowNotBegun:
            case State::kFieldNotBegun: {
                const char c = *at++;
                if (IsBlank(c)) {
                    break;
                }
                if (IsLineEnd(c)) {
                    if (state_ == State::kFieldNotBegun) {
                        // "a,": the separator has an empty field after it.
                        BeginField(false);
                        EndField();
                    }
                    ended = EndRecord(c == '\n');
                } else if (c == kSeparator) {
                    BeginField(false);
                    EndField();
                } else if (c == kQuote) {
                    BeginField(true);
                } else {
                    BeginField(false);
                    ended = UnquotedText(--at, end);
                }
                break;
            }
            case State::kInField:
                if (quoted_) {
                    // Separators and line breaks are text up to the next quote.
                    const auto* quote = static_cast<const char*>(
                        std::memchr(at, kQuote, static_cast<std::size_t>(end - at)));
                    const char* stop = quote != nullptr ? quote : end;
                    field_->append(at, static_cast<std::size_t>(stop - at));
                    at = stop;
                    if (at != end) {
                        ++at;
                        // Kept until what follows shows whether it closed the field.
                        field_->push_back(kQuote);
                        blanks_ = 0;
                        state_ = State::kAfterQuote;
                    }
                } else {
                    ended = UnquotedText(at, end);
                }
                break;
            case State::kAfterQuote: {
                const char c = *at++;
                if (c == kSeparator || IsLineEnd(c)) {
                    // The quote closed the field: it and the blanks after it go.
                    field_->resize(field_->size() - blanks_ - 1);
                    EndField();
                    if (c != kSeparator) {
                        ended = EndRecord(c == '\n');
                    }
                } else if (IsBlank(c)) {
                    field_->push_back(c);
                    ++blanks_;
                } else if (c == kQuote && blanks_ == 0) {
                    // A doubled quote: the one kept stands for both.
                    state_ = State::kInField;
                } else {
                    // Text after a closing quote joins the field, the quote with it; a quote
                    // after blanks may be the closing one in turn.
                    field_->push_back(c);
                    blanks_ = 0;
                    if (c != kQuote) {
                        state_ = State::kInField;
                    }
                }
                break;
            }
        }
    }
    next_ = at;
    return ended;
}

// Copies an unquoted field's text up to its separator or line end, and ends it there: true
// when that ended a record with fields.
bool CsvReader::UnquotedText(const char*& at, const char* end) {
    const char* stop = at;
    while (stop != end && !EndsUnquoted(*stop)) {
        ++stop;
    }
    field_->append(at, static_cast<std::size_t>(stop - at));
    at = stop;
    if (at == end) {
        return false;  // it goes on in the next block
    }
    const char c = *at++;
    EndField();
    return c != kSeparator && EndRecord(c == '\n');
}

// Ends the last record at the end of the input, which need not end with a line feed; a
// quote left open ends there too.
bool CsvReader::Finish() {
    switch (state_) {
        case State::kRowNotBegun:
            return false;
        case State::kFieldNotBegun:
            BeginField(false);
            break;
        case State::kAfterQuote:
            field_->resize(field_->size() - blanks_ - 1);
            break;
        case State::kInField:
            break;
    }
    EndField();
    return EndRecord(false);
}

void CsvReader::BeginField(bool quoted) {
    std::vector<std::string>& fields = current_.fields;
    if (fieldCount_ == fields.size()) {
        fields.emplace_back();
    }
    field_ = &fields[fieldCount_];
    field_->clear();
    quoted_ = quoted;
    state_ = State::kInField;
}

void CsvReader::EndField() {
    if (quoted_) {
        lineBreaks_ += static_cast<std::size_t>(std::count(field_->begin(), field_->end(), '\n'));
    } else if (!field_->empty() && IsBlank(field_->back())) {
        field_->resize(field_->find_last_not_of(" \t") + 1);
    }
    ++fieldCount_;
    quoted_ = false;
    state_ = State::kFieldNotBegun;
}

// Ends the record, or a blank line; true when there is a record to hand out.
bool CsvReader::EndRecord(bool lineFeed) {
    const bool any = fieldCount_ > 0;
    if (any) {
        current_.line = line_;
        current_.fields.resize(fieldCount_);
    }
    line_ += lineBreaks_ + (lineFeed ? 1 : 0);
    lineBreaks_ = 0;
    fieldCount_ = 0;
    state_ = State::kRowNotBegun;
    return any;
}

}  // namespace footing::schedule
