#pragma once

#include <string>
#include <vector>

#include "engine/bar_schedule.h"
#include "engine/footing_quantities.h"
#include "engine/take_off.h"

namespace footing::schedule {

/// One mark of a schedule's bar bending schedule: a bar shape with its count in one
/// footing, and how many footings have it.
struct ScheduledMark {
    BarMark bar;
    double footings = 0;

    double Bars() const { return bar.count * footings; }
    double Weight() const { return bar.Weight() * footings; }
};

/// The bars and quantities of the footings of one type (or of one row), gathered footing by
/// footing: the pad's marks are the same in each, starters may differ from column to column
/// and each different one is a mark of its own.
///
///     TypeTakeOff type;
///     type.Add(row1.takeOff);  type.Add(row2.takeOff);
///     type.marks[0].footings;    // 2
///     type.total.steel;          // both footings' steel, kg
class TypeTakeOff {
public:
    /// Adds a footing's quantities and, unless only they are wanted, its marks.
    void Add(const FootingTakeOff& footing, bool marksToo = true);

    std::vector<ScheduledMark> marks;
    FootingQuantities total;
    double footings = 0;
    /// The weight of the marks, kg: equal to total.steel.
    double Weight() const;
};

}  // namespace footing::schedule
