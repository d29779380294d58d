/*
 * Turns a designed footing into DXF text and writes it to a file. Drawing settles the scale once,
 * asks sketch::SketchOf for the plan and section at that scale, then feeds a DxfDocument in a
 * fixed order: every layer, then each outline's hatch and edges, loose lines, bar ends as circles,
 * dimensions, labels, and last a DrawingSheet carrying the notes and centred on the sketch's
 * extent. The whole contents are built in memory, and WriteReplacing is reached only after that
 * string exists. FootingDrawingScale and Drawing both build their sketch options through
 * SketchOptionsOf, so the fit test and the drawing use the same founding level and depth.
 */
#include "drawing/footing_dxf.h"

#include <cstdio>
#include <vector>

#include "drawing/drawing_sheet.h"
#include "drawing/dxf_document.h"
#include "files/replaced_file.h"
#include "sketch/footing_sketch.h"

namespace footing::drawing {

using sketch::DrawnFooting;

namespace {

// The hatches' sizes per unit of scale: ANSI31's lines about 2 mm apart on paper, and
// AR-CONC's stones about 1 mm.
constexpr double kReinforcedHatch = 0.6;
// Drawing multiplies these by the scale, so the pattern spacing on paper is the same at every
// scale: at 1:25, ANSI31 gets a pattern scale of 15 and AR-CONC gets 1.25.
constexpr double kPlainHatch = 0.05;

// Built once on the first call and shared by every later drawing; Drawing adds all of these before
// it draws any entity, so every layer named in this file is declared before use.
const std::vector<DxfLayer>& FootingLayers() {
    static const std::vector<DxfLayer> layers = {
        {.name = kConcreteLayer, .colour = 7, .lineweight = 50},
        {.name = kReinforcementLayer, .colour = 1, .lineweight = 35},
        {.name = kDimensionsLayer, .colour = 3, .lineweight = 18},
        {.name = kTextLayer, .colour = 2, .lineweight = 25},
        {.name = kAxesLayer, .colour = 6, .lineweight = 18, .linetype = "CENTER"},
        {.name = kHatchLayer, .colour = 8, .lineweight = 13},
        {.name = "ground", .colour = 34, .lineweight = 25},
        {.name = "section", .colour = 4, .lineweight = 50},
        {.name = "border", .colour = 7, .lineweight = 50},
        {.name = "sheet", .colour = 8, .lineweight = 13},
        {.name = "viewport", .colour = 7, .lineweight = 13, .plotted = false},
    };
    return layers;
}

// Concrete and Column share one layer; Leader breaks out of the switch and lands on the text
// layer, as does any pen value the switch does not name.
const char* LayerOf(sketch::Pen pen) {
    switch (pen) {
        case sketch::Pen::Concrete:
        case sketch::Pen::Column:
            return kConcreteLayer;
        case sketch::Pen::Reinforcement:
            return kReinforcementLayer;
        case sketch::Pen::Axis:
            return kAxesLayer;
        case sketch::Pen::Ground:
            return "ground";
        case sketch::Pen::SectionCut:
            return "section";
        case sketch::Pen::Leader:
            break;
    }
    return kTextLayer;
}

// Four significant figures, as many as the sheet gives a figure the window does not show.
std::string Figure(const char* format, double value) {
    char text[64];
    // snprintf cuts its output at the buffer and always terminates it, so an over-long result is
    // truncated rather than overflowing.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The inputs and results, as the notes beside the drawing give them.
std::vector<std::string> Notes(const DrawnFooting& f, const FootingDxfOptions& options, int scale) {
    // The seven lines come in a fixed order; with longBars set, the design has separate steel per
    // direction and the lines give both moments and both arrangements, an absent shortBars
    // printing as an empty MeshBars.
    std::vector<std::string> lines = {
        "Column " + f.bcText + " x " + f.tcText + " cm, working load " + f.loadText + " t",
        "fcu " + f.fcuText + " kg/cm2, fy " + f.fyText + " kg/cm2, qa " + f.qaText + " kg/cm2",
        "Plain footing " + f.BPText + " x " + f.LPText + " cm, tpc " + f.tpcText + " cm",
        "Reinforced pad " + f.BRText + " x " + f.LRText + " cm, t " + f.tText + " cm",
        !f.longBars
            ? "qu " + Figure("%.4g", f.qu) + " t/m2, Mu " + Figure("%.4g", f.Mu) + " t.m/m"
            : "qu max " + Figure("%.4g", f.qu) + " t/m2, Mu along LR " + Figure("%.4g", f.longMu) +
                  ", along BR " + Figure("%.4g", f.shortMu) + " t.m/m",
        !f.longBars
            ? "Steel " + f.AsText + " cm2/m in both directions: " + sketch::BarsText(f.bars)
            : "Steel along LR " + f.longSteel + " cm2/m: " + sketch::BarsText(*f.longBars) +
                  "; along BR " + f.shortSteel +
                  " cm2/m: " + sketch::BarsText(f.shortBars.value_or(MeshBars{})),
        f.anchorageNote.empty() ? "Shear, punching and anchorage safe"
                                : "Shear and punching safe; " + f.anchorageNote,
    };
    // A design with moments: its loads, moments and soil pressure after the column.
    lines.insert(lines.begin() + 1, f.loadLines.begin(), f.loadLines.end());
    lines.insert(lines.end(), f.markLines.begin(), f.markLines.end());
    // The order of these inserts matters: the load lines go in at index 1, right after the column
    // line, before "Columns" is put at the front. With columns given, the result reads Columns,
    // Column, load lines, then the rest.
    if (!f.columns.empty()) {
        lines.insert(lines.begin(), "Columns " + f.columns);
    }
    lines.push_back("Dimensions in cm; drawn in mm at 1:" + std::to_string(scale));
    // Without a founding level, the notes show level 0 and say it is the default datum, matching
    // the 0 that SketchOptionsOf hands to the sketch.
    lines.push_back("Levels in m; underside of the base at " +
                    sketch::LevelText(options.foundingLevel.value_or(0)) +
                    (options.foundingLevel ? " (as given)" : " (the default datum)"));
    return lines;
}

sketch::SketchOptions SketchOptionsOf(const FootingDxfOptions& options, int scale) {
    return {.scale = scale,
            .foundingLevel = options.foundingLevel.value_or(0),
            .foundingDepth = options.foundingDepth};
}

std::string Drawing(const DrawnFooting& footing, const FootingDxfOptions& options) {
    // This one scale drives the sketch, the document, the hatch sizes, the text heights and the
    // sheet, so all of them agree.
    const int scale = FootingDrawingScale(footing, options);
    const sketch::FootingSketch s = SketchOf(footing, SketchOptionsOf(options, scale));
    DxfDocument doc(scale);
    for (const DxfLayer& layer : FootingLayers()) {
        doc.AddLayer(layer);
    }
    // Paper sizes times n give model millimetres: a 2.5 mm label at 1:50 becomes 125 units high.
    const double n = scale;
    for (const sketch::Outline& outline : s.outlines) {
        // The hatch is added before the edges; an outline with Fill::None gets edges only.
        if (outline.fill != sketch::Fill::None) {
            const bool plain = outline.fill == sketch::Fill::PlainConcrete;
            doc.Hatch(kHatchLayer, outline.corners, plain ? Pattern::ArConc : Pattern::Ansi31,
                      n * (plain ? kPlainHatch : kReinforcedHatch));
        }
        const std::size_t count = outline.corners.size();
        // The modulo closes the outline: with four corners, i = 3 joins corners[3] back to
        // corners[0]. With no corners the loop never runs, so there is never a modulo by zero.
        for (std::size_t i = 0; i < count; ++i) {
            doc.Line(Space::Model, LayerOf(outline.pen), outline.corners[i],
                     outline.corners[(i + 1) % count]);
        }
    }
    for (const sketch::Line& line : s.lines) {
        doc.Line(Space::Model, LayerOf(line.pen), line.a, line.b);
    }
    for (const sketch::BarEnd& end : s.barEnds) {
        doc.Circle(Space::Model, kReinforcementLayer, end.centre, end.radius);
    }
    for (const sketch::Dimension& d : s.dimensions) {
        doc.Dimension(kDimensionsLayer, d);
    }
    for (const sketch::Label& label : s.labels) {
        doc.Text(Space::Model, kTextLayer, label.at, label.height * n, label.text, label.align,
                 label.angle);
    }
    const DrawingSheet sheet{.title = "FOOTING - PLAN AND SECTION A-A",
                             .mark = footing.id.empty() ? "Footing" : footing.id,
                             .scale = scale,
                             .project = options.project,
                             .notes = Notes(footing, options, scale)};
    // The sheet is centred on the middle of the sketch's extent: for x from -1000 to 3000, the
    // centre is at 1000.
    sheet.Draw(doc,
               {(s.extent.low.x + s.extent.high.x) / 2, (s.extent.low.y + s.extent.high.y) / 2});
    return doc.Contents();
}

}  // namespace

// Only a positive options.scale is taken as given; zero or a negative value falls through to
// fitting, which sketches at scale 0 with the same founding options.
int FootingDrawingScale(const DrawnFooting& footing, const FootingDxfOptions& options) {
    if (options.scale > 0) {
        return options.scale;
    }
    return sketch::FittingScale(footing, SketchOptionsOf(options, 0), DrawingSheet::FitWidth(),
                                DrawingSheet::FitHeight());
}

files::WriteError WriteFootingDxf(const std::filesystem::path& file, const DrawnFooting& footing,
                                  const FootingDxfOptions& options) {
    const std::string contents = Drawing(footing, options);
    // A set WriteError means failure; the reason is prefixed with the quoted path, and success
    // returns an empty optional.
    if (const files::WriteError why =
            files::WriteReplacing(file, [&](std::ostream& out) { out << contents; })) {
        return "cannot write \"" + file.string() + "\": " + *why;
    }
    return std::nullopt;
}

}  // namespace footing::drawing
