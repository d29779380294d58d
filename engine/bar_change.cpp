#include "engine/bar_change.h"

#include "engine/bar_arrangement.h"
#include "engine/bar_table.h"
#include "engine/check_rules.h"
#include "engine/design_limits.h"
#include "engine/number_rules.h"
#include "engine/texts.h"

namespace footing {

const BarArrangement* ShownBars(const DesignRecord* design,
                                const std::optional<BarChange>& change) {
    if (change) {
        return &change->arrangement;
    }
    const DesignPass* steel = design != nullptr ? design->SteelPass() : nullptr;
    return steel != nullptr ? &*steel->bars : nullptr;
}

BarAnchorage BarAnchorageOf(double La, int diameterMm) {
    const double needed = limits::AnchorageNeeded(diameterMm);
    return {.La = La, .needed = needed, .holds = rules::WithinCapacity(needed, La)};
}

std::string BarAnchorageFailure(const BarChange& change) {
    if (change.Anchored()) {
        return {};
    }
    return "anchorage fails for " + std::to_string(change.Diameter()) + " mm bars (La " +
           NumberText(RoundHalfEven(change.anchorage->La, 2)) + " cm, " +
           NumberText(change.anchorage->needed) + " cm needed)";
}

std::optional<BarChange> ChangeBarDiameter(DesignView& view, int listIndex,
                                           std::optional<double> anchorageLength) {
    if (listIndex < 0 || listIndex >= static_cast<int>(BarTable.size())) {
        return std::nullopt;
    }
    const BarRow& row = BarTable[static_cast<std::size_t>(listIndex)];
    BarChange change{.row = listIndex,
                     .arrangement = ArrangeBars(view, row.area, row.diameter, ValueTrail(nullptr)),
                     .anchorage = std::nullopt};
    if (anchorageLength) {
        const BarAnchorage anchorage = BarAnchorageOf(*anchorageLength, row.diameter);
        if (!anchorage.holds) {
            view.ShowWarning(texts::kBarBondUnsafe, texts::kBarBondUnsafeTitle);
        }
        change.anchorage = anchorage;
    }
    return change;
}

}  // namespace footing
