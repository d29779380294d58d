#include "engine/bar_change.h"

#include "engine/bar_arrangement.h"
#include "engine/bar_table.h"

namespace footing {

void ChangeBarDiameter(DesignView& view, int listIndex, DesignObserver* observer) {
    if (listIndex < 0 || listIndex >= static_cast<int>(BarTable.size())) {
        return;
    }
    const BarRow& row = BarTable[static_cast<std::size_t>(listIndex)];
    ArrangeBars(view, row.area, row.diameter, ValueTrail(observer));
}

}  // namespace footing
