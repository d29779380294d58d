#include "drawing/file_names.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace footing::drawing {

namespace {

constexpr std::size_t kLongest = 100;  // characters before the extension

bool Allowed(unsigned char c) {
    return std::isalnum(c) != 0 || c == '-' || c == '_' || c == '.' || c == ' ';
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// CON, PRN, AUX, NUL, COM1..COM9 and LPT1..LPT9 name devices on Windows, with or
// without an extension after them.
bool ReservedOnWindows(const std::string& name) {
    const std::string stem = Lower(name.substr(0, name.find('.')));
    static constexpr std::array<std::string_view, 4> kDevices = {"con", "prn", "aux", "nul"};
    if (std::find(kDevices.begin(), kDevices.end(), stem) != kDevices.end()) {
        return true;
    }
    return stem.size() == 4 && (stem.starts_with("com") || stem.starts_with("lpt")) &&
           stem[3] >= '1' && stem[3] <= '9';
}

std::string Safe(std::string_view wanted) {
    std::string name;
    for (const char c : wanted.substr(0, kLongest)) {
        name += Allowed(static_cast<unsigned char>(c)) ? c : '_';
    }
    // No hidden files, and nothing Windows would trim away: "..", ".x", "x." and "x ".
    for (char& c : name) {
        if (c != '.') {
            break;
        }
        c = '_';
    }
    for (auto c = name.rbegin(); c != name.rend() && (*c == '.' || *c == ' '); ++c) {
        *c = '_';
    }
    if (name.empty()) {
        name = "footing";
    }
    if (ReservedOnWindows(name)) {
        name += '_';
    }
    return name;
}

}  // namespace

std::string FileNames::Take(std::string_view wanted) {
    const std::string base = Safe(wanted);
    std::string name = base + extension_;
    for (int n = 2; !taken_.insert(Lower(name)).second; ++n) {
        name = base + "-" + std::to_string(n) + extension_;
    }
    return name;
}

}  // namespace footing::drawing
