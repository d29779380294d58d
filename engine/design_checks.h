#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/design_limits.h"
#include "engine/formula_line.h"
#include "engine/observed_symbol.h"
#include "engine/revision.h"
#include "engine/slot.h"
#include "engine/texts.h"

namespace footing {

/// One check of a pass: what the window, the calculation sheet, the text report and
/// footing-cli's JSON say of it. The run makes the checks in this order and asks, when one
/// fails, with its prompt; every output walks this table, so a new check is its code in the
/// engine and one row here.
struct DesignCheck {
    RevisionSite site;
    std::string_view name;        ///< "Shear": the sheet's and the report's name for it
    std::string_view key;         ///< "shear": its key among the JSON results' checks
    std::string_view prompt;      ///< the thickness question it asks when it fails
    std::optional<Slot> status;   ///< the label it marks safe when it passes, if any
    std::string_view statusText;  ///< the text it writes there
    bool reported;                ///< whether the text report gives it a line
    std::string_view condition;   ///< what must hold for it to pass: "{qs} ≤ {qcu}"
    std::string_view failsWhen;   ///< the condition that asks for a thicker pad: "{qs} > {qcu}"
    FormulaGroup steps;           ///< its own steps as the sheet shows them; none for the
                                  ///< flexure checks, whose steps are the flexure's
};

namespace checks {

// Units as the window's captions give them.
inline constexpr std::string_view kMetre = "m";
inline constexpr std::string_view kPressure = "t/m2";

inline constexpr std::array<FormulaLine, 5> kShearSteps = {{
    {"dm", "effective depth of the checks", "{t} / 100 − 0.05", kMetre},
    {"xs", "pad length beyond the shear section, long direction",
     "(({LR} − {tc} / 100) / 2) − ({dm} / 2)", kMetre},
    {"Qs", "shear force per metre of pad width", "{qu} × {xs}", "t/m"},
    {"qs", "shear stress", "{Qs} / (1 × {dm})", kPressure},
    {"qcu", "allowable shear stress", "5.0 × ({fcu} / 1.5)^0.5", kPressure},
}};

inline constexpr std::array<FormulaLine, 7> kPunchingSteps = {{
    {"ap", "punching section side along LR", "({tc} / 100 + {t} / 100) − 0.05", kMetre},
    {"bp", "punching section side along BR", "({bc} / 100 + {t} / 100) − 0.05", kMetre},
    {"Qup", "punching force",
     "(({LR} × {BR}) − (Smaller({ap}, {LR}) × Smaller({bp}, {BR}))) × {qu}", "t"},
    {"Sp", "area of the faces of the punching section", "(2 × ({bp} + {ap})) × {dm}", "m2"},
    {"qup", "punching stress", "{Qup} / {Sp}", kPressure},
    {"qcup", "allowable punching stress",
     "10 × Smaller((0.5 + Smaller({bc}, {tc}) / Larger({bc}, {tc})) × √({fcu} / 1.5), "
     "√({fcu} / 1.5))", kPressure},
    {"punching status", "punching status",
     "\"punch safe\" if {qup} ≤ {qcup}, otherwise \"punch unsafe\"", ""},
}};

inline constexpr std::array<FormulaLine, 1> kAnchorageSteps = {{
    {"La",
     "anchorage length of one cantilever: beyond the column face less the end cover, "
     "and up the pad between the covers; φ 12 bars need 60 φ, 72 cm (program's rule)",
     "(((100 × {LR} − {tc}) / 2) + {t}) − 15", "cm"},
}};

}  // namespace checks

// The conditions are constant texts: where one states a limit of the engine, it is tied to
// it here, so the two cannot drift apart.
static_assert(limits::kOverReinforcementTest == 0 && limits::kNeutralAxisLimit == 0.47 &&
              limits::kAnchorageLength == 72 && limits::kAnchorageDiameters == 60);

// One row a check, as its fields read best.
// clang-format off
inline constexpr std::array<DesignCheck, 5> kDesignChecks = {{
    {RevisionSite::OverReinforcement, "Over-reinforcement", "overReinforcement",
     texts::kOverReinforced, std::nullopt, "", false, "{C1 test} ≥ 0", "{C1 test} < 0", {}},
    {RevisionSite::NeutralAxis, "Neutral axis", "neutralAxis", texts::kOverReinforced,
     std::nullopt, "", false, "{xi floor|xi} ≤ 0.47", "{xi floor|xi} > 0.47", {}},
    {RevisionSite::Shear, "Shear", "shear", texts::kShearUnsafe, Slot::Label10,
     texts::kShearSafe, true, "{qs} ≤ {qcu}", "{qs} > {qcu}",
     {"One-way shear", checks::kShearSteps}},
    {RevisionSite::Punching, "Punching", "punching", texts::kPunchUnsafe, Slot::Label11,
     texts::kPunchSafe, true, "{qup} ≤ {qcup}", "{qup} > {qcup}",
     {"Punching", checks::kPunchingSteps}},
    {RevisionSite::Anchorage, "Anchorage", "anchorage", texts::kBondUnsafe, Slot::Label12,
     texts::kAnchorageSafe, true, "{La} ≥ 72", "{La} < 72",
     {"Anchorage", checks::kAnchorageSteps}},
}};
// clang-format on

/// The checks a pass makes after its flexure design, from this site on, in table order.
inline constexpr std::size_t kFirstSafetyCheck = static_cast<std::size_t>(RevisionSite::Shear);

/// Whether a run's own list of the checks it makes after the flexure names every one of
/// them, in table order: each run holds its list to this at compile time, so a check added
/// here without its code in a run does not build rather than being skipped.
///
///     static_assert(ListsEverySafetyCheck(kMomentChecks));
template <class Row, std::size_t N>
constexpr bool ListsEverySafetyCheck(const Row (&rows)[N]) {
    if (N != kDesignChecks.size() - kFirstSafetyCheck) {
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        if (rows[i].site != kDesignChecks[kFirstSafetyCheck + i].site) {
            return false;
        }
    }
    return true;
}

/// The row of a check.
///
///     CheckOf(RevisionSite::Shear).prompt   // " shear is unsafe increase R/c thickness"
constexpr const DesignCheck& CheckOf(RevisionSite site) {
    return kDesignChecks[static_cast<std::size_t>(site)];
}

/// The prompt the thickness question of a site asks with; both over-reinforcement checks
/// ask with the same text.
constexpr std::string_view RevisionPrompt(RevisionSite site) {
    return CheckOf(site).prompt;
}

// A row stands at its site's place, and quotes only quantities the design delivers: a
// misspelt symbol would leave a check without figures on every sheet, so it does not build.
constexpr bool ChecksAreWellFormed() {
    for (std::size_t i = 0; i < kDesignChecks.size(); ++i) {
        const DesignCheck& check = kDesignChecks[i];
        if (static_cast<std::size_t>(check.site) != i ||
            !FormulaQuotesObservedSymbols(check.condition) ||
            !FormulaQuotesObservedSymbols(check.failsWhen)) {
            return false;
        }
        for (const FormulaLine& line : check.steps.lines) {
            if (!IsObservedSymbol(line.symbol) || !FormulaQuotesObservedSymbols(line.formula)) {
                return false;
            }
        }
    }
    return true;
}
static_assert(ChecksAreWellFormed());

}  // namespace footing
