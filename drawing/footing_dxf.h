#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "files/write_error.h"
#include "project/project_data.h"
#include "sketch/drawn_footing.h"

namespace footing::drawing {

/// The layers of the drawing, as a CAD program lists them.
inline constexpr const char* kConcreteLayer = "concrete";
inline constexpr const char* kReinforcementLayer = "reinforcement";
inline constexpr const char* kDimensionsLayer = "dimensions";
inline constexpr const char* kTextLayer = "text";
inline constexpr const char* kAxesLayer = "axes";
inline constexpr const char* kHatchLayer = "hatch";

/// How the footing is drawn beyond its own figures.
struct FootingDxfOptions {
    int scale = 0;  ///< plotted at 1:scale; 0: the largest of sketch::kScales that fits A3
    /// The level of the underside of the base, m; none: ±0.00, the drawing's default datum.
    std::optional<double> foundingLevel;
    double foundingDepth = 1.5;  ///< the underside of the base below the ground, m
    project::ProjectData project;
};

/// Draws the footing as a DXF R2000 (AC1015) file: the model in millimetres holds the plan
/// and the section of sketch::SketchOf (outlines at the sizes the labels give, hatched
/// base and pad, bars, the section's cut, levels, bar marks, and dimensions that measure
/// the outlines and read in cm), its texts 2.5 mm (titles 3.5 mm) on paper at 1:scale; an
/// A3 layout shows it through a viewport at exactly 1:scale, beside the inputs and results,
/// above a title block with the project, the footing's id ("Footing" when it has none) and
/// the scale. The file is written under a temporary name and renamed into place, so FILE
/// is either untouched or complete. Returns why the file could not be written, or nothing.
///
///     if (auto why = WriteFootingDxf("/tmp/f.dxf", footing, {.scale = 25})) std::cerr << *why;
files::WriteError WriteFootingDxf(const std::filesystem::path& file,
                                  const sketch::DrawnFooting& footing,
                                  const FootingDxfOptions& options = {});

/// The scale the drawing is plotted at: options.scale, or the largest of sketch::kScales
/// at which the sketch fits the sheet's viewport.
int FootingDrawingScale(const sketch::DrawnFooting& footing, const FootingDxfOptions& options);

}  // namespace footing::drawing
