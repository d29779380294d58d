#include "engine/bar_arrangement.h"

#include <string>

#include "engine/number_rules.h"
#include "engine/texts.h"

namespace footing {

double ArrangeBars(DesignView& view, double barArea, int diameter, const ValueTrail& trail) {
    // Plain doubles on purpose: the area is never 0 and a label always reads as a finite
    // number, so nothing here can fail (an overflowing product only fails the test).
    const double a = ReadLeadingNumber(view.GetSlotText(Slot::Label14));
    double nbar = trail("nbar rounded", RoundHalfEven(a / barArea, 0)).value();
    const double b = ReadLeadingNumber(view.GetSlotText(Slot::Label14));
    if (nbar * barArea < b) {
        nbar = nbar + 1;
    }
    trail("nbar", nbar);

    const std::string arrangement = NumberText(nbar) + "#" + std::to_string(diameter) + "/m'";
    for (Slot slot : {Slot::jjj, Slot::Label24, Slot::Label25, Slot::Label29, Slot::Label32}) {
        view.SetSlotText(slot, arrangement);
    }
    if (nbar < 5) {
        view.ShowWarning(texts::kFewBarsPrompt, texts::kFewBarsTitle);
    }
    return nbar;
}

}  // namespace footing
