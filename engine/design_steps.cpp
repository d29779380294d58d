#include "engine/design_steps.h"

#include <array>

#include "engine/design_checks.h"
#include "engine/design_limits.h"
#include "engine/input_boxes.h"
#include "engine/observed_symbol.h"

namespace footing {

namespace {

// Units as the window's captions give them.
constexpr std::string_view kCm = "cm";
constexpr std::string_view kTon = "t";
constexpr std::string_view kMetre = "m";
constexpr std::string_view kPressure = "t/m2";
constexpr std::string_view kSteel = "cm2/m";
constexpr std::string_view kBars = "bars/m";

// The inputs in the order the run reads them, the ultimate load after the working load.
constexpr std::array<FormulaLine, 9> InputLines() {
    std::array<FormulaLine, 9> lines{};
    std::size_t count = 0;
    const auto box = [&](std::string_view symbol) {
        for (const InputBox& input : kInputBoxes) {
            if (input.symbol == symbol) {
                lines[count++] = {input.symbol, input.meaning, "", input.unit};
            }
        }
    };
    box("bc");
    box("tc");
    box("P");
    lines[count++] = {"Pu", "ultimate load", "{P} × 1.5", kTon};
    for (std::string_view symbol : {"fcu", "t", "fy", "tpc", "qa"}) {
        box(symbol);
    }
    return lines;
}
constexpr std::array<FormulaLine, 9> kInputs = InputLines();

constexpr std::array<FormulaLine, 9> kPlan = {{
    {"A", "area of the plain footing, working load plus 10 %", "({Pu} × 1.1) / ((1.5 × {qa}) × 10)",
     "m2"},
    {"D", "discriminant of the side quadratic", "({tc} − {bc})² + (4 × {A}) × 10000", "cm2"},
    {"B1", "first root of the side quadratic", "(−({tc} − {bc}) + √{D}) / 2", kCm},
    // The second root is negative for every footing (√D > tc − bc): the run compares the
    // two, the sheet states only the root it takes.
    {"BP", "short side of the plain footing, the positive root in m", "{B1} / 100", kMetre},
    {"LP", "long side of the plain footing", "{A} / {BP}", kMetre},
    {"LR", "long side of the reinforced pad", "{LP} − 0.6", kMetre},
    {"BR", "short side of the reinforced pad", "{BP} − 0.6", kMetre},
    {"qu", "ultimate net pressure, load plus 10 %", "({Pu} × 1.1) / ({BR} × {LR})", kPressure},
    {"Mu", "moment of a 1 m strip at the column face", "({qu} × (({LR} − {tc} / 100) / 2)²) / 2",
     "t.m/m"},
}};

// The formulas are constant texts: where one states a limit of the engine, it is tied to it
// here, so the two cannot drift apart.
static_assert(limits::kNeutralAxisFloor == 0.125, "the xi floor line states the engine's floor");
static_assert(limits::kSlabSteelPerCm == 0.15, "the slab minimum line states the engine's");
static_assert(limits::kFewestBarsPerMetre == 5, "the bars line states the engine's fewest");

constexpr std::array<FormulaLine, 17> kFlexure = {{
    {"d", "effective depth", "{t} − 5", kCm},
    {"C1", "section coefficient", "{d} / (({Mu} × 1000) / {fcu})^0.5", ""},
    {"C1 test", "over-reinforcement test, not below 0", "6.25 − 28 / {C1}²", ""},
    {"xi", "neutral-axis ratio c/d, the smaller root",
     "Smaller((2.5 + {C1 test}^0.5) / 2, (2.5 − {C1 test}^0.5) / 2)", ""},
    {"xi floor", "lower limit of xi", "0.125 as {xi} < 0.125", "", true},
    {"Jf", "lever-arm factor", "(1 − {xi floor|xi} × 0.4) / 1.15", ""},
    {"Asmin", "minimum steel", "{d} × 0.17", kSteel},
    {"As", "required steel", "({Mu} × 100000) / (({fy} × {d}) × {Jf})", kSteel},
    {"As larger", "not below the minimum steel", "Larger({As}, {Asmin})", kSteel},
    {"As cap", "1.3 times the required steel", "((1.3 × {Mu}) × 100000) / (({fy} × {d}) × {Jf})",
     kSteel},
    {"As capped", "capped at Asmax", "{As cap} as {As larger} > {As cap}", kSteel, true},
    {"Asmin slab", "slab minimum steel, 0.15 % of the full section (program's rule)", "0.15 × {t}",
     kSteel},
    {"As raised", "raised to the slab minimum",
     "{Asmin slab} as {As capped|As larger} < {Asmin slab}", kSteel, true},
    {"As shown", "steel as the window shows it, rounded half to even to 2 decimals",
     "round({As raised|As capped|As larger}, 2)", kSteel},
    {"nbar rounded", "φ 12 bars of 1.131 cm2, rounded half to even", "round({As shown} / 1.131)",
     kBars},
    {"nbar", "φ 12 bars per metre after the one correction",
     "{nbar rounded} + 1 if {nbar rounded} × 1.131 < {As shown}, otherwise {nbar rounded}", kBars},
    {"nbar used", "φ 12 bars per metre, never fewer than 5 (program's rule)", "Larger({nbar}, 5)",
     kBars},
}};

// A line states a quantity the design delivers, from operands it delivers: a misspelt
// symbol here would leave a line empty on every sheet, so it does not compile.
constexpr bool QuotesObservedSymbols(std::span<const FormulaLine> lines) {
    for (const FormulaLine& line : lines) {
        if (!IsObservedSymbol(line.symbol) || !FormulaQuotesObservedSymbols(line.formula)) {
            return false;
        }
    }
    return true;
}
static_assert(QuotesObservedSymbols(kInputs) && QuotesObservedSymbols(kPlan) &&
              QuotesObservedSymbols(kFlexure));

// A design with moments: its inputs, loads, base, pressures, each direction's strip and
// the punching force raised for the moments.
constexpr std::array<FormulaLine, 9> MomentInputLines(bool split) {
    std::array<FormulaLine, 9> lines = InputLines();
    if (split) {
        lines[2] = {"P", "working load, dead plus live", "{PD} + {PL}", kTon};
        lines[3] = {"Pu", "ultimate load, the basic combination", "1.4 × {PD} + 1.6 × {PL}", kTon};
    }
    return lines;
}
constexpr std::array<FormulaLine, 9> kMomentInputs = MomentInputLines(false);
constexpr std::array<FormulaLine, 9> kSplitInputs = MomentInputLines(true);

constexpr std::array<FormulaLine, 8> kLoads = {{
    {"PD", "dead working load", "", kTon, true},
    {"PL", "live working load", "", kTon, true},
    {"ML", "long-side moment at the underside of the base, working; tilts the pressure along LP",
     "", "t.m"},
    {"MS", "short-side moment at the underside of the base, working; tilts the pressure along BP",
     "", "t.m"},
    {"N", "load on the soil, plus 10 % for the footing's weight at its centre (program's rule)",
     "{P} × 1.1", kTon},
    {"eL", "offset of the resultant along LP", "{ML} / {N}", kMetre},
    {"eB", "offset of the resultant along BP", "{MS} / {N}", kMetre},
    {"qall", "allowed soil pressure", "{qa} × 10", kPressure},
}};

constexpr std::array<FormulaLine, 9> kBase = {{
    {"BP sized",
     "smallest short side of the column's shape (LP = BP + (tc − bc) / 100) whose "
     "pressure is accepted",
     "", kMetre, true},
    {"LP sized", "its long side", "{BP sized} + ({tc} − {bc}) / 100", kMetre, true},
    {"BP", "short side of the plain base: given, or sized (rounded up when asked)", "", kMetre},
    {"LP", "long side of the plain base", "", kMetre},
    {"A", "area of the plain base", "{BP} × {LP}", "m2"},
    {"kern", "the whole base presses on the soil while this is at most 1",
     "6 × |{eL}| / {LP} + 6 × |{eB}| / {BP}", ""},
    {"qmax",
     "largest soil pressure, at a corner: in full contact (N / A) × (1 + kern); else the "
     "plane over the part in contact whose force and moments are N, ML and MS",
     "", kPressure},
    {"qmin", "smallest corner pressure, 0 where the base lifts off", "", kPressure},
    {"contact", "share of the base pressing on the soil: 1, or at least 0.75 with uplift allowed",
     "", ""},
}};

constexpr std::array<FormulaLine, 6> kPad = {{
    {"LR", "long side of the reinforced pad", "{LP} − 0.6", kMetre},
    {"BR", "short side of the reinforced pad", "{BP} − 0.6", kMetre},
    {"Nu", "ultimate load on the pad, plus 10 %", "{Pu} × 1.1", kTon},
    {"MuL",
     "ultimate long-side moment: moments scale with the loads, so the offsets are the "
     "working ones",
     "({ML} × {Pu}) / {P}", "t.m"},
    {"MuS", "ultimate short-side moment", "({MS} × {Pu}) / {P}", "t.m"},
    {"qu", "largest ultimate pressure under the pad, by the same no-tension solution", "",
     kPressure},
}};

constexpr std::array<FormulaLine, 4> StripLines(bool along) {
    return {{
        {"c", "cantilever beyond the column face",
         along ? "({LR} − {tc} / 100) / 2" : "({BR} − {bc} / 100) / 2", kMetre},
        {"q face", "ultimate pressure at the column face, at the strip's more loaded edge", "",
         kPressure},
        {"q end", "ultimate pressure at the pad's edge, at the same edge", "", kPressure},
        {"Mu",
         "moment of the 1 m strip at the column face, the pressure linear along it; where "
         "part of the strip lifts off, the integral of the pressure where it presses",
         "(({q face} + 2 × {q end}) × {c}²) / 6", "t.m/m"},
    }};
}
constexpr std::array<FormulaLine, 4> kLongStrip = StripLines(true);
constexpr std::array<FormulaLine, 4> kShortStrip = StripLines(false);

// The classic steps a direction or the punching of a design with moments repeats.
static_assert(checks::kShearSteps[0].symbol == "dm" && checks::kShearSteps[3].symbol == "qs" &&
              checks::kShearSteps[4].symbol == "qcu" && checks::kPunchingSteps[0].symbol == "ap" &&
              checks::kPunchingSteps[1].symbol == "bp" &&
              checks::kPunchingSteps[3].symbol == "Sp" &&
              checks::kPunchingSteps[5].symbol == "qcup" &&
              checks::kPunchingSteps[6].symbol == "punching status");

constexpr std::array<FormulaLine, 5> kStripShear = {{
    checks::kShearSteps[0],  // dm
    {"xs", "strip beyond the shear section, dm / 2 from the column face", "{c} − {dm} / 2", kMetre},
    {"Qs",
     "shear force per metre: the pressure beyond the section (where part lifts off, the "
     "integral of the pressure where it presses)",
     "(({q face} + ({q end} − {q face}) × ({dm} / 2) / {c}) + {q end}) / 2 × {xs}", "t/m"},
    checks::kShearSteps[3],  // qs
    checks::kShearSteps[4],  // qcu
}};

constexpr std::array<FormulaLine, 1> AnchorageLine(bool along) {
    return {{
        {"La",
         "anchorage length of one cantilever: beyond the column face less the end cover, and up "
         "the pad between the covers; φ 12 bars need 60 φ, 72 cm (program's rule)",
         along ? "(((100 × {LR} − {tc}) / 2) + {t}) − 15"
               : "(((100 × {BR} − {bc}) / 2) + {t}) − 15",
         "cm"},
    }};
}
constexpr std::array<FormulaLine, 1> kLongAnchorage = AnchorageLine(true);
constexpr std::array<FormulaLine, 1> kShortAnchorage = AnchorageLine(false);

// The classic punching steps where they are the same: the depth, the section, its faces and
// the allowable stress.

constexpr std::array<FormulaLine, 10> kMomentPunching = {{
    checks::kShearSteps[0],     // dm
    checks::kPunchingSteps[0],  // ap
    checks::kPunchingSteps[1],  // bp
    {"Qsec", "the ultimate pressure on the punching section clipped to the pad", "", "t"},
    {"Qup", "punching force: the pressure on the pad outside the section", "{Nu} − {Qsec}", "t"},
    {"Veff",
     "punching force raised for the moments the column hands on (BS 8110-1:1997, "
     "3.7.6.2, internal column; both moments added)",
     "{Qup} + 1.5 × |{MuL}| / {bp} + 1.5 × |{MuS}| / {ap}", "t"},
    checks::kPunchingSteps[3],  // Sp
    {"qup", "punching stress", "{Veff} / {Sp}", kPressure},
    checks::kPunchingSteps[5],  // qcup
    checks::kPunchingSteps[6],  // punching status
}};

static_assert(QuotesObservedSymbols(kSplitInputs) && QuotesObservedSymbols(kLoads) &&
              QuotesObservedSymbols(kBase) && QuotesObservedSymbols(kPad) &&
              QuotesObservedSymbols(kLongStrip) && QuotesObservedSymbols(kShortStrip) &&
              QuotesObservedSymbols(kStripShear) && QuotesObservedSymbols(kLongAnchorage) &&
              QuotesObservedSymbols(kShortAnchorage) && QuotesObservedSymbols(kMomentPunching));

constexpr std::array<FormulaGroup, 4> kMomentSetupGroups = {{
    {"Inputs", kMomentInputs},
    {"Loads and moments", kLoads},
    {"Base and soil pressure, working load", kBase},
    {"Pad and ultimate pressure", kPad},
}};
constexpr std::array<FormulaGroup, 4> kSplitSetupGroups = {{
    {"Inputs", kSplitInputs},
    {"Loads and moments", kLoads},
    {"Base and soil pressure, working load", kBase},
    {"Pad and ultimate pressure", kPad},
}};

constexpr std::array<FormulaGroup, 4> kLongGroups = {{
    {"Long direction: 1 m strip along LR", kLongStrip},
    {"Long direction: flexure and bars", kFlexure},
    {"Long direction: one-way shear", kStripShear},
    {"Long direction: anchorage", kLongAnchorage},
}};
constexpr std::array<FormulaGroup, 4> kShortGroups = {{
    {"Short direction: 1 m strip along BR", kShortStrip},
    {"Short direction: flexure and bars", kFlexure},
    {"Short direction: one-way shear", kStripShear},
    {"Short direction: anchorage", kShortAnchorage},
}};
constexpr std::array<FormulaGroup, 1> kMomentPunchingGroups = {{
    {"Punching, raised for the moments", kMomentPunching},
}};

constexpr std::array<FormulaGroup, 2> kSetupGroups = {{
    {"Inputs", kInputs},
    {"Plan sizes and design loads", kPlan},
}};

constexpr std::size_t CheckGroupCount() {
    std::size_t count = 0;
    for (const DesignCheck& check : kDesignChecks) {
        count += check.steps.lines.empty() ? 0 : 1;
    }
    return count;
}

constexpr std::array<FormulaGroup, 1 + CheckGroupCount()> MakePassGroups() {
    std::array<FormulaGroup, 1 + CheckGroupCount()> groups{};
    groups[0] = {"Flexure and bars", kFlexure};
    std::size_t count = 1;
    for (const DesignCheck& check : kDesignChecks) {
        if (!check.steps.lines.empty()) {
            groups[count++] = check.steps;
        }
    }
    return groups;
}
constexpr auto kPassGroups = MakePassGroups();

struct ShownName {
    ObservedSymbol design;
    std::string_view shown;
};

constexpr std::array<ShownName, 8> kDisplayNames = {{
    {"As read", "As"},
    {"C1 test", "Δ"},
    {"xi floor", "xi"},
    {"As larger", "As"},
    {"As cap", "Asmax"},
    {"As capped", "As"},
    {"As raised", "As"},
    {"punching status", "status"},
}};

}  // namespace

std::span<const FormulaGroup> SetupGroups() {
    return kSetupGroups;
}

std::span<const FormulaGroup> PassGroups() {
    return kPassGroups;
}

std::span<const FormulaGroup> MomentSetupGroups(bool splitLoad) {
    return splitLoad ? std::span<const FormulaGroup>(kSplitSetupGroups) : kMomentSetupGroups;
}

std::span<const FormulaGroup> DirectionGroups(std::size_t direction) {
    return direction == 0 ? std::span<const FormulaGroup>(kLongGroups) : kShortGroups;
}

std::span<const FormulaGroup> MomentPunchingGroups() {
    return kMomentPunchingGroups;
}

std::string_view DisplayName(std::string_view symbol) {
    for (const ShownName& name : kDisplayNames) {
        if (name.design == symbol) {
            return name.shown;
        }
    }
    return symbol;
}

}  // namespace footing
