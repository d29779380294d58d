#pragma once

#include <array>
#include <string_view>

namespace footing {

/// One row of the bar diameter list.
struct BarRow {
    std::string_view itemText;  ///< the list item, e.g. "d=16 mm"
    short diameter;             ///< mm
    double area;                ///< area of one bar, cm2 (exactly these values: 2.83, 11.3)
};

/// The eight bars of the list, in list order; a row is found by its position alone.
inline constexpr std::array<BarRow, 8> BarTable = {{
    {"d=12 mm", 12, 1.13},
    {"d=16 mm", 16, 2.01},
    {"d=19 mm", 19, 2.83},
    {"d=22 mm", 22, 3.8},
    {"d=25 mm", 25, 4.91},
    {"d=28 mm", 28, 6.16},
    {"d=32 mm", 32, 8.04},
    {"d=38 mm", 38, 11.3},
}};

}  // namespace footing
