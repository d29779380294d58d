#pragma once

#include <filesystem>
#include <functional>
#include <ostream>

#include "files/write_error.h"

namespace footing::files {

/// A file written under a temporary name beside its target and put in its place only
/// when it is complete, so the target is either the old file or the whole new one, and
/// nothing half-written is ever left behind.
///
///     ReplacedFile file("/x/F1.dxf");
///     if (const WriteError error = file.Open()) ...
///     write to file.TemporaryPath() ...
///     if (const WriteError error = file.Commit()) ...   // renames it over F1.dxf
///                                                       // going away uncommitted removes it
class ReplacedFile {
public:
    explicit ReplacedFile(std::filesystem::path target) : target_(std::move(target)) {}
    ~ReplacedFile();
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    /// Whether a file can be put at path: its folder takes a new file and path is no
    /// folder itself, nor empty. Creates nothing that stays.
    ///
    ///     ReplacedFile::CanWrite("/nonexistent/a.xlsx")   // "No such file or directory"
    static WriteError CanWrite(const std::filesystem::path& path);

    /// Creates the temporary file, a new one of its own.
    WriteError Open();
    const std::filesystem::path& TemporaryPath() const { return temporary_; }
    /// Flushes the written file to the disk and renames it over the target.
    WriteError Commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool committed_ = false;
};

/// Whether files can be written into folder: it is one and takes a new file, or it is not
/// there yet and MakeFolder can make it (its nearest existing parent is a folder that takes
/// one). Creates nothing that stays.
///
///     CanWriteInto("drawings/new")   // nothing, when drawings/ takes new files
///     CanWriteInto("plan.csv/new")   // "Not a directory", plan.csv being a file
WriteError CanWriteInto(const std::filesystem::path& folder);

/// Makes folder and the folders above it that are not there yet; nothing when it is one.
WriteError MakeFolder(const std::filesystem::path& folder);

/// Writes a file through a stream, replacing the target only once the whole text is
/// written: the reason (the system's words) when it could not be.
///
///     WriteReplacing("sheet.html", [&](std::ostream& out) { WriteSheetHtml(out, doc); });
WriteError WriteReplacing(const std::filesystem::path& target,
                          const std::function<void(std::ostream&)>& write);

/// Writes a file through a writer that takes a path (a library's own, which opens the file
/// itself): it writes the temporary file, which replaces the target only when the writer
/// says nothing went wrong; otherwise its reason is returned and the target is untouched.
///
///     WriteReplacingPath("a.xlsx", [&](const std::filesystem::path& temporary) {
///         return workbook::WriteWorkbook(temporary.string(), sheets);
///     });
WriteError WriteReplacingPath(
    const std::filesystem::path& target,
    const std::function<WriteError(const std::filesystem::path& temporary)>& write);

}  // namespace footing::files
