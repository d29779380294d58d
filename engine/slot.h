#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace footing {

/// The controls of the window that the engine reads, writes or shows, named exactly as
/// the window names them; SlotName gives that name. The enum and the names are both made
/// from the one list below, so that neither can lack a slot the other has.
// The slots read best in rows, as the window groups its controls.
// clang-format off
#define FOOTING_SLOTS(X) \
    X(Text1) X(Text2) X(Text3) X(Text4) X(Text5) X(Text6) X(Text7) X(Text8) \
    X(Label10) X(Label11) X(Label12) X(Label13) X(Label14) X(Label15) \
    X(Label16) X(Label17) X(Label18) X(Label19) X(Label20) X(Label21) X(Label22) X(Label23) \
    X(Label24) X(Label25) \
    X(Label29) X(Label32) X(Label33) \
    X(jjj) X(bars) \
    X(Line30) X(Line31) X(Line32) X(Line33) X(Line34) X(Line35) \
    X(Shape4) X(Shape5)
// clang-format on

#define FOOTING_SLOT_ENUMERATOR(name) name,
enum class Slot { FOOTING_SLOTS(FOOTING_SLOT_ENUMERATOR) };
#undef FOOTING_SLOT_ENUMERATOR

#define FOOTING_SLOT_NAME(name) std::string_view(#name),
inline constexpr std::array kSlotNames = {FOOTING_SLOTS(FOOTING_SLOT_NAME)};
#undef FOOTING_SLOT_NAME

inline constexpr std::size_t kSlotCount = kSlotNames.size();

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
