#include "engine/safety_checks.h"

#include "engine/design_limits.h"
#include "engine/number_rules.h"
#include "engine/texts.h"

namespace footing {

namespace {

void MarkPassed(DesignView& view, Slot label, std::string_view status) {
    view.SetSlotText(label, status);
    view.MarkSlotSafe(label);
}

// One-way shear across the long cantilever; the depth comes from t, not from d.
Revision CheckShear(const FootingInputs& inputs, FootingResults& results, const Thickness& t,
                    DesignView& view, const ValueTrail& trail) {
    const Real tc = inputs.tc;
    const Real fcu = inputs.fcu;
    const Real LR = results.LR;
    const Real qu = results.qu;
    const Real dm = trail("dm", t.Value() / 100 - 0.05);
    const Real xs = trail("xs", ((LR - tc / 100) / 2) - (dm / 2));
    const Real Qs = trail("Qs", qu * xs);
    const Real qs = trail("qs", Qs / (1 * dm));
    const Real qcu = trail("qcu", 5.0 * Power(fcu / 1.5, 0.5));
    results.dm = dm.value();
    results.xs = xs.value();
    results.Qs = Qs.value();
    results.qs = qs.value();
    results.qcu = qcu.value();
    if (!(qs <= qcu)) {
        return RevisionSite::Shear;
    }
    MarkPassed(view, Slot::Label10, texts::kShearSafe);
    return std::nullopt;
}

// Punching around the column, over the depth the shear check worked out.
Revision CheckPunching(const FootingInputs& inputs, FootingResults& results, const Thickness& t,
                       DesignView& view, const ValueTrail& trail) {
    const Real bc = inputs.bc;
    const Real tc = inputs.tc;
    const Real fcu = inputs.fcu;
    const Real LR = results.LR;
    const Real BR = results.BR;
    const Real qu = results.qu;
    const Real dm = results.dm;
    const Real ap = trail("ap", (tc / 100 + t.Value() / 100) - 0.05);
    const Real bp = trail("bp", (bc / 100 + t.Value() / 100) - 0.05);
    // The load on the pad outside the punching section; where the section reaches beyond
    // the pad it is clipped to it, so the force never comes out negative or too small.
    const Real Qup = trail("Qup", ((LR * BR) - (Smaller(ap, LR) * Smaller(bp, BR))) * qu);
    const Real Sp = trail("Sp", (2 * (bp + ap)) * dm);
    const Real qup = trail("qup", Qup / Sp);
    const Real firstRoot = SquareRoot(fcu / 1.5);
    const Real secondRoot = SquareRoot(fcu / 1.5);
    const Real ratio = 0.5 + bc / tc;
    const Real reduced = ratio * firstRoot;
    const Real qcup = trail("qcup", 10 * Smaller(reduced, secondRoot));
    const std::string_view safe = texts::kPunchSafe;
    const std::string_view unsafe = texts::kPunchUnsafeStatus;
    const std::string_view status = trail("punching status", qup <= qcup ? safe : unsafe);
    results.ap = ap.value();
    results.bp = bp.value();
    results.Qup = Qup.value();
    results.Sp = Sp.value();
    results.qup = qup.value();
    results.qcup = qcup.value();
    results.punchingStatus = status;
    if (status != texts::kPunchSafe) {
        return RevisionSite::Punching;
    }
    MarkPassed(view, Slot::Label11, status);
    return std::nullopt;
}

// Anchorage: a bar is anchored on each side of the column on its own, so over one
// cantilever beyond the column face less the end cover, plus the bend up the pad between
// the bottom and top covers: three covers of 5 cm in all.
Revision CheckAnchorage(const FootingInputs& inputs, FootingResults& results, const Thickness& t,
                        DesignView& view, const ValueTrail& trail) {
    const Real tc = inputs.tc;
    const Real LR = results.LR;
    const Real La = trail("La", (((100 * LR - tc) / 2) + t.Value()) - 15);
    results.La = La.value();
    if (!(La >= limits::kAnchorageLength)) {
        return RevisionSite::Anchorage;
    }
    MarkPassed(view, Slot::Label12, texts::kAnchorageSafe);
    return std::nullopt;
}

}  // namespace

Revision RunSafetyChecks(const FootingInputs& inputs, FootingResults& results, const Thickness& t,
                         DesignView& view, DesignObserver* observer) {
    const ValueTrail trail(observer);
    for (const auto check : {CheckShear, CheckPunching, CheckAnchorage}) {
        if (const Revision revision = check(inputs, results, t, view, trail)) {
            return revision;
        }
    }
    return std::nullopt;
}

}  // namespace footing
