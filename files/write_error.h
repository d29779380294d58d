#pragma once

#include <optional>
#include <string>

namespace footing::files {

/// How every writer of a file ends: nothing when the file was written whole, otherwise
/// why it was not, in words a user can act on.
///
///     if (const WriteError error = WriteFootingDxf("F1.dxf", footing)) std::cerr << *error;
using WriteError = std::optional<std::string>;

}  // namespace footing::files
