#include "engine/bar_arrangement.h"

#include <algorithm>
#include <string>

#include "engine/design_limits.h"
#include "engine/number_rules.h"
#include "engine/texts.h"

namespace footing {

namespace {

double RoundedCount(double steel, double barArea) {
    return RoundHalfEven(steel / barArea, 0);
}

// One more bar when the rounded count falls short of the steel.
double CorrectedCount(double rounded, double barArea, double steel) {
    return rounded * barArea < steel ? rounded + 1 : rounded;
}

}  // namespace

double BarCount(double steel, double barArea) {
    return CorrectedCount(RoundedCount(steel, barArea), barArea, steel);
}

double ArrangeBars(DesignView& view, double barArea, int diameter, const ValueTrail& trail) {
    // Plain doubles on purpose: the area is never 0 and a label always reads as a finite
    // number, so nothing here can fail (an overflowing product only fails the test).
    const double a = trail("As read", ReadLeadingNumber(view.GetSlotText(Slot::Label14))).value();
    const double rounded = trail("nbar rounded", RoundedCount(a, barArea)).value();
    const double b = ReadLeadingNumber(view.GetSlotText(Slot::Label14));
    const double nbar = trail("nbar", CorrectedCount(rounded, barArea, b)).value();
    // However little steel is needed, a metre of pad gets its five bars.
    const double used = trail("nbar used", std::max(nbar, limits::kFewestBarsPerMetre)).value();

    const std::string arrangement = NumberText(used) + "#" + std::to_string(diameter) + "/m'";
    for (Slot slot : {Slot::jjj, Slot::Label24, Slot::Label25, Slot::Label29, Slot::Label32}) {
        view.SetSlotText(slot, arrangement);
    }
    if (nbar < limits::kFewestBarsPerMetre) {
        view.ShowWarning(texts::kFewBarsPrompt, texts::kFewBarsTitle);
    }
    return used;
}

}  // namespace footing
