#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "drawing/drawn_footing.h"
#include "files/write_error.h"

namespace footing::drawing {

/// The layers of the drawing, as a CAD program lists them.
inline constexpr const char* kConcreteLayer = "concrete";
inline constexpr const char* kReinforcementLayer = "reinforcement";
inline constexpr const char* kDimensionsLayer = "dimensions";
inline constexpr const char* kTextLayer = "text";
inline constexpr const char* kAxesLayer = "axes";

/// Draws the footing as a DXF R2000 (AC1015) file in millimetres: the plan with the plain
/// footing, the pad, the column and representative bars of both directions; the section
/// with the base, the pad, the column stub, the bottom bars and the ground line; the
/// dimensions BP, LP, BR, LR, t and tpc (their texts as the labels show them, in cm); a
/// title and a block of the inputs and results. The file is written under a temporary
/// name and renamed into place, so FILE is either untouched or complete.
/// Returns why the file could not be written, or nothing when it was.
///
///     if (auto why = WriteFootingDxf("/tmp/f.dxf", footing)) std::cerr << *why;
files::WriteError WriteFootingDxf(const std::filesystem::path& file, const DrawnFooting& footing);

}  // namespace footing::drawing
