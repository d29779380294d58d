#include "sketch/footing_sketch.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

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

// How far a text reaches below its baseline and above it, as shares of its height: DejaVu
// Sans' descenders (0.236 em) and ascenders (0.76 em) at the sheet's 1.3 em per height.
constexpr double kTextDepth = 0.32;
constexpr double kTextRise = 1.0;

// Where the starters stand in the column (the program's rule): 40 mm from its faces to the
// bars' own faces, behind the cover and links of the column's bars.
constexpr double kColumnCover = 40;
constexpr int kMostStartersDrawn = 1000;

// A size as the drawing gives it, mm: its label's text in cm where that is a number,
// else the design's own figure.
double Shown(const std::string& text, double exactMm) {
    const std::optional<double> cm = TextToNumber(text);
    return cm && std::isfinite(*cm) && *cm > 0 ? *cm * 10 : exactMm;
}

// Each direction's bars: its own with moments, else the ones both directions share.
const MeshBars& AlongL(const DrawnFooting& f) {
    return f.longBars ? *f.longBars : f.bars;
}
const MeshBars& AlongB(const DrawnFooting& f) {
    return f.shortBars ? *f.shortBars : f.bars;
}

// A character's width as a share of the text's height: the largest advance of its class in
// DejaVu Sans (2048 units an em) at 1.3 em per height: narrow ones up to 942 units, wide
// capitals and signs up to 1716, m, w, M, W, % and @ up to 2048, anything else (digits, the
// other small letters, φ) up to 1354.
double CharacterWidth(unsigned char c) {
    constexpr std::string_view kNarrow = " !\"'(),-./:;IJ[\\]fijlrt|";
    constexpr std::string_view kWidest = "%@mwMW";
    constexpr std::string_view kWide = "#&+<=>^~ABCDEFGHKLNOPQRSTUVXYZ";
    if (c >= 0x80) {
        return 1.1;  // ±, φ, …
    }
    const char ch = static_cast<char>(c);
    return kNarrow.find(ch) != std::string_view::npos    ? 0.6
           : kWidest.find(ch) != std::string_view::npos ? 1.3
           : kWide.find(ch) != std::string_view::npos   ? 1.1
                                                        : 0.86;
}

bool Overlap(const Box& a, const Box& b) {
    return a.low.x < b.high.x && b.low.x < a.high.x && a.low.y < b.high.y && b.low.y < a.high.y;
}

// Builds the sketch, keeping the box of whatever it adds to the part under way.
class Builder {
public:
    Builder(FootingSketch& sketch, double unit) : s_(sketch), u_(unit) {}

    double U() const { return u_; }
    int Scale() const { return s_.scale; }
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
        Include(TextBox(label, s_.scale));
        s_.labels.push_back(std::move(label));
    }
    void Include(const Box& box) {
        box_->Add(box);
        s_.extent.Add(box);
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
std::string BarLabel(const std::string& mark, const MeshBars& bars, double length) {
    std::string text = mark.empty() ? BarsText(bars) : mark + "  " + BarsText(bars);
    if (length > 0) {
        text += "  L=" + NumberText(length);
    }
    return text;
}

// The starters' centres in the column's plan: one at each corner and the rest in pairs on
// opposite faces, each pair where the bars stand farthest apart (on the long faces when
// equal); an odd one more on the +y or +x face likewise. Fewer than four stand on the
// column's long axis.
std::vector<Point> StarterCentres(const Sizes& z, const BarMark& bar) {
    const int count = static_cast<int>(std::clamp(bar.count, 0.0, double{kMostStartersDrawn}));
    const double inset = kColumnCover + bar.diameter / 2.0;
    const double hx = std::max(0.0, z.htc - inset);
    const double hy = std::max(0.0, z.hbc - inset);
    std::vector<Point> centres;
    // So many bars evenly between a and b, neither end included.
    const auto between = [&](Point a, Point b, int bars) {
        for (int i = 1; i <= bars; ++i) {
            const double share = static_cast<double>(i) / (bars + 1);
            centres.push_back({a.x + (b.x - a.x) * share, a.y + (b.y - a.y) * share});
        }
    };
    if (count < 4) {
        const Point end = hx >= hy ? Point{hx, 0} : Point{0, hy};
        if (count == 1) {
            centres.push_back({0, 0});
        } else if (count > 1) {
            centres.push_back({-end.x, -end.y});
            between({-end.x, -end.y}, end, count - 2);
            centres.push_back(end);
        }
        return centres;
    }
    int alongX = 0;  // bars on each face along x (y = ±hy), corners apart
    int alongY = 0;
    const auto xFarther = [&] { return hx / (alongX + 1) >= hy / (alongY + 1); };
    for (int left = count - 4; left >= 2; left -= 2) {
        ++(xFarther() ? alongX : alongY);
    }
    const bool odd = count % 2 == 1;
    const bool oddOnX = odd && xFarther();
    const bool oddOnY = odd && !oddOnX;
    centres = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    between({-hx, -hy}, {hx, -hy}, alongX);
    between({-hx, hy}, {hx, hy}, alongX + (oddOnX ? 1 : 0));
    between({-hx, -hy}, {-hx, hy}, alongY);
    between({hx, -hy}, {hx, hy}, alongY + (oddOnY ? 1 : 0));
    return centres;
}

// "03  8 φ 16  L=1086 column starters"
std::string StarterLabel(const BarMark& bar) {
    return bar.mark + "  " + NumberText(bar.count) + " φ " + std::to_string(bar.diameter) +
           "  L=" + NumberText(bar.length) + " " + std::string(bar.member);
}

// The starters in the section, each position along LP once: an L standing on the mesh, its
// foot turned outward along LP, drawn on its outside faces so that its legs are A and B of
// the bar schedule. footY: the underside of the foot, on the mesh's upper layer.
void DrawStarters(Builder& b, const Sizes& z, const BarMark& bar, double footY) {
    std::vector<double> xs;
    for (const Point p : StarterCentres(z, bar)) {
        xs.push_back(p.x);
    }
    std::sort(xs.begin(), xs.end());
    const double A = bar.legs[0];
    const double B = bar.legs[1];
    double drawn = -1e300;
    for (const double x : xs) {
        if (x - drawn < 0.5) {
            continue;  // behind one already drawn
        }
        drawn = x;
        const double out = x < 0 ? -1 : 1;
        const double face = x - out * bar.diameter / 2.0;  // the outside of the bend
        b.Add(Line{{face, footY}, {face, footY + A}, Pen::Reinforcement});
        b.Add(Line{{face, footY}, {face + out * B, footY}, Pen::Reinforcement});
    }
}

void DrawPlan(Builder& b, const Sizes& z, const DrawnFooting& f) {
    const double u = b.U();
    b.Rectangle({-z.hLP, -z.hBP}, {z.hLP, z.hBP}, Pen::Concrete);
    b.Rectangle({-z.hLR, -z.hBR}, {z.hLR, z.hBR}, Pen::Concrete);
    b.Rectangle({-z.htc, -z.hbc}, {z.htc, z.hbc}, Pen::Column);
    if (f.starters) {
        for (const Point centre : StarterCentres(z, *f.starters)) {
            b.Add(BarEnd{centre, f.starters->diameter / 2.0});
        }
    }
    b.Add(Line{{-z.hLP - 3 * u, 0}, {z.hLP + 3 * u, 0}, Pen::Axis});
    b.Add(Line{{0, -z.hBP - 3 * u}, {0, z.hBP + 3 * u}, Pen::Axis});

    // A few bars of each direction at their spacing, near two edges of the pad; each
    // direction's label outside the plan, on a leader from its bars.
    const MeshBars& alongL = AlongL(f);
    const MeshBars& alongB = AlongB(f);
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
    // The starters' foot rests on the mesh's upper layer, as the bar schedule measures it.
    const MeshBars& alongL = AlongL(f);
    const MeshBars& alongB = AlongB(f);
    const double footAt = tpc + kCover + alongL.diameter + alongB.diameter;
    const double startersTop = f.starters ? footAt + f.starters->legs[0] : 0;
    const double stubTop = std::max({ground, padTop, startersTop}) + 10 * u;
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
    const double barY = Y(tpc) + kCover;
    const double legTop = std::max(barY, Y(padTop) - kCover);
    b.Add(Line{{-z.hLR + kCover, barY}, {z.hLR - kCover, barY}, Pen::Reinforcement});
    b.Add(Line{{-z.hLR + kCover, barY}, {-z.hLR + kCover, legTop}, Pen::Reinforcement});
    b.Add(Line{{z.hLR - kCover, barY}, {z.hLR - kCover, legTop}, Pen::Reinforcement});
    if (alongB.perMetre > 0) {
        const double spacing = 1000 / alongB.perMetre;
        const double radius = alongB.diameter / 2.0;
        const double span = 2 * (z.hLR - kCover) - 2 * radius;
        const int seen =
            span > 0 ? std::min(kMaxBarsSeen, static_cast<int>(span / spacing) + 1) : 0;
        const double first = -(seen - 1) * spacing / 2;
        const double centreY = barY + alongL.diameter / 2.0 + radius;
        for (int i = 0; i < seen; ++i) {
            b.Add(BarEnd{{first + i * spacing, centreY}, radius});
        }
    }
    if (f.starters) {
        DrawStarters(b, z, *f.starters, Y(footAt));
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
    std::vector<Box> stated;
    for (const Level& level : levels) {
        const double y = Y(level.height);
        const std::string text = LevelText(o.foundingLevel + level.height / 1000) + level.what;
        // The first column whose texts this one does not run into.
        double x = markX;
        for (int column = 0; column < 4; ++column) {
            x = markX + column * 14 * u;
            const Box box = TextBox(Label{.at = {x + 1.5 * u, y + kGap * u}, .text = text}, b.Scale());
            if (std::none_of(stated.begin(), stated.end(),
                             [&](const Box& other) { return Overlap(box, other); })) {
                break;
            }
        }
        stated.push_back(TextBox(Label{.at = {x + 1.5 * u, y + kGap * u}, .text = text}, b.Scale()));
        const double reach = level.height == ground ? z.hLP + 6 * u
                             : level.height == 0    ? z.hLP
                             : level.height == tpc  ? z.hLP
                                                    : z.hLR;
        b.Add(Line{{reach + u, y}, {x + 10 * u, y}, Pen::Leader});
        b.Add(Line{{x, y}, {x - u, y + 1.6 * u}, Pen::Leader});
        b.Add(Line{{x, y}, {x + u, y + 1.6 * u}, Pen::Leader});
        b.Add(Line{{x - u, y + 1.6 * u}, {x + u, y + 1.6 * u}, Pen::Leader});
        b.Add(Label{.at = {x + 1.5 * u, y + kGap * u}, .text = text});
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
    double last = first - 1.6 * h;
    if (f.starters) {
        last -= 1.6 * h;
        b.Add(Label{.at = {leaderX, last}, .text = StarterLabel(*f.starters)});
    }
    b.Add(Label{.at = {0, last - 5 * u - kTitleHeight * u},
                .text = "SECTION A-A",
                .height = kTitleHeight,
                .align = Label::Align::Centre});
}

// A dimension's line in its own terms: s along it, n across it toward where its text
// stands (up for a horizontal one, left, the way an upright text's letters face, for a
// vertical one).
struct Frame {
    bool vertical = false;
    double s1 = 0, s2 = 0;  // the extension lines, s1 < s2
    double line = 0;        // where the dimension line runs across

    explicit Frame(const Dimension& d)
        : vertical(d.vertical),
          s1(std::min(d.vertical ? d.from.y : d.from.x, d.vertical ? d.to.y : d.to.x)),
          s2(std::max(d.vertical ? d.from.y : d.from.x, d.vertical ? d.to.y : d.to.x)),
          line(d.vertical ? d.through.x : d.through.y) {}

    Point At(double s, double n) const { return vertical ? Point{line - n, s} : Point{s, line + n}; }
    // A box of the sketch as its spans along and across.
    std::pair<double, double> Along(const Box& box) const {
        return vertical ? std::pair{box.low.y, box.high.y} : std::pair{box.low.x, box.high.x};
    }
    std::pair<double, double> Across(const Box& box) const {
        return vertical ? std::pair{line - box.high.x, line - box.low.x}
                        : std::pair{box.low.y - line, box.high.y - line};
    }
};

// Where a dimension's text may stand, best first: over the middle; beside either extension
// line on the line's own row; just under the line; on a staggered row above it, or on the
// next; each over the middle, then beside.
enum class Row { Own, Under, Staggered, Farther };
enum class Place { Middle, After, Before };

// The text's baseline across the line, mm of paper: over it, under it (the letters' tops a gap
// below), or a row further up, clear of the row under it, or two.
double Baseline(Row row) {
    const double step = (kTextDepth + kTextRise) * kTextHeight + 0.3;
    switch (row) {
        case Row::Own:
            return kGap;
        case Row::Under:
            return -kGap - kTextRise * kTextHeight;
        case Row::Staggered:
            return kGap + step;
        case Row::Farther:
            break;
    }
    return kGap + 2 * step;
}

// Whether any part of the segment lies inside the box (Liang-Barsky clipping).
bool Crosses(const Line& line, const Box& box) {
    const double dx = line.b.x - line.a.x;
    const double dy = line.b.y - line.a.y;
    double enter = 0;
    double leave = 1;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {line.a.x - box.low.x, box.high.x - line.a.x, line.a.y - box.low.y,
                        box.high.y - line.a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] <= 0) {
                return false;  // parallel and outside
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
    }
    return enter < leave;
}

Box Grown(Box box, double by) {
    box.low = {box.low.x - by, box.low.y - by};
    box.high = {box.high.x + by, box.high.y + by};
    return box;
}

// Places the texts of a part's dimensions, each where it first stands clear of every text
// and line of the sketch (failing that, of every text), never beside its line over another
// dimension of its row, where it would read as that one's; texts that fit over their middle
// go first, so that they keep it.
class TextPlacer {
public:
    TextPlacer(Builder& b, FootingSketch& s, std::size_t first)
        : b_(b), s_(s), u_(b.U()), first_(first) {
        for (const Label& label : s.labels) {
            taken_.push_back(TextBox(label, s.scale));
        }
        for (const Outline& outline : s.outlines) {
            for (std::size_t i = 0; i < outline.corners.size(); ++i) {
                lines_.push_back(
                    {outline.corners[i], outline.corners[(i + 1) % outline.corners.size()]});
            }
        }
        lines_.insert(lines_.end(), s.lines.begin(), s.lines.end());
        for (std::size_t i = 0; i < s.dimensions.size(); ++i) {
            drawn_.push_back(Drawn(s.dimensions[i]));
            if (i < first) {  // placed with an earlier part
                taken_.push_back(TextBox(TextOf(i), s.scale));
            }
        }
    }

    void PlaceAll() {
        for (const bool fitting : {true, false}) {
            for (std::size_t i = first_; i < s_.dimensions.size(); ++i) {
                if (Fits(i) == fitting) {
                    Put(i);
                }
            }
        }
    }

private:
    // A dimension's lines and ticks as drawn.
    std::vector<Line> Drawn(const Dimension& d) const {
        DimensionLines parts = DimensionLinesOf(d, s_.scale);
        parts.lines.insert(parts.lines.end(), parts.ticks.begin(), parts.ticks.end());
        return parts.lines;
    }

    Label TextOf(std::size_t i) const { return DimensionLinesOf(s_.dimensions[i], s_.scale).text; }

    bool Fits(std::size_t i) const {
        const Frame frame(s_.dimensions[i]);
        const Label text = TextOf(i);
        return TextWidth(text.text, text.height) * u_ + 2 * u_ <= frame.s2 - frame.s1;
    }

    // Beside: whether the text stands beside its line rather than over its middle.
    bool Clear(std::size_t i, const Box& box, Row row, bool beside, bool strict) const {
        const Box margin = Grown(box, 0.25 * u_);
        const auto crosses = [&](const Line& line) { return Crosses(line, margin); };
        if (std::any_of(taken_.begin(), taken_.end(),
                        [&](const Box& other) { return Overlap(margin, other); })) {
            return false;
        }
        const Frame frame(s_.dimensions[i]);
        const auto [a1, a2] = frame.Along(box);
        for (std::size_t j = 0; j < drawn_.size(); ++j) {
            const Frame of(s_.dimensions[j]);
            const bool onRow = row == Row::Own || (row == Row::Under && beside);
            if (j != i && onRow && of.vertical == frame.vertical &&
                std::fabs(of.line - frame.line) < 1e-6 && a1 < of.s2 && of.s1 < a2) {
                return false;
            }
            if (j != i && strict && std::any_of(drawn_[j].begin(), drawn_[j].end(), crosses)) {
                return false;
            }
        }
        return !strict || std::none_of(lines_.begin(), lines_.end(), crosses);
    }

    // The text where it first stands clear, or over the middle where it stands clear nowhere.
    Label Spot(std::size_t i) const {
        const Frame frame(s_.dimensions[i]);
        const Label text = TextOf(i);
        const double width = TextWidth(text.text, text.height) * u_;
        const bool fits = Fits(i);
        for (const bool strict : {true, false}) {
            for (const Row row : {Row::Own, Row::Under, Row::Staggered, Row::Farther}) {
                for (const Place place : {Place::Middle, Place::After, Place::Before}) {
                    if (row == Row::Own && place == Place::Middle && !fits) {
                        continue;
                    }
                    const double centre = place == Place::Middle  ? (frame.s1 + frame.s2) / 2
                                          : place == Place::After ? frame.s2 + u_ + width / 2
                                                                  : frame.s1 - u_ - width / 2;
                    Label at = text;
                    at.at = frame.At(centre, Baseline(row) * u_);
                    if (Clear(i, TextBox(at, s_.scale), row, place != Place::Middle, strict)) {
                        return at;
                    }
                }
            }
        }
        return Beyond(i).value_or(text);
    }

    // Where a chain leaves no room: on the line's row beyond the chain's end, or its start,
    // the line carried on to the text, clear of every text.
    std::optional<Label> Beyond(std::size_t i) const {
        const Frame frame(s_.dimensions[i]);
        const Label text = TextOf(i);
        const double width = TextWidth(text.text, text.height) * u_;
        double first = frame.s1;
        double last = frame.s2;
        for (const Dimension& other : s_.dimensions) {
            const Frame of(other);
            if (of.vertical == frame.vertical && std::fabs(of.line - frame.line) < 1e-6) {
                first = std::min(first, of.s1);
                last = std::max(last, of.s2);
            }
        }
        for (int step = 0; step < 8; ++step) {
            for (const double centre : {last + u_ + width / 2 + step * (width + u_),
                                        first - u_ - width / 2 - step * (width + u_)}) {
                Label at = text;
                at.at = frame.At(centre, Baseline(Row::Own) * u_);
                if (Clear(i, TextBox(at, s_.scale), Row::Own, true, false)) {
                    return at;
                }
            }
        }
        return std::nullopt;
    }

    void Put(std::size_t i) {
        Dimension& d = s_.dimensions[i];
        const Label middle = TextOf(i);
        const Label text = Spot(i);
        d.textAt = text.at.x == middle.at.x && text.at.y == middle.at.y
                       ? std::nullopt
                       : std::optional<Point>(text.at);
        taken_.push_back(TextBox(text, s_.scale));
        b_.Include(taken_.back());
        drawn_[i] = Drawn(d);
        for (const Line& line : drawn_[i]) {
            b_.Include(Box{line.a, line.a});
            b_.Include(Box{line.b, line.b});
        }
    }

    Builder& b_;
    FootingSketch& s_;
    double u_;
    std::size_t first_;
    std::vector<Box> taken_;
    std::vector<Line> lines_;
    std::vector<std::vector<Line>> drawn_;
};

}  // namespace

double Dimension::Measured() const {
    return vertical ? std::fabs(to.y - from.y) : std::fabs(to.x - from.x);
}

std::string Dimension::Text() const {
    // Centimetres to one decimal at the most, as the dimension style writes them.
    const double cm = std::round(Measured()) / 10;
    return cm == std::round(cm) ? NumberText(std::round(cm)) : DecimalsText(cm, 1);
}

namespace {

// What ties a text moved off its line's middle to the line, from the line: the line carried
// on under a text beside it on its own row, else a leader from the nearest point of the line
// to the text when that is more than a gap away.
std::optional<Line> LineToText(const Dimension& d, const Label& text, int scale) {
    const Frame frame(d);
    const Box box = TextBox(text, scale);
    const auto [a1, a2] = frame.Along(box);
    const auto [n1, n2] = frame.Across(box);
    const bool ownRow = n1 >= 0 && n1 <= kGap * scale;
    if (ownRow && a1 >= frame.s2) {
        return Line{frame.At(frame.s2, 0), frame.At(a2, 0), Pen::Leader};
    }
    if (ownRow && a2 <= frame.s1) {
        return Line{frame.At(frame.s1, 0), frame.At(a1, 0), Pen::Leader};
    }
    const double s = std::clamp((a1 + a2) / 2, frame.s1, frame.s2);
    const double toS = std::clamp(s, a1, a2);
    const double toN = std::clamp(0.0, n1, n2);
    if (std::hypot(toS - s, toN) <= 2 * kGap * scale) {
        return std::nullopt;
    }
    return Line{frame.At(s, 0), frame.At(toS, toN), Pen::Leader};
}

}  // namespace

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
    if (d.textAt) {
        drawn.text.at = *d.textAt;
        if (const std::optional<Line> line = LineToText(d, drawn.text, scale)) {
            drawn.lines.push_back(*line);
        }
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

double TextWidth(std::string_view text, double height) {
    double width = 0;
    for (const char c : text) {
        // UTF-8: a character's width on the byte that starts it.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            width += CharacterWidth(static_cast<unsigned char>(c));
        }
    }
    return width * height;
}

Box TextBox(const Label& label, int scale) {
    const double h = label.height * scale;
    const double w = TextWidth(label.text, label.height) * scale;
    const double start = label.align == Label::Align::Left     ? 0
                         : label.align == Label::Align::Centre ? -w / 2
                                                               : -w;
    Box box;
    if (label.angle == 0) {
        box.Add(Point{label.at.x + start, label.at.y - kTextDepth * h});
        box.Add(Point{label.at.x + start + w, label.at.y + kTextRise * h});
    } else {  // upright, reading upwards
        box.Add(Point{label.at.x - kTextRise * h, label.at.y + start});
        box.Add(Point{label.at.x + kTextDepth * h, label.at.y + start + w});
    }
    return box;
}

FootingSketch SketchOf(const DrawnFooting& footing, const SketchOptions& options) {
    FootingSketch sketch;
    sketch.scale = options.scale > 0 ? options.scale : 50;
    Builder b(sketch, sketch.scale);
    const Sizes z = SizesOf(footing);
    b.Into(&sketch.plan);
    DrawPlan(b, z, footing);
    TextPlacer(b, sketch, 0).PlaceAll();
    b.Into(&sketch.section);
    const std::size_t planDimensions = sketch.dimensions.size();
    DrawSection(b, z, footing, options, sketch.plan.low.y - 12 * b.U());
    TextPlacer(b, sketch, planDimensions).PlaceAll();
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

std::string BarsText(const MeshBars& bars) {
    if (!(bars.perMetre > 0) || bars.diameter <= 0) {
        return "";  // no bars arranged
    }
    return NumberText(bars.perMetre) + " φ " + std::to_string(bars.diameter) + " /m'";
}

}  // namespace footing::sketch
