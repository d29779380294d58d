#include "engine/safety_checks.h"

#include "engine/check_rules.h"
#include "engine/design_checks.h"
#include "engine/design_limits.h"
#include "engine/number_rules.h"
#include "engine/texts.h"
#include "engine/value_trail.h"

namespace footing {

namespace {

// What a check works on: the inputs, the plan sizes and loads, and the pass it belongs to.
struct CheckStage {
    const FootingInputs& inputs;
    const Quantities& setup;
    const Thickness& t;
    DesignPass& pass;
    ValueTrail trail;
};

// One-way shear across the long cantilever; the depth comes from t, not from d.
Revision CheckShear(CheckStage& stage) {
    const ValueTrail& trail = stage.trail;
    const Real tc = stage.inputs.tc;
    const Real fcu = stage.inputs.fcu;
    const Real LR = stage.setup.At("LR");
    const Real qu = stage.setup.At("qu");
    const Real dm = trail("dm", rules::CheckDepth(stage.t.Value()));
    const Real xs = trail("xs", ((LR - tc / 100) / 2) - (dm / 2));
    const Real Qs = trail("Qs", qu * xs);
    const Real qs = trail("qs", Qs / (1 * dm));
    const Real qcu = trail("qcu", rules::ShearCapacity(fcu));
    return stage.pass.Decide(RevisionSite::Shear, rules::WithinCapacity(qs.value(), qcu.value()),
                             qs.value(), qcu.value());
}

// Punching around the column, over the depth the shear check worked out.
Revision CheckPunching(CheckStage& stage) {
    const ValueTrail& trail = stage.trail;
    const Real bc = stage.inputs.bc;
    const Real tc = stage.inputs.tc;
    const Real fcu = stage.inputs.fcu;
    const Real LR = stage.setup.At("LR");
    const Real BR = stage.setup.At("BR");
    const Real qu = stage.setup.At("qu");
    const Real dm = stage.pass.values.At("dm");
    const Real t = stage.t.Value();
    const Real ap = trail("ap", rules::PunchingSide(tc, t));
    const Real bp = trail("bp", rules::PunchingSide(bc, t));
    // The load on the pad outside the punching section; where the section reaches beyond
    // the pad it is clipped to it, so the force never comes out negative or too small.
    const Real Qup = trail("Qup", ((LR * BR) - (Smaller(ap, LR) * Smaller(bp, BR))) * qu);
    const Real Sp = trail("Sp", (2 * (bp + ap)) * dm);
    const Real qup = trail("qup", Qup / Sp);
    const Real qcup = trail("qcup", rules::PunchingCapacity(bc, tc, fcu));
    const std::string_view safe = texts::kPunchSafe;
    const std::string_view unsafe = texts::kPunchUnsafeStatus;
    const std::string_view status =
        trail("punching status", rules::WithinCapacity(qup.value(), qcup.value()) ? safe : unsafe);
    return stage.pass.Decide(RevisionSite::Punching, status == texts::kPunchSafe, qup.value(),
                             qcup.value());
}

// Anchorage: a bar is anchored on each side of the column on its own, so over one
// cantilever beyond the column face less the end cover, plus the bend up the pad between
// the bottom and top covers: three covers of 5 cm in all.
Revision CheckAnchorage(CheckStage& stage) {
    const Real tc = stage.inputs.tc;
    const Real LR = stage.setup.At("LR");
    const Real La = stage.trail("La", rules::AnchorageMeasure(LR, tc, stage.t.Value()));
    return stage.pass.Decide(RevisionSite::Anchorage,
                             rules::WithinCapacity(limits::kAnchorageLength, La.value()),
                             limits::kAnchorageLength, La.value());
}

}  // namespace

Revision RunSafetyChecks(const FootingInputs& inputs, const Quantities& setup, const Thickness& t,
                         DesignView& view, DesignPass& pass) {
    struct SafetyCheck {
        RevisionSite site;
        Revision (*run)(CheckStage&);
    };
    static constexpr SafetyCheck kSafetyChecks[] = {{RevisionSite::Shear, CheckShear},
                                                    {RevisionSite::Punching, CheckPunching},
                                                    {RevisionSite::Anchorage, CheckAnchorage}};
    static_assert(ListsEverySafetyCheck(kSafetyChecks));
    CheckStage stage{inputs, setup, t, pass, ValueTrail(&pass.values)};
    for (const SafetyCheck& check : kSafetyChecks) {
        if (const Revision revision = check.run(stage)) {
            return revision;
        }
        MarkCheckSafe(check.site, view);
    }
    return std::nullopt;
}

void MarkCheckSafe(RevisionSite site, DesignView& view) {
    const DesignCheck& row = CheckOf(site);
    if (row.status) {
        view.SetSlotText(*row.status, row.statusText);
        view.MarkSlotSafe(*row.status);
    }
}

}  // namespace footing
