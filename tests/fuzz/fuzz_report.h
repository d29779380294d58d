#pragma once

// How a fuzz target reports a broken property: it names the property and the text
// involved on stderr, then aborts so that libFuzzer keeps the input as a reproducer.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace footing::testing {

/// The text with every byte outside printable ASCII written as \xNN, in double quotes.
inline std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            quoted.push_back(static_cast<char>(c));
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(c));
            quoted += escape;
        }
    }
    quoted.push_back('"');
    return quoted;
}

[[noreturn]] inline void Fail(std::string_view property, const std::string& detail) {
    std::fprintf(stderr, "\nPROPERTY BROKEN: %.*s\n  %s\n", static_cast<int>(property.size()),
                 property.data(), detail.c_str());
    std::abort();
}

/// A double written with every digit needed to tell it apart, for reports.
inline std::string Exact(double x) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", x);
    return buffer;
}

}  // namespace footing::testing
