#pragma once

#include <cctype>
#include <string>

namespace footing::testing {

/// A case's description as a parameterised test's name, which may hold only letters, digits
/// and '_': every other character becomes '_'.
inline std::string ParamName(std::string description) {
    for (char& c : description) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return description;
}

}  // namespace footing::testing
