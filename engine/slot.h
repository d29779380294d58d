#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace footing {

/// The controls of the window that the engine reads, writes or shows, named exactly as
/// the window names them; SlotName gives that name.
// The slots read best in rows, as the window groups its controls.
// clang-format off
enum class Slot {
    Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8,
    Label10, Label11, Label12, Label13, Label14, Label15,
    Label16, Label17, Label18, Label19, Label20, Label21, Label22, Label23, Label24, Label25,
    Label29, Label32, Label33,
    jjj, bars,
    Line30, Line31, Line32, Line33, Line34, Line35,
    Shape4, Shape5,
};

inline constexpr std::size_t kSlotCount = static_cast<std::size_t>(Slot::Shape5) + 1;

inline constexpr std::array<std::string_view, kSlotCount> kSlotNames = {
    "Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8",
    "Label10", "Label11", "Label12", "Label13", "Label14", "Label15",
    "Label16", "Label17", "Label18", "Label19", "Label20", "Label21", "Label22", "Label23",
    "Label24", "Label25",
    "Label29", "Label32", "Label33",
    "jjj", "bars",
    "Line30", "Line31", "Line32", "Line33", "Line34", "Line35",
    "Shape4", "Shape5",
};
// clang-format on

/// The sixteen controls that a completed design makes visible, in the order it shows them:
/// the bar list, the steel's labels, the result lines and arrangements, and the two
/// rectangles that recolour the drawing. They are hidden until then.
inline constexpr std::array<Slot, 16> kFinalDisplaySlots = {
    Slot::bars,    Slot::Label13, Slot::Label14, Slot::Label15, Slot::jjj,    Slot::Line30,
    Slot::Line31,  Slot::Line32,  Slot::Line33,  Slot::Line34,  Slot::Line35, Slot::Label29,
    Slot::Label32, Slot::Shape4,  Slot::Shape5,  Slot::Label33};

/// The control name of a slot, e.g. "Label14".
constexpr std::string_view SlotName(Slot slot) {
    return kSlotNames[static_cast<std::size_t>(slot)];
}

constexpr std::size_t SlotIndex(Slot slot) {
    return static_cast<std::size_t>(slot);
}

/// The slot with this exact control name, if the engine has one.
constexpr std::optional<Slot> SlotFromName(std::string_view name) {
    for (std::size_t i = 0; i < kSlotCount; ++i) {
        if (kSlotNames[i] == name) {
            return static_cast<Slot>(i);
        }
    }
    return std::nullopt;
}

}  // namespace footing
