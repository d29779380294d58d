/*
 * Implements write-then-rename replacement. Open makes a unique hidden temporary beside the target
 * with mkstemp, the caller writes it, and Commit fsyncs it and renames it over the target; the
 * destructor removes a temporary that was never committed. WriteReplacing and WriteReplacingPath
 * wrap that sequence for stream writers and path writers. CanWrite and CanWriteInto probe by
 * opening a throwaway temporary that goes away with its probe.
 */
#include "files/replaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace footing::files {

ReplacedFile::~ReplacedFile() {
    // Only an opened, uncommitted temporary is removed; errors are ignored since a destructor has
    // nowhere to report them.
    if (!temporary_.empty() && !committed_) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

WriteError ReplacedFile::CanWrite(const std::filesystem::path& path) {
    if (path.empty()) {
        return std::strerror(ENOENT);  // "" names no file, though its temporary would be made
    }
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return std::strerror(EISDIR);  // in the system's words, as the other reasons are
    }
    // The probe's temporary is created and then removed when the probe goes out of scope
    // uncommitted, so nothing remains.
    ReplacedFile probe(path);
    return probe.Open();
}

WriteError CanWriteInto(const std::filesystem::path& folder) {
    if (folder.empty()) {
        return std::strerror(ENOENT);
    }
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    if (std::filesystem::is_directory(status)) {
        ReplacedFile probe(folder / "new");  // any name: the probe is a temporary of its own
        return probe.Open();
    }
    // It exists but is no folder, or status itself failed: that error's message if there is one,
    // else the text for ENOTDIR.
    if (status.type() != std::filesystem::file_type::not_found) {
        return error ? error.message() : std::strerror(ENOTDIR);
    }
    // Not there yet: the folder above must take it.
    const std::filesystem::path above =
        folder.has_relative_path() && folder.has_parent_path() ? folder.parent_path() : ".";
    // Stops the climb where it cannot go higher, such as "." itself missing.
    if (above == folder) {
        return std::strerror(ENOENT);
    }
    return CanWriteInto(above);
}

WriteError MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return error.message();
    }
    return std::nullopt;
}

WriteError ReplacedFile::Open() {
    // A dot name beside the target, made unique by mkstemp so no other file is touched.
    const std::filesystem::path directory = target_.parent_path();
    // For /x/F1.dxf the pattern is /x/.F1.dxf.XXXXXX, which mkstemp completes and creates
    // exclusively.
    std::string pattern = (directory / ("." + target_.filename().string() + ".XXXXXX")).string();
    // mkstemp rewrites the name in place, so it needs a writable, NUL-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        return std::strerror(errno);
    }
    ::close(fd);
    temporary_ = name.data();
    return std::nullopt;
}

WriteError ReplacedFile::Commit() {
    // Reopened so fsync pushes the written bytes to disk before the rename makes them the target.
    const int fd = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        const WriteError why = std::strerror(errno);
        if (fd >= 0) {
            ::close(fd);
        }
        return why;
    }
    ::close(fd);
    // mkstemp made the file for its owner alone; the drawing is an ordinary file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(temporary_.c_str(), 0666 & ~mask);
    // On failure the temporary stays where it is, and the destructor removes it.
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        return std::strerror(errno);
    }
    committed_ = true;
    return std::nullopt;
}

WriteError WriteReplacing(const std::filesystem::path& target,
                          const std::function<void(std::ostream&)>& write) {
    ReplacedFile file(target);
    if (WriteError why = file.Open()) {
        return why;
    }
    std::ofstream out(file.TemporaryPath(), std::ios::binary | std::ios::trunc);
    write(out);
    out.close();
    // close flushes, so a failed write or flush shows in the stream state here, and the target is
    // left untouched.
    if (!out) {
        return "writing the file failed";
    }
    return file.Commit();
}

WriteError WriteReplacingPath(
    const std::filesystem::path& target,
    const std::function<WriteError(const std::filesystem::path& temporary)>& write) {
    ReplacedFile file(target);
    if (WriteError why = file.Open()) {
        return why;
    }
    // A writer's reason stops before Commit, and the destructor removes the temporary.
    if (WriteError why = write(file.TemporaryPath())) {
        return why;
    }
    return file.Commit();
}

}  // namespace footing::files
