/*
 * Turns a FootingSketch, held in model mm with y running up, into one SVG string. SvgWriter keeps
 * the extent and scale and flips each point into the picture through At. It appends hatch
 * patterns, outlines, lines, bar ends, dimensions and labels to svg_ in that order, so each later
 * kind is painted over the earlier ones. The viewBox is in model mm while width and height are in
 * paper mm. Pen widths, dash lengths, hatch steps and text heights are given on paper, so Paper
 * multiplies them by the scale.
 */
#include "sheet/sketch_svg.h"

#include <cstdio>
#include <string_view>

namespace footing::sheet {

namespace {

using sketch::FootingSketch;
using sketch::Pen;
using sketch::Point;

// Pens on paper, mm: the outlines of concrete heavy, the bars heavier and red as drawings
// colour steel, everything that only points or measures thin.
struct PenStyle {
    double width;
    std::string_view colour;
    std::string_view dashes;  ///< on paper, mm; empty for a full line
};

// The return after the switch covers a value outside the listed pens, drawn as a thin black full
// line.
PenStyle StyleOf(Pen pen) {
    switch (pen) {
        case Pen::Concrete:
            return {0.35, "#000000", ""};
        case Pen::Column:
            return {0.5, "#000000", ""};
        case Pen::Reinforcement:
            return {0.5, "#c00000", ""};
        case Pen::Axis:
            return {0.13, "#555555", "6 1.5 1 1.5"};
        case Pen::Ground:
            return {0.25, "#6b4b1f", ""};
        case Pen::Leader:
            return {0.18, "#000000", ""};
        case Pen::SectionCut:
            return {0.5, "#000000", ""};
    }
    return {0.25, "#000000", ""};
}

// A text's height is its capital height on paper; the font's size is a little larger.
constexpr double kFontPerHeight = 1.3;

// Writes every coordinate and size to one decimal: 17.5 stays "17.5" and 150 becomes "150.0".
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Escapes the characters that would end a text or an attribute: "b < 40 & t" is written "b &lt; 40
// &amp; t".
std::string Escaped(std::string_view text) {
    std::string xml;
    for (char c : text) {
        switch (c) {
            case '&':
                xml += "&amp;";
                break;
            case '<':
                xml += "&lt;";
                break;
            case '>':
                xml += "&gt;";
                break;
            case '"':
                xml += "&quot;";
                break;
            default:
                xml += c;
        }
    }
    return xml;
}

class SvgWriter {
public:
    // Holds a reference to the sketch, so the sketch must outlive the writer; SketchSvg uses the
    // writer within one call.
    explicit SvgWriter(const FootingSketch& s)
        : s_(s), scale_(s.scale), low_(s.extent.low), high_(s.extent.high) {}

    std::string Write() {
        const double w = high_.x - low_.x;
        const double h = high_.y - low_.y;
        // The paper size is the extent divided by the scale, and the viewBox is the extent itself.
        // An extent 7500 wide at scale 50 gives width "150.0mm" and a viewBox 7500.0 wide, so one
        // picture unit is one model mm.
        svg_ = "<svg width=\"" + Number(w / scale_) + "mm\" height=\"" + Number(h / scale_) +
               "mm\" viewBox=\"0 0 " + Number(w) + " " + Number(h) +
               "\" font-family=\"DejaVu Sans, Liberation Sans, Arial, sans-serif\">";
        // The patterns go first, inside defs, so the outlines' fills can refer to them by id.
        Hatches();
        for (const sketch::Outline& outline : s_.outlines) {
            Outline(outline);
        }
        for (const sketch::Line& line : s_.lines) {
            Segment(line.a, line.b, line.pen);
        }
        for (const sketch::BarEnd& end : s_.barEnds) {
            // Bar ends are solid red dots. Their radius is written as given, in picture units, not
            // through Paper.
            const Point c = At(end.centre);
            svg_ += "<circle cx=\"" + Number(c.x) + "\" cy=\"" + Number(c.y) + "\" r=\"" +
                    Number(end.radius) + "\" fill=\"#c00000\"/>";
        }
        for (const sketch::Dimension& dimension : s_.dimensions) {
            Dimension(dimension);
        }
        for (const sketch::Label& label : s_.labels) {
            Text(label.at, label.text, label.height, label.align, label.angle);
        }
        svg_ += "</svg>";
        return svg_;
    }

private:
    // Model mm to the picture's units (model mm, y down from the top of the extent).
    Point At(Point p) const { return {p.x - low_.x, high_.y - p.y}; }
    // Turns a size on paper into picture units: a 0.35 mm pen at scale 50 becomes 17.5 model mm
    // wide, which prints at 0.35 mm.
    double Paper(double mm) const { return mm * scale_; }

    void Hatches() {
        // Both hatches repeat every 1.6 mm on paper. The reinforced hatch is a thin line turned
        // 45°; the plain one is a small grey dot at the middle of each tile.
        const std::string step = Number(Paper(1.6));
        svg_ += "<defs><pattern id=\"reinforced\" patternUnits=\"userSpaceOnUse\" width=\"" + step +
                "\" height=\"" + step +
                "\" patternTransform=\"rotate(45)\"><line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"" + step +
                "\" stroke=\"#555555\" stroke-width=\"" + Number(Paper(0.13)) +
                "\"/></pattern><pattern id=\"plain\" patternUnits=\"userSpaceOnUse\" width=\"" +
                step + "\" height=\"" + step + "\"><circle cx=\"" + Number(Paper(0.8)) +
                "\" cy=\"" + Number(Paper(0.8)) + "\" r=\"" + Number(Paper(0.18)) +
                "\" fill=\"#777777\"/></pattern></defs>";
    }

    std::string Stroke(Pen pen) const {
        const PenStyle style = StyleOf(pen);
        std::string text = " stroke=\"" + std::string(style.colour) + "\" stroke-width=\"" +
                           Number(Paper(style.width)) + "\"";
        if (!style.dashes.empty()) {
            std::string dashes;
            std::size_t at = 0;
            const std::string_view list = style.dashes;
            // Each space-separated length is scaled on its own. For the last one find returns
            // npos, which min clamps to the end. The axis "6 1.5 1 1.5" at scale 50 becomes "300.0
            // 75.0 50.0 75.0".
            while (at < list.size()) {
                const std::size_t end = std::min(list.find(' ', at), list.size());
                dashes += (dashes.empty() ? "" : " ") +
                          Number(Paper(std::stod(std::string(list.substr(at, end - at)))));
                at = end + 1;
            }
            text += " stroke-dasharray=\"" + dashes + "\"";
        }
        return text;
    }

    void Outline(const sketch::Outline& outline) {
        std::string points;
        for (Point corner : outline.corners) {
            const Point p = At(corner);
            points += Number(p.x) + "," + Number(p.y) + " ";
        }
        // An outline with neither concrete fill is drawn unfilled.
        const std::string fill = outline.fill == sketch::Fill::ReinforcedConcrete
                                     ? "url(#reinforced)"
                                 : outline.fill == sketch::Fill::PlainConcrete ? "url(#plain)"
                                                                               : "none";
        svg_ +=
            "<polygon points=\"" + points + "\" fill=\"" + fill + "\"" + Stroke(outline.pen) + "/>";
    }

    void Segment(Point a, Point b, Pen pen) {
        const Point p = At(a);
        const Point q = At(b);
        svg_ += "<line x1=\"" + Number(p.x) + "\" y1=\"" + Number(p.y) + "\" x2=\"" + Number(q.x) +
                "\" y2=\"" + Number(q.y) + "\"" + Stroke(pen) + "/>";
    }

    void Text(Point at, const std::string& text, double height, sketch::Label::Align align,
              double angle) {
        const Point p = At(at);
        // Right alignment, and any value other than Left or Centre, anchors the text at its end.
        const std::string_view anchor = align == sketch::Label::Align::Left     ? "start"
                                        : align == sketch::Label::Align::Centre ? "middle"
                                                                                : "end";
        // The font is 1.3 times the capital height: a 2.5 mm text gives 3.25 mm on paper, or 162.5
        // picture units at scale 50.
        svg_ += "<text x=\"" + Number(p.x) + "\" y=\"" + Number(p.y) + "\" font-size=\"" +
                Number(Paper(height * kFontPerHeight)) + "\" text-anchor=\"" + std::string(anchor) +
                "\"";
        // The angle is negated because the picture's y runs down, which reverses the turning sense
        // of SVG's rotate. The turn is made about the text's own anchor point.
        if (angle != 0) {
            svg_ += " transform=\"rotate(" + Number(-angle) + " " + Number(p.x) + " " +
                    Number(p.y) + ")\"";
        }
        svg_ += ">" + Escaped(text) + "</text>";
    }

    // A dimension drawn as its lines, its ticks and its measured text.
    void Dimension(const sketch::Dimension& d) {
        // The dimension is worked out at the sketch's scale. Its lines take the thin leader pen
        // and its ticks the heavier column pen.
        const sketch::DimensionLines drawn = sketch::DimensionLinesOf(d, s_.scale);
        for (const sketch::Line& line : drawn.lines) {
            Segment(line.a, line.b, Pen::Leader);
        }
        for (const sketch::Line& tick : drawn.ticks) {
            Segment(tick.a, tick.b, Pen::Column);
        }
        Text(drawn.text.at, drawn.text.text, drawn.text.height, drawn.text.align, drawn.text.angle);
    }

    // svg_ is assigned afresh at the start of each Write, so a second call does not append to the
    // first.
    const FootingSketch& s_;
    double scale_;
    Point low_, high_;
    std::string svg_;
};

}  // namespace

std::string SketchSvg(const sketch::FootingSketch& sketch) {
    return SvgWriter(sketch).Write();
}

}  // namespace footing::sheet
