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
constexpr std::string_view kStress = "kg/cm2";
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

constexpr std::array<FormulaLine, 10> kPlan = {{
    {"A", "area of the plain footing, working load plus 10 %", "({Pu} × 1.1) / ((1.5 × {qa}) × 10)",
     "m2"},
    {"D", "discriminant of the side quadratic", "({tc} − {bc})² + (4 × {A}) × 10000", "cm2"},
    {"B1", "first root of the side quadratic", "(−({tc} − {bc}) + √{D}) / 2", kCm},
    {"B2", "second root of the side quadratic", "(−({tc} − {bc}) − √{D}) / 2", kCm},
    {"BP", "short side of the plain footing", "{B1} / 100 if {B1} > {B2}, otherwise {B2} / 100",
     kMetre},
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
    {"As shown", "rounded half to even to 2 decimals (Label14)",
     "round({As raised|As capped|As larger}, 2)", kSteel},
    {"nbar rounded", "12 mm bars of 1.131 cm2, rounded half to even", "round({As shown} / 1.131)",
     kBars},
    {"nbar", "12 mm bars per metre after the one correction",
     "{nbar rounded} + 1 if {nbar rounded} × 1.131 < {As shown}, otherwise {nbar rounded}", kBars},
    {"nbar used", "12 mm bars per metre, never fewer than 5 (program's rule)", "Larger({nbar}, 5)",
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

std::string_view DisplayName(std::string_view symbol) {
    for (const ShownName& name : kDisplayNames) {
        if (name.design == symbol) {
            return name.shown;
        }
    }
    return symbol;
}

}  // namespace footing
