#pragma once

#include <array>
#include <filesystem>

#include "drawing/layout_plan.h"
#include "files/write_error.h"
#include "project/project_data.h"

namespace footing::drawing {

/// The scales a foundation layout plan is plotted at, largest first.
inline constexpr std::array<int, 6> kLayoutScales = {50, 100, 200, 250, 500, 1000};

struct LayoutDxfOptions {
    int scale = 0;  ///< plotted at 1:scale; 0: the largest of kLayoutScales that fits A3
    project::ProjectData project;
};

/// Draws the foundation layout plan as a DXF R2000 file in mm: every footing's base, pad
/// and column at its column's place, turned by its angle, labelled with its id above and its
/// type below; grid lines through the distinct x and the distinct y with their bubbles
/// (numbers along x, letters along y) and the distances between them; and, on an A3 layout
/// at 1:scale, the type table beside the viewport and the title block. Written under a
/// temporary name and renamed into place. Returns why it could not be written, or nothing.
///
///     if (auto why = WriteLayoutDxf("plan.dxf", plan)) std::cerr << *why;
files::WriteError WriteLayoutDxf(const std::filesystem::path& file, const LayoutPlan& plan,
                                 const LayoutDxfOptions& options = {});

/// The scale the plan is plotted at: options.scale, or the largest of kLayoutScales at
/// which it fits the sheet's viewport (the smallest when none does).
int LayoutScale(const LayoutPlan& plan, const LayoutDxfOptions& options);

/// The grid's bubble texts: 1, 2, 3 ... along x; A, B, ... Z, AA, AB ... along y.
std::string GridNumber(std::size_t index);
std::string GridLetter(std::size_t index);

}  // namespace footing::drawing
