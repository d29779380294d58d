#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sketch/drawn_footing.h"

namespace footing::sketch {

/// A point of the sketch, in millimetres of the footing itself (model space). The plan is
/// centred on the column, x along LP, y along BP; the section stands below the plan.
struct Point {
    double x = 0;
    double y = 0;
};

/// What a line or outline is of, which decides its layer, pen and colour.
enum class Pen { Concrete, Column, Reinforcement, Axis, Ground, Leader, SectionCut };

/// How a closed outline is filled in section: the plain base and the reinforced pad are
/// hatched differently, as concrete drawings tell them apart.
enum class Fill { None, PlainConcrete, ReinforcedConcrete };

struct Line {
    Point a, b;
    Pen pen = Pen::Concrete;
};

/// A closed outline, its corners in order.
struct Outline {
    std::vector<Point> corners;
    Pen pen = Pen::Concrete;
    Fill fill = Fill::None;
};

/// A bar seen end-on in the section.
struct BarEnd {
    Point centre;
    double radius = 0;  ///< mm
};

/// A linear dimension between two points of the geometry, its line horizontal or vertical
/// through `through`. Its measurement comes from the points, never from a text.
struct Dimension {
    Point from, to;
    Point through;
    bool vertical = false;
    /// Where its text stands when not over the line's middle (on its baseline, at the
    /// text's centre): the sketch moves a text that does not fit between the extension
    /// lines, or that would run into another text, beside the line or onto a staggered row.
    std::optional<Point> textAt;

    /// The distance measured, mm.
    double Measured() const;
    /// The measurement as a dimension shows it: whole centimetres, "225".
    std::string Text() const;
};

/// A text placed on the sketch. Its height is on paper; a writer multiplies it by the
/// sketch's scale for the model.
struct Label {
    enum class Align { Left, Centre, Right };
    Point at;  ///< on the text's baseline, at the alignment point
    std::string text;
    double height = 2.5;  ///< mm on paper
    Align align = Align::Left;
    double angle = 0;  ///< degrees, anticlockwise
};

/// A rectangle of the sketch, mm; empty (and growing from the first point added) while
/// low.x > high.x.
struct Box {
    Point low{1, 0}, high{0, 0};
    double Width() const { return high.x - low.x; }
    double Height() const { return high.y - low.y; }
    void Add(Point p);
    void Add(const Box& other);
};

/// Where the sketch stands and what it says beyond the footing's own figures.
struct SketchOptions {
    int scale = 50;              ///< 1:scale; text and offsets are fixed on paper
    double foundingLevel = 0;    ///< level of the underside of the base, m
    double foundingDepth = 1.5;  ///< the underside of the base below the ground, m
};

/// The text heights on paper, mm: captions and titles, and everything else.
inline constexpr double kTextHeight = 2.5;
inline constexpr double kTitleHeight = 3.5;

/// The plotting scales a sketch is drawn at, largest first.
inline constexpr std::array<int, 6> kScales = {10, 20, 25, 50, 100, 200};

/// The footing's plan and section as geometry, with their dimensions, levels, bar marks and
/// captions: the one model the DXF drawing and the calculation sheet's picture both draw.
/// The outlines are at the sizes the drawing gives (whole cm); texts, dimension rows and
/// gaps are fixed on paper and scaled by the scale, so that nothing overlaps at any scale.
///
///     FootingSketch s = SketchOf(footing, {.scale = 25});
///     s.dimensions[0].Text();   // "225": BP, measured from the outline
///     s.extent.Width() / 25;    // mm on paper
struct FootingSketch {
    int scale = 50;
    std::vector<Outline> outlines;
    std::vector<Line> lines;
    std::vector<BarEnd> barEnds;
    std::vector<Dimension> dimensions;
    std::vector<Label> labels;
    Box plan;     ///< the plan with its dimensions, captions and bar marks
    Box section;  ///< the section likewise
    Box extent;   ///< everything, texts included as far as their length can be told
};

FootingSketch SketchOf(const DrawnFooting& footing, const SketchOptions& options = {});

/// A dimension as lines and a text, for a writer without dimension entities: the extension
/// lines from the measured points past the dimension line and the dimension line itself
/// (Pen::Leader, the first kOwnLines of `lines`), an oblique tick at each end, and the
/// measured text over the line's middle, or where d.textAt puts it: then `lines` goes on
/// with the dimension line carried on under a text beside it, or a leader to a text on a
/// staggered row. Sizes fixed on paper at 1:scale.
///
///     for (const Line& line : DimensionLinesOf(d, 50).lines) Draw(line);
struct DimensionLines {
    static constexpr std::size_t kOwnLines = 3;
    std::vector<Line> lines;
    std::vector<Line> ticks;
    Label text;
};
DimensionLines DimensionLinesOf(const Dimension& d, int scale);

/// How wide a text runs on paper, mm, at this height: at least as wide as DejaVu Sans, the
/// font the sheet writes with at 1.3 times the height, sets it ("102.5" at 2.5 mm: 10.8).
double TextWidth(std::string_view text, double height);

/// The box a text takes on the sketch at 1:scale: as wide as TextWidth, from its
/// descenders to the top of its capitals; upright texts read upwards.
///
///     TextBox(DimensionLinesOf(d, 50).text, 50);
Box TextBox(const Label& label, int scale);

/// The largest of kScales at which the sketch fits within width × height on paper (mm),
/// or the smallest scale when none does.
int FittingScale(const DrawnFooting& footing, SketchOptions options, double width, double height);

/// A level as a drawing states it: "±0.00", "+1.50", "-0.90" (m).
std::string LevelText(double level);

/// Bars as a drawing writes them: 7 a metre of 12 mm (the window's "7#12/m'") give
/// "7 φ 12 /m'"; no bars give an empty text.
std::string BarsText(const MeshBars& bars);

}  // namespace footing::sketch
