/*
 * Draws a foundation layout plan as DXF text and writes it to a file. Drawing first takes the
 * scale from LayoutScale. It then gathers every footing's centre in mm, merges nearly equal
 * coordinates into grid positions, and draws the grid around the footprint box. After that come
 * each footing's outlines and labels in model space, the type table in paper space, and the sheet
 * centred on the footprint. Positions arrive in metres and sizes in centimetres and become model
 * millimetres (×1000 and ×10), while distances given on paper are multiplied by the scale.
 * Footprint serves both Drawing and LayoutScale, so the fit test and the drawing measure the same
 * box.
 */
#include "drawing/layout_dxf.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "drawing/drawing_sheet.h"
#include "drawing/dxf_document.h"
#include "files/replaced_file.h"

namespace footing::drawing {

namespace {

// Distances on paper, mm: the dimension row and the grid's reach beyond the footings, and
// the bubbles' radius.
constexpr double kDimensionRow = 6;
// Grid lines run this far on paper past the footprint; their bubbles sit beyond the line ends.
constexpr double kGridReach = 14;
constexpr double kBubble = 4;
constexpr double kText = sketch::kTextHeight;
constexpr double kTitle = sketch::kTitleHeight;
// Grid lines closer than this (mm) are one.
constexpr double kSameLine = 1;

// Built once and shared by every call; Drawing adds each of these before any entity uses it.
const std::vector<DxfLayer>& LayoutLayers() {
    static const std::vector<DxfLayer> layers = {
        {.name = "concrete", .colour = 7, .lineweight = 35},
        {.name = "column", .colour = 4, .lineweight = 50},
        {.name = "grid", .colour = 6, .lineweight = 18, .linetype = "CENTER"},
        {.name = "dimensions", .colour = 3, .lineweight = 18},
        {.name = "text", .colour = 2, .lineweight = 25},
        {.name = "border", .colour = 7, .lineweight = 50},
        {.name = "sheet", .colour = 8, .lineweight = 13},
        {.name = "viewport", .colour = 7, .lineweight = 13, .plotted = false},
    };
    return layers;
}

// The corners of a w × h rectangle (mm) centred on the footing, turned by its angle.
std::vector<Point> Corners(const PlacedFooting& f, double w, double h) {
    // Each corner (u, v), taken around the footing's centre, is turned by the angle and then moved
    // to the centre in mm. At 90° with w = 600 and h = 250, the corner (-300, -125) lands at (125,
    // -300) from the centre.
    const double a = f.angle * std::numbers::pi / 180;
    const double c = std::cos(a);
    const double s = std::sin(a);
    std::vector<Point> corners;
    for (const auto& [u, v] : {std::pair{-w / 2, -h / 2}, std::pair{w / 2, -h / 2},
                               std::pair{w / 2, h / 2}, std::pair{-w / 2, h / 2}}) {
        corners.push_back({f.x * 1000 + u * c - v * s, f.y * 1000 + u * s + v * c});
    }
    return corners;
}

// The outermost outline of the footing, mm: its base, else its column.
std::vector<Point> Outer(const PlacedFooting& f) {
    // Only a designed base, with both LP and BP above 0, counts; otherwise the column's tc by bc
    // is used, even if a pad is designed.
    return f.LP > 0 && f.BP > 0 ? Corners(f, f.LP * 10, f.BP * 10)
                                : Corners(f, f.tc * 10, f.bc * 10);
}

// The distinct values, in order, merging those within kSameLine mm.
std::vector<double> Distinct(std::vector<double> values) {
    // Sorting first lets each value be compared only with the last value kept. A run such as 0,
    // 0.8, 1.6 keeps 0 and 1.6: 0.8 lies within 1 of 0, but 1.6 lies 1.6 from it. An empty input
    // gives an empty result.
    std::sort(values.begin(), values.end());
    std::vector<double> distinct;
    for (const double v : values) {
        if (distinct.empty() || v - distinct.back() > kSameLine) {
            distinct.push_back(v);
        }
    }
    return distinct;
}

sketch::Box Footprint(const LayoutPlan& plan) {
    sketch::Box box;
    for (const PlacedFooting& f : plan.footings) {
        for (const Point p : Outer(f)) {
            box.Add(p);
        }
    }
    // The bounds are still inverted only when no footing added a point; the origin then gives the
    // grid and the scale test a finite box.
    if (box.low.x > box.high.x) {
        box.Add(Point{0, 0});
    }
    return box;
}

// How far everything drawn around the footings reaches beyond them, mm on paper.
constexpr double kAround = kGridReach + 2 * kBubble + 1;

void DrawFooting(DxfDocument& doc, const PlacedFooting& f, double n) {
    if (f.LP > 0 && f.BP > 0) {
        doc.Polyline(Space::Model, "concrete", Corners(f, f.LP * 10, f.BP * 10), true);
    }
    if (f.LR > 0 && f.BR > 0) {
        doc.Polyline(Space::Model, "concrete", Corners(f, f.LR * 10, f.BR * 10), true);
    }
    doc.Polyline(Space::Model, "column", Corners(f, f.tc * 10, f.bc * 10), true);
    // The id above the grid line through the column and the type below it, right of the
    // column, inside the footing: footings close to each other keep their own labels.
    double right = -1e300;
    for (const Point p : Corners(f, f.tc * 10, f.bc * 10)) {
        right = std::max(right, p.x);
    }
    // The labels start 0.5 mm on paper right of the column's rightmost rotated corner. The id's
    // baseline sits 0.8 mm above the grid line through the centre, and the type's top sits 0.8 mm
    // below it, so both clear the line.
    const double x = right + 0.5 * n;
    const double y = f.y * 1000;
    doc.Text(Space::Model, "text", {x, y + 0.8 * n}, kText * n, f.id);
    doc.Text(Space::Model, "text", {x, y - 0.8 * n - kText * n}, kText * n, f.type);
}

// Vertical lines stand at xs and horizontal ones at ys, each reaching past the footprint on both
// sides. A bubble is centred one radius beyond each end, so it touches the line. Its text is
// lowered by half its height so that it sits centred. Only neighbouring lines get a dimension, so
// n lines give n - 1 dimensions, in a row kDimensionRow mm on paper below or left of the
// footprint.
void DrawGrid(DxfDocument& doc, const std::vector<double>& xs, const std::vector<double>& ys,
              const sketch::Box& box, double n) {
    const double reach = kGridReach * n;
    const double r = kBubble * n;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const double low = box.low.y - reach;
        const double high = box.high.y + reach;
        doc.Line(Space::Model, "grid", {xs[i], low}, {xs[i], high});
        for (const double y : {low - r, high + r}) {
            doc.Circle(Space::Model, "grid", {xs[i], y}, r);
            doc.Text(Space::Model, "text", {xs[i], y - kTitle * n / 2}, kTitle * n, GridNumber(i),
                     sketch::Label::Align::Centre);
        }
        if (i > 0) {
            doc.Dimension("dimensions", {xs[i - 1], low}, {xs[i], low},
                          {0, box.low.y - kDimensionRow * n}, false);
        }
    }
    for (std::size_t i = 0; i < ys.size(); ++i) {
        const double low = box.low.x - reach;
        const double high = box.high.x + reach;
        doc.Line(Space::Model, "grid", {low, ys[i]}, {high, ys[i]});
        for (const double x : {low - r, high + r}) {
            doc.Circle(Space::Model, "grid", {x, ys[i]}, r);
            doc.Text(Space::Model, "text", {x, ys[i] - kTitle * n / 2}, kTitle * n, GridLetter(i),
                     sketch::Label::Align::Centre);
        }
        if (i > 0) {
            doc.Dimension("dimensions", {low, ys[i - 1]}, {low, ys[i]},
                          {box.low.x - kDimensionRow * n, 0}, true);
        }
    }
}

// The type table in the sheet's notes column, as many rows as it holds.
void DrawTypeTable(DxfDocument& doc, const LayoutPlan& plan) {
    // The table is laid out in paper millimetres and is not scaled. Rows are 1.8 text heights
    // tall, and rules fall above and below the heading and under each row.
    const sketch::Box area = DrawingSheet::NotesArea();
    const double left = area.low.x + 2.5;
    const double right = area.high.x - 2.5;
    const double row = kText * 1.8;
    // type, columns, base, pad, t, bars: their left edges from the table's left, mm.
    const double columns[] = {0, 18, 34, 66, 98, 112};
    const char* heads[] = {"Type", "No.", "Base cm", "Pad cm", "t cm", "Bars"};
    double y = area.high.y - 2.5 - kTitle;
    doc.Text(Space::Paper, "text", {left, y}, kTitle, "FOOTING TYPES");
    y -= row * 1.2;
    const auto rowLine = [&](double at) {
        doc.Line(Space::Paper, "border", {left, at}, {right, at});
    };
    rowLine(y + row - 0.5);
    for (std::size_t c = 0; c < std::size(heads); ++c) {
        doc.Text(Space::Paper, "text", {left + columns[c] + 0.5, y + 0.5 * (row - kText)}, kText,
                 heads[c]);
    }
    rowLine(y - 0.5 + 0.0);
    const double last = area.low.y + 2.5 + row;
    for (std::size_t i = 0; i < plan.types.size(); ++i) {
        y -= row;
        // When a row would fall below the last row of room and more rows follow, the line "... k
        // more types" takes its place, where k counts this row and the rest; with 10 types
        // stopping at i = 7, it reads "... 3 more types". The final type is still drawn when
        // reached.
        if (y < last && i + 1 < plan.types.size()) {
            doc.Text(Space::Paper, "text", {left + 0.5, y + 0.5 * (row - kText)}, kText,
                     "... " + std::to_string(plan.types.size() - i) + " more types");
            break;
        }
        const LayoutType& t = plan.types[i];
        const std::string cells[] = {t.name, std::to_string(t.columns), t.base, t.pad, t.t, t.bars};
        for (std::size_t c = 0; c < std::size(cells); ++c) {
            doc.Text(Space::Paper, "text", {left + columns[c] + 0.5, y + 0.5 * (row - kText)},
                     kText, cells[c]);
        }
        rowLine(y - 0.5);
    }
}

std::string Drawing(const LayoutPlan& plan, const LayoutDxfOptions& options) {
    const int scale = LayoutScale(plan, options);
    const double n = scale;
    DxfDocument doc(scale);
    for (const DxfLayer& layer : LayoutLayers()) {
        doc.AddLayer(layer);
    }
    std::vector<double> xs;
    std::vector<double> ys;
    for (const PlacedFooting& f : plan.footings) {
        xs.push_back(f.x * 1000);
        ys.push_back(f.y * 1000);
    }
    const sketch::Box box = Footprint(plan);
    // The grid is drawn before the footings, and the footprint box it uses is the same one
    // LayoutScale tested.
    DrawGrid(doc, Distinct(xs), Distinct(ys), box, n);
    for (const PlacedFooting& f : plan.footings) {
        DrawFooting(doc, f, n);
    }
    DrawTypeTable(doc, plan);
    const DrawingSheet sheet{.title = "FOUNDATION LAYOUT PLAN",
                             .mark = "Footings " + std::to_string(plan.footings.size()),
                             .scale = scale,
                             .project = options.project,
                             .notes = {}};
    sheet.Draw(doc, {(box.low.x + box.high.x) / 2, (box.low.y + box.high.y) / 2});
    return doc.Contents();
}

}  // namespace

// Numbers start at 1 for index 0.
std::string GridNumber(std::size_t index) {
    return std::to_string(index + 1);
}

std::string GridLetter(std::size_t index) {
    std::string letters;
    // This counts in base 26 without a zero digit. Index 25 gives Z; index 26 gives i = 27, whose
    // first letter taken is A, and then i = 1 gives another A, so "AA"; index 27 gives "AB".
    for (std::size_t i = index + 1; i > 0; i = (i - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (i - 1) % 26));
    }
    return letters;
}

int LayoutScale(const LayoutPlan& plan, const LayoutDxfOptions& options) {
    if (options.scale > 0) {
        return options.scale;
    }
    const sketch::Box box = Footprint(plan);
    // The scales are tried in array order, so the first to fit is used. The plan fits when its
    // size on paper plus kAround (23 mm) on each side stays within the sheet: a 20 m wide
    // footprint at 1:100 needs 200 + 46 = 246 mm.
    for (const int scale : kLayoutScales) {
        const double n = scale;
        if (box.Width() / n + 2 * kAround <= DrawingSheet::FitWidth() &&
            box.Height() / n + 2 * kAround <= DrawingSheet::FitHeight()) {
            return scale;
        }
    }
    // When no scale fits, the last one, 1:1000, is used.
    return kLayoutScales.back();
}

// The whole contents are built before WriteReplacing is reached; a failure returns the reason
// prefixed with the quoted path.
files::WriteError WriteLayoutDxf(const std::filesystem::path& file, const LayoutPlan& plan,
                                 const LayoutDxfOptions& options) {
    const std::string contents = Drawing(plan, options);
    if (const files::WriteError why =
            files::WriteReplacing(file, [&](std::ostream& out) { out << contents; })) {
        return "cannot write \"" + file.string() + "\": " + *why;
    }
    return std::nullopt;
}

}  // namespace footing::drawing
