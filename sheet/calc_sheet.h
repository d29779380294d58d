#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/design_observer.h"

namespace footing::sheet {

/// One quantity as the engine delivered it: a number, or a text (the punching status).
struct SheetEntry {
    std::string symbol;
    double value = 0;
    std::optional<std::string> text;
};

/// A thickness question: the site of the check that asked, its prompt and the reply given.
struct SheetQuestion {
    RevisionSite site = RevisionSite::OverReinforcement;
    std::string prompt;
    std::string reply;
};

/// One pass of the revision loop: the thickness it ran with, what it delivered, in order,
/// and the question that ended it, if one did.
struct SheetPass {
    std::string thickness;  ///< as the run holds it: the number's text, or a reply as typed
    double t = 0;           ///< the thickness as a number, as the pass computes with it
    std::vector<SheetEntry> entries;
    std::optional<SheetQuestion> question;

    /// The latest entry with this symbol, if the pass delivered one.
    const SheetEntry* Find(std::string_view symbol) const;
};

/// A bar change after the design: the bar-list row, and what the engine delivered for it
/// (the steel read back, the rounded count, the count).
struct SheetBarChange {
    int row = 0;
    SheetPass pass;
};

/// Listens to a design run and keeps everything it computes, so that a calculation sheet
/// can show the engine's own figures rather than work them out again.
///
///     CalcSheet sheet;
///     DesignRun(view, &sheet);
///     sheet.Setup();    // bc, tc, P, Pu, ..., qu, Mu
///     sheet.Passes();   // d, C1, ... La of each pass
class CalcSheet final : public DesignObserver {
public:
    void OnValue(std::string_view symbol, double value) override;
    void OnText(std::string_view symbol, std::string_view text) override;
    void OnPass(std::string_view thickness) override;
    void OnRevision(RevisionSite site, std::string_view prompt, std::string_view reply) override;

    /// The inputs, the plan sizes and the design loads, delivered once before the passes.
    const std::vector<SheetEntry>& Setup() const { return setup_; }
    const std::vector<SheetPass>& Passes() const { return passes_; }
    /// The latest setup entry with this symbol, if there is one.
    const SheetEntry* FindSetup(std::string_view symbol) const;

    /// What follows is a bar change with this bar-list row, not a design pass.
    void BeginBarChange(int row);
    const std::optional<SheetBarChange>& BarChange() const { return barChange_; }

private:
    std::vector<SheetEntry>& Current();

    std::vector<SheetEntry> setup_;
    std::vector<SheetPass> passes_;
    std::optional<SheetBarChange> barChange_;
};

}  // namespace footing::sheet
