#include "engine/check_rules.h"

namespace footing::rules {

Real PunchingCapacity(Real bc, Real tc, Real fcu) {
    const Real root = SquareRoot(fcu / 1.5);
    const Real ratio = 0.5 + Smaller(bc, tc) / Larger(bc, tc);
    return 10 * Smaller(ratio * root, root);
}

}  // namespace footing::rules
