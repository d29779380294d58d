/*
 * Builds a DXF R2000 file as text in memory. Each drawing call encodes its entity's geometry
 * groups at once into a stored body string, widens the model extent, and queues the entity in
 * model space, in paper space or, for dimensions, in an anonymous block. Contents then gives out
 * handles in layout order from a counter that starts at 1. It wraps each stored body with its
 * type, handle, owner and layer, and writes the tables, blocks, entities and objects before the
 * header, whose handle seed is known only once everything else is numbered. The scale fixed at
 * construction feeds the dimension style, the linetype scale and each viewport's zoom.
 */
#include "drawing/dxf_document.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "drawing/dxf_text.h"
#include "engine/number_text.h"

namespace footing::drawing {

namespace {

// The dimension style's sizes on paper, mm: text, gap under it, ticks, extension lines.
constexpr double kDimText = sketch::kTextHeight;
// Each of these is multiplied by the scale where it is used, so at 1:50 the 1.0 mm gap becomes 50
// mm of model.
constexpr double kDimGap = 1.0;
constexpr double kDimTick = 1.25;
constexpr double kDimOffset = 1.0;   // from the object to an extension line
constexpr double kDimBeyond = 1.25;  // an extension line past the dimension line
// Written only into the drawing's own dimension style as its row spacing; no geometry here uses
// it.
constexpr double kDimRowStep = 7.0;

// Formats a real for a group value: a non-finite value becomes 0 and zero prints as "0.0".
// Otherwise the shortest text gets ".0" appended when it has neither a point nor an exponent, so
// an integer-valued result such as "5" becomes "5.0".
std::string Number(double value) {
    if (!std::isfinite(value)) {
        value = 0;
    }
    if (value == 0) {
        return "0.0";  // also for -0
    }
    char text[32];
    const auto [end, error] = WriteShortest(text, text + sizeof text, value);
    // When WriteShortest reports an error the string starts empty, so the check below turns it
    // into ".0".
    std::string out(text, error == std::errc() ? end : text);
    if (out.find_first_of(".e") == std::string::npos) {
        out += ".0";
    }
    return out;
}

// Handles are written as uppercase hexadecimal without leading zeros, e.g. 26 gives "1A"; the
// 16-char buffer fits values of up to 64 bits.
std::string Hex(unsigned handle) {
    char text[16];
    const auto [end, error] = std::to_chars(text, text + sizeof text, handle, 16);
    std::string out(text, end);
    for (char& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

// The tagged lines of a DXF file, one group (code, value) at a time.
class Groups {
public:
    // Appends one group as two lines, the code and then the value, and returns itself so calls
    // chain, as in g(0, "LINE")(8, "0").
    Groups& operator()(int code, std::string_view value) {
        text_ += std::to_string(code);
        text_ += '\n';
        text_ += value;
        text_ += '\n';
        return *this;
    }
    Groups& Int(int code, long value) { return (*this)(code, std::to_string(value)); }
    Groups& Real(int code, double value) { return (*this)(code, Number(value)); }
    Groups& Handle(int code, unsigned handle) { return (*this)(code, Hex(handle)); }
    // Writes a 3D point as three groups at code, code+10 and code+20, with z always 0, e.g. At(10,
    // p) gives groups 10, 20 and 30.
    Groups& At(int code, Point p) {
        return Real(code, p.x).Real(code + 10, p.y).Real(code + 20, 0);
    }
    // The 2D form, for groups such as polyline vertices that carry no z.
    Groups& Flat(int code, Point p) { return Real(code, p.x).Real(code + 10, p.y); }
    // Adds already encoded groups verbatim; Contents uses it to splice stored entity bodies after
    // the heads it writes for them.
    Groups& Append(const std::string& groups) {
        text_ += groups;
        return *this;
    }
    const std::string& Str() const { return text_; }

private:
    std::string text_;
};

// One line family of a hatch pattern: angle in degrees, a base point, the offset between
// successive lines, and dash lengths, where positive is drawn, negative is a gap and zero is a
// dot; an empty list means continuous.
struct PatternLine {
    double angle;
    Point base;
    Point offset;
    std::vector<double> dashes;
};

// The patterns at scale 1, in mm, as CAD programs define them (ANSI31: lines at 45°;
// AR-CONC: the stones and specks of concrete).
const std::vector<PatternLine>& PatternLines(Pattern pattern) {
    // Function-local statics are built once, on the first call, so the returned references stay
    // valid for the rest of the program.
    static const std::vector<PatternLine> ansi31 = {
        {45, {0, 0}, {-2.2450640303, 2.2450640303}, {}}};
    static const std::vector<PatternLine> arConc = {
        {50, {0, 0}, {182.184668996, -15.9390855389}, {19.05, -209.55}},
        {355, {0, 0}, {-35.243421425, 191.056845239}, {15.24, -167.64058417}},
        {100.4514447,
         {15.182007, -1.3282535},
         {146.9412470904, 175.1177519122},
         {16.1900088, -178.0902446}},
        {46.1842, {0, 50.8}, {271.0790408921, -42.0423279327}, {28.575, -314.325}},
        {96.63555761,
         {22.5899, 47.2965},
         {237.4041340515, 247.4261245977},
         {24.28502314, -267.13560816}},
        {351.18415117, {0, 50.8}, {237.404134065, 247.4261245855}, {22.85996707, -251.45973192}},
        {21, {25.4, 38.1}, {151.6143912691, -102.2651981871}, {19.05, -209.55}},
        {326, {25.4, 38.1}, {61.8020283476, 184.1879661223}, {15.24, -167.64}},
        {71.451445,
         {38.0345326, 29.5779001},
         {213.4164192787, 81.9227688859},
         {16.1900088, -178.0899376}},
        {37.5, {0, 0}, {3.0886032506, 84.5550388732}, {0, -165.608, 0, -170.18, 0, -168.275}},
        {7.5, {0, 0}, {66.8196625103, 100.1805748181}, {0, -97.028, 0, -161.798, 0, -64.135}},
        {-32.5, {-56.642, 0}, {135.5905951669, -5.7287439927}, {0, -63.5, 0, -198.12, 0, -262.89}},
        {-42.5, {-82.042, 0}, {148.129181386, 25.4264910333}, {0, -82.55, 0, -131.572, 0, -186.69}},
    };
    // Any pattern other than Ansi31 gets the concrete definition.
    return pattern == Pattern::Ansi31 ? ansi31 : arConc;
}

// Matches PatternLines case for case; Hatch writes this name alongside the line data.
const char* PatternName(Pattern pattern) {
    return pattern == Pattern::Ansi31 ? "ANSI31" : "AR-CONC";
}

// The description is the text readers list; dashes follow the same sign rule as pattern dashes,
// and an empty list means solid.
struct Linetype {
    const char* name;
    const char* description;
    std::vector<double> dashes;
};

// Contents writes the LTYPE table in exactly this order, and the record count comes from this
// list's size.
const std::vector<Linetype>& Linetypes() {
    static const std::vector<Linetype> types = {
        {"ByBlock", "", {}},
        {"ByLayer", "", {}},
        {"Continuous", "Solid line", {}},
        {"CENTER", "Center ____ _ ____ _ ____ _ ____", {31.75, -6.35, 6.35, -6.35}},
        {"DASHED", "Dashed __ __ __ __ __ __ __", {12.7, -6.35}},
    };
    return types;
}

// The handles of everything written, given out in order as the file is laid out.
class Handles {
public:
    // Post-increment, so the first Take returns 1, leaving 0 free for the "no owner" and "no
    // reference" values written in groups 330 and 340.
    unsigned Take() { return next_++; }
    // The first handle not yet given out; Contents writes it as $HANDSEED.
    unsigned Next() const { return next_; }

private:
    unsigned next_ = 1;
};

// Writes the start shared by every entity: type, handle, owning block record, the AcDbEntity
// marker, group 67 = 1 only for paper-space entities, then the layer. The stored body must follow
// immediately.
void EntityHead(Groups& g, std::string_view type, unsigned handle, unsigned owner, bool paper,
                std::string_view layer) {
    g(0, type).Handle(5, handle).Handle(330, owner)(100, "AcDbEntity");
    if (paper) {
        g.Int(67, 1);
    }
    g(8, layer);
}

// Table heads are owned by handle 0; count must equal the number of records the caller then
// writes.
void TableHead(Groups& g, std::string_view name, unsigned handle, std::size_t count) {
    g(0, "TABLE")(2, name).Handle(5, handle).Handle(330, 0)(100, "AcDbSymbolTable");
    g.Int(70, static_cast<long>(count));
}

// handleCode defaults to 5; DIMSTYLE records pass 105, the code that table uses for its handles.
void Record(Groups& g, std::string_view type, unsigned handle, unsigned table,
            std::string_view subclass, int handleCode = 5) {
    g(0, type)
        .Handle(handleCode, handle)
        .Handle(330, table)(100, "AcDbSymbolTableRecord")(100, subclass);
}

// A header variable is its name under group 9; the caller writes its value groups next.
void Variable(Groups& g, std::string_view name) {
    g(9, name);
}

}  // namespace

// A scale of zero or below falls back to 1, so the sizes multiplied by it never collapse to zero
// or flip sign.
DxfDocument::DxfDocument(int scale, std::string layoutName, double paperWidth, double paperHeight)
    : scale_(scale > 0 ? scale : 1),
      layoutName_(std::move(layoutName)),
      paperWidth_(paperWidth),
      paperHeight_(paperHeight) {
    // Layer "0" always leads the layer table; "Defpoints" is added only when the file is written.
    layers_.push_back({.name = "0", .colour = 7, .lineweight = -3});
}

void DxfDocument::AddLayer(DxfLayer layer) {
    layers_.push_back(std::move(layer));
}

// Only model-space points widen extent_, which feeds the active view and the extent and limit
// variables of the header; paper entities leave it unchanged.
void DxfDocument::Grow(Space space, Point p) {
    if (space == Space::Model) {
        extent_.Add(p);
    }
}

// Stores the entity without its head; its handle and owner are given only in Contents.
void DxfDocument::Add(Space space, Entity entity) {
    (space == Space::Model ? model_ : paper_).push_back(std::move(entity));
}

// Both ends grow the extent; the start goes in groups 10/20/30 and the end in 11/21/31.
void DxfDocument::Line(Space space, std::string_view layer, Point a, Point b) {
    Grow(space, a);
    Grow(space, b);
    Groups g;
    g(100, "AcDbLine").At(10, a).At(11, b);
    Add(space, {"LINE", std::string(layer), g.Str()});
}

// Written as an LWPOLYLINE: the vertex count in 90, group 70 = 1 when closed, then each corner as
// 10/20 without z. An empty list writes a zero count and no vertices.
void DxfDocument::Polyline(Space space, std::string_view layer, const std::vector<Point>& corners,
                           bool closed) {
    Groups g;
    g(100, "AcDbPolyline").Int(90, static_cast<long>(corners.size())).Int(70, closed ? 1 : 0);
    for (const Point p : corners) {
        Grow(space, p);
        g.Flat(10, p);
    }
    Add(space, {"LWPOLYLINE", std::string(layer), g.Str()});
}

// Grows the extent by the two corners of the bounding square, e.g. centre (0,0) and radius 5 add
// (-5,-5) and (5,5).
void DxfDocument::Circle(Space space, std::string_view layer, Point centre, double radius) {
    Grow(space, {centre.x - radius, centre.y - radius});
    Grow(space, {centre.x + radius, centre.y + radius});
    Groups g;
    g(100, "AcDbCircle").At(10, centre).Real(40, radius);
    Add(space, {"CIRCLE", std::string(layer), g.Str()});
}

void DxfDocument::Text(Space space, std::string_view layer, Point at, double height,
                       std::string_view utf8, sketch::Label::Align align, double angle) {
    Grow(space, at);
    // Left maps to 0, Centre to 1 and any other alignment to 2, the horizontal justification
    // written in group 72.
    const int justify = align == sketch::Label::Align::Left     ? 0
                        : align == sketch::Label::Align::Centre ? 1
                                                                : 2;
    Groups g;
    g(100, "AcDbText").At(10, at).Real(40, height)(1, DxfText(utf8));
    // The rotation, in degrees, goes in group 50 only when it is non-zero.
    if (angle != 0) {
        g.Real(50, angle);
    }
    g(7, "Standard");
    // Left text is placed by its first point alone; other justifications also need the alignment
    // point in group 11, here the same point.
    if (justify != 0) {
        g.Int(72, justify).At(11, at);
    }
    // TEXT carries a second AcDbText subclass marker after its shared groups.
    g(100, "AcDbText");
    Add(space, {"TEXT", std::string(layer), g.Str()});
}

// Hatches always go in model space, and every boundary point grows the model extent.
void DxfDocument::Hatch(std::string_view layer, const std::vector<Point>& boundary, Pattern pattern,
                        double patternScale) {
    Groups g;
    // An elevation point of 0 and an extrusion of (0,0,1) put the hatch in the XY plane.
    g(100, "AcDbHatch").At(10, {0, 0}).Real(210, 0).Real(220, 0).Real(230, 1);
    // Group 70 = 0 gives a pattern fill rather than a solid one, 71 = 0 no associativity, and 91 =
    // 1 a single boundary path.
    g(2, PatternName(pattern)).Int(70, 0).Int(71, 0).Int(91, 1);
    // One closed polyline path, the outer boundary.
    g.Int(92, 3).Int(72, 0).Int(73, 1).Int(93, static_cast<long>(boundary.size()));
    for (const Point p : boundary) {
        Grow(Space::Model, p);
        g.Flat(10, p);
    }
    // The pattern angle is 0 in group 52 and the scale goes in group 41.
    g.Int(97, 0).Int(75, 1).Int(76, 1).Real(52, 0).Real(41, patternScale).Int(77, 0);
    // The written line data is the scaled definition, so base, offset and dashes are each
    // multiplied by patternScale while angles stay; ANSI31 at scale 10 has the offset
    // (-22.450640303, 22.450640303).
    const std::vector<PatternLine>& lines = PatternLines(pattern);
    g.Int(78, static_cast<long>(lines.size()));
    for (const PatternLine& line : lines) {
        g.Real(53, line.angle)
            .Real(43, line.base.x * patternScale)
            .Real(44, line.base.y * patternScale)
            .Real(45, line.offset.x * patternScale)
            .Real(46, line.offset.y * patternScale)
            .Int(79, static_cast<long>(line.dashes.size()));
        for (const double dash : line.dashes) {
            g.Real(49, dash * patternScale);
        }
    }
    // No seed points follow.
    g.Int(98, 0);
    Add(Space::Model, {"HATCH", std::string(layer), g.Str()});
}

// Forwards to the sketch overload with textAt left unset, so the measurement sits at the default
// place above the middle of the line.
void DxfDocument::Dimension(std::string_view layer, Point from, Point to, Point through,
                            bool vertical) {
    Dimension(layer, sketch::Dimension{from, to, through, vertical});
}

void DxfDocument::Dimension(std::string_view layer, const sketch::Dimension& d) {
    const Point from = d.from;
    const Point to = d.to;
    const Point through = d.through;
    const bool vertical = d.vertical;
    // Every paper-size constant is multiplied by n to become model mm.
    const double n = scale_;
    // The dimension line passes through "through": a horizontal one keeps from.x and to.x at
    // through.y. For example from (0,0), to (1000,0) and through (0,-400) give start (0,-400) and
    // end (1000,-400).
    const Point start = vertical ? Point{through.x, from.y} : Point{from.x, through.y};
    const Point end = vertical ? Point{through.x, to.y} : Point{to.x, through.y};
    // All four points grow the extent, so both the measured points and the offset line stay in
    // view.
    for (const Point p : {from, to, start, end}) {
        Grow(Space::Model, p);
    }

    // The picture the style gives, in its anonymous block: extension lines from the object
    // to past the dimension line, oblique ticks, the line, and the measurement above it.
    Block block{"*D" + std::to_string(blocks_.size() + 1), {}};
    // Adds a LINE to the block rather than to model space, so the block's lines do not grow the
    // extent.
    const auto line = [&](std::string_view onLayer, Point a, Point b) {
        Groups g;
        g(100, "AcDbLine").At(10, a).At(11, b);
        block.entities.push_back({"LINE", std::string(onLayer), g.Str()});
    };
    // Each measured point and its end on the line get an extension line running from kDimOffset
    // off the object to kDimBeyond past the line, left out when the gap is no longer than the
    // offset. At 1:50, from (0,0) to start (0,-400) has length 400 and unit (0,-1), giving a line
    // from (0,-50) to (0,-462.5).
    for (const auto& [object, onLine] : {std::pair{from, start}, std::pair{to, end}}) {
        const double dx = onLine.x - object.x;
        const double dy = onLine.y - object.y;
        const double length = std::hypot(dx, dy);
        if (length > kDimOffset * n) {
            const double ux = dx / length;
            const double uy = dy / length;
            line("0", {object.x + ux * kDimOffset * n, object.y + uy * kDimOffset * n},
                 {onLine.x + ux * kDimBeyond * n, onLine.y + uy * kDimBeyond * n});
        }
        // Going half the tick size along both axes gives an oblique stroke from lower left to
        // upper right, 31.25 mm each way at 1:50.
        const double tick = kDimTick * n / 2;
        line("0", {onLine.x - tick, onLine.y - tick}, {onLine.x + tick, onLine.y + tick});
    }
    line("0", start, end);
    // The shown text is whatever sketch::Dimension::Text gives for these four values alone,
    // written into the block as plain text.
    const sketch::Dimension measured{from, to, through, vertical};
    const std::string shown = measured.Text();
    const Point middle{(start.x + end.x) / 2, (start.y + end.y) / 2};
    // By default the text's point sits kDimGap off the middle of the line, above it or, for
    // vertical ones, to its left; at 1:50 with middle (500,-400) that is (500,-350). textMiddle,
    // half a text height further, goes to the dimension entity in group 11.
    Point textAt = vertical ? Point{middle.x - kDimGap * n, middle.y}
                            : Point{middle.x, middle.y + kDimGap * n};
    Point textMiddle = vertical ? Point{middle.x - (kDimGap + kDimText / 2) * n, middle.y}
                                : Point{middle.x, middle.y + (kDimGap + kDimText / 2) * n};
    if (d.textAt) {  // moved by the sketch: there, tied to the line as the sketch ties it
        // Only the lines from index kOwnLines on are copied into the block, the ones the sketch
        // draws to join the moved text to its line.
        const sketch::DimensionLines drawn = sketch::DimensionLinesOf(d, scale_);
        for (std::size_t i = sketch::DimensionLines::kOwnLines; i < drawn.lines.size(); ++i) {
            line("0", drawn.lines[i].a, drawn.lines[i].b);
        }
        textAt = *d.textAt;
        // With moved text the middle is half a text height from textAt, with no gap, since textAt
        // itself is where the text stands.
        textMiddle = vertical ? Point{textAt.x - kDimText / 2 * n, textAt.y}
                              : Point{textAt.x, textAt.y + kDimText / 2 * n};
    }
    {
        // Centred on textAt (72 = 1, with group 11 the same point), turned 90° for vertical
        // dimensions, its height kDimText times the scale.
        Groups g;
        g(100, "AcDbText").At(10, textAt).Real(40, kDimText * n)(1, shown);
        if (vertical) {
            g.Real(50, 90);
        }
        g(7, "Standard").Int(72, 1).At(11, textAt)(100, "AcDbText");
        block.entities.push_back({"TEXT", "0", g.Str()});
    }
    // Definition points go on Defpoints, the layer Contents writes as unplotted: the line start
    // and the two measured points.
    for (const Point p : {start, from, to}) {
        Groups g;
        g(100, "AcDbPoint").At(10, p);
        block.entities.push_back({"POINT", "Defpoints", g.Str()});
    }

    Groups g;
    // The entity names its block in group 2 and gives the end of the line in group 10.
    g(100, "AcDbDimension")(2, block.name).At(10, end);
    // 32: the block is this dimension's own; 128: its text stands where it was put.
    g.At(11, textMiddle).Int(70, d.textAt ? 32 + 128 : 32).Int(71, 5)(3, kDimensionStyle);
    // Groups 13 and 14 are the measured points, and a rotation of 90 or 0 makes the dimension
    // vertical or horizontal.
    g(100, "AcDbAlignedDimension").At(13, from).At(14, to).Real(50, vertical ? 90 : 0);
    g(100, "AcDbRotatedDimension");
    // Contents gives the block record handles in blocks_ order, so the block and its DIMENSION
    // entity are linked only through the name.
    blocks_.push_back(std::move(block));
    Add(Space::Model, {"DIMENSION", std::string(layer), g.Str()});
}

// Only recorded here; Contents writes each one with a view height of its height times the scale,
// so a viewport 237 mm tall at 1:50 shows 11850 mm of model.
void DxfDocument::Viewport(Point paperCentre, double width, double height, Point modelCentre) {
    viewports_.push_back({paperCentre, width, height, modelCentre});
}

// A const method that builds a fresh Handles from 1 on every call, so repeated calls give the same
// text.
std::string DxfDocument::Contents() const {
    Handles h;
    const double n = scale_;

    // The handles of the tables, the fixed blocks and objects, given before anything refers
    // to them.
    const unsigned vportTable = h.Take(), ltypeTable = h.Take(), layerTable = h.Take(),
                   styleTable = h.Take(), viewTable = h.Take(), ucsTable = h.Take(),
                   appidTable = h.Take(), dimstyleTable = h.Take(), blockTable = h.Take();
    // Dictionaries and objects get handles here because layer records (group 390) and layouts
    // point to them before the OBJECTS section is written.
    const unsigned rootDict = h.Take(), groupDict = h.Take(), layoutDict = h.Take(),
                   plotSettingsDict = h.Take(), plotStyleDict = h.Take(), normalStyle = h.Take(),
                   mlineDict = h.Take(), mlineStandard = h.Take();
    // The space records and their layouts refer to each other through 340 and 330, so both pairs
    // are fixed before either is written.
    const unsigned modelRecord = h.Take(), paperRecord = h.Take();
    const unsigned modelLayout = h.Take(), paperLayout = h.Take();
    // Each dimension style points to this text style in group 340.
    const unsigned standardStyle = h.Take();
    // One record handle per anonymous block, in blocks_ order, shared by the BLOCK_RECORD table
    // and the BLOCKS section.
    std::vector<unsigned> blockRecords;
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        blockRecords.push_back(h.Take());
    }

    // Each section is built in its own Groups in the order handles are taken; the header is joined
    // in front at the end.
    Groups tables;
    tables(0, "SECTION")(2, "TABLES");

    TableHead(tables, "VPORT", vportTable, 1);
    {
        // The active view looks at the middle of the model extent.
        const Point centre{(extent_.low.x + extent_.high.x) / 2,
                           (extent_.low.y + extent_.high.y) / 2};
        // The height covers the extent with a 5% margin, or width/1.4 when the model is wider than
        // the 1.4 aspect ratio in group 41: an extent of 2800 × 1000 gives max(1000, 2000) × 1.05
        // = 2100.
        const double height = std::max(extent_.Height(), extent_.Width() / 1.4) * 1.05;
        Record(tables, "VPORT", h.Take(), vportTable, "AcDbViewportTableRecord");
        tables(2, "*Active").Int(70, 0).Flat(10, {0, 0}).Flat(11, {1, 1}).Flat(12, centre);
        tables.Flat(13, {0, 0}).Flat(14, {10, 10}).Flat(15, {10, 10});
        tables.Real(16, 0).Real(26, 0).Real(36, 1).Real(17, 0).Real(27, 0).Real(37, 0);
        // A height that is not above zero falls back to 1000.
        tables.Real(40, height > 0 ? height : 1000).Real(41, 1.4).Real(42, 50).Real(43, 0);
        tables.Real(44, 0).Real(50, 0).Real(51, 0).Int(71, 0).Int(72, 100).Int(73, 1);
        tables.Int(74, 3).Int(75, 0).Int(76, 0).Int(77, 0).Int(78, 0);
    }
    tables(0, "ENDTAB");

    // Group 40 holds each linetype's total pattern length, the sum of absolute dashes: DASHED
    // gives 12.7 + 6.35 = 19.05.
    TableHead(tables, "LTYPE", ltypeTable, Linetypes().size());
    for (const Linetype& type : Linetypes()) {
        Record(tables, "LTYPE", h.Take(), ltypeTable, "AcDbLinetypeTableRecord");
        double length = 0;
        for (const double dash : type.dashes) {
            length += std::fabs(dash);
        }
        tables(2, type.name).Int(70, 0)(3, type.description).Int(72, 65);
        tables.Int(73, static_cast<long>(type.dashes.size())).Real(40, length);
        for (const double dash : type.dashes) {
            tables.Real(49, dash).Int(74, 0);
        }
    }
    tables(0, "ENDTAB");

    // A copy gets Defpoints appended, so this const method leaves the stored layers as they are;
    // Defpoints goes last and is marked unplotted.
    std::vector<DxfLayer> layers = layers_;
    layers.push_back({.name = "Defpoints", .colour = 7, .lineweight = -3, .plotted = false});
    TableHead(tables, "LAYER", layerTable, layers.size());
    for (const DxfLayer& layer : layers) {
        Record(tables, "LAYER", h.Take(), layerTable, "AcDbLayerTableRecord");
        tables(2, layer.name).Int(70, 0).Int(62, layer.colour)(6, layer.linetype);
        // Group 290 = 0 is written only for unplotted layers; left out, a layer plots.
        if (!layer.plotted) {
            tables.Int(290, 0);
        }
        // Every layer's plot style points to the Normal placeholder written in OBJECTS.
        tables.Int(370, layer.lineweight).Handle(390, normalStyle);
    }
    tables(0, "ENDTAB");

    // The Standard text style has a fixed height of 0, so each TEXT's own height applies, and a
    // width factor of 1.
    TableHead(tables, "STYLE", styleTable, 1);
    tables(0, "STYLE")
        .Handle(5, standardStyle)
        .Handle(330, styleTable)(100, "AcDbSymbolTableRecord");
    tables(100, "AcDbTextStyleTableRecord")(2, "Standard").Int(70, 0).Real(40, 0).Real(41, 1);
    tables.Real(50, 0).Int(71, 0).Real(42, kDimText)(3, "txt")(4, "");
    tables(0, "ENDTAB");

    // Empty VIEW and UCS tables are still written, with zero records.
    TableHead(tables, "VIEW", viewTable, 0);
    tables(0, "ENDTAB");
    TableHead(tables, "UCS", ucsTable, 0);
    tables(0, "ENDTAB");
    TableHead(tables, "APPID", appidTable, 1);
    Record(tables, "APPID", h.Take(), appidTable, "AcDbRegAppTableRecord");
    tables(2, "ACAD").Int(70, 0);
    tables(0, "ENDTAB");

    TableHead(tables, "DIMSTYLE", dimstyleTable, 2);
    tables(100, "AcDbDimStyleTable");
    // Standard as CAD programs have it for mm drawings, and the drawing's own style: sizes
    // on paper times DIMSCALE, lengths times DIMLFAC 0.1 (mm read as cm) to a tenth with
    // trailing zeros suppressed (whole cm but for an offset of half a cm), ticks instead of
    // arrows, text above the line.
    for (const bool own : {false, true}) {
        // Standard is written first and the drawing's own style second, both with handles in group
        // 105.
        Record(tables, "DIMSTYLE", h.Take(), dimstyleTable, "AcDbDimStyleTableRecord", 105);
        tables(2, own ? kDimensionStyle : "Standard").Int(70, 0)(3, "")(4, "");
        // DIMSCALE (40) is the plotting scale only in the own style, turning its paper sizes into
        // model sizes.
        tables.Real(40, own ? n : 1).Real(41, 2.5).Real(42, own ? kDimOffset : 0.625);
        tables.Real(43, own ? kDimRowStep : 3.75).Real(44, own ? kDimBeyond : 1.25);
        // No DIMRND (45): readers that take a written 0 as rounding to whole units would
        // show 158.5 as 158.
        tables.Real(46, 0).Real(47, 0).Real(48, 0).Real(140, kDimText);
        // Group 142 is the tick size, which draws ticks instead of arrowheads when it is non-zero.
        tables.Real(141, 0).Real(142, own ? kDimTick : 0).Real(143, 0.03937007874);
        // Group 144 is DIMLFAC: 0.1 in the own style makes 1000 mm of geometry read as 100.
        tables.Real(144, own ? 0.1 : 1).Real(145, 0).Real(146, 1);
        tables.Real(147, own ? kDimGap : 0.625).Real(148, 0);
        tables.Int(71, 0).Int(72, 0).Int(73, 0).Int(74, 0).Int(75, 0).Int(76, 0).Int(77, 1);
        tables.Int(78, 8).Int(170, 0).Int(171, 2).Int(172, 1).Int(173, 0).Int(174, 0);
        tables.Int(175, 0).Int(176, 0).Int(177, 0).Int(178, 0).Int(271, own ? 1 : 2);
        tables.Int(272, 1).Int(273, 2).Int(274, 2).Int(275, 0).Int(276, 0).Int(277, 2);
        tables.Int(278, 46).Int(279, 0).Int(280, 0).Int(281, 0).Int(282, 0).Int(283, 1);
        tables.Int(284, 8).Int(285, 0).Int(286, 0).Int(288, 0).Int(289, 3);
        // Both styles use the Standard text style by its handle.
        tables.Handle(340, standardStyle).Int(371, -2).Int(372, -2);
    }
    tables(0, "ENDTAB");

    // The count is the two space records plus one per anonymous block.
    TableHead(tables, "BLOCK_RECORD", blockTable, 2 + blocks_.size());
    tables(0, "BLOCK_RECORD").Handle(5, modelRecord).Handle(330, blockTable);
    tables(100, "AcDbSymbolTableRecord")(100, "AcDbBlockTableRecord")(2, "*Model_Space");
    // Each space record points to its layout; anonymous blocks have none, hence the 340 of 0
    // below.
    tables.Handle(340, modelLayout);
    tables(0, "BLOCK_RECORD").Handle(5, paperRecord).Handle(330, blockTable);
    tables(100, "AcDbSymbolTableRecord")(100, "AcDbBlockTableRecord")(2, "*Paper_Space");
    tables.Handle(340, paperLayout);
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        tables(0, "BLOCK_RECORD").Handle(5, blockRecords[i]).Handle(330, blockTable);
        tables(100, "AcDbSymbolTableRecord")(100, "AcDbBlockTableRecord")(2, blocks_[i].name);
        tables.Handle(340, 0);
    }
    tables(0, "ENDTAB");
    tables(0, "ENDSEC");

    Groups blocks;
    blocks(0, "SECTION")(2, "BLOCKS");
    // Each BLOCK is an entity owned by its record; 70 = 1 flags the anonymous dimension blocks,
    // and the paper block carries group 67.
    const auto blockBegin = [&](std::string_view name, unsigned record, bool anonymous,
                                bool paper) {
        EntityHead(blocks, "BLOCK", h.Take(), record, paper, "0");
        blocks(100, "AcDbBlockBegin")(2, name).Int(70, anonymous ? 1 : 0).At(10, {0, 0});
        blocks(3, name)(1, "");
    };
    const auto blockEnd = [&](unsigned record, bool paper) {
        EntityHead(blocks, "ENDBLK", h.Take(), record, paper, "0");
        blocks(100, "AcDbBlockEnd");
    };
    // The model and paper blocks stay empty: their entities go in ENTITIES, owned by the same
    // space records.
    blockBegin("*Model_Space", modelRecord, false, false);
    blockEnd(modelRecord, false);
    blockBegin("*Paper_Space", paperRecord, false, true);
    blockEnd(paperRecord, true);
    // Anonymous blocks are written in the order their records were numbered, and each entity
    // inside is owned by its block's record.
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        blockBegin(blocks_[i].name, blockRecords[i], true, false);
        for (const auto& entity : blocks_[i].entities) {
            EntityHead(blocks, entity.type, h.Take(), blockRecords[i], false, entity.layer);
            blocks.Append(entity.body);
        }
        blockEnd(blockRecords[i], false);
    }
    blocks(0, "ENDSEC");

    Groups entities;
    entities(0, "SECTION")(2, "ENTITIES");
    // Model entities come first, each taking the next handle as it is written.
    for (const auto& entity : model_) {
        EntityHead(entities, entity.type, h.Take(), modelRecord, false, entity.layer);
        entities.Append(entity.body);
    }
    // The layout's own viewport, the sheet itself, comes first; then what is drawn on it.
    const auto viewport = [&](unsigned handle, Point centre, double width, double height,
                              Point view, double viewHeight, int id, long flags) {
        // Every viewport is a paper-space entity on the layer "viewport"; group 12 is the model
        // centre it shows and 45 the model height.
        EntityHead(entities, "VIEWPORT", handle, paperRecord, true, "viewport");
        entities(100, "AcDbViewport").At(10, centre).Real(40, width).Real(41, height);
        entities.Int(68, 1).Int(69, id).Flat(12, view).Flat(13, {0, 0}).Flat(14, {10, 10});
        entities.Flat(15, {10, 10}).Real(16, 0).Real(26, 0).Real(36, 1);
        entities.Real(17, 0).Real(27, 0).Real(37, 0).Real(42, 50).Real(43, 0).Real(44, 0);
        entities.Real(45, viewHeight).Real(50, 0).Real(51, 0).Int(72, 100).Int(90, flags);
        entities(1, "").Int(281, 0).Int(71, 0).Int(74, 0).At(110, {0, 0});
        entities.Real(111, 1).Real(121, 0).Real(131, 0).Real(112, 0).Real(122, 1).Real(132, 0);
        entities.Int(79, 0).Real(146, 0);
    };
    // The first viewport, id 1, is centred on the sheet and covers 110% of it, showing the paper
    // itself.
    const Point sheetCentre{paperWidth_ / 2, paperHeight_ / 2};
    viewport(h.Take(), sheetCentre, paperWidth_ * 1.1, paperHeight_ * 1.1, sheetCentre,
             paperHeight_ * 1.1, 1, 557088);
    // lastViewport stays 0 when no viewport was added, and the sheet's layout then names none.
    unsigned lastViewport = 0;
    // User viewports are numbered from 2.
    int id = 2;
    for (const ViewportData& v : viewports_) {
        lastViewport = h.Take();
        // Zoom locked, so that the scale stays 1:N.
        viewport(lastViewport, v.centre, v.width, v.height, v.view, v.height * n, id++,
                 16384 | 32768 | 32);
    }
    // Paper entities follow every viewport, so they take later handles.
    for (const auto& entity : paper_) {
        EntityHead(entities, entity.type, h.Take(), paperRecord, true, entity.layer);
        entities.Append(entity.body);
    }
    entities(0, "ENDSEC");

    Groups objects;
    objects(0, "SECTION")(2, "OBJECTS");
    // A dictionary's entries follow its head as name (3) and handle (350) pairs, up to the next
    // object.
    const auto dictionary = [&](unsigned handle, unsigned owner) {
        objects(0, "DICTIONARY").Handle(5, handle).Handle(330, owner)(100, "AcDbDictionary");
        objects.Int(281, 1);
    };
    // The root dictionary is owned by 0 and lists the five others.
    dictionary(rootDict, 0);
    objects(3, "ACAD_GROUP").Handle(350, groupDict)(3, "ACAD_LAYOUT").Handle(350, layoutDict);
    objects(3, "ACAD_MLINESTYLE").Handle(350, mlineDict);
    objects(3, "ACAD_PLOTSETTINGS").Handle(350, plotSettingsDict);
    objects(3, "ACAD_PLOTSTYLENAME").Handle(350, plotStyleDict);
    dictionary(groupDict, rootDict);
    dictionary(layoutDict, rootDict);
    // The layout dictionary maps "Model" and the layout's name to their LAYOUT objects.
    objects(3, "Model").Handle(350, modelLayout)(3, layoutName_).Handle(350, paperLayout);
    dictionary(mlineDict, rootDict);
    objects(3, "Standard").Handle(350, mlineStandard);
    dictionary(plotSettingsDict, rootDict);
    // The plot style dictionary has Normal as both its one entry and its default, the placeholder
    // every layer points to.
    objects(0, "ACDBDICTIONARYWDFLT").Handle(5, plotStyleDict).Handle(330, rootDict);
    objects(100, "AcDbDictionary").Int(281, 1)(3, "Normal").Handle(350, normalStyle);
    objects(100, "AcDbDictionaryWithDefault").Handle(340, normalStyle);
    objects(0, "ACDBPLACEHOLDER").Handle(5, normalStyle).Handle(330, plotStyleDict);
    // The Standard multiline style: two elements at ±0.5, with BYLAYER colour (256) and linetype.
    objects(0, "MLINESTYLE").Handle(5, mlineStandard).Handle(330, mlineDict);
    objects(100, "AcDbMlineStyle")(2, "Standard").Int(70, 0)(3, "").Int(62, 256);
    objects.Real(51, 90).Real(52, 90).Int(71, 2).Real(49, 0.5).Int(62, 256)(6, "BYLAYER");
    objects.Real(49, -0.5).Int(62, 256)(6, "BYLAYER");
    // The layouts: the model, and the sheet plotted at 1:1 in mm.
    const auto layout = [&](unsigned handle, std::string_view name, int tab, unsigned record) {
        // Tab 0 is the model; any higher tab is a sheet, which gets the A3 paper name, while the
        // size in 44/45 is always paperWidth_ × paperHeight_.
        const bool paper = tab > 0;
        objects(0, "LAYOUT").Handle(5, handle).Handle(330, layoutDict)(100, "AcDbPlotSettings");
        objects(1, "")(2, "none_device")(4, paper ? "ISO_A3_(420.00_x_297.00_MM)" : "")(6, "");
        objects.Real(40, 0).Real(41, 0).Real(42, 0).Real(43, 0).Real(44, paperWidth_);
        objects.Real(45, paperHeight_).Real(46, 0).Real(47, 0).Real(48, 0).Real(49, 0);
        objects.Real(140, 0).Real(141, 0).Real(142, 1).Real(143, 1).Int(70, paper ? 672 : 1024);
        objects.Int(72, 1).Int(73, 0).Int(74, paper ? 5 : 0)(7, "").Int(75, 16).Int(76, 0);
        objects.Int(77, 2).Int(78, 300).Real(147, 1).Real(148, 0).Real(149, 0);
        objects(100, "AcDbLayout")(1, name).Int(70, 1).Int(71, tab);
        objects.Flat(10, {0, 0}).Flat(11, {paperWidth_, paperHeight_}).At(12, {0, 0});
        objects.At(14, {0, 0}).At(15, {0, 0}).Real(146, 0).At(13, {0, 0});
        objects.At(16, {1, 0}).At(17, {0, 1}).Int(76, 0).Handle(330, record);
        // Only the sheet names its last viewport in 331, and only when one was added.
        if (record == paperRecord && lastViewport != 0) {
            objects.Handle(331, lastViewport);
        }
    };
    // The model layout comes first as tab 0, then the sheet as tab 1 under layoutName_.
    layout(modelLayout, "Model", 0, modelRecord);
    layout(paperLayout, layoutName_, 1, paperRecord);
    objects(0, "ENDSEC");

    // The header last, now that the next free handle is known.
    Groups header;
    header(0, "SECTION")(2, "HEADER");
    // AC1015 declares R2000.
    Variable(header, "$ACADVER");
    header(1, "AC1015");
    Variable(header, "$DWGCODEPAGE");
    header(3, "ANSI_1252");
    Variable(header, "$INSBASE");
    header.At(10, {0, 0});
    Variable(header, "$EXTMIN");
    // Extents and limits both come from the model extent grown by the drawing calls.
    header.At(10, extent_.low);
    Variable(header, "$EXTMAX");
    header.At(10, extent_.high);
    Variable(header, "$LIMMIN");
    header.Flat(10, extent_.low);
    Variable(header, "$LIMMAX");
    header.Flat(10, extent_.high);
    // Linetypes: the dashes of CENTER and DASHED about as long on paper as in a CAD
    // program's own sheets at 1:N, in the model and through the viewport alike.
    Variable(header, "$LTSCALE");
    // $LTSCALE is half the scale, 25 at 1:50, so a DASHED dash of 12.7 becomes 317.5 mm of model,
    // 6.35 mm on paper; with $PSLTSCALE 0 the viewport uses the same factor.
    header.Real(40, n / 2);
    Variable(header, "$PSLTSCALE");
    header.Int(70, 0);
    Variable(header, "$TEXTSTYLE");
    header(7, "Standard");
    Variable(header, "$CLAYER");
    header(8, "0");
    Variable(header, "$DIMSTYLE");
    // The own style is current, and $DIMSCALE and $DIMLFAC repeat its scale and its 0.1 factor.
    header(2, kDimensionStyle);
    Variable(header, "$DIMSCALE");
    header.Real(40, n);
    Variable(header, "$DIMTXT");
    header.Real(40, kDimText);
    Variable(header, "$DIMLFAC");
    header.Real(40, 0.1);
    Variable(header, "$LUNITS");
    // Decimal units shown with no decimals, metric measurement, and insertion units of
    // millimetres.
    header.Int(70, 2);
    Variable(header, "$LUPREC");
    header.Int(70, 0);
    Variable(header, "$MEASUREMENT");
    header.Int(70, 1);
    Variable(header, "$INSUNITS");
    header.Int(70, 4);
    Variable(header, "$TILEMODE");
    header.Int(70, 1);
    Variable(header, "$PEXTMIN");
    header.At(10, {0, 0});
    Variable(header, "$PEXTMAX");
    header.At(10, {paperWidth_, paperHeight_});
    Variable(header, "$PLIMMIN");
    header.Flat(10, {0, 0});
    Variable(header, "$PLIMMAX");
    header.Flat(10, {paperWidth_, paperHeight_});
    Variable(header, "$HANDSEED");
    // Every handle has been taken by now, so the seed is above all of them.
    header.Handle(5, h.Next());
    header(0, "ENDSEC");

    // Built last but written first; the other sections keep the order in which their handles were
    // given.
    return header.Str() + tables.Str() + blocks.Str() + entities.Str() + objects.Str() + "0\nEOF\n";
}

}  // namespace footing::drawing
