#pragma once

#include "engine/thickness.h"

namespace footing {

/// The eight design inputs, as read from the text boxes at the start of a run.
struct FootingInputs {
    double bc = 0;   ///< column side along the short side of the plan, cm (Text1)
    double tc = 0;   ///< column side along the long side of the plan, cm (Text2)
    double Pu = 0;   ///< ultimate load: the working load of Text3 times 1.5, t
    double fcu = 0;  ///< concrete strength, kg/cm2 (Text4)
    Thickness t{0};  ///< pad thickness, cm (Text6); the only input a run changes
    double fy = 0;   ///< steel strength, kg/cm2 (Text5)
    double tpc = 0;  ///< plain base thickness, cm (Text7)
    double qa = 0;   ///< net bearing capacity of the soil, kg/cm2 (Text8)
};

}  // namespace footing
