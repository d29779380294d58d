#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string_view>

#include "engine/observed_symbol.h"

namespace footing {

/// The quantities one stage of a run delivered, each by its symbol, the latest value kept:
/// every one a number except the punching status, the one text a stage delivers.
///
///     Quantities q;
///     q.Set("qs", 27.5);
///     q.Number("qs");                // 27.5
///     q.Number("qcu");               // empty: not delivered
///     q.Text("punching status");     // "punch safe", once delivered
class Quantities {
public:
    void Set(ObservedSymbol symbol, double value) {
        values_[symbol.index()] = value;
        delivered_.set(symbol.index());
    }
    void SetText(ObservedSymbol symbol, std::string_view text) {
        text_ = text;
        textSymbol_ = symbol.index();
        delivered_.set(symbol.index());
    }

    /// The number of a symbol the stage has delivered, found by its place rather than its
    /// name: the design's own reading of what it computed earlier.
    double At(ObservedSymbol symbol) const { return values_[symbol.index()]; }

    /// Whether the symbol of this name was delivered, as a number or a text.
    bool Has(std::string_view symbol) const { return Delivered(ObservedSymbolIndex(symbol)); }
    /// The number of a symbol, if it was delivered as one.
    std::optional<double> Number(std::string_view symbol) const {
        const std::size_t index = ObservedSymbolIndex(symbol);
        if (!Delivered(index) || index == textSymbol_) {
            return std::nullopt;
        }
        return values_[index];
    }
    /// The text of a symbol, if it was delivered as one.
    std::optional<std::string_view> Text(std::string_view symbol) const {
        const std::size_t index = ObservedSymbolIndex(symbol);
        if (!Delivered(index) || index != textSymbol_) {
            return std::nullopt;
        }
        return text_;
    }

private:
    bool Delivered(std::size_t index) const {
        return index < kObservedSymbolCount && delivered_.test(index);
    }

    // Left unset until delivered: a stage is made once per pass and most of it never read.
    std::array<double, kObservedSymbolCount> values_;
    std::bitset<kObservedSymbolCount> delivered_;
    std::string_view text_;
    std::size_t textSymbol_ = kObservedSymbolCount;
};

}  // namespace footing
