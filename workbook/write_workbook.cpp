#include "workbook/write_workbook.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "files/replaced_file.h"
#include "files/source_date.h"
#include "workbook/book.h"
#include "workbook/book_parts.h"
#include "workbook/zip_store.h"

namespace footing::workbook {

namespace {

std::string Failure(const std::string& path, const std::string& what) {
    return "cannot write the workbook \"" + path + "\": " + what;
}

// The one time the file holds, created and modified: SOURCE_DATE_EPOCH's when it is set, so
// that the same sheets give the same bytes; otherwise now.
std::int64_t BookDate() {
    if (const std::optional<std::int64_t> date = files::SourceDate()) {
        return *date;
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}

// Writes the book's parts as a zip into the file at path, made anew: why not, in the
// system's words where it gave them ("No space left on device").
files::WriteError WriteBookFile(const std::filesystem::path& path, const Book& book) {
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return std::strerror(errno != 0 ? errno : EIO);
    }
    ZipStore zip(out);
    for (std::size_t i = 0; i < PartCount(book) && out; ++i) {
        const BookPart part = PartAt(book, i);
        if (files::WriteError why = zip.Add(part.name, part.xml)) {
            return why;
        }
    }
    if (out) {
        if (files::WriteError why = zip.Finish()) {
            return why;
        }
    }
    out.close();
    if (!out) {
        return std::strerror(errno != 0 ? errno : EIO);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> WriteWorkbook(const std::string& path,
                                         const std::vector<Sheet>& sheets) {
    // Refused before the file is touched: the path keeps what it had.
    if (std::optional<std::string> why = Refusal(sheets)) {
        return Failure(path, *why);
    }
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (path.empty() || std::filesystem::is_directory(status)) {
        return Failure(path, std::strerror(path.empty() ? ENOENT : EISDIR));
    }
    const Book book = BookOf(sheets, BookDate());
    // A device or a pipe (/dev/stdout) is written into; it has no contents a half-written
    // file could spoil, and putting a file in its place would remove it.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        if (files::WriteError why = WriteBookFile(path, book)) {
            return Failure(path, *why);
        }
        return std::nullopt;
    }
    // Anything else is written beside its place and put there only when whole.
    files::ReplacedFile file(path);
    files::WriteError why = file.Open();
    if (!why) {
        why = WriteBookFile(file.TemporaryPath(), book);
    }
    if (!why) {
        why = file.Commit();
    }
    if (why) {
        return Failure(path, *why);
    }
    return std::nullopt;
}

}  // namespace footing::workbook
