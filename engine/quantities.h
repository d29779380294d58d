#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/observed_symbol.h"

namespace footing {

/// The quantities one stage of a run delivered, each by its symbol, the latest value kept:
/// every one a number except the punching status, the one text a stage delivers. A stage
/// keeps only its own symbols (those before the passes, or those of a pass), so a pass's
/// quantities stay small; a symbol of the other stage is never delivered here.
///
///     Quantities q(QuantityStage::Pass);
///     q.Set("qs", 27.5);
///     q.Number("qs");                // 27.5
///     q.Number("qcu");               // empty: not delivered
///     q.Text("punching status");     // "punch safe", once delivered
///     q.Has("BP");                   // false: the plan sizes come before the passes
class Quantities {
public:
    explicit Quantities(QuantityStage stage)
        : places_(stage == QuantityStage::Setup ? &kSetupSlots : &kPassSlots) {}

    void Set(ObservedSymbol symbol, double value) {
        const std::size_t slot = Slot(symbol.index());
        values_[slot] = value;
        delivered_.set(slot);
    }
    void SetText(ObservedSymbol symbol, std::string_view text) {
        const std::size_t slot = Slot(symbol.index());
        text_ = text;
        textSlot_ = slot;
        delivered_.set(slot);
    }

    /// The number of a symbol the stage has delivered, found by its place rather than its
    /// name: the design's own reading of what it computed earlier.
    double At(ObservedSymbol symbol) const { return values_[Slot(symbol.index())]; }

    /// Whether the symbol was delivered, found by its place as At finds it: the design's own
    /// question, asked many times a pass, without comparing names.
    bool HasAt(ObservedSymbol symbol) const {
        return Delivered((*places_)[symbol.index()]);
    }
    /// Whether the symbol of this name was delivered, as a number or a text.
    bool Has(std::string_view symbol) const { return Delivered(SlotOf(symbol)); }
    /// The number of a symbol, if it was delivered as one.
    std::optional<double> Number(std::string_view symbol) const {
        const std::size_t slot = SlotOf(symbol);
        if (!Delivered(slot) || slot == textSlot_) {
            return std::nullopt;
        }
        return values_[slot];
    }
    /// The text of a symbol, if it was delivered as one.
    std::optional<std::string_view> Text(std::string_view symbol) const {
        const std::size_t slot = SlotOf(symbol);
        if (!Delivered(slot) || slot != textSlot_) {
            return std::nullopt;
        }
        return text_;
    }

private:
    static constexpr std::size_t kNone = kObservedSymbolCount;

    // A symbol of the other stage has no place here: delivering one is a fault of the
    // engine, caught by the first test that runs it.
    std::size_t Slot(std::size_t index) const {
        const std::size_t slot = (*places_)[index];
        if (slot == kNone) {
            throw std::logic_error("a quantity delivered at the wrong stage");
        }
        return slot;
    }
    std::size_t SlotOf(std::string_view symbol) const {
        const std::size_t index = ObservedSymbolIndex(symbol);
        return index < kObservedSymbolCount ? (*places_)[index] : kNone;
    }
    bool Delivered(std::size_t slot) const { return slot < kNone && delivered_.test(slot); }

    const std::array<std::size_t, kObservedSymbolCount>* places_;
    // Left unset until delivered: a stage is made once per pass and most of it never read.
    std::array<double, kStageSymbolCapacity> values_;
    std::bitset<kStageSymbolCapacity> delivered_;
    std::string_view text_;
    std::size_t textSlot_ = kNone;
};

}  // namespace footing
