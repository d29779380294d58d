#include "sheet/pressure_picture.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/number_rules.h"
#include "sheet/sheet_scope.h"

namespace footing::sheet {

namespace {

constexpr double kWidth = 480;
constexpr double kHeight = 300;
constexpr double kMargin = 70;

// Where a point of the base's plan (m, from its centre) stands in the picture.
struct Frame {
    double scale = 1;
    double cx = kWidth / 2;
    double cy = kHeight / 2;

    PlanPoint operator()(double x, double y) const { return {cx + x * scale, cy - y * scale}; }
};

PictureMark Rectangle(const Frame& at, double L, double B, std::string stroke, std::string fill,
                      bool dashed) {
    return {.kind = PictureMark::Kind::Polygon,
            .points = {at(-L / 2, -B / 2), at(L / 2, -B / 2), at(L / 2, B / 2), at(-L / 2, B / 2)},
            .text = {},
            .stroke = std::move(stroke),
            .fill = std::move(fill),
            .dashed = dashed};
}

PictureMark Text(PlanPoint at, std::string text, int anchor, double size = 11) {
    return {.kind = PictureMark::Kind::Text,
            .points = {at},
            .text = std::move(text),
            .stroke = "",
            .fill = "#000000",
            .dashed = false,
            .size = size,
            .anchor = anchor};
}

// The part of the base where the plane is below 0: the rectangle clipped to that side.
std::vector<PlanPoint> LiftedPart(const SoilPressure& p) {
    const std::array<PlanPoint, 4> corners = {
        {{p.L / 2, p.B / 2}, {-p.L / 2, p.B / 2}, {-p.L / 2, -p.B / 2}, {p.L / 2, -p.B / 2}}};
    const auto plane = [&](const PlanPoint& at) { return p.q0 + p.gx * at.x + p.gy * at.y; };
    std::vector<PlanPoint> lifted;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const PlanPoint& a = corners[i];
        const PlanPoint& b = corners[(i + 1) % corners.size()];
        const double qa = plane(a);
        const double qb = plane(b);
        if (qa < 0) {
            lifted.push_back(a);
        }
        if ((qa < 0) != (qb < 0)) {
            const double s = qa / (qa - qb);
            lifted.push_back({a.x + s * (b.x - a.x), a.y + s * (b.y - a.y)});
        }
    }
    return lifted;
}

}  // namespace

Picture PressurePicture(const Pressures& pressure, double bc, double tc) {
    const SoilPressure& base = pressure.base;
    Picture picture{.width = kWidth, .height = kHeight, .marks = {}};
    const double scale =
        std::min((kWidth - 2 * kMargin) / base.L, (kHeight - 2 * kMargin + 20) / base.B);
    const Frame at{.scale = scale, .cx = kWidth / 2, .cy = kHeight / 2};

    picture.marks.push_back(Rectangle(at, base.L, base.B, "#000000", "#f2f2f2", false));
    if (base.zeroLine) {
        std::vector<PlanPoint> lifted;
        for (const PlanPoint& point : LiftedPart(base)) {
            lifted.push_back(at(point.x, point.y));
        }
        picture.marks.push_back({.kind = PictureMark::Kind::Polygon,
                                 .points = lifted,
                                 .text = {},
                                 .stroke = "",
                                 .fill = "#c8c8c8",
                                 .dashed = false});
        const auto& line = *base.zeroLine;
        picture.marks.push_back({.kind = PictureMark::Kind::Line,
                                 .points = {at(line[0].x, line[0].y), at(line[1].x, line[1].y)},
                                 .text = {},
                                 .stroke = "#c00000",
                                 .fill = {},
                                 .dashed = true});
    }
    if (base.L > 0.6 && base.B > 0.6) {
        picture.marks.push_back(Rectangle(at, base.L - 0.6, base.B - 0.6, "#000000", "", true));
    }
    picture.marks.push_back(Rectangle(at, tc / 100, bc / 100, "#000000", "#000000", false));

    // Each corner's pressure beside it, outside the base.
    const std::array<std::array<double, 2>, 4> signs = {{{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}};
    for (std::size_t i = 0; i < signs.size(); ++i) {
        const PlanPoint corner = at(signs[i][0] * base.L / 2, signs[i][1] * base.B / 2);
        const double dy = signs[i][1] > 0 ? -8 : 18;
        picture.marks.push_back(Text({corner.x, corner.y + dy},
                                     SheetNumber(base.corners[i]) + " t/m2",
                                     signs[i][0] > 0 ? 1 : -1));
    }
    // The resultant, a small cross.
    const PlanPoint r = at(base.eL, base.eB);
    picture.marks.push_back({.kind = PictureMark::Kind::Line,
                             .points = {{r.x - 5, r.y - 5}, {r.x + 5, r.y + 5}},
                             .stroke = "#c00000"});
    picture.marks.push_back({.kind = PictureMark::Kind::Line,
                             .points = {{r.x - 5, r.y + 5}, {r.x + 5, r.y - 5}},
                             .stroke = "#c00000"});
    const PlanPoint left = at(-base.L / 2, 0);
    const PlanPoint bottom = at(0, -base.B / 2);
    picture.marks.push_back(Text({at.cx, bottom.y + 36},
                                 "LP " + SheetNumber(base.L * 100) + " cm  (+LP/2 to the right)",
                                 0));
    picture.marks.push_back(Text({left.x - 8, left.y + 4}, "BP " + SheetNumber(base.B * 100), 1));
    const std::string contact =
        base.zeroLine ? SheetNumber(base.contact * 100) + " % in contact; shaded part lifts off"
                      : "whole base in contact";
    picture.marks.push_back(Text({at.cx, 14},
                                 "Working load: qmax " + SheetNumber(base.max) + " t/m2 (qa " +
                                     SheetNumber(pressure.allowed) + " t/m2)",
                                 0));
    picture.marks.push_back(Text({at.cx, 30}, contact, 0));
    return picture;
}

std::string PictureSvg(const Picture& picture) {
    const auto number = [](double value) { return DecimalsText(value, 1); };
    const auto escaped = [](const std::string& text) {
        std::string out;
        for (char c : text) {
            out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
        }
        return out;
    };
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(picture.width) +
                      "\" height=\"" + number(picture.height) + "\" viewBox=\"0 0 " +
                      number(picture.width) + " " + number(picture.height) + "\">\n";
    for (const PictureMark& mark : picture.marks) {
        const std::string stroke = mark.stroke.empty() ? "none" : mark.stroke;
        const std::string fill = mark.fill.empty() ? "none" : mark.fill;
        const std::string dash = mark.dashed ? " stroke-dasharray=\"6 4\"" : "";
        if (mark.kind == PictureMark::Kind::Text) {
            const char* anchor = mark.anchor < 0 ? "start" : mark.anchor > 0 ? "end" : "middle";
            svg += "<text x=\"" + number(mark.points[0].x) + "\" y=\"" + number(mark.points[0].y) +
                   "\" font-size=\"" + number(mark.size) + "\" text-anchor=\"" + anchor +
                   "\" font-family=\"DejaVu Sans, sans-serif\">" + escaped(mark.text) + "</text>\n";
        } else if (mark.kind == PictureMark::Kind::Line) {
            svg += "<line x1=\"" + number(mark.points[0].x) + "\" y1=\"" +
                   number(mark.points[0].y) + "\" x2=\"" + number(mark.points[1].x) + "\" y2=\"" +
                   number(mark.points[1].y) + "\" stroke=\"" + stroke + "\"" + dash + "/>\n";
        } else {
            svg += "<polygon points=\"";
            for (const PlanPoint& point : mark.points) {
                svg += number(point.x) + "," + number(point.y) + " ";
            }
            svg += "\" stroke=\"" + stroke + "\" fill=\"" + fill + "\"" + dash + "/>\n";
        }
    }
    return svg + "</svg>";
}

}  // namespace footing::sheet
