#include "engine/moment_run.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/bar_arrangement.h"
#include "engine/check_rules.h"
#include "engine/design_flexure.h"
#include "engine/design_limits.h"
#include "engine/design_run.h"
#include "engine/number_rules.h"
#include "engine/run_steps.h"
#include "engine/safety_checks.h"
#include "engine/size_footing.h"
#include "engine/texts.h"
#include "engine/value_trail.h"

namespace footing {

namespace {

// Metres as a reason gives them: 2.25343 gives "2.253".
std::string Metres(double metres) {
    return NumberText(RoundHalfEven(metres, 3));
}

std::string Pressure(double tPerM2) {
    return NumberText(RoundHalfEven(tPerM2, 2)) + " t/m2";
}

std::string Percent(double share) {
    return NumberText(RoundHalfEven(share * 100, 1)) + " %";
}

std::string Plan(double L, double B) {
    return Metres(B) + " × " + Metres(L) + " m";
}

// Whether the pressure under a base is acceptable: within the bearing capacity, and in
// contact over the whole base, or with uplift allowed over at least 75 % of it. The sizing
// looks for a base that holds strictly, so that the base it settles on holds without the
// tolerance its check (Rejection) allows.
bool Accepts(const SoilPressure& p, double allowed, double contactNeeded) {
    const bool contact = contactNeeded >= 1 ? p.FullContact() : p.contact >= contactNeeded;
    return contact && p.max <= allowed;
}

// Why a base given to check does not carry its load, or "" when it does.
std::string Rejection(const SoilPressure& p, double allowed, double contactNeeded) {
    if (contactNeeded >= 1 && !p.FullContact()) {
        return "the base lifts off the soil: " + Percent(p.contact) +
               " of it presses on the soil, and with uplift not allowed all of it must";
    }
    if (!rules::WithinCapacity(contactNeeded, p.contact)) {
        return "the base lifts off the soil: " + Percent(p.contact) +
               " of it presses on the soil, " + Percent(contactNeeded) + " needed";
    }
    if (!rules::WithinCapacity(p.max, allowed)) {
        return "the soil pressure " + Pressure(p.max) + " exceeds the bearing capacity " +
               Pressure(allowed);
    }
    return {};
}

[[noreturn]] void Outside(std::string_view what, double eL, double eB, double L, double B) {
    throw DesignFailure(FailureKind::SoilPressure, "the resultant lies outside the " +
                                                       std::string(what) + " (eL " + Metres(eL) +
                                                       " m, eB " + Metres(eB) + " m on a " +
                                                       Plan(L, B) + " " + std::string(what) + ")");
}

// The short side of the classic shape (long side B + (tc − bc)/100) of area A, m: the
// larger root of the side quadratic, as the classic run takes it.
Real ClassicShortSide(Real A, Real bc, Real tc) {
    const Real D = Square(tc - bc) + (4 * A) * 10000;
    const Real B1 = (-(tc - bc) + SquareRoot(D)) / 2;
    const Real B2 = (-(tc - bc) - SquareRoot(D)) / 2;
    return B1 > B2 ? B1 / 100 : B2 / 100;
}

// x rounded up to a multiple of step; a side already a multiple, give or take its last
// digits, stays.
double RoundedUp(double x, double step) {
    return std::ceil(x / step - 1e-9) * step;
}

struct Base {
    Real BP, LP;
};

// The smallest base of the classic shape whose working pressure is acceptable. Without a
// moment it is the classic closed form; with one, qmax falls and the contact grows as the
// base grows, so halving the interval between a base too small and one that holds finds it.
Base SizedBase(Real N, Real ML, Real MS, Real allowed, double contactNeeded, Real bc, Real tc) {
    const Real A = N / allowed;
    const Real BP0 = ClassicShortSide(A, bc, tc);
    if (ML == 0 && MS == 0) {
        return {BP0, A / BP0};
    }
    const double step = ((tc - bc) / 100).value();
    const auto holds = [&](double BP) {
        const std::optional<SoilPressure> p =
            PressureUnder(N.value(), ML.value(), MS.value(), BP + step, BP);
        return p && Accepts(*p, allowed.value(), contactNeeded);
    };
    double low = BP0.value();
    double high = low;
    for (int i = 0; !holds(high); ++i) {
        if (i == 200) {
            throw DesignFailure(FailureKind::SoilPressure,
                                "no base of the column's shape carries the load");
        }
        low = high;
        high = Real::Finite(high * 2).value();
    }
    for (int i = 0; i < 200 && high - low > 1e-10; ++i) {
        const double middle = low + (high - low) / 2;
        (holds(middle) ? high : low) = middle;
    }
    return {high, Real(high) + step};
}

// ∫ max(0, a + b u) u^power du over [u0, u1]: the pressure along a strip, linear, clipped
// where the pad lifts off.
Real ClippedIntegral(Real a, Real b, Real u0, Real u1, int power) {
    if (b != 0) {
        const Real root = -a / b;
        if (b > 0) {
            u0 = Larger(u0, root);
        } else {
            u1 = Smaller(u1, root);
        }
    } else if (!(a > 0)) {
        return 0;
    }
    if (!(u1 > u0)) {
        return 0;
    }
    if (power == 0) {
        return a * (u1 - u0) + (b * (Square(u1) - Square(u0))) / 2;
    }
    return (a * (Square(u1) - Square(u0))) / 2 + (b * (Square(u1) * u1 - Square(u0) * u0)) / 3;
}

// What a direction works on: its column side, its pad side, and the pressure along its
// strip from the column face (u = 0) to the pad's edge (u = c).
struct Strip {
    Real column;  // cm
    Real pad;     // m
    Real qFace, qEnd;
};

// The strip of a direction along its most loaded edge and on its heavier side: the plane
// there is the largest along the whole cantilever, so its moment and shear are too.
Strip StripOf(const SoilPressure& pad, bool along, Real column, Real side) {
    const double heavy = (along ? pad.gx : pad.gy) >= 0 ? 1 : -1;
    const double edge = (along ? pad.gy : pad.gx) >= 0 ? 1 : -1;
    const auto plane = [&](Real u) {
        const Real across = edge * (along ? pad.B : pad.L) / 2;
        const Real x = along ? heavy * u : across;
        const Real y = along ? across : heavy * u;
        return Real(pad.q0) + Real(pad.gx) * x + Real(pad.gy) * y;
    };
    return {column, side, plane(column / 200), plane(side / 2)};
}

// The moment at the column face of one direction's strip, and the steel for it.
Revision DesignStrip(const Strip& strip, const Thickness& t, Real fcu, Real fy, DesignPass& dir) {
    const ValueTrail trail(&dir.values);
    const Real c = trail("c", (strip.pad - strip.column / 100) / 2);
    trail("q face", strip.qFace);
    trail("q end", strip.qEnd);
    const Real slope = (strip.qEnd - strip.qFace) / c;
    const Real Mu = trail("Mu", ClippedIntegral(strip.qFace, slope, 0, c, 1));
    return StripSteel(Mu, t, fcu, fy, dir);
}

Revision ShearOfStrip(const Strip& strip, const Thickness& t, Real fcu, DesignPass& dir) {
    const ValueTrail trail(&dir.values);
    const Real c = dir.values.At("c");
    const Real dm = trail("dm", rules::CheckDepth(t.Value()));
    trail("xs", c - dm / 2);
    const Real slope = (strip.qEnd - strip.qFace) / c;
    // The pressure beyond the section, which stands dm / 2 from the column face.
    const Real Qs = trail("Qs", ClippedIntegral(strip.qFace, slope, dm / 2, c, 0));
    const Real qs = trail("qs", Qs / (1 * dm));
    const Real qcu = trail("qcu", rules::ShearCapacity(fcu));
    return dir.Decide(RevisionSite::Shear, rules::WithinCapacity(qs.value(), qcu.value()),
                      qs.value(), qcu.value());
}

Revision AnchorageOfStrip(const Strip& strip, const Thickness& t, DesignPass& dir) {
    const Real La = ValueTrail(&dir.values)(
        "La", rules::AnchorageMeasure(strip.pad, strip.column, t.Value()));
    return dir.Decide(RevisionSite::Anchorage,
                      rules::WithinCapacity(limits::kAnchorageLength, La.value()),
                      limits::kAnchorageLength, La.value());
}

// The direction that governs a check: the one that failed it, else the one nearer failing.
std::size_t Governing(const DesignPass& pass, RevisionSite site) {
    const CheckResult& first = pass.directions[0].Check(site);
    const CheckResult& second = pass.directions[1].Check(site);
    if (first.outcome == CheckOutcome::Failed) {
        return 0;
    }
    if (second.outcome == CheckOutcome::Failed || first.outcome == CheckOutcome::NotReached) {
        return 1;
    }
    return second.Utilisation().value_or(0) > first.Utilisation().value_or(0) ? 1 : 0;
}

void Govern(DesignPass& pass, RevisionSite site, std::size_t from,
            std::initializer_list<ObservedSymbol> symbols) {
    const DesignPass& dir = pass.directions[from];
    pass.checks.at(static_cast<std::size_t>(site)) = dir.Check(site);
    for (ObservedSymbol symbol : symbols) {
        if (dir.values.HasAt(symbol)) {
            pass.values.Set(symbol, dir.values.At(symbol));
        }
    }
}

struct MomentStage {
    const FootingInputs& inputs;
    DesignRecord& record;
    DesignView& view;
    Strip strips[2];
};

Revision Flexure(MomentStage& stage, DesignPass& pass) {
    const Real fcu = stage.inputs.fcu;
    const Real fy = stage.inputs.fy;
    for (std::size_t i = 0; i < 2; ++i) {
        if (const Revision revision =
                DesignStrip(stage.strips[i], pass.thickness, fcu, fy, pass.directions[i])) {
            Govern(pass, RevisionSite::OverReinforcement, i, {});
            Govern(pass, RevisionSite::NeutralAxis, i, {});
            return revision;
        }
    }
    // The window shows the larger steel; the other direction is arranged alike, unshown.
    const double longSteel = pass.directions[DesignPass::kLong].values.At("As shown");
    const double shortSteel = pass.directions[DesignPass::kShort].values.At("As shown");
    const std::size_t larger = shortSteel > longSteel ? DesignPass::kShort : DesignPass::kLong;
    DesignPass& shown = pass.directions[larger];
    ShowSteel(stage.view, shown);
    pass.values = shown.values;
    pass.checks = shown.checks;
    pass.bars = shown.bars;
    DesignPass& other = pass.directions[1 - larger];
    other.bars = ArrangedSteel(NumberText(other.values.At("As shown")), kDesignBarArea,
                               limits::kDesignBarDiameter, ValueTrail(&other.values));
    return std::nullopt;
}

Revision Shear(MomentStage& stage, DesignPass& pass) {
    for (std::size_t i = 0; i < 2; ++i) {
        ShearOfStrip(stage.strips[i], pass.thickness, stage.inputs.fcu, pass.directions[i]);
    }
    Govern(pass, RevisionSite::Shear, Governing(pass, RevisionSite::Shear),
           {"dm", "xs", "Qs", "qs", "qcu"});
    return pass.Check(RevisionSite::Shear).outcome == CheckOutcome::Failed
               ? Revision(RevisionSite::Shear)
               : std::nullopt;
}

// Punching: the load on the pad outside the section, raised for the moments the column
// hands on to the pad.
Revision Punching(MomentStage& stage, DesignPass& pass) {
    const ValueTrail trail(&pass.values);
    const Quantities& setup = stage.record.setup;
    const SoilPressure& pad = *stage.record.pressure->pad;
    const Real bc = stage.inputs.bc;
    const Real tc = stage.inputs.tc;
    const Real fcu = stage.inputs.fcu;
    const Real t = pass.thickness.Value();
    const Real dm = trail("dm", rules::CheckDepth(t));
    const Real ap = trail("ap", rules::PunchingSide(tc, t));
    const Real bp = trail("bp", rules::PunchingSide(bc, t));
    const Real inside = trail("Qsec", Real::Finite(pad.LoadOn(-ap.value() / 2, ap.value() / 2,
                                                              -bp.value() / 2, bp.value() / 2)));
    const Real Qup = trail("Qup", Larger(setup.At("Nu") - inside, 0));
    const Real factor = limits::kPunchingMomentFactor;
    const Real Veff = trail("Veff", Qup + (factor * std::abs(setup.At("MuL"))) / bp +
                                        (factor * std::abs(setup.At("MuS"))) / ap);
    const Real Sp = trail("Sp", (2 * (bp + ap)) * dm);
    const Real qup = trail("qup", Veff / Sp);
    const Real qcup = trail("qcup", rules::PunchingCapacity(bc, tc, fcu));
    const std::string_view status =
        trail("punching status", rules::WithinCapacity(qup.value(), qcup.value())
                                     ? texts::kPunchSafe
                                     : texts::kPunchUnsafeStatus);
    return pass.Decide(RevisionSite::Punching, status == texts::kPunchSafe, qup.value(),
                       qcup.value());
}

Revision Anchorage(MomentStage& stage, DesignPass& pass) {
    for (std::size_t i = 0; i < 2; ++i) {
        AnchorageOfStrip(stage.strips[i], pass.thickness, pass.directions[i]);
    }
    Govern(pass, RevisionSite::Anchorage, Governing(pass, RevisionSite::Anchorage), {"La"});
    return pass.Check(RevisionSite::Anchorage).outcome == CheckOutcome::Failed
               ? Revision(RevisionSite::Anchorage)
               : std::nullopt;
}

struct MomentCheck {
    RevisionSite site;
    Revision (*run)(MomentStage&, DesignPass&);
};
// In the order of kDesignChecks, as the classic run makes them.
constexpr MomentCheck kMomentChecks[] = {{RevisionSite::Shear, Shear},
                                         {RevisionSite::Punching, Punching},
                                         {RevisionSite::Anchorage, Anchorage}};
static_assert(ListsEverySafetyCheck(kMomentChecks));

// The loads, the base and the pad, and their pressures; the plan sizes shown as the
// classic run shows them.
FootingInputs Setup(DesignView& view, const LoadCase& loads, DesignRecord& record) {
    FootingInputs inputs = ReadInputs(view, record, loads);
    const ValueTrail trail(&record.setup);
    const Real bc = inputs.bc;
    const Real tc = inputs.tc;
    const Real P = record.setup.At("P");
    const Real Pu = inputs.Pu;
    const Real ML = trail("ML", loads.momentLong);
    const Real MS = trail("MS", loads.momentShort);
    // The footing's weight as the classic run takes it: 10 % of the load, at the centre.
    const Real N = trail("N", P * 1.1);
    trail("eL", ML / N);
    trail("eB", MS / N);
    const Real allowed = trail("qall", Real(inputs.qa) * 10);
    const double contactNeeded = loads.allowUplift ? limits::kLeastContactWithUplift : 1.0;

    Base base{};
    if (loads.plain) {
        base = {Real(loads.plain->B) / 100, Real(loads.plain->L) / 100};
    } else {
        base = SizedBase(N, ML, MS, allowed, contactNeeded, bc, tc);
        if (loads.roundCm > 0) {
            trail("BP sized", base.BP);
            trail("LP sized", base.LP);
            const double step = loads.roundCm;
            base = {Real(RoundedUp((base.BP * 100).value(), step)) / 100,
                    Real(RoundedUp((base.LP * 100).value(), step)) / 100};
        }
    }
    const Real BP = trail("BP", base.BP);
    view.SetSlotText(Slot::Label16, PlanSizeText(BP.value()));
    const Real LP = trail("LP", base.LP);
    view.SetSlotText(Slot::Label19, PlanSizeText(LP.value()));
    trail("A", BP * LP);
    const Real LR = trail("LR", LP - 0.6);
    view.SetSlotText(Slot::Label18, PlanSizeText(LR.value()));
    const Real BR = trail("BR", BP - 0.6);
    view.SetSlotText(Slot::Label17, PlanSizeText(BR.value()));
    if (!(BP > 0) || !(LP > 0)) {
        throw DesignFailure(FailureKind::InvalidInput, "the base must have sides above 0 (" +
                                                           Plan(LP.value(), BP.value()) + ")");
    }
    trail("kern", (6 * Real(std::abs(record.setup.At("eL")))) / LP +
                      (6 * Real(std::abs(record.setup.At("eB")))) / BP);

    const std::optional<SoilPressure> under =
        PressureUnder(N.value(), ML.value(), MS.value(), LP.value(), BP.value());
    if (!under) {
        Outside("base", record.setup.At("eL"), record.setup.At("eB"), LP.value(), BP.value());
    }
    record.pressure = Pressures{.base = *under,
                                .pad = std::nullopt,
                                .allowed = allowed.value(),
                                .contactNeeded = contactNeeded,
                                .given = loads.plain.has_value()};
    trail("qmax", under->max);
    trail("qmin", under->min);
    trail("contact", under->contact);
    if (const std::string why = Rejection(*under, allowed.value(), contactNeeded); !why.empty()) {
        throw DesignFailure(FailureKind::SoilPressure, why);
    }

    CheckPadBeyondColumn(bc, tc, BR, LR);
    // Ultimate moments scale with the loads, so the offsets are the working ones.
    const Real Nu = trail("Nu", Pu * 1.1);
    const Real MuL = trail("MuL", (ML * Pu) / P);
    const Real MuS = trail("MuS", (MS * Pu) / P);
    record.pressure->pad =
        PressureUnder(Nu.value(), MuL.value(), MuS.value(), LR.value(), BR.value());
    if (!record.pressure->pad) {
        Outside("pad", record.setup.At("eL"), record.setup.At("eB"), LR.value(), BR.value());
    }
    trail("qu", record.pressure->pad->max);
    return inputs;
}

}  // namespace

void RunWithMoments(DesignView& view, const LoadCase& loads, DesignRecord& record) {
    record.loads = loads;
    try {
        FootingInputs inputs = Setup(view, loads, record);
        const SoilPressure& pad = *record.pressure->pad;
        const Real LR = record.setup.At("LR");
        const Real BR = record.setup.At("BR");
        MomentStage stage{inputs,
                          record,
                          view,
                          {StripOf(pad, true, inputs.tc, LR), StripOf(pad, false, inputs.bc, BR)}};
        for (;;) {
            DesignPass& pass = record.passes.emplace_back();
            pass.thickness = inputs.t;
            pass.directions.resize(2);
            for (DesignPass& dir : pass.directions) {
                dir.thickness = inputs.t;
            }
            Revision revision = Flexure(stage, pass);
            for (const MomentCheck& check : kMomentChecks) {
                if (revision) {
                    break;
                }
                revision = check.run(stage, pass);
                if (!revision) {
                    MarkCheckSafe(check.site, view);
                }
            }
            if (!revision) {
                break;
            }
            ReviseThickness(*revision, inputs.t, view, &pass);
        }
        CompleteRun(inputs, view, record);
    } catch (const DesignFailure& failure) {
        record.failure = failure.what();
        record.failureKind = failure.kind();
        record.failurePlace = FailurePlaceOf(record);
    }
}

}  // namespace footing
