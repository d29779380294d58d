#include "sheet/sheet_checks.h"

#include <array>

#include "engine/texts.h"

namespace footing::sheet {

namespace {

constexpr std::array<CheckLine, 5> kChecks = {{
    {"Over-reinforcement", "{C1 test} ≥ 0", "C1 test", texts::kOverReinforced, "", ""},
    {"Neutral axis", "{xi floor|xi} ≤ 0.47", "xi floor|xi", texts::kOverReinforced, "xi floor|xi",
     "0.47"},
    {"Shear", "{qs} ≤ {qcu}", "qcu", texts::kShearUnsafe, "qs", "qcu"},
    {"Punching", "{qup} ≤ {qcup}", "punching status", texts::kPunchUnsafe, "qup", "qcup"},
    {"Anchorage", "{La} ≥ 72", "La", texts::kBondUnsafe, "72", "La"},
}};

}  // namespace

std::span<const CheckLine> PassChecks() {
    return kChecks;
}

}  // namespace footing::sheet
