/*
 * Holds the calculation sheet's lines as constant tables: each line gives a quantity's design
 * symbol, its meaning, its formula as text with {symbol} operands, and its unit, and the lines are
 * grouped into titled tables. SetupGroups and PassGroups hand out these groups as spans over
 * static arrays. Compile-time checks tie the formula texts to the engine's limits and require each
 * line's symbol and each quoted operand to be an observed symbol, so a mismatch stops the build.
 * DisplayName maps design symbols that mark stages of one quantity back to the single name the
 * sheet prints.
 */
#include "sheet/sheet_formulas.h"

#include <array>

#include "engine/design_limits.h"
#include "engine/observed_symbol.h"

namespace footing::sheet {

namespace {

// Units as the window's captions give them.
constexpr std::string_view kCm = "cm";
constexpr std::string_view kTon = "t";
constexpr std::string_view kStress = "kg/cm2";
constexpr std::string_view kMetre = "m";
constexpr std::string_view kPressure = "t/m2";
constexpr std::string_view kSteel = "cm2/m";
constexpr std::string_view kBars = "bars/m";

// Inputs carry an empty formula; Pu is the exception, derived by the 1.5 factor, so a P of 40 t
// gives a Pu of 60 t.
constexpr std::array<FormulaLine, 9> kInputs = {{
    {"bc", "column side along the short side (Text1)", "", kCm},
    {"tc", "column side along the long side (Text2)", "", kCm},
    {"P", "total column working load (Text3)", "", kTon},
    {"Pu", "ultimate load", "{P} × 1.5", kTon},
    {"fcu", "concrete strength (Text4)", "", kStress},
    {"t", "reinforced pad thickness (Text6)", "", kCm},
    {"fy", "steel strength (Text5)", "", kStress},
    {"tpc", "plain base thickness (Text7)", "", kCm},
    {"qa", "net bearing capacity of the soil (Text8)", "", kStress},
}};

// The sides solve B² + (tc − bc)·B − A·10000 = 0 in cm, so A = B·(B + tc − bc): the long side
// exceeds the short one by exactly tc − bc. For a square column (tc = bc), D = 4A·10000 and B1 =
// 100·√A cm, so BP = √A m; the reinforced pad is then 0.6 m shorter in each direction.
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
static_assert(limits::kAnchorageLength == 72 && limits::kAnchorageDiameters == 60,
              "the anchorage line states the engine's rule");

// Lines flagged conditional are stages delivered only when a floor or cap applies; later lines
// quote them as {a|b} to fall back to the earlier stage. Example: an As shown of 6.00 gives
// 6/1.131 = 5.31, which rounds to 5; since 5 × 1.131 = 5.655 < 6, nbar becomes 6, and Larger(6, 5)
// keeps 6.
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
    {"Asmin slab", "slab minimum steel, 0.15 % of the full section (program's rule)",
     "0.15 × {t}", kSteel},
    {"As raised", "raised to the slab minimum", "{Asmin slab} as {As capped|As larger} < {Asmin slab}",
     kSteel, true},
    {"As shown", "rounded half to even to 2 decimals (Label14)",
     "round({As raised|As capped|As larger}, 2)", kSteel},
    {"nbar rounded", "12 mm bars of 1.131 cm2, rounded half to even", "round({As shown} / 1.131)",
     kBars},
    {"nbar", "12 mm bars per metre after the one correction",
     "{nbar rounded} + 1 if {nbar rounded} × 1.131 < {As shown}, otherwise {nbar rounded}", kBars},
    {"nbar used", "12 mm bars per metre, never fewer than 5 (program's rule)", "Larger({nbar}, 5)",
     kBars},
}};

// The checks work on a 1 m wide strip, with the shear section taken dm/2 out from the column face;
// a t of 50 cm gives a dm of 0.45 m.
constexpr std::array<FormulaLine, 5> kShear = {{
    {"dm", "effective depth of the checks", "{t} / 100 − 0.05", kMetre},
    {"xs", "pad length beyond the shear section, long direction",
     "(({LR} − {tc} / 100) / 2) − ({dm} / 2)", kMetre},
    {"Qs", "shear force per metre of pad width", "{qu} × {xs}", "t/m"},
    {"qs", "shear stress", "{Qs} / (1 × {dm})", kPressure},
    {"qcu", "allowable shear stress", "5.0 × ({fcu} / 1.5)^0.5", kPressure},
}};

// Smaller caps each punching side at the pad's own side, so the area subtracted from LR × BR can
// never exceed the pad. The status line yields a text rather than a number, hence its empty unit.
constexpr std::array<FormulaLine, 7> kPunching = {{
    {"ap", "punching section side along LR", "({tc} / 100 + {t} / 100) − 0.05", kMetre},
    {"bp", "punching section side along BR", "({bc} / 100 + {t} / 100) − 0.05", kMetre},
    {"Qup", "punching force",
     "(({LR} × {BR}) − (Smaller({ap}, {LR}) × Smaller({bp}, {BR}))) × {qu}", kTon},
    {"Sp", "area of the faces of the punching section", "(2 × ({bp} + {ap})) × {dm}", "m2"},
    {"qup", "punching stress", "{Qup} / {Sp}", kPressure},
    {"qcup", "allowable punching stress",
     "10 × Smaller((0.5 + {bc} / {tc}) × √({fcu} / 1.5), √({fcu} / 1.5))", kPressure},
    {"punching status", "punching status",
     "\"punch safe\" if {qup} ≤ {qcup}, otherwise \"punch unsafe\"", ""},
}};

// Example: LR = 2.0 m, tc = 40 and t = 50 give ((200 − 40)/2) + 50 − 15 = 115 cm.
constexpr std::array<FormulaLine, 1> kAnchorage = {{
    {"La", "anchorage length of one cantilever: beyond the column face less the end cover, "
           "and up the pad between the covers; 12 mm bars need 60 diameters, 72 cm (program's "
           "rule)",
     "(((100 × {LR} − {tc}) / 2) + {t}) − 15", kCm},
}};

// A line states a quantity the design delivers, from operands it delivers: a misspelt
// symbol here would leave a line empty on every sheet, so it does not compile.
constexpr bool QuotesObservedSymbols(std::span<const FormulaLine> lines) {
    for (const FormulaLine& line : lines) {
        // A line fails if its own symbol, or any operand its formula quotes, is not observed;
        // because the function is constexpr, this loop runs inside the static_assert below.
        if (!IsObservedSymbol(line.symbol) || !FormulaQuotesObservedSymbols(line.formula)) {
            return false;
        }
    }
    return true;
}
static_assert(QuotesObservedSymbols(kInputs) && QuotesObservedSymbols(kPlan) &&
              QuotesObservedSymbols(kFlexure) && QuotesObservedSymbols(kShear) &&
              QuotesObservedSymbols(kPunching) && QuotesObservedSymbols(kAnchorage));

constexpr std::array<FormulaGroup, 2> kSetupGroups = {{
    {"Inputs", kInputs},
    {"Plan sizes and design loads", kPlan},
}};

constexpr std::array<FormulaGroup, 4> kPassGroups = {{
    {"Flexure and bars", kFlexure},
    {"One-way shear", kShear},
    {"Punching", kPunching},
    {"Anchorage", kAnchorage},
}};

// Pairs a design symbol with the text the sheet prints in its place.
struct ShownName {
    ObservedSymbol design;
    std::string_view shown;
};

// The stages of As all print as "As", so a reader following the column sees one quantity being
// refined; Asmax and Δ name the cap and the test.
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

// Both accessors return views of namespace-scope constexpr arrays, so the spans stay valid for the
// whole run and can be held without copying.
std::span<const FormulaGroup> SetupGroups() {
    return kSetupGroups;
}

std::span<const FormulaGroup> PassGroups() {
    return kPassGroups;
}

// A linear search over the eight pairs; a symbol with no entry comes back unchanged, and that
// returned view then points into the caller's text, so the text must outlive it.
std::string_view DisplayName(std::string_view symbol) {
    for (const ShownName& name : kDisplayNames) {
        if (name.design == symbol) {
            return name.shown;
        }
    }
    return symbol;
}

}  // namespace footing::sheet
