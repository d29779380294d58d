#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace footing::testing {

/// What Debian's ezdxf reads in a DXF file (dxf_reader.py): version, units, the audit's
/// errors and fixes, layers, rectangles per layer, dimensions, texts and circles.
/// Throws when the reader cannot run or the file does not load.
nlohmann::json ReadDxf(const std::string& path);

/// The rectangle [xmin, ymin, xmax, ymax] on a layer whose width and height are these
/// (mm, within 1 mm), or null when the drawing has none.
nlohmann::json RectangleOf(const nlohmann::json& dxf, const std::string& layer, double width,
                           double height);

/// The drawing's texts, in the order the file holds them.
std::vector<std::string> Texts(const nlohmann::json& dxf);

/// Each dimension as its text and its measurement rounded to the millimetre.
std::map<std::string, long> Dimensions(const nlohmann::json& dxf);

/// Every fix the audit made is one dxflib's objects section needs (their owner handles):
/// none touches the drawing's tables, blocks or entities.
bool OnlyObjectOwnersFixed(const nlohmann::json& dxf);

}  // namespace footing::testing
