#pragma once

#include <string>

#include "sketch/footing_sketch.h"

namespace footing::sheet {

/// The footing's sketch as an inline SVG element at its scale on paper: the outlines with
/// their hatches, the bars, the dimensions with their measured texts and the labels. The
/// model's y runs up; the picture's runs down.
///
///     SketchSvg(sketch::SketchOf(footing, {.scale = 50}));   // "<svg ... width=\"150mm\" ..."
std::string SketchSvg(const sketch::FootingSketch& sketch);

}  // namespace footing::sheet
