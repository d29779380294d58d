#include "schedule/type_take_off.h"

#include <algorithm>

namespace footing::schedule {

namespace {

bool SameBar(const BarMark& a, const BarMark& b) {
    return a.member == b.member && a.diameter == b.diameter && a.shape == b.shape &&
           a.legs == b.legs && a.length == b.length && a.count == b.count;
}

std::string MarkName(std::size_t number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

}  // namespace

void TypeTakeOff::Add(const FootingTakeOff& footing, bool marksToo) {
    for (const BarMark& bar : marksToo ? footing.bbs.marks : std::vector<BarMark>{}) {
        const auto same = std::find_if(marks.begin(), marks.end(), [&](const ScheduledMark& mark) {
            return SameBar(mark.bar, bar);
        });
        if (same != marks.end()) {
            same->footings += 1;
            continue;
        }
        ScheduledMark mark{.bar = bar, .footings = 1};
        mark.bar.mark = MarkName(marks.size() + 1);
        marks.push_back(std::move(mark));
    }
    total += footing.quantities;
    footings += 1;
}

double TypeTakeOff::Weight() const {
    double weight = 0;
    for (const ScheduledMark& mark : marks) {
        weight += mark.Weight();
    }
    return weight;
}

}  // namespace footing::schedule
