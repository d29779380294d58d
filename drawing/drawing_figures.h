#pragma once

#include <optional>
#include <string_view>

#include "engine/design_observer.h"

namespace footing::drawing {

/// Keeps the figures of a design run that a drawing needs (the column, the plan sizes,
/// the base, qu and Mu) as the engine computes them, and hands every call on to another
/// observer, if one is given, so a calculation sheet can listen to the same run.
///
///     DrawingFigures figures(&sheet);
///     DesignRun(view, &figures);
///     figures.Get("BP");   // 2.25343...
class DrawingFigures final : public DesignObserver {
public:
    explicit DrawingFigures(DesignObserver* next = nullptr) : next_(next) {}

    void OnValue(std::string_view symbol, double value) override;
    void OnText(std::string_view symbol, std::string_view text) override;
    void OnPass(std::string_view thickness) override;
    void OnRevision(RevisionSite site, std::string_view prompt, std::string_view reply) override;

    /// The latest value of bc, tc, tpc, BP, LP, BR, LR, qu or Mu, if the run reached it.
    std::optional<double> Get(std::string_view symbol) const;

private:
    struct Kept {
        ObservedSymbol symbol;
        std::optional<double> value;
    };
    Kept kept_[9] = {{"bc", {}}, {"tc", {}}, {"tpc", {}}, {"BP", {}}, {"LP", {}},
                     {"BR", {}}, {"LR", {}}, {"qu", {}},  {"Mu", {}}};
    DesignObserver* next_;
};

}  // namespace footing::drawing
