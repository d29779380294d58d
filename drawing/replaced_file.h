#pragma once

#include <filesystem>
#include <string>

namespace footing::drawing {

/// A file written under a temporary name beside its target and put in its place only
/// when it is complete, so the target is either the old file or the whole new one, and
/// nothing half-written is ever left behind.
///
///     ReplacedFile file("/x/F1.dxf");
///     if (!file.Open(why)) ...
///     write to file.TemporaryPath() ...
///     if (!file.Commit(why)) ...      // renames it over F1.dxf
///                                     // going away uncommitted removes the temporary file
class ReplacedFile {
public:
    explicit ReplacedFile(std::filesystem::path target) : target_(std::move(target)) {}
    ~ReplacedFile();
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    /// Whether a file can be put at path: its folder takes a new file and path is no
    /// folder itself. Creates nothing that stays; false with the reason otherwise.
    static bool CanWrite(const std::filesystem::path& path, std::string& why);

    /// Creates the temporary file, a new one of its own; false with the reason otherwise.
    bool Open(std::string& why);
    const std::filesystem::path& TemporaryPath() const { return temporary_; }
    /// Flushes the written file to the disk and renames it over the target.
    bool Commit(std::string& why);

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool committed_ = false;
};

}  // namespace footing::drawing
