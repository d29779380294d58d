#include "schedule/csv_reader.h"

#include <algorithm>
#include <string_view>

namespace footing::schedule {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

CsvReader::CsvReader(std::istream& in) : in_(in) {
    // Every unquoted line end is reported, blank lines included, so lines can be counted.
    failed_ = csv_init(&parser_, CSV_REPALL_NL) != 0;
    // A field grows in steps of this size: the default 128 bytes makes a long field
    // (a megabyte of text) copy itself thousands of times.
    if (!failed_) {
        csv_set_blk_size(&parser_, 64 * 1024);
    }
    finished_ = failed_;
}

CsvReader::~CsvReader() {
    csv_free(&parser_);
}

bool CsvReader::Next(CsvRecord& record) {
    for (;;) {
        if (nextReady_ < readyCount_) {
            std::swap(record, ready_[nextReady_++]);
            return true;
        }
        nextReady_ = readyCount_ = 0;
        if (finished_) {
            return false;
        }
        Feed();
    }
}

// Reads the next block and hands it to the parser, which queues the records it completes.
void CsvReader::Feed() {
    in_.read(block_.data(), static_cast<std::streamsize>(block_.size()));
    const auto size = static_cast<std::size_t>(in_.gcount());
    if (in_.bad()) {
        failed_ = finished_ = true;
        return;
    }
    if (size == 0) {
        Finish();
        return;
    }
    std::string_view block(block_.data(), size);
    if (!started_ && block.starts_with(kByteOrderMark)) {
        block.remove_prefix(kByteOrderMark.size());
    }
    started_ = true;
    if (csv_parse(&parser_, block.data(), block.size(), OnField, OnRecordEnd, this) !=
        block.size()) {
        failed_ = finished_ = true;
    }
}

void CsvReader::Finish() {
    // The last record may end without a line feed.
    if (csv_fini(&parser_, OnField, OnRecordEnd, this) != 0) {
        failed_ = true;
    }
    finished_ = true;
}

void CsvReader::OnField(void* data, std::size_t size, void* self) {
    auto& reader = *static_cast<CsvReader*>(self);
    const std::string_view field(data == nullptr ? "" : static_cast<const char*>(data),
                                 data == nullptr ? 0 : size);
    try {
        std::vector<std::string>& fields = reader.current_.fields;
        if (reader.fieldCount_ == fields.size()) {
            fields.emplace_back();
        }
        fields[reader.fieldCount_++].assign(field);
        reader.lineBreaks_ += static_cast<std::size_t>(std::ranges::count(field, '\n'));
    } catch (...) {
        // Nothing may leave a callback of the C parser; the reader stops instead.
        reader.failed_ = reader.finished_ = true;
    }
}

void CsvReader::OnRecordEnd(int terminator, void* self) {
    auto& reader = *static_cast<CsvReader*>(self);
    try {
        if (reader.fieldCount_ > 0) {
            if (reader.readyCount_ == reader.ready_.size()) {
                reader.ready_.emplace_back();
            }
            reader.current_.line = reader.line_;
            reader.current_.fields.resize(reader.fieldCount_);
            // The record moves into the queue whole; the one it displaces is reused.
            std::swap(reader.current_, reader.ready_[reader.readyCount_++]);
        }
    } catch (...) {
        reader.failed_ = reader.finished_ = true;
    }
    reader.fieldCount_ = 0;
    reader.line_ += reader.lineBreaks_ + (terminator == '\n' ? 1 : 0);
    reader.lineBreaks_ = 0;
}

}  // namespace footing::schedule
