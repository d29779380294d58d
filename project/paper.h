#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace footing::project {

/// The paper a sheet is printed on, with its size in millimetres.
///
///     PaperNamed("letter")->width;   // 215.9
struct Paper {
    std::string_view name;  ///< as the command line takes it: "a4", "letter"
    double width = 0;       ///< portrait, mm
    double height = 0;
};

inline constexpr std::array<Paper, 2> kPapers = {{
    {"a4", 210, 297},
    {"letter", 215.9, 279.4},
}};

inline constexpr const Paper& kA4 = kPapers[0];

/// The paper of that name, or nothing for a name not in the table.
constexpr std::optional<Paper> PaperNamed(std::string_view name) {
    for (const Paper& paper : kPapers) {
        if (paper.name == name) {
            return paper;
        }
    }
    return std::nullopt;
}

}  // namespace footing::project
