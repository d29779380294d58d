#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sketch/footing_sketch.h"

namespace footing::drawing {

using sketch::Point;

/// A layer as a CAD program lists it: its colour (ACI), lineweight (1/100 mm) and linetype.
struct DxfLayer {
    std::string name;
    int colour = 7;
    int lineweight = 25;
    std::string linetype = "Continuous";
    bool plotted = true;
};

/// Where an entity stands: the model (mm of the footing) or the paper (mm of the sheet).
enum class Space { Model, Paper };

/// A hatch pattern of the file's own definition, as CAD programs name and draw it.
enum class Pattern { Ansi31, ArConc };

/// A DXF R2000 (AC1015) drawing written from scratch, so that every reader accepts it as it
/// is: each table, block, entity and object has its handle and its owner, the model is in
/// millimetres with one named dimension style (DIMSCALE the plotting scale, dimensions
/// read in whole cm of mm geometry), and one paper-space layout holds what is drawn on the
/// sheet with a viewport onto the model. Texts are UTF-8 and written as DxfText does.
///
///     DxfDocument doc(50);                         // 1:50
///     doc.AddLayer({.name = "concrete", .colour = 7, .lineweight = 50});
///     doc.Line(Space::Model, "concrete", {0, 0}, {1000, 0});
///     doc.Dimension("dimensions", {0, 0}, {1000, 0}, {0, -400}, false);   // reads "100"
///     doc.Viewport({135, 168}, 230, 237, {500, 0});
///     std::string file = doc.Contents();
class DxfDocument {
public:
    /// scale: the model is plotted at 1:scale, which sets the dimension style, the
    /// linetype scale and the viewport. paperWidth × paperHeight: the layout's sheet, mm.
    explicit DxfDocument(int scale, std::string layoutName = "A3", double paperWidth = 420,
                         double paperHeight = 297);

    int Scale() const { return scale_; }
    /// The dimension style's name.
    static constexpr std::string_view kDimensionStyle = "FOOTING";

    void AddLayer(DxfLayer layer);

    void Line(Space space, std::string_view layer, Point a, Point b);
    void Polyline(Space space, std::string_view layer, const std::vector<Point>& corners,
                  bool closed);
    void Circle(Space space, std::string_view layer, Point centre, double radius);
    /// height in the space's own mm; at is on the baseline at the alignment point.
    void Text(Space space, std::string_view layer, Point at, double height, std::string_view utf8,
              sketch::Label::Align align = sketch::Label::Align::Left, double angle = 0);
    /// A hatch of the closed boundary, the pattern drawn patternScale times its size.
    void Hatch(std::string_view layer, const std::vector<Point>& boundary, Pattern pattern,
               double patternScale);
    /// A rotated linear dimension of the model in the dimension style, its picture in its
    /// own anonymous block, its text the measurement (never an override).
    void Dimension(std::string_view layer, Point from, Point to, Point through, bool vertical);
    /// The same of a sketch's dimension, its text where the sketch placed it, with the line
    /// carried on to it or the leader that ties it to its line.
    void Dimension(std::string_view layer, const sketch::Dimension& d);
    /// A viewport on the paper, centre and size in paper mm, showing the model around
    /// modelCentre at exactly 1:scale.
    void Viewport(Point paperCentre, double width, double height, Point modelCentre);

    /// The whole file, lines ending "\n".
    std::string Contents() const;

private:
    struct Entity {
        std::string type;
        std::string layer;
        std::string body;  // the groups after the layer
    };
    struct Block {
        std::string name;
        std::vector<Entity> entities;
    };
    struct ViewportData {
        Point centre;
        double width = 0, height = 0;
        Point view;
    };

    void Add(Space space, Entity entity);
    void Grow(Space space, Point p);

    int scale_;
    std::string layoutName_;
    double paperWidth_, paperHeight_;
    std::vector<DxfLayer> layers_;
    std::vector<Entity> model_;
    std::vector<Entity> paper_;
    std::vector<Block> blocks_;
    std::vector<ViewportData> viewports_;
    sketch::Box extent_;
};

}  // namespace footing::drawing
