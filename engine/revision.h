#pragma once

#include <optional>
#include <string_view>

namespace footing {

/// How a stage of a pass ends: empty when the pass goes on, or the prompt of the check
/// that asks for a thicker pad.
using Revision = std::optional<std::string_view>;

}  // namespace footing
