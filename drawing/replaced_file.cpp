/*
 * Writes a file through a hidden temporary beside it. Open makes the temporary with mkstemp, the
 * caller fills it, and Commit flushes it and renames it over the target. The destructor deletes
 * the temporary unless Commit succeeded. CanWrite opens a probe and leaves its cleanup to that
 * destructor.
 */
#include "drawing/replaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace footing::drawing {

ReplacedFile::~ReplacedFile() {
    if (!temporary_.empty() && !committed_) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

bool ReplacedFile::CanWrite(const std::filesystem::path& path, std::string& why) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        why = "it is a directory";
        return false;
    }
    ReplacedFile probe(path);
    return probe.Open(why);
}

bool ReplacedFile::Open(std::string& why) {
    // A dot name beside the target, made unique by mkstemp so no other file is touched.
    const std::filesystem::path directory = target_.parent_path();
    std::string pattern = (directory / ("." + target_.filename().string() + ".XXXXXX")).string();
    // mkstemp rewrites the trailing Xs in place, so it needs a writable, terminated copy of the
    // pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    ::close(fd);
    temporary_ = name.data();
    return true;
}

bool ReplacedFile::Commit(std::string& why) {
    const int fd = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        why = std::strerror(errno);
        if (fd >= 0) {
            ::close(fd);
        }
        return false;
    }
    ::close(fd);
    // mkstemp made the file for its owner alone; the drawing is an ordinary file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(temporary_.c_str(), 0666 & ~mask);
    // umask can be read only by setting it, hence the pair above; fsync runs before the rename so
    // the data is on disk before the name points at it.
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        why = std::strerror(errno);
        return false;
    }
    committed_ = true;
    return true;
}

}  // namespace footing::drawing
