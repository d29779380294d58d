#pragma once

#include <string_view>

namespace footing::testing {

/// footing-cli's report of the default design, as the report writer and the program give it.
/// The take-off lines are of the footing as built (226 x 261 cm), the bar schedule's hand
/// derivation in the engine's BarSchedule and FootingQuantities tests.
inline constexpr std::string_view kDefaultReport =
    "Plain footing   BP 225 cm   LP 260 cm\n"
    "Reinforced pad  BR 165 cm   LR 200 cm   t 50 cm\n"
    "Steel           7.65 cm2/m   7#12/m'\n"
    "Shear           safe\n"
    "Punching        safe\n"
    "Anchorage       safe\n"
    "As built        base 226 x 261 cm, pad 166 x 201 x 50 cm: the base rounded up to whole "
    "cm, the pad designed on it\n"
    "Concrete        plain 2.3594 m3   reinforced 1.6683 m3\n"
    "Formwork        base sides 3.90 m2   pad sides 3.67 m2\n"
    "Excavation      17.653 m3 (1.50 m deep, 50 cm working space)   backfill 13.535 m3\n"
    "Bar 01          12 φ12 pad, along L, bottom layer, shape 21 (400/1910/400 mm), cut 2662 "
    "mm, 28.37 kg\n"
    "Bar 02          15 φ12 pad, along B, second layer, shape 21 (388/1560/388 mm), cut 2288 "
    "mm, 30.48 kg\n"
    "Steel weight    φ12 58.85 kg   total 58.85 kg\n"
    "Design completed.\n";

}  // namespace footing::testing
