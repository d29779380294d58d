#include "sheet/report_writer.h"

#include <list>
#include <string>
#include <string_view>

#include "engine/bar_table.h"
#include "engine/design_checks.h"
#include "engine/recording_view.h"
#include "engine/texts.h"

namespace footing::sheet {

namespace {

constexpr int kHeadingWidth = 16;

void Line(std::ostream& out, std::string_view heading, const std::string& text) {
    out << heading << std::string(kHeadingWidth - heading.size(), ' ') << text << '\n';
}

// A text with its unit, or "-" when the run did not reach it.
std::string Value(std::string_view text, std::string_view unit = " cm") {
    return text.empty() ? std::string("-") : std::string(text) + std::string(unit);
}

// Drops the blanks that some of the system's prompts carry at either end.
std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

void WriteSizes(std::ostream& out, const std::optional<DesignRecord>& design,
                const std::optional<BarChange>& barChange, std::string_view thicknessBox) {
    static const DesignRecord kNone{};
    const DesignRecord& record = design ? *design : kNone;
    const ShownTexts shown = record.Shown();
    // A run that never read the thickness box leaves the box's own text.
    const std::string thickness = record.ShownThickness().value_or(std::string(thicknessBox));
    const BarArrangement* shownBars = ShownBars(design ? &*design : nullptr, barChange);
    const std::string As = shownBars != nullptr ? shownBars->steelText : std::string();
    const std::string bars = shownBars != nullptr ? shownBars->Text() : std::string();
    Line(out, "Plain footing", "BP " + Value(shown.BP) + "   LP " + Value(shown.LP));
    Line(out, "Reinforced pad",
         "BR " + Value(shown.BR) + "   LR " + Value(shown.LR) + "   t " + Value(thickness));
    Line(out, "Steel", Value(As, " cm2/m") + "   " + Value(bars, ""));
    for (const DesignCheck& check : kDesignChecks) {
        if (!check.reported) {
            continue;
        }
        // A bar picked after the design that its anchorage length does not anchor fails it.
        const bool unanchored =
            check.site == RevisionSite::Anchorage && barChange && !barChange->Anchored();
        Line(out, check.name,
             record.CheckPassed(check.site) && !unanchored ? "safe" : "not passed");
    }
}

void WriteDialogs(std::ostream& out, const std::optional<DesignRecord>& design,
                  const std::optional<BarChange>& barChange) {
    static const std::list<DesignPass> kNoPasses;
    for (const DesignPass& pass : design ? design->passes : kNoPasses) {
        if (pass.FewBars()) {
            Line(out, "Warning", std::string(texts::kFewBarsPrompt));
        }
        if (const auto& question = pass.question) {
            const std::string reply = !question->reply.empty() ? "\"" + question->reply + "\""
                                      : question->unanswered
                                          ? "not answered: --auto accepts " +
                                                std::to_string(RecordingView::kAutoAcceptLimit) +
                                                " at most"
                                          : "cancelled";
            Line(out, "Question",
                 Trimmed(question->prompt) + " (default " + question->defaultText + "): " + reply);
        }
    }
    if (barChange) {
        if (barChange->arrangement.FewBars()) {
            Line(out, "Warning", std::string(texts::kFewBarsPrompt));
        }
        if (!barChange->Anchored()) {
            Line(out, "Warning", std::string(texts::kBarBondUnsafe));
        }
    }
}

void WriteEnding(std::ostream& out, const std::optional<DesignRecord>& design,
                 const std::optional<BarChange>& barChange) {
    if (!design) {
        out << "No design run.\n";
    } else if (design->completed) {
        out << "Design completed.\n";
    } else {
        out << "Design ended without completing: " << design->FailureReason() << ".\n";
    }
    if (barChange) {
        const std::string anchorage = BarAnchorageFailure(*barChange);
        out << "Steel re-spaced with bar-list row " << barChange->row << " ("
            << BarTable[static_cast<std::size_t>(barChange->row)].itemText << ")"
            << (anchorage.empty() ? "" : ": ") << anchorage << ".\n";
    }
}

}  // namespace

void WriteReport(std::ostream& out, const std::optional<DesignRecord>& design,
                 const std::optional<BarChange>& barChange, std::string_view thicknessBox) {
    WriteSizes(out, design, barChange, thicknessBox);
    WriteDialogs(out, design, barChange);
    WriteEnding(out, design, barChange);
}

}  // namespace footing::sheet
