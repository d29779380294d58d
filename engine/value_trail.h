#pragma once

#include <string_view>

#include "engine/observed_symbol.h"
#include "engine/quantities.h"
#include "engine/real.h"

namespace footing {

/// Writes each value of a stage, under a symbol of kObservedSymbols, into the stage's
/// quantities of the design record, if there are any, and passes it on unchanged: the one
/// place a computed quantity is kept.
///
///     const Real qs = trail("qs", Qs / dm);
class ValueTrail {
public:
    explicit ValueTrail(Quantities* into) : into_(into) {}

    Real operator()(ObservedSymbol symbol, Real value) const {
        if (into_ != nullptr) {
            into_->Set(symbol, value.value());
        }
        return value;
    }

    std::string_view operator()(ObservedSymbol symbol, std::string_view text) const {
        if (into_ != nullptr) {
            into_->SetText(symbol, text);
        }
        return text;
    }

private:
    Quantities* into_;
};

}  // namespace footing
