/*
 * Builds the five checks of a pass as the sheet states them, splicing in the engine's limits as
 * text so each quoted condition matches what the engine tests.
 */
#include "sheet/sheet_checks.h"

#include "engine/design_limits.h"
#include "engine/number_rules.h"

namespace footing::sheet {

std::array<CheckLine, 5> PassChecks() {
    const std::string test = NumberText(limits::kOverReinforcementTest);
    const std::string xi = NumberText(limits::kNeutralAxisLimit);
    const std::string La = NumberText(limits::kAnchorageLength);
    // Anchorage turns round, with the limit as demand and La as capacity, so that demand ≤
    // capacity reads the same for every check; over-reinforcement leaves both empty, so it has no
    // utilisation.
    return {{
        {"Over-reinforcement", "{C1 test} ≥ " + test, "{C1 test} < " + test, "C1 test",
         RevisionSite::OverReinforcement, "", ""},
        {"Neutral axis", "{xi floor|xi} ≤ " + xi, "{xi floor|xi} > " + xi, "xi floor|xi",
         RevisionSite::NeutralAxis, "xi floor|xi", xi},
        {"Shear", "{qs} ≤ {qcu}", "{qs} > {qcu}", "qcu", RevisionSite::Shear, "qs", "qcu"},
        {"Punching", "{qup} ≤ {qcup}", "{qup} > {qcup}", "punching status", RevisionSite::Punching,
         "qup", "qcup"},
        {"Anchorage", "{La} ≥ " + La, "{La} < " + La, "La", RevisionSite::Anchorage, La, "La"},
    }};
}

}  // namespace footing::sheet
