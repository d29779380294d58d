/*
 * Records the nine figures a drawing needs as a design run reports them, and passes every observer
 * call on unchanged to the next observer when one was given. Only OnValue stores anything; Get
 * reads the latest stored value back.
 */
#include "drawing/drawing_figures.h"

namespace footing::drawing {

void DrawingFigures::OnValue(std::string_view symbol, double value) {
    // A later report of the same symbol overwrites the earlier one.
    for (Kept& kept : kept_) {
        if (kept.symbol == symbol) {
            kept.value = value;
        }
    }
    if (next_ != nullptr) {
        next_->OnValue(symbol, value);
    }
}

void DrawingFigures::OnText(std::string_view symbol, std::string_view text) {
    if (next_ != nullptr) {
        next_->OnText(symbol, text);
    }
}

void DrawingFigures::OnPass(std::string_view thickness) {
    if (next_ != nullptr) {
        next_->OnPass(thickness);
    }
}

void DrawingFigures::OnRevision(RevisionSite site, std::string_view prompt,
                                std::string_view reply) {
    if (next_ != nullptr) {
        next_->OnRevision(site, prompt, reply);
    }
}

// Empty for a symbol the run never reported or one not among the nine kept.
std::optional<double> DrawingFigures::Get(std::string_view symbol) const {
    for (const Kept& kept : kept_) {
        if (kept.symbol == symbol) {
            return kept.value;
        }
    }
    return std::nullopt;
}

}  // namespace footing::drawing
