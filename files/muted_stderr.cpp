/*
 * Points descriptor 2 at /dev/null while an object lives, keeping a duplicate of the old
 * descriptor in saved_ and putting it back on destruction. saved_ stays -1 when nothing was
 * redirected, and the destructor then does nothing.
 */
#include "files/muted_stderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace footing::files {

MutedStandardError::MutedStandardError() {
    // Text already buffered goes out before the redirect.
    std::fflush(stderr);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) {
        return;  // then the complaints show, which is no worse than before
    }
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ >= 0 && ::dup2(nowhere, STDERR_FILENO) < 0) {
        ::close(saved_);
        saved_ = -1;
    }
    ::close(nowhere);
}

MutedStandardError::~MutedStandardError() {
    if (saved_ < 0) {
        return;
    }
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}

}  // namespace footing::files
