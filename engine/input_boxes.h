#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/observed_symbol.h"
#include "engine/slot.h"

namespace footing {

/// One of the eight input boxes: the quantity it holds, the caption beside it in the
/// window, the text it starts with, the unit, the least value a footing can have, and the
/// names the other front ends give it.
struct InputBox {
    Slot slot;
    ObservedSymbol symbol;  ///< the engineer's symbol: bc, tc, P, fcu, fy, t, tpc, qa
    std::string_view caption;
    std::string_view defaultText;
    std::string_view unit;
    double bound;                  ///< the value read must be above this ...
    bool boundIncluded;            ///< ... or may equal it
    std::string_view name;         ///< footing-cli's option (--load) and schedule column (load)
    std::string_view description;  ///< footing-cli's help: "total column working load"
    std::string_view meaning;      ///< the calculation sheet's: "total column working load"
    bool scheduled;                ///< a schedule must give it; otherwise the default serves

    /// Whether a footing can have this value.
    constexpr bool Admits(double value) const {
        return boundIncluded ? value >= bound : value > bound;
    }
};

/// The eight inputs in slot order, Text1 to Text8 (the design reads Text6 before Text5).
/// The window's description, the recording view's defaults, footing-cli's options, a
/// schedule's columns and the calculation sheet's inputs all come from this table.
// clang-format off
inline constexpr std::array<InputBox, 8> kInputBoxes = {{
    {Slot::Text1, "bc", "bc(cm)  =", "25", "cm", 0, false,
     "bc", "column side bc", "column side along the short side", true},
    {Slot::Text2, "tc", "tc(cm)  =", "60", "cm", 0, false,
     "tc", "column side tc", "column side along the long side", true},
    {Slot::Text3, "P", "total column working load (ton) =", "80", "t", 0, false,
     "load", "total column working load", "total column working load", true},
    {Slot::Text4, "fcu", "fcu(kg/cm2)", "250", "kg/cm2", 0, false,
     "fcu", "concrete strength fcu", "concrete strength", false},
    {Slot::Text5, "fy", "fy(kg/cm2)", "3600", "kg/cm2", 0, false,
     "fy", "steel strength fy", "steel strength", false},
    // The effective depth is t − 5: a thinner pad has none.
    {Slot::Text6, "t", "t rc (cm)", "50", "cm", 5, false,
     "t", "reinforced pad thickness t", "reinforced pad thickness", false},
    // A footing may stand on the soil without a plain base.
    {Slot::Text7, "tpc", "tpc (cm)", "40", "cm", 0, true,
     "tpc", "plain base thickness tpc", "plain base thickness", false},
    {Slot::Text8, "qa", "Net Bearing capacity  for soil (kg/cm2)", "1.5", "kg/cm2", 0, false,
     "qa", "net bearing capacity qa", "net bearing capacity of the soil", false},
}};
// clang-format on

/// The place of an input in kInputBoxes, by its symbol.
///
///     InputIndex("P") == 2
consteval std::size_t InputIndex(std::string_view symbol) {
    for (std::size_t i = 0; i < kInputBoxes.size(); ++i) {
        if (kInputBoxes[i].symbol == symbol) {
            return i;
        }
    }
    throw "not an input";  // only ever evaluated while compiling
}

/// The row of an input box.
///
///     InputBoxOf(Slot::Text8).defaultText   // "1.5"
constexpr const InputBox& InputBoxOf(Slot box) {
    return kInputBoxes[SlotIndex(box) - SlotIndex(Slot::Text1)];
}

/// The row of an input, by its symbol.
constexpr const InputBox& InputBoxOf(ObservedSymbol symbol) {
    for (const InputBox& box : kInputBoxes) {
        if (box.symbol.index() == symbol.index()) {
            return box;
        }
    }
    return kInputBoxes.front();  // every input's symbol has its row
}

/// Why a value read from a box is one no footing can have, or "" when it may be designed:
/// the symbol, the rule and what was read from which text.
///
///     InputRuleBroken(InputBoxOf(Slot::Text6), -20, "-20")
///         // "t must be more than 5 cm (read -20 from \"-20\")"
std::string InputRuleBroken(const InputBox& box, double value, std::string_view text);

}  // namespace footing
