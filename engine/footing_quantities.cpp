#include "engine/footing_quantities.h"

#include <algorithm>

namespace footing {

namespace {

constexpr double kCmPerM = 100;

double Metres(double cm) {
    return cm / kCmPerM;
}

}  // namespace

FootingQuantities& FootingQuantities::operator+=(const FootingQuantities& other) {
    plainConcrete += other.plainConcrete;
    reinforcedConcrete += other.reinforcedConcrete;
    baseFormwork += other.baseFormwork;
    padFormwork += other.padFormwork;
    excavation += other.excavation;
    backfill += other.backfill;
    for (const auto& [diameter, kg] : other.steelByDiameter) {
        steelByDiameter[diameter] += kg;
    }
    steel += other.steel;
    return *this;
}

BelowGround BelowGroundOf(const BuiltFooting& built, const SiteOptions& site) {
    const double D = site.foundingDepth;
    const double tpc = Metres(built.tpc);
    const double t = Metres(built.t);
    return {.base = std::clamp(D, 0.0, tpc),
            .pad = std::clamp(D - tpc, 0.0, t),
            .column = std::max(0.0, D - tpc - t)};
}

FootingQuantities QuantitiesOf(const BuiltFooting& built, const BarSchedule& bbs,
                               const SiteOptions& site) {
    const double BP = Metres(built.BP);
    const double LP = Metres(built.LP);
    const double BR = Metres(built.BR);
    const double LR = Metres(built.LR);
    const double tpc = Metres(built.tpc);
    const double t = Metres(built.t);
    const double w = Metres(site.workingSpace);
    const double D = site.foundingDepth;
    FootingQuantities q;
    q.plainConcrete = BP * LP * tpc;
    q.reinforcedConcrete = BR * LR * t;
    q.baseFormwork = 2 * (BP + LP) * tpc;
    q.padFormwork = 2 * (BR + LR) * t;
    q.excavation = (BP + 2 * w) * (LP + 2 * w) * D;
    const BelowGround below = BelowGroundOf(built, site);
    q.backfill = q.excavation - BP * LP * below.base - BR * LR * below.pad -
                 Metres(built.bc) * Metres(built.tc) * below.column;
    q.steelByDiameter = bbs.WeightByDiameter();
    q.steel = bbs.Weight();
    return q;
}

}  // namespace footing
