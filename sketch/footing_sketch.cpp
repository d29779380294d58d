#include "sketch/footing_sketch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/number_rules.h"

namespace footing::sketch {

namespace {

constexpr double kCover = 50;      // mm from a concrete face to the bars drawn
constexpr int kMaxBarsSeen = 400;  // end-on bars drawn in the section at the most
constexpr int kBarsInPlan = 3;     // representative bars of each direction in the plan

// Distances fixed on paper, mm: from the outline to the first dimension row, between rows,
// and the gap before a caption or a text.
constexpr double kFirstRow = 8;
constexpr double kRowStep = 7;
constexpr double kGap = 1.5;
// A dimension's tick and how far its extension lines pass its line, mm on paper.
constexpr double kTick = 1.2;
constexpr double kExtensionBeyond = 1.5;

// How wide a text may run, as a share of its height per character: generous, so that a
// box reserved for a text always holds it.
constexpr double kCharWidth = 0.72;

// A size as the drawing gives it, mm: its label's text in cm where that is a number,
// else the design's own figure.
double Shown(const std::string& text, double exactMm) {
    const std::optional<double> cm = TextToNumber(text);
    return cm && std::isfinite(*cm) && *cm > 0 ? *cm * 10 : exactMm;
}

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

// Each direction's arrangement text: its own with moments, else the one both directions share.
const std::string& AlongL(const DrawnFooting& f) {
    return f.longBars.empty() ? f.barsText : f.longBars;
}
const std::string& AlongB(const DrawnFooting& f) {
    return f.shortBars.empty() ? f.barsText : f.shortBars;
}

std::size_t Characters(std::string_view text) {
    // UTF-8: count the bytes that start a character.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Builds the sketch, keeping the box of whatever it adds to the part under way.
class Builder {
public:
    Builder(FootingSketch& sketch, double unit) : s_(sketch), u_(unit) {}

    double U() const { return u_; }
    void Into(Box* box) { box_ = box; }

    void Add(Outline outline) {
        for (Point p : outline.corners) {
            Grow(p);
        }
        s_.outlines.push_back(std::move(outline));
    }
    void Rectangle(Point low, Point high, Pen pen, Fill fill = Fill::None) {
        Add({{low, {high.x, low.y}, high, {low.x, high.y}}, pen, fill});
    }
    void Add(Line line) {
        Grow(line.a);
        Grow(line.b);
        s_.lines.push_back(line);
    }
    void Add(BarEnd end) {
        Grow({end.centre.x - end.radius, end.centre.y - end.radius});
        Grow({end.centre.x + end.radius, end.centre.y + end.radius});
        s_.barEnds.push_back(end);
    }
    void Add(Dimension d) {
        // The line, the extension lines and the text over the line's middle.
        Grow(d.from);
        Grow(d.to);
        Grow(d.vertical ? Point{d.through.x, d.from.y} : Point{d.from.x, d.through.y});
        Grow(d.vertical ? Point{d.through.x, d.to.y} : Point{d.to.x, d.through.y});
        const double textTop = (kGap + kTextHeight) * u_;
        if (d.vertical) {
            Grow({d.through.x - textTop, d.from.y});
        } else {
            Grow({d.from.x, d.through.y + textTop});
        }
        s_.dimensions.push_back(d);
    }
    void Add(Label label) {
        const double h = label.height * u_;
        const double w = static_cast<double>(Characters(label.text)) * h * kCharWidth;
        const double start = label.align == Label::Align::Left     ? 0
                             : label.align == Label::Align::Centre ? -w / 2
                                                                   : -w;
        if (label.angle == 0) {
            Grow({label.at.x + start, label.at.y - 0.3 * h});
            Grow({label.at.x + start + w, label.at.y + h});
        } else {  // upright, reading upwards
            Grow({label.at.x - h, label.at.y + start});
            Grow({label.at.x + 0.3 * h, label.at.y + start + w});
        }
        s_.labels.push_back(std::move(label));
    }

private:
    void Grow(Point p) {
        box_->Add(p);
        s_.extent.Add(p);
    }

    FootingSketch& s_;
    double u_;
    Box* box_ = nullptr;
};

struct Sizes {
    double hLP, hBP, hLR, hBR, htc, hbc;  // half sides, mm
    double t, tpc;                        // mm
};

Sizes SizesOf(const DrawnFooting& f) {
    return {.hLP = Shown(f.LPText, f.LP * 1000) / 2,
            .hBP = Shown(f.BPText, f.BP * 1000) / 2,
            .hLR = Shown(f.LRText, f.LR * 1000) / 2,
            .hBR = Shown(f.BRText, f.BR * 1000) / 2,
            .htc = Shown(f.tcText, f.tc * 10) / 2,
            .hbc = Shown(f.bcText, f.bc * 10) / 2,
            .t = Shown(f.tText, f.t * 10),
            .tpc = Shown(f.tpcText, f.tpc * 10)};
}

// "01 7 φ 12 /m' L=2652": a direction's mark, bars and cut length.
std::string BarLabel(const std::string& mark, const std::string& bars, double length) {
    std::string text = mark.empty() ? BarsText(bars) : mark + "  " + BarsText(bars);
    if (length > 0) {
        text += "  L=" + NumberText(length);
    }
    return text;
}

void DrawPlan(Builder& b, const Sizes& z, const DrawnFooting& f) {
    const double u = b.U();
    b.Rectangle({-z.hLP, -z.hBP}, {z.hLP, z.hBP}, Pen::Concrete);
    b.Rectangle({-z.hLR, -z.hBR}, {z.hLR, z.hBR}, Pen::Concrete);
    b.Rectangle({-z.htc, -z.hbc}, {z.htc, z.hbc}, Pen::Column);
    b.Add(Line{{-z.hLP - 3 * u, 0}, {z.hLP + 3 * u, 0}, Pen::Axis});
    b.Add(Line{{0, -z.hBP - 3 * u}, {0, z.hBP + 3 * u}, Pen::Axis});

    // A few bars of each direction at their spacing, near two edges of the pad; each
    // direction's label outside the plan, on a leader from its bars.
    const Arrangement alongL = ReadArrangement(AlongL(f));
    const Arrangement alongB = ReadArrangement(AlongB(f));
    const double sL = alongL.perMetre > 0 ? 1000 / alongL.perMetre : 0;
    const double sB = alongB.perMetre > 0 ? 1000 / alongB.perMetre : 0;
    double lastY = -z.hBR + kCover;
    double lastX = z.hLR - kCover;
    for (int i = 0; i < (sL > 0 ? kBarsInPlan : 1); ++i) {
        const double y = -z.hBR + kCover + i * sL;
        if (y <= z.hBR - kCover) {
            b.Add(Line{{-z.hLR + kCover, y}, {z.hLR - kCover, y}, Pen::Reinforcement});
            lastY = y;
        }
    }
    for (int i = 0; i < (sB > 0 ? kBarsInPlan : 1); ++i) {
        const double x = z.hLR - kCover - i * sB;
        if (x >= -z.hLR + kCover) {
            b.Add(Line{{x, -z.hBR + kCover}, {x, z.hBR - kCover}, Pen::Reinforcement});
            lastX = x;
        }
    }
    const double h = kTextHeight * u;
    const double labelX = z.hLP + 4 * u;
    b.Add(Line{{z.hLR - kCover - 2 * u, lastY}, {labelX, lastY}, Pen::Leader});
    b.Add(Label{.at = {labelX + kGap * u, lastY - h / 2},
                .text = BarLabel(f.longMark, AlongL(f), f.longLength)});
    const double labelY = z.hBP + 4 * u;
    b.Add(Line{{lastX, z.hBR - kCover - 2 * u}, {lastX, labelY}, Pen::Leader});
    b.Add(Label{.at = {lastX, labelY + kGap * u},
                .text = BarLabel(f.shortMark, AlongB(f), f.shortLength),
                .align = Label::Align::Right});

    // Dimensions: under the plan the pad's offsets to the column and the column, then LR,
    // then LP; left of it the same across: offsets and bc, then BR, then BP.
    const double row1 = -z.hBP - kFirstRow * u;
    const double row2 = row1 - kRowStep * u;
    const double row3 = row2 - kRowStep * u;
    const double xs[] = {-z.hLR, -z.htc, z.htc, z.hLR};
    for (int i = 0; i < 3; ++i) {
        b.Add(Dimension{{xs[i], i == 0 ? -z.hBR : -z.hbc},
                        {xs[i + 1], i == 2 ? -z.hBR : -z.hbc},
                        {0, row1},
                        false});
    }
    b.Add(Dimension{{-z.hLR, -z.hBR}, {z.hLR, -z.hBR}, {0, row2}, false});
    b.Add(Dimension{{-z.hLP, -z.hBP}, {z.hLP, -z.hBP}, {0, row3}, false});
    const double col1 = -z.hLP - kFirstRow * u;
    const double col2 = col1 - kRowStep * u;
    const double col3 = col2 - kRowStep * u;
    const double ys[] = {-z.hBR, -z.hbc, z.hbc, z.hBR};
    for (int i = 0; i < 3; ++i) {
        b.Add(Dimension{{i == 0 ? -z.hLR : -z.htc, ys[i]},
                        {i == 2 ? -z.hLR : -z.htc, ys[i + 1]},
                        {col1, 0},
                        true});
    }
    b.Add(Dimension{{-z.hLR, -z.hBR}, {-z.hLR, z.hBR}, {col2, 0}, true});
    b.Add(Dimension{{-z.hLP, -z.hBP}, {-z.hLP, z.hBP}, {col3, 0}, true});

    // The cut of the section through the column, along LP, seen from below the plan: on
    // the left beyond the dimension rows, which it would otherwise cross.
    for (double side : {-1.0, 1.0}) {
        const double clear = side < 0 ? kFirstRow + 2 * kRowStep + 2 * kTextHeight : 1;
        const double inner = side * (z.hLP + clear * u);
        const double outer = side * (z.hLP + (clear + 4) * u);
        b.Add(Line{{inner, 0}, {outer, 0}, Pen::SectionCut});
        b.Add(Line{{outer, 0}, {outer, -3 * u}, Pen::SectionCut});
        b.Add(Line{{outer - 0.7 * u, -1.8 * u}, {outer, -3 * u}, Pen::SectionCut});
        b.Add(Line{{outer + 0.7 * u, -1.8 * u}, {outer, -3 * u}, Pen::SectionCut});
        b.Add(Label{.at = {outer + side * kGap * u, kGap * u},
                    .text = "A",
                    .height = kTitleHeight,
                    .align = side < 0 ? Label::Align::Right : Label::Align::Left});
    }
    b.Add(Label{.at = {0, row3 - 5 * u - kTitleHeight * u},
                .text = "PLAN",
                .height = kTitleHeight,
                .align = Label::Align::Centre});
}

void DrawSection(Builder& b, const Sizes& z, const DrawnFooting& f, const SketchOptions& o,
                 double top) {
    const double u = b.U();
    const double tpc = z.tpc;
    const double padTop = z.tpc + z.t;
    const double ground = o.foundingDepth * 1000;
    const double stubTop = std::max(ground, padTop) + 10 * u;
    const double y0 = top - stubTop;  // the underside of the base on the sketch
    const auto Y = [&](double height) { return y0 + height; };

    b.Rectangle({-z.hLP, Y(0)}, {z.hLP, Y(tpc)}, Pen::Concrete, Fill::PlainConcrete);
    b.Rectangle({-z.hLR, Y(tpc)}, {z.hLR, Y(padTop)}, Pen::Concrete, Fill::ReinforcedConcrete);
    b.Add(Line{{-z.htc, Y(padTop)}, {-z.htc, Y(stubTop)}, Pen::Column});
    b.Add(Line{{z.htc, Y(padTop)}, {z.htc, Y(stubTop)}, Pen::Column});
    // The stub is cut off: a break line across its top.
    b.Add(Line{{-z.htc - u, Y(stubTop)}, {z.htc + u, Y(stubTop)}, Pen::Column});
    // The ground outside whatever concrete stands at its height.
    const double beside = ground < tpc ? z.hLP : ground < padTop ? z.hLR : z.htc;
    b.Add(Line{{-z.hLP - 6 * u, Y(ground)}, {-beside, Y(ground)}, Pen::Ground});
    b.Add(Line{{beside, Y(ground)}, {z.hLP + 6 * u, Y(ground)}, Pen::Ground});
    b.Add(Line{{0, Y(0) - 3 * u}, {0, Y(stubTop) + 3 * u}, Pen::Axis});

    // The bars along LR, bent up at both ends, and those along BR end-on on them.
    const Arrangement alongL = ReadArrangement(AlongL(f));
    const Arrangement alongB = ReadArrangement(AlongB(f));
    const double barY = Y(tpc) + kCover;
    const double legTop = std::max(barY, Y(padTop) - kCover);
    b.Add(Line{{-z.hLR + kCover, barY}, {z.hLR - kCover, barY}, Pen::Reinforcement});
    b.Add(Line{{-z.hLR + kCover, barY}, {-z.hLR + kCover, legTop}, Pen::Reinforcement});
    b.Add(Line{{z.hLR - kCover, barY}, {z.hLR - kCover, legTop}, Pen::Reinforcement});
    if (alongB.perMetre > 0) {
        const double spacing = 1000 / alongB.perMetre;
        const double radius = alongB.diameter / 2;
        const double span = 2 * (z.hLR - kCover) - 2 * radius;
        const int seen =
            span > 0 ? std::min(kMaxBarsSeen, static_cast<int>(span / spacing) + 1) : 0;
        const double first = -(seen - 1) * spacing / 2;
        const double centreY = barY + alongL.diameter / 2 + radius;
        for (int i = 0; i < seen; ++i) {
            b.Add(BarEnd{{first + i * spacing, centreY}, radius});
        }
    }

    // Thicknesses left of the section; under it the base's projection, the pad's offsets
    // and the column.
    const double col1 = -z.hLP - kFirstRow * u;
    b.Add(Dimension{{-z.hLP, Y(0)}, {-z.hLP, Y(tpc)}, {col1, 0}, true});
    b.Add(Dimension{{-z.hLR, Y(tpc)}, {-z.hLR, Y(padTop)}, {col1, 0}, true});
    const double row1 = Y(0) - kFirstRow * u;
    const double xs[] = {-z.hLP, -z.hLR, -z.htc, z.htc, z.hLR, z.hLP};
    const double from[] = {Y(0), Y(tpc), Y(padTop), Y(padTop), Y(tpc)};
    const double to[] = {Y(tpc), Y(padTop), Y(padTop), Y(tpc), Y(0)};
    for (int i = 0; i < 5; ++i) {
        b.Add(Dimension{{xs[i], from[i]}, {xs[i + 1], to[i]}, {0, row1}, false});
    }

    // Levels right of the section, their texts in two columns so that close levels do not
    // run into each other.
    const double markX = z.hLP + 6 * u;
    struct Level {
        double height;
        const char* what;
    };
    const Level levels[] = {{0, ""}, {tpc, ""}, {padTop, ""}, {ground, " G.L."}};
    int column = 0;
    for (const Level& level : levels) {
        const double y = Y(level.height);
        const double x = markX + column * 14 * u;
        const double reach = level.height == ground ? z.hLP + 6 * u
                             : level.height == 0    ? z.hLP
                             : level.height == tpc  ? z.hLP
                                                    : z.hLR;
        b.Add(Line{{reach + u, y}, {x + 10 * u, y}, Pen::Leader});
        b.Add(Line{{x, y}, {x - u, y + 1.6 * u}, Pen::Leader});
        b.Add(Line{{x, y}, {x + u, y + 1.6 * u}, Pen::Leader});
        b.Add(Line{{x - u, y + 1.6 * u}, {x + u, y + 1.6 * u}, Pen::Leader});
        b.Add(Label{.at = {x + 1.5 * u, y + kGap * u},
                    .text = LevelText(o.foundingLevel + level.height / 1000) + level.what});
        column = 1 - column;
    }

    // The bars' marks under the dimensions, on a leader from the bottom bar.
    const double h = kTextHeight * u;
    const double first = row1 - 6 * u - h;
    const double leaderX = z.hLR * 0.4;
    b.Add(Line{{leaderX, barY}, {leaderX, first + h + 0.5 * u}, Pen::Leader});
    b.Add(Label{.at = {leaderX, first},
                .text = BarLabel(f.longMark, AlongL(f), f.longLength) + " along LR"});
    b.Add(Label{.at = {leaderX, first - 1.6 * h},
                .text = BarLabel(f.shortMark, AlongB(f), f.shortLength) + " along BR"});
    b.Add(Label{.at = {0, first - 1.6 * h - 5 * u - kTitleHeight * u},
                .text = "SECTION A-A",
                .height = kTitleHeight,
                .align = Label::Align::Centre});
}

}  // namespace

double Dimension::Measured() const {
    return vertical ? std::fabs(to.y - from.y) : std::fabs(to.x - from.x);
}

std::string Dimension::Text() const {
    // Centimetres to one decimal at the most, as the dimension style writes them.
    const double cm = std::round(Measured()) / 10;
    return cm == std::round(cm) ? NumberText(std::round(cm)) : DecimalsText(cm, 1);
}

DimensionLines DimensionLinesOf(const Dimension& d, int scale) {
    const double beyond = kExtensionBeyond * scale;
    const double tick = kTick * scale / 2;
    DimensionLines drawn;
    const auto Tick = [&](Point p) {
        drawn.ticks.push_back({{p.x - tick, p.y - tick}, {p.x + tick, p.y + tick}, Pen::Leader});
    };
    drawn.text = {.text = d.Text(), .height = kTextHeight, .align = Label::Align::Centre};
    if (d.vertical) {
        const double x = d.through.x;
        const double side = x < d.from.x ? -1 : 1;
        drawn.lines = {{d.from, {x + side * beyond, d.from.y}, Pen::Leader},
                       {d.to, {x + side * beyond, d.to.y}, Pen::Leader},
                       {{x, d.from.y}, {x, d.to.y}, Pen::Leader}};
        Tick({x, d.from.y});
        Tick({x, d.to.y});
        drawn.text.at = {x - kGap * scale, (d.from.y + d.to.y) / 2};
        drawn.text.angle = 90;
    } else {
        const double y = d.through.y;
        const double side = y < d.from.y ? -1 : 1;
        drawn.lines = {{d.from, {d.from.x, y + side * beyond}, Pen::Leader},
                       {d.to, {d.to.x, y + side * beyond}, Pen::Leader},
                       {{d.from.x, y}, {d.to.x, y}, Pen::Leader}};
        Tick({d.from.x, y});
        Tick({d.to.x, y});
        drawn.text.at = {(d.from.x + d.to.x) / 2, y + kGap * scale};
    }
    return drawn;
}

void Box::Add(Point p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        return;
    }
    if (low.x > high.x) {  // empty so far
        low = high = p;
        return;
    }
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
}

void Box::Add(const Box& other) {
    if (other.low.x <= other.high.x) {
        Add(other.low);
        Add(other.high);
    }
}

FootingSketch SketchOf(const DrawnFooting& footing, const SketchOptions& options) {
    FootingSketch sketch;
    sketch.scale = options.scale > 0 ? options.scale : 50;
    Builder b(sketch, sketch.scale);
    const Sizes z = SizesOf(footing);
    b.Into(&sketch.plan);
    DrawPlan(b, z, footing);
    b.Into(&sketch.section);
    DrawSection(b, z, footing, options, sketch.plan.low.y - 12 * b.U());
    return sketch;
}

int FittingScale(const DrawnFooting& footing, SketchOptions options, double width, double height) {
    for (int scale : kScales) {
        options.scale = scale;
        const FootingSketch sketch = SketchOf(footing, options);
        if (sketch.extent.Width() / scale <= width && sketch.extent.Height() / scale <= height) {
            return scale;
        }
    }
    return kScales.back();
}

std::string LevelText(double level) {
    const std::string text = DecimalsText(std::fabs(level), 2);
    if (text == "0.00") {
        return "±0.00";
    }
    return (level < 0 ? "-" : "+") + text;
}

std::string BarsText(const std::string& arrangement) {
    int count = 0;
    int diameter = 0;
    char rest[8] = {};
    if (std::sscanf(arrangement.c_str(), "%d#%d%7s", &count, &diameter, rest) == 3 &&
        std::string_view(rest) == "/m'" && count > 0 && diameter > 0) {
        return std::to_string(count) + " φ " + std::to_string(diameter) + " /m'";
    }
    return arrangement;
}

}  // namespace footing::sketch
