#include "drawing/footing_dxf.h"

#include <dl_dxf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <numbers>
#include <vector>

#include "drawing/dxf_text.h"
#include "files/replaced_file.h"

namespace footing::drawing {

namespace {

constexpr double kCover = 50;      // mm from a concrete face to the bars drawn
constexpr int kMaxBarsSeen = 400;  // end-on bars drawn in the section at the most
constexpr int kBarsInPlan = 3;     // representative bars of each direction in the plan
constexpr int kByLayer = 256;

// DXF colour numbers and lineweights (1/100 mm) of the layers.
struct LayerStyle {
    const char* name;
    int colour;
    int lineweight;
    const char* linetype;
};
constexpr LayerStyle kLayers[] = {
    {"0", 7, -3, "CONTINUOUS"},
    {kConcreteLayer, 7, 50, "CONTINUOUS"},
    {kReinforcementLayer, 1, 35, "CONTINUOUS"},
    {kDimensionsLayer, 3, 18, "CONTINUOUS"},
    {kTextLayer, 2, 25, "CONTINUOUS"},
    {kAxesLayer, 6, 18, "CENTER"},
};

struct Point {
    double x = 0;
    double y = 0;
};

// The bars per metre and the diameter of an arrangement text such as 7#12/m'.
struct Arrangement {
    double perMetre = 0;
    double diameter = 0;
};

Arrangement ReadArrangement(const std::string& text) {
    Arrangement a;
    double count = 0;
    double diameter = 0;
    if (std::sscanf(text.c_str(), "%lf#%lf", &count, &diameter) == 2 && std::isfinite(count) &&
        std::isfinite(diameter) && count > 0 && diameter > 0) {
        a.perMetre = count;
        a.diameter = diameter;
    }
    return a;
}

// A dimension between two points of the drawing, its line vertical or horizontal through
// `through`, showing `text` (the size as its label shows it).
struct LinearDimension {
    Point from;
    Point to;
    Point through;
    bool vertical = false;
    std::string text;

    // Where the dimension line meets the first and the second extension line.
    Point LineStart() const {
        return vertical ? Point{through.x, from.y} : Point{from.x, through.y};
    }
    Point LineEnd() const { return vertical ? Point{through.x, to.y} : Point{to.x, through.y}; }
};

// The drawing's entities, written through dxflib onto one writer.
class Sheet {
public:
    Sheet(DL_Dxf& dxf, DL_WriterA& out, double textHeight) : dxf_(dxf), out_(out), h_(textHeight) {}

    double TextHeight() const { return h_; }

    void Line(const char* layer, Point a, Point b) {
        dxf_.writeLine(out_, DL_LineData(a.x, a.y, 0, b.x, b.y, 0), Attributes(layer));
    }

    void Rectangle(const char* layer, Point low, Point high) {
        Line(layer, low, {high.x, low.y});
        Line(layer, {high.x, low.y}, high);
        Line(layer, high, {low.x, high.y});
        Line(layer, {low.x, high.y}, low);
    }

    void Circle(const char* layer, Point centre, double radius) {
        dxf_.writeCircle(out_, DL_CircleData(centre.x, centre.y, 0, radius), Attributes(layer));
    }

    // hAlign: 0 left, 1 centre, 2 right; the point is on the text's baseline.
    void Text(const char* layer, Point at, double height, const std::string& text, int hAlign = 0,
              double angleDegrees = 0) {
        dxf_.writeText(
            out_,
            DL_TextData(at.x, at.y, 0, at.x, at.y, 0, height, 1, 0, hAlign, 0, DxfText(text),
                        "Standard", angleDegrees * std::numbers::pi / 180),
            Attributes(layer));
    }

    void Solid(const char* layer, Point a, Point b, Point c) {
        dxf_.writeSolid(out_, DL_SolidData(a.x, a.y, 0, b.x, b.y, 0, c.x, c.y, 0, c.x, c.y, 0, 0),
                        Attributes(layer));
    }

    // A linear dimension's picture, as its geometry block holds it: extension lines, the
    // dimension line with a tick at each end, and the text over the line's middle. Drawn
    // on layer 0 in the colour of the block, so it takes the dimension's layer.
    void DimensionPicture(const struct LinearDimension& d);
    // The DIMENSION entity itself, referring to its geometry block. dxflib's own
    // dimension writer leaves out the block name, without which readers drop the entity,
    // so it is written here group by group through dxflib's writer.
    void DimensionEntity(const struct LinearDimension& d, const std::string& block);

private:
    static DL_Attributes Attributes(const char* layer) {
        // In a block, layer 0 and the colour BYBLOCK: the inserting entity decides.
        return std::string_view(layer) == "0" ? DL_Attributes(layer, 0, -2, "BYBLOCK", 1.0)
                                              : DL_Attributes(layer, kByLayer, -1, "BYLAYER", 1.0);
    }

    DL_Dxf& dxf_;
    DL_WriterA& out_;
    double h_;
};

void Sheet::DimensionPicture(const LinearDimension& d) {
    const Point start = d.LineStart();
    const Point end = d.LineEnd();
    const double offset = h_ * 0.3;  // the gap between the object and an extension line
    const double beyond = h_ * 0.4;  // how far an extension line passes the dimension line
    for (const auto& [object, onLine] : {std::pair{d.from, start}, std::pair{d.to, end}}) {
        const double dx = onLine.x - object.x;
        const double dy = onLine.y - object.y;
        const double length = std::hypot(dx, dy);
        if (length > offset) {
            const double ux = dx / length;
            const double uy = dy / length;
            Line("0", {object.x + ux * offset, object.y + uy * offset},
                 {onLine.x + ux * beyond, onLine.y + uy * beyond});
        }
        // An oblique tick, as concrete drawings mark dimension ends.
        const double tick = h_ * 0.35;
        Line("0", {onLine.x - tick, onLine.y - tick}, {onLine.x + tick, onLine.y + tick});
    }
    Line("0", start, end);
    const Point middle = d.vertical ? Point{start.x - h_ * 0.3, (start.y + end.y) / 2}
                                    : Point{(start.x + end.x) / 2, start.y + h_ * 0.3};
    Text("0", middle, h_ * 0.8, d.text, 1, d.vertical ? 90 : 0);
}

void Sheet::DimensionEntity(const LinearDimension& d, const std::string& block) {
    const Point end = d.LineEnd();
    const Point middle = d.vertical ? Point{end.x - h_ * 0.7, (d.LineStart().y + end.y) / 2}
                                    : Point{(d.LineStart().x + end.x) / 2, end.y + h_ * 0.7};
    out_.entity("DIMENSION");
    out_.subClass("AcDbEntity");
    out_.entityAttributes(Attributes(kDimensionsLayer));
    out_.subClass("AcDbDimension");
    out_.dxfString(2, block);
    out_.coord(10, end.x, end.y);
    out_.coord(11, middle.x, middle.y);
    out_.dxfInt(70, 32);  // rotated linear, its block used by this dimension only
    out_.dxfString(1, DxfText(d.text));
    out_.dxfString(3, "Standard");
    out_.subClass("AcDbAlignedDimension");
    out_.coord(13, d.from.x, d.from.y);
    out_.coord(14, d.to.x, d.to.y);
    out_.dxfReal(50, d.vertical ? 90.0 : 0.0);
    out_.subClass("AcDbRotatedDimension");
}

// A bar label with its mark in the bar schedule: "01 7#12/m'".
std::string Marked(const std::string& mark, const std::string& bars) {
    return mark.empty() ? bars : mark + " " + bars;
}

// The plan, centred on the column: x along LP (the side of tc), y along BP.
struct PlanBox {
    double hLP, hBP, hLR, hBR, htc, hbc;
};

void DrawPlan(Sheet& sheet, const PlanBox& p, const DrawnFooting& f, const Arrangement& bars) {
    const double h = sheet.TextHeight();
    sheet.Rectangle(kConcreteLayer, {-p.hLP, -p.hBP}, {p.hLP, p.hBP});
    sheet.Rectangle(kConcreteLayer, {-p.hLR, -p.hBR}, {p.hLR, p.hBR});
    sheet.Rectangle(kConcreteLayer, {-p.htc, -p.hbc}, {p.htc, p.hbc});
    sheet.Line(kAxesLayer, {-p.hLP - h, 0}, {p.hLP + h, 0});
    sheet.Line(kAxesLayer, {0, -p.hBP - h}, {0, p.hBP + h});

    // A few bars of each direction at the arrangement's spacing, near two pad edges.
    const double spacing = bars.perMetre > 0 ? 1000 / bars.perMetre : 0;
    const int count = spacing > 0 ? kBarsInPlan : 1;
    for (int i = 0; i < count; ++i) {
        const double y = -p.hBR + kCover + i * spacing;
        const double x = p.hLR - kCover - i * spacing;
        if (y <= p.hBR - kCover) {
            sheet.Line(kReinforcementLayer, {-p.hLR + kCover, y}, {p.hLR - kCover, y});
        }
        if (x >= -p.hLR + kCover) {
            sheet.Line(kReinforcementLayer, {x, -p.hBR + kCover}, {x, p.hBR - kCover});
        }
    }
    const double lastY = -p.hBR + kCover + (count - 1) * spacing;
    const double lastX = p.hLR - kCover - (count - 1) * spacing;
    // With moments each direction has its own bars: those along LR, then those along BR.
    // Each labelled with its mark in the bar schedule.
    const std::string along = Marked(f.longMark, f.longBars.empty() ? f.barsText : f.longBars);
    const std::string across = Marked(f.shortMark, f.shortBars.empty() ? f.barsText : f.shortBars);
    sheet.Text(kTextLayer, {-p.hLR + kCover + h, lastY + h * 0.4}, h * 0.8, along);
    sheet.Text(kTextLayer, {lastX - h * 0.4, -p.hBR + kCover + h}, h * 0.8, across, 0, 90);
}

// The section along LP, below the plan: base, pad, column stub, bars and ground line.
struct SectionLevels {
    double baseBottom, padBottom, padTop, ground, stubTop;
};

void DrawSection(Sheet& sheet, const PlanBox& p, const SectionLevels& s, const DrawnFooting& f,
                 const Arrangement& bars) {
    const double h = sheet.TextHeight();
    sheet.Rectangle(kConcreteLayer, {-p.hLP, s.baseBottom}, {p.hLP, s.padBottom});
    sheet.Rectangle(kConcreteLayer, {-p.hLR, s.padBottom}, {p.hLR, s.padTop});
    sheet.Line(kConcreteLayer, {-p.htc, s.padTop}, {-p.htc, s.stubTop});
    sheet.Line(kConcreteLayer, {p.htc, s.padTop}, {p.htc, s.stubTop});
    // The stub is cut off: a break line across its top.
    sheet.Line(kConcreteLayer, {-p.htc - h * 0.5, s.stubTop}, {p.htc + h * 0.5, s.stubTop});
    sheet.Line(kConcreteLayer, {-p.hLP - 2 * h, s.ground}, {-p.htc, s.ground});
    sheet.Line(kConcreteLayer, {p.htc, s.ground}, {p.hLP + 2 * h, s.ground});
    sheet.Line(kAxesLayer, {0, s.baseBottom - h}, {0, s.stubTop + h});

    // The bottom bar along the section, bent up at both ends, and the bars of the other
    // direction seen end-on on it.
    const double barY = s.padBottom + kCover;
    const double legTop = std::max(barY, s.padTop - kCover);
    sheet.Line(kReinforcementLayer, {-p.hLR + kCover, barY}, {p.hLR - kCover, barY});
    sheet.Line(kReinforcementLayer, {-p.hLR + kCover, barY}, {-p.hLR + kCover, legTop});
    sheet.Line(kReinforcementLayer, {p.hLR - kCover, barY}, {p.hLR - kCover, legTop});
    if (bars.perMetre > 0) {
        const double spacing = 1000 / bars.perMetre;
        const double radius = bars.diameter / 2;
        const double span = 2 * (p.hLR - kCover) - 2 * radius;
        const int seen =
            span > 0 ? std::min(kMaxBarsSeen, static_cast<int>(span / spacing) + 1) : 0;
        const double first = -(seen - 1) * spacing / 2;
        for (int i = 0; i < seen; ++i) {
            sheet.Circle(kReinforcementLayer, {first + i * spacing, barY + radius}, radius);
        }
    }
    // The arrangement text under the section, with a leader up to the bar.
    const Point label{p.hLR * 0.4, s.baseBottom - 2.5 * h};
    sheet.Line(kTextLayer, {p.hLR * 0.3, barY}, {label.x, label.y + h * 1.2});
    sheet.Text(kTextLayer, label, h * 0.8,
               f.longBars.empty() ? Marked(f.longMark, f.barsText) + " along LR, " +
                                        Marked(f.shortMark, f.barsText) + " along BR"
                                  : Marked(f.longMark, f.longBars) + " along LR, " +
                                        Marked(f.shortMark, f.shortBars) + " along BR");
}

std::string Figure(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void DrawTextBlock(Sheet& sheet, Point at, const DrawnFooting& f) {
    const double h = sheet.TextHeight();
    std::vector<std::string> lines = {
        "Column " + f.bcText + " x " + f.tcText + " cm, working load " + f.loadText + " t",
        "fcu " + f.fcuText + " kg/cm2, fy " + f.fyText + " kg/cm2, qa " + f.qaText + " kg/cm2",
        "Plain footing " + f.BPText + " x " + f.LPText + " cm, tpc " + f.tpcText + " cm",
        "Reinforced pad " + f.BRText + " x " + f.LRText + " cm, t " + f.tText + " cm",
        f.longBars.empty()
            ? "qu " + Figure("%.6g", f.qu) + " t/m2, Mu " + Figure("%.6g", f.Mu) + " t.m/m"
            : "qu max " + Figure("%.6g", f.qu) + " t/m2, Mu along LR " + Figure("%.6g", f.longMu) +
                  ", along BR " + Figure("%.6g", f.shortMu) + " t.m/m",
        f.longBars.empty() ? "Steel " + f.AsText + " cm2/m in both directions: " + f.barsText
                           : "Steel along LR " + f.longSteel + " cm2/m: " + f.longBars +
                                 "; along BR " + f.shortSteel + " cm2/m: " + f.shortBars,
        f.anchorageNote.empty() ? "Shear, punching and anchorage safe"
                                : "Shear and punching safe; " + f.anchorageNote,
        "Sizes in mm; dimension texts in cm",
    };
    // A design with moments: its loads, moments and soil pressure after the column.
    lines.insert(lines.begin() + 1, f.loadLines.begin(), f.loadLines.end());
    // The bar schedule's marks before the units line.
    lines.insert(lines.end() - 1, f.markLines.begin(), f.markLines.end());
    if (!f.columns.empty()) {
        lines.insert(lines.begin(), "Columns " + f.columns);
    }
    double y = at.y;
    for (const std::string& line : lines) {
        sheet.Text(kTextLayer, {at.x, y}, h * 0.7, line);
        y -= h * 1.25;
    }
}

// The name of the geometry block of the i-th dimension: *D1, *D2, ...
std::string DimensionBlock(std::size_t i) {
    return "*D" + std::to_string(i + 1);
}

void WriteTables(DL_Dxf& dxf, DL_WriterA& out, double textHeight, std::size_t dimensions) {
    out.sectionTables();
    dxf.writeVPort(out);

    out.tableLinetypes(4);
    dxf.writeLinetype(out, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(out, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(out, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    double centre[] = {31.75, -6.35, 6.35, -6.35};
    dxf.writeLinetype(out,
                      DL_LinetypeData("CENTER", "Center ____ _ ____ _ ____", 0, 4, 50.8, centre));
    out.tableEnd();

    out.tableLayers(static_cast<int>(std::size(kLayers)));
    for (const LayerStyle& layer : kLayers) {
        dxf.writeLayer(out, DL_LayerData(layer.name, 0),
                       DL_Attributes("", layer.colour, layer.lineweight, layer.linetype, 1.0));
    }
    out.tableEnd();

    out.tableStyle(1);
    dxf.writeStyle(out, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, textHeight, "txt", ""));
    out.tableEnd();

    dxf.writeView(out);
    dxf.writeUcs(out);
    out.tableAppid(1);
    dxf.writeAppid(out, "ACAD");
    out.tableEnd();
    // Arrow size, extension beyond and offset, text gap and height, in drawing units.
    dxf.writeDimStyle(out, textHeight * 0.6, textHeight * 0.4, textHeight * 0.3, textHeight * 0.25,
                      textHeight * 0.8);
    dxf.writeBlockRecord(out);
    for (std::size_t i = 0; i < dimensions; ++i) {
        dxf.writeBlockRecord(out, DimensionBlock(i));
    }
    out.tableEnd();
    out.sectionEnd();
}

void WriteHeader(DL_Dxf& dxf, DL_WriterA& out, Point low, Point high, double textHeight) {
    dxf.writeHeader(out);
    out.dxfString(9, "$INSUNITS");
    out.dxfInt(70, 4);  // millimetres
    out.dxfString(9, "$MEASUREMENT");
    out.dxfInt(70, 1);  // metric
    out.dxfString(9, "$LUNITS");
    out.dxfInt(70, 2);
    out.dxfString(9, "$LUPREC");
    out.dxfInt(70, 0);
    out.dxfString(9, "$LTSCALE");
    out.dxfReal(40, textHeight / 5);
    out.dxfString(9, "$TEXTSTYLE");
    out.dxfString(7, "Standard");
    out.dxfString(9, "$EXTMIN");
    out.dxfReal(10, low.x);
    out.dxfReal(20, low.y);
    out.dxfReal(30, 0.0);
    out.dxfString(9, "$EXTMAX");
    out.dxfReal(10, high.x);
    out.dxfReal(20, high.y);
    out.dxfReal(30, 0.0);
    out.sectionEnd();
}

void WriteBlocks(DL_Dxf& dxf, DL_WriterA& out, Sheet& sheet,
                 const std::vector<LinearDimension>& dimensions) {
    out.sectionBlocks();
    for (const char* name : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
        dxf.writeBlock(out, DL_BlockData(name, 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(out, name);
    }
    for (std::size_t i = 0; i < dimensions.size(); ++i) {
        const std::string name = DimensionBlock(i);
        dxf.writeBlock(out, DL_BlockData(name, 1, 0.0, 0.0, 0.0));  // 1: anonymous
        sheet.DimensionPicture(dimensions[i]);
        dxf.writeEndBlock(out, name);
    }
    out.sectionEnd();
}

// Whether the file dxflib wrote ends as a complete drawing does: its stream keeps no
// error state we can reach, so a full disk shows here as a missing end of file.
bool EndsComplete(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in.tellg();
    constexpr std::string_view kEnd = "EOF\n";
    if (!in || size < static_cast<std::streamoff>(kEnd.size())) {
        return false;
    }
    in.seekg(size - static_cast<std::streamoff>(kEnd.size()));
    std::string tail(kEnd.size(), '\0');
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    return in && tail == kEnd;
}

void WriteDrawing(const std::filesystem::path& file, const DrawnFooting& f, bool& opened) {
    const PlanBox p{.hLP = f.LP * 500,
                    .hBP = f.BP * 500,
                    .hLR = f.LR * 500,
                    .hBR = f.BR * 500,
                    .htc = f.tc * 5,
                    .hbc = f.bc * 5};
    const double size = std::max({std::fabs(p.hLP), std::fabs(p.hBP), 100.0}) * 2;
    const double h = size / 40;  // text height: legible on an A4 print of the drawing
    const Arrangement bars = ReadArrangement(f.barsText);
    const double left = -std::fabs(p.hLP);
    const double top = std::fabs(p.hBP);

    const double t = f.t * 10;
    const double tpc = f.tpc * 10;
    const double stub = std::max(std::fabs(t), 6 * h);
    SectionLevels s{};
    s.stubTop = -top - 12 * h;
    s.padTop = s.stubTop - stub;
    s.ground = s.padTop + stub * 0.6;
    s.padBottom = s.padTop - t;
    s.baseBottom = s.padBottom - tpc;

    // BP and BR left of the plan, LR and LP under it; t and tpc left of the section.
    const std::vector<LinearDimension> dimensions = {
        {{-p.hLP, -p.hBP}, {-p.hLP, p.hBP}, {left - 8 * h, 0}, true, f.BPText},
        {{-p.hLR, -p.hBR}, {-p.hLR, p.hBR}, {left - 4 * h, 0}, true, f.BRText},
        {{-p.hLR, -p.hBR}, {p.hLR, -p.hBR}, {0, -top - 3.5 * h}, false, f.LRText},
        {{-p.hLP, -p.hBP}, {p.hLP, -p.hBP}, {0, -top - 7 * h}, false, f.LPText},
        {{-p.hLR, s.padBottom}, {-p.hLR, s.padTop}, {left - 4 * h, 0}, true, f.tText},
        {{-p.hLP, s.baseBottom}, {-p.hLP, s.padBottom}, {left - 4 * h, 0}, true, f.tpcText},
    };

    const Point low{left - 10 * h, s.baseBottom - 6 * h};
    const Point high{-left + 36 * h, top + 4 * h};

    DL_Dxf dxf;
    std::unique_ptr<DL_WriterA> out(dxf.out(file.c_str(), DL_Codes::AC1015));
    opened = out != nullptr && !out->openFailed();
    if (!opened) {
        return;
    }
    Sheet sheet(dxf, *out, h);
    WriteHeader(dxf, *out, low, high, h);
    WriteTables(dxf, *out, h, dimensions.size());
    WriteBlocks(dxf, *out, sheet, dimensions);

    out->sectionEntities();
    sheet.Text(kTextLayer, {left, top + 2 * h}, 1.4 * h,
               f.id.empty() ? std::string("Footing") : f.id);
    DrawPlan(sheet, p, f, bars);
    sheet.Text(kTextLayer, {0, -top - 10.5 * h}, h, "PLAN", 1);
    DrawSection(sheet, p, s, f, bars);
    sheet.Text(kTextLayer, {0, s.baseBottom - 5 * h}, h, "SECTION", 1);
    for (std::size_t i = 0; i < dimensions.size(); ++i) {
        sheet.DimensionEntity(dimensions[i], DimensionBlock(i));
    }
    DrawTextBlock(sheet, {-left + 4 * h, top}, f);
    out->sectionEnd();

    dxf.writeObjects(*out);
    dxf.writeObjectsEnd(*out);
    out->dxfEOF();
    out->close();
}

}  // namespace

files::WriteError WriteFootingDxf(const std::filesystem::path& file, const DrawnFooting& footing) {
    files::ReplacedFile replaced(file);
    if (const files::WriteError why = replaced.Open()) {
        return "cannot write \"" + file.string() + "\": " + *why;
    }
    bool opened = false;
    WriteDrawing(replaced.TemporaryPath(), footing, opened);
    if (!opened || !EndsComplete(replaced.TemporaryPath())) {
        return "writing \"" + file.string() + "\" failed";
    }
    if (const files::WriteError why = replaced.Commit()) {
        return "cannot write \"" + file.string() + "\": " + *why;
    }
    return std::nullopt;
}

}  // namespace footing::drawing
