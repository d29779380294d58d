#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace footing::cli {

/// A JSON value as text. Slot texts are bytes the user typed, not always valid UTF-8:
/// invalid bytes become U+FFFD rather than an exception. indent -1 gives one line.
inline std::string JsonText(const nlohmann::ordered_json& value, int indent = -1) {
    return value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace footing::cli
