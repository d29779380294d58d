#include "engine/design_flexure.h"

#include "engine/bar_arrangement.h"
#include "engine/check_rules.h"
#include "engine/design_limits.h"
#include "engine/number_rules.h"
#include "engine/texts.h"
#include "engine/value_trail.h"

namespace footing {

Revision StripSteel(Real Mu, const Thickness& t, Real fcu, Real fy, DesignPass& pass) {
    const ValueTrail trail(&pass.values);

    const Real d = trail("d", t.Value() - 5);
    const Real C1 = trail("C1", d / Power((Mu * 1000) / fcu, 0.5));
    // Checked before the roots, so the power 0.5 below never meets a negative number.
    const Real discriminant = trail("C1 test", 6.25 - 28 / Power(C1, 2));
    if (const Revision revision = pass.Decide(RevisionSite::OverReinforcement,
                                              !(discriminant < limits::kOverReinforcementTest))) {
        return revision;
    }
    const Real rootMinus = (2.5 - Power(discriminant, 0.5)) / 2;
    const Real rootPlus = (2.5 + Power(discriminant, 0.5)) / 2;
    Real xi = trail("xi", Smaller(rootPlus, rootMinus));
    if (xi < limits::kNeutralAxisFloor) {
        xi = trail("xi floor", limits::kNeutralAxisFloor);
    }
    if (const Revision revision =
            pass.Decide(RevisionSite::NeutralAxis,
                        rules::WithinCapacity(xi.value(), limits::kNeutralAxisLimit), xi.value(),
                        limits::kNeutralAxisLimit)) {
        return revision;
    }
    const Real Jf = trail("Jf", (1 - xi * 0.4) / 1.15);
    const Real Asmin = trail("Asmin", d * 0.17);
    Real As = trail("As", (Mu * 100000) / ((fy * d) * Jf));
    As = trail("As larger", Larger(As, Asmin));
    // The cap is 1.3 times the required steel, worked out afresh from Mu.
    const Real cap = trail("As cap", ((1.3 * Mu) * 100000) / ((fy * d) * Jf));
    if (As > cap) {
        As = trail("As capped", cap);
    }
    // The cap is a beam's relaxation; a slab never goes below its own minimum steel.
    const Real slabMinimum = trail("Asmin slab", limits::kSlabSteelPerCm * t.Value());
    if (As < slabMinimum) {
        As = trail("As raised", slabMinimum);
    }

    trail("As shown", RoundHalfEven(As.value(), 2));
    return std::nullopt;
}

Revision DesignFlexure(double Mu, const Thickness& t, double fcu, double fy, DesignView& view,
                       DesignPass& pass) {
    if (const Revision revision = StripSteel(Mu, t, fcu, fy, pass)) {
        return revision;
    }
    ShowSteel(view, pass);
    return std::nullopt;
}

void ShowSteel(DesignView& view, DesignPass& pass) {
    view.SetSlotText(Slot::Label14, NumberText(pass.values.At("As shown")));
    view.SetSlotText(Slot::bars, texts::kDesignBarText);
    pass.bars =
        ArrangeBars(view, kDesignBarArea, limits::kDesignBarDiameter, ValueTrail(&pass.values));
}

}  // namespace footing
