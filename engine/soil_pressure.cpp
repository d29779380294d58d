#include "engine/soil_pressure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace footing {
namespace {

// The partial-contact solution is worked in a frame of the base's own: the heaviest corner at
// the origin, ξ along L and η along B pointing into the base, each side scaled to 2, so the
// base is the square [0, 2]² and the resultant sits at (α, β) = (1 − 2|eL|/L, 1 − 2|eB|/B).
// Every figure is then measured from the corner where the soil presses, which keeps a narrow
// strip or corner of contact as exact as a wide one. The pressure there is the plane
// P = peak − gXi ξ − gEta η in units of the mean pressure N / (B L).

struct Point {
    double x = 0;
    double y = 0;
};

// A convex polygon of at most five corners: a rectangle cut by one straight line.
struct Polygon {
    std::array<Point, 5> points{};
    int size = 0;
    std::array<Point, 2> cut{};  // where the line crosses the outline
    int cuts = 0;
};

// The part of a counter-clockwise rectangle where keep(p) = d − a x − b y is 0 or more.
// A crossing point is found from the corner that is kept, along an edge whose rise
// a Δx + b Δy is taken whole, so a sliver of a few ulps keeps its own relative precision.
Polygon ClipRectangle(const std::array<Point, 4>& rectangle, double a, double b, double d) {
    Polygon out;
    const auto keep = [&](const Point& p) { return d - (a * p.x + b * p.y); };
    for (std::size_t i = 0; i < rectangle.size(); ++i) {
        const Point& here = rectangle[i];
        const Point& next = rectangle[(i + 1) % rectangle.size()];
        const double kHere = keep(here);
        const double kNext = keep(next);
        if (kHere >= 0) {
            out.points[static_cast<std::size_t>(out.size++)] = here;
        }
        if ((kHere >= 0) != (kNext >= 0)) {
            const Point& in = kHere >= 0 ? here : next;
            const Point& gone = kHere >= 0 ? next : here;
            const double dx = gone.x - in.x;
            const double dy = gone.y - in.y;
            const double rise = a * dx + b * dy;
            const double t = rise != 0 ? (kHere >= 0 ? kHere : kNext) / rise : 0;
            const Point crossing{in.x + t * dx, in.y + t * dy};
            out.points[static_cast<std::size_t>(out.size++)] = crossing;
            if (out.cuts < 2) {
                out.cut[static_cast<std::size_t>(out.cuts++)] = crossing;
            }
        }
    }
    return out;
}

// Area, first and second moments of a polygon about the origin, by Green's theorem.
struct Moments {
    double area = 0;
    double sx = 0, sy = 0;
    double sxx = 0, sxy = 0, syy = 0;
};

Moments MomentsOf(const Polygon& polygon) {
    Moments m;
    for (int i = 0; i < polygon.size; ++i) {
        const Point& p = polygon.points[static_cast<std::size_t>(i)];
        const Point& q = polygon.points[static_cast<std::size_t>((i + 1) % polygon.size)];
        const double cross = p.x * q.y - q.x * p.y;
        m.area += cross;
        m.sx += (p.x + q.x) * cross;
        m.sy += (p.y + q.y) * cross;
        m.sxx += (p.x * p.x + p.x * q.x + q.x * q.x) * cross;
        m.syy += (p.y * p.y + p.y * q.y + q.y * q.y) * cross;
        m.sxy += (p.x * q.y + 2 * p.x * p.y + 2 * q.x * q.y + q.x * p.y) * cross;
    }
    m.area /= 2;
    m.sx /= 6;
    m.sy /= 6;
    m.sxx /= 12;
    m.syy /= 12;
    m.sxy /= 24;
    return m;
}

constexpr std::array<Point, 4> kSquare{Point{0, 0}, Point{2, 0}, Point{2, 2}, Point{0, 2}};

// The pressure w − c ξ − s η over the part of the square where it is positive: its
// resultant f0 and that resultant's moments fXi, fEta about the heaviest corner.
struct Block {
    Polygon contact;
    Moments m;
    double f0 = 0, fXi = 0, fEta = 0;
};

Block BlockUnder(double c, double s, double w) {
    Block block;
    block.contact = ClipRectangle(kSquare, c, s, w);
    const Moments& m = block.m = MomentsOf(block.contact);
    block.f0 = w * m.area - (c * m.sx + s * m.sy);
    block.fXi = w * m.sx - (c * m.sxx + s * m.sxy);
    block.fEta = w * m.sy - (c * m.sxy + s * m.syy);
    return block;
}

// A root of f between lo and hi, where f changes sign, by Brent's method: inverse quadratic
// interpolation where it makes progress, bisection where it does not. Bounded, so it always
// ends; the bracket shrinks to a few ulps of the root well within the bound.
template <class F>
double RootBetween(F f, double lo, double hi, double fLo, double fHi) {
    constexpr int kMaxSteps = 200;
    constexpr double kEps = std::numeric_limits<double>::epsilon();
    double a = lo, b = hi, fa = fLo, fb = fHi;
    double c = a, fc = fa, d = b - a, e = d;
    for (int step = 0; step < kMaxSteps; ++step) {
        if ((fb > 0) == (fc > 0)) {
            c = a;
            fc = fa;
            d = b - a;
            e = d;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tol = 2 * kEps * std::fabs(b) + std::numeric_limits<double>::min();
        const double half = 0.5 * (c - b);
        if (std::fabs(half) <= tol || fb == 0) {
            return b;
        }
        if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
            const double s = fb / fa;
            double p, q;
            if (a == c) {
                p = 2 * half * s;
                q = 1 - s;
            } else {
                const double qa = fa / fc;
                const double r = fb / fc;
                p = s * (2 * half * qa * (qa - r) - (b - a) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            if (p > 0) {
                q = -q;
            } else {
                p = -p;
            }
            if (2 * p < std::min(3 * half * q - std::fabs(tol * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = half;
                e = d;
            }
        } else {
            d = half;
            e = d;
        }
        a = b;
        fa = fb;
        b += std::fabs(d) > tol ? d : std::copysign(tol, half);
        fb = f(b);
    }
    return b;
}

// For the zero line's direction (c, s), the offset w at which the resultant's component
// along (c, s) is sigma. That component grows with w, from w / 2 while the contact is a
// corner triangle to c + s − 1 / (3 (w − c − s)) once the whole base presses, so both ends
// have a closed form and the part between is bracketed by [sigma, 2 (c + s)]. There Newton's
// method runs on the excess c fXi + s fEta − sigma f0, whose slope c Sx + s Sy − sigma A
// comes with the same moments, falling back on halving the bracket whenever a step would
// leave it; guess is where to start, the last offset found for a nearby direction.
// gap is c + s − sigma, worked out by the caller without the cancellation.
double OffsetAlong(double c, double s, double sigma, double gap, double guess) {
    constexpr int kMaxSteps = 100;
    constexpr double kEps = std::numeric_limits<double>::epsilon();
    const double reach = c + s;
    if (3 * reach * gap <= 1) {
        return reach + 1 / (3 * gap);
    }
    if (sigma <= std::min(c, s)) {
        return 2 * sigma;
    }
    double lo = sigma;
    double hi = 2 * reach;
    double w = guess > lo && guess < hi ? guess : std::min(2.5 * sigma, lo + (hi - lo) / 2);
    for (int step = 0; step < kMaxSteps; ++step) {
        const Block block = BlockUnder(c, s, w);
        const double excess = (c * block.fXi + s * block.fEta) - sigma * block.f0;
        if (excess == 0) {
            break;
        }
        (excess < 0 ? lo : hi) = w;
        const double slope = (c * block.m.sx + s * block.m.sy) - sigma * block.m.area;
        double next = w - excess / slope;
        if (!(next > lo && next < hi)) {  // a NaN step too
            next = lo + (hi - lo) / 2;
        }
        const bool settled = std::fabs(next - w) <= 4 * kEps * w || hi - lo <= 4 * kEps * hi;
        w = next;
        if (settled) {
            break;
        }
    }
    return w;
}

struct LocalPlane {
    double peak = 0, gXi = 0, gEta = 0;  // P = peak − gXi ξ − gEta η
    double area = 0;                     // of the part in contact, of the square's 4
    std::array<Point, 2> zero{};
};

// Closed form when the load acts on one axis: a triangle 3α long from the heavy side.
LocalPlane OneWay(double alpha) {
    const double length = 3 * alpha;
    const double peak = 4 / length;
    return {peak, peak / length, 0, 2 * length, {Point{length, 0}, Point{length, 2}}};
}

// Closed form when only a corner presses (α, β ≤ 1/2): a tetrahedron of legs 4α and 4β,
// whose resultant lies a quarter of each leg from the corner.
LocalPlane CornerOnly(double alpha, double beta) {
    const double legXi = 4 * alpha;
    const double legEta = 4 * beta;
    const double peak = 24 / (legXi * legEta);
    return {
        peak, peak / legXi, peak / legEta, legXi * legEta / 2, {Point{legXi, 0}, Point{0, legEta}}};
}

// Otherwise the zero line's direction θ (from ξ towards η) is found so that the resultant's
// component across the line is right too: at θ = 0 the pressure is uniform across η and the
// resultant sits on the middle line, too far by b; at θ = π/2 on the other middle line, short
// by a; in between is exactly one root, the equilibrium being unique. The caller puts the
// thinner side of the contact along ξ (alpha <= beta), so that a zero line almost parallel to
// a side has θ near 0, where θ keeps its relative precision: near π/2 its cosine would be
// known only to a few ulps of π/2.
LocalPlane Tilted(double alpha, double beta, double a, double b) {
    double w = 0;
    const auto across = [&](double theta) {
        const double c = std::cos(theta);
        const double s = std::sin(theta);
        w = OffsetAlong(c, s, c * alpha + s * beta, c * a + s * b, w);
        const Block block = BlockUnder(c, s, w);
        return (c * block.fEta - s * block.fXi) / block.f0 - (c * beta - s * alpha);
    };
    const double theta = RootBetween(across, 0, std::numbers::pi / 2, b, -a);
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    w = OffsetAlong(c, s, c * alpha + s * beta, c * a + s * b, w);
    const Block block = BlockUnder(c, s, w);
    const double k = 4 / block.f0;
    LocalPlane plane{k * w, k * c, k * s, block.m.area, {}};
    plane.zero = block.contact.cut;
    return plane;
}

// The same plane with ξ and η exchanged.
LocalPlane Swapped(LocalPlane plane) {
    std::swap(plane.gXi, plane.gEta);
    for (Point& point : plane.zero) {
        std::swap(point.x, point.y);
    }
    return plane;
}

// Every figure is a number, and so is each product At and LoadOn form: the pressure times
// the base's area, and the area times a side (a moment of the part in contact). A load or a
// base beyond that range is refused rather than answered with infinities.
bool Workable(const SoilPressure& p) {
    bool finite = std::isfinite(p.q0) && std::isfinite(p.gx) && std::isfinite(p.gy) &&
                  std::isfinite(8 * p.max * p.L * p.B) && std::isfinite(8 * p.L * p.L * p.B) &&
                  std::isfinite(8 * p.L * p.B * p.B) && std::isfinite(p.contact);
    for (double corner : p.corners) {
        finite = finite && std::isfinite(corner);
    }
    return finite;
}

}  // namespace

double SoilPressure::At(double x, double y) const {
    // From the heaviest corner, where the plane is max, as the solution was worked: a narrow
    // strip of contact there stays exact, where q0 + gx x + gy y would cancel.
    const double xc = gx < 0 ? -L / 2 : L / 2;
    const double yc = gy < 0 ? -B / 2 : B / 2;
    const double q = max + gx * (x - xc) + gy * (y - yc);
    return q > 0 ? q : 0.0;
}

double SoilPressure::LoadOn(double x0, double x1, double y0, double y1) const {
    x0 = std::max(x0, -L / 2);
    x1 = std::min(x1, L / 2);
    y0 = std::max(y0, -B / 2);
    y1 = std::min(y1, B / 2);
    if (!(x0 < x1 && y0 < y1)) {  // also a NaN bound
        return 0;
    }
    const double xc = gx < 0 ? -L / 2 : L / 2;
    const double yc = gy < 0 ? -B / 2 : B / 2;
    if (FullContact()) {
        const double mid = max + gx * ((x0 + x1) / 2 - xc) + gy * ((y0 + y1) / 2 - yc);
        return std::max(0.0, (x1 - x0) * (y1 - y0) * mid);
    }
    const std::array<Point, 4> part{Point{x0 - xc, y0 - yc}, Point{x1 - xc, y0 - yc},
                                    Point{x1 - xc, y1 - yc}, Point{x0 - xc, y1 - yc}};
    const Moments m = MomentsOf(ClipRectangle(part, -gx, -gy, max));
    // A linear pressure over a polygon: its area times the pressure at its centroid.
    return std::max(0.0, max * m.area + gx * m.sx + gy * m.sy);
}

namespace {

// A base so small against its load that a figure of its pressure goes beyond the range of a
// number (only absurd sizes do) has no pressure to give, as one the resultant leaves.
std::optional<SoilPressure> Finite(const SoilPressure& p) {
    for (const double figure : {p.q0, p.gx, p.gy, p.max, p.min, p.contact, p.corners[0],
                                p.corners[1], p.corners[2], p.corners[3]}) {
        if (!std::isfinite(figure)) {
            return std::nullopt;
        }
    }
    if (p.zeroLine) {
        for (const PlanPoint& point : *p.zeroLine) {
            if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
                return std::nullopt;
            }
        }
    }
    const double inf = std::numeric_limits<double>::infinity();
    if (!std::isfinite(p.LoadOn(-inf, inf, -inf, inf)) || !std::isfinite(p.At(0, 0)) ||
        !std::isfinite(p.At(p.L, -p.B))) {
        return std::nullopt;
    }
    return p;
}

}  // namespace

std::optional<SoilPressure> PressureUnder(double N, double ML, double MS, double L, double B) {
    if (!(std::isfinite(N) && std::isfinite(ML) && std::isfinite(MS) && std::isfinite(L) &&
          std::isfinite(B) && N > 0 && L > 0 && B > 0)) {
        return std::nullopt;
    }
    const double eL = ML / N;
    const double eB = MS / N;
    const double restL = L / 2 - std::fabs(eL);  // from the resultant to the heavy side
    const double restB = B / 2 - std::fabs(eB);
    if (!(restL > 0 && restB > 0)) {
        return std::nullopt;
    }
    SoilPressure p;
    p.L = L;
    p.B = B;
    p.N = N;
    p.eL = eL;
    p.eB = eB;
    const double mean = N / (B * L);
    const double kL = 6 * eL / L;
    const double kB = 6 * eB / B;

    if (std::fabs(kL) + std::fabs(kB) <= 1) {
        p.q0 = mean;
        p.gx = mean * kL * (2 / L);
        p.gy = mean * kB * (2 / B);
        p.corners = {mean * (1 + kL + kB), mean * (1 - kL + kB), mean * (1 - kL - kB),
                     mean * (1 + kL - kB)};
        for (double& corner : p.corners) {
            corner = std::max(0.0, corner);  // on the kern's outline a rounding below 0
        }
        p.max = mean * (1 + std::fabs(kL) + std::fabs(kB));
        p.min = std::max(0.0, mean * (1 - std::fabs(kL) - std::fabs(kB)));
        p.contact = 1;
        if (!Workable(p)) {
            return std::nullopt;
        }
        return Finite(p);
    }

    const double alpha = restL / (L / 2);
    const double beta = restB / (B / 2);
    LocalPlane plane;
    if (eB == 0) {
        plane = OneWay(alpha);
    } else if (eL == 0) {
        plane = Swapped(OneWay(beta));
    } else if (alpha <= 0.5 && beta <= 0.5) {
        plane = CornerOnly(alpha, beta);
    } else if (alpha <= beta) {
        plane = Tilted(alpha, beta, std::fabs(eL) / (L / 2), std::fabs(eB) / (B / 2));
    } else {
        plane = Swapped(Tilted(beta, alpha, std::fabs(eB) / (B / 2), std::fabs(eL) / (L / 2)));
    }

    // Back to metres from the centre: u = 1 − ξ along the heavy side's sign.
    const double sideX = eL < 0 ? -1 : 1;
    const double sideY = eB < 0 ? -1 : 1;
    p.max = mean * plane.peak;
    p.gx = sideX * (mean * plane.gXi) * (2 / L);
    p.gy = sideY * (mean * plane.gEta) * (2 / B);
    p.q0 = mean * (plane.peak - plane.gXi - plane.gEta);
    constexpr std::array<std::array<double, 2>, 4> kCorners{{{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}};
    for (std::size_t i = 0; i < kCorners.size(); ++i) {
        const double xi = kCorners[i][0] == sideX ? 0 : 2;
        const double eta = kCorners[i][1] == sideY ? 0 : 2;
        p.corners[i] = mean * std::max(0.0, plane.peak - plane.gXi * xi - plane.gEta * eta);
    }
    p.min = *std::min_element(p.corners.begin(), p.corners.end());
    p.contact = std::min(1.0, plane.area / 4);
    std::array<PlanPoint, 2> zero;
    for (std::size_t i = 0; i < zero.size(); ++i) {
        zero[i] = {sideX * (1 - plane.zero[i].x) * (L / 2),
                   sideY * (1 - plane.zero[i].y) * (B / 2)};
    }
    p.zeroLine = zero;
    if (!Workable(p)) {
        return std::nullopt;
    }
    return Finite(p);
}

}  // namespace footing
