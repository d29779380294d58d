#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace footing::testing {

/// What Debian's ezdxf reads in a DXF file (dxf_reader.py): version, units, the audit's
/// errors and fixes, layers, lines, rectangles per layer, polylines, hatches, dimensions,
/// the model's and the paper's texts, circles, layouts and viewports.
/// Throws when the reader cannot run or the file does not load.
nlohmann::json ReadDxf(const std::string& path);

/// The rectangle [xmin, ymin, xmax, ymax] on a layer whose width and height are these
/// (mm, within 1 mm), or null when the drawing has none.
nlohmann::json RectangleOf(const nlohmann::json& dxf, const std::string& layer, double width,
                           double height);

/// The drawing's texts, in the order the file holds them.
std::vector<std::string> Texts(const nlohmann::json& dxf);

/// Each dimension as the text its picture shows and its measurement rounded to the
/// millimetre.
std::map<std::string, long> Dimensions(const nlohmann::json& dxf);

}  // namespace footing::testing
