#pragma once

#include <string_view>

#include "engine/observed_symbol.h"
#include "engine/real.h"
#include "engine/revision.h"

namespace footing {

/// Optional listener that sees every quantity of a design run as it is computed, by its
/// engineer's symbol, in computation order. It cannot change the run: the view calls are
/// the same with or without one. A calculation sheet is built on it.
///
///     struct Printer : footing::DesignObserver {
///         void OnValue(std::string_view symbol, double value) override { ... }
///     };
class DesignObserver {
public:
    virtual ~DesignObserver() = default;

    /// A quantity has been computed, named by a symbol of kObservedSymbols ("A", "qu", "qs").
    virtual void OnValue(std::string_view symbol, double value) = 0;
    /// A text-valued result has been chosen (the punching status).
    virtual void OnText(std::string_view /*symbol*/, std::string_view /*text*/) {}
    /// A new pass begins with this thickness text.
    virtual void OnPass(std::string_view /*thickness*/) {}
    /// The check at this site asked for a thicker pad with its prompt, and this was the reply.
    virtual void OnRevision(RevisionSite /*site*/, std::string_view /*prompt*/,
                            std::string_view /*reply*/) {}
};

/// Hands each value, under a symbol of kObservedSymbols, to the observer, if there is one, and
/// passes it on unchanged.
class ValueTrail {
public:
    explicit ValueTrail(DesignObserver* observer) : observer_(observer) {}

    Real operator()(ObservedSymbol symbol, Real value) const {
        if (observer_ != nullptr) {
            observer_->OnValue(symbol, value.value());
        }
        return value;
    }

    std::string_view operator()(ObservedSymbol symbol, std::string_view text) const {
        if (observer_ != nullptr) {
            observer_->OnText(symbol, text);
        }
        return text;
    }

private:
    DesignObserver* observer_;
};

}  // namespace footing
