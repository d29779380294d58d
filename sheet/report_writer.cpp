#include "sheet/report_writer.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/bar_table.h"

namespace footing::sheet {

namespace {

constexpr int kHeadingWidth = 16;

void Line(std::ostream& out, std::string_view heading, const std::string& text) {
    out << heading << std::string(kHeadingWidth - heading.size(), ' ') << text << '\n';
}

// A slot's text with its unit, or "-" when nothing has been written there.
std::string Value(const RecordingView& view, Slot slot, std::string_view unit = " cm") {
    const std::string& text = view.State(slot).text;
    return text.empty() ? std::string("-") : text + std::string(unit);
}

std::string Check(const RecordingView& view, Slot slot) {
    return view.State(slot).safe ? "safe" : "not passed";
}

// Drops the blanks that some of the system's prompts carry at either end.
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void WriteSizes(std::ostream& out, const RecordingView& view, std::string_view barAnchorage) {
    // A completed design shows the pad thickness on the drawing; otherwise the box holds it.
    const Slot thickness = view.State(Slot::Label22).touched ? Slot::Label22 : Slot::Text6;
    Line(out, "Plain footing",
         "BP " + Value(view, Slot::Label16) + "   LP " + Value(view, Slot::Label19));
    Line(out, "Reinforced pad",
         "BR " + Value(view, Slot::Label17) + "   LR " + Value(view, Slot::Label18) + "   t " +
             Value(view, thickness));
    Line(out, "Steel", Value(view, Slot::Label14, " cm2/m") + "   " + Value(view, Slot::jjj, ""));
    Line(out, "Shear", Check(view, Slot::Label10));
    Line(out, "Punching", Check(view, Slot::Label11));
    // A bar picked after the design that its anchorage length does not anchor fails it.
    Line(out, "Anchorage", barAnchorage.empty() ? Check(view, Slot::Label12) : "not passed");
}

const RecordingView::Call& LastAsk(const RecordingView& view) {
    const auto& calls = view.Calls();
    return *std::find_if(calls.rbegin(), calls.rend(),
                         [](const auto& call) { return call.op == RecordingView::Op::Ask; });
}

void WriteDialogs(std::ostream& out, const RecordingView& view) {
    for (const RecordingView::Call& call : view.Calls()) {
        if (call.op == RecordingView::Op::Ask) {
            // The one question --auto leaves unanswered is the last one.
            const bool pastLimit = view.AutoAcceptExhausted() && &call == &LastAsk(view);
            const std::string reply =
                !call.reply.empty() ? "\"" + call.reply + "\""
                : pastLimit         ? "not answered: --auto accepts " +
                                  std::to_string(RecordingView::kAutoAcceptLimit) + " at most"
                            : "cancelled";
            Line(out, "Question",
                 Trimmed(call.prompt) + " (default " + call.defaultText + "): " + reply);
        } else if (call.op == RecordingView::Op::Warn) {
            Line(out, "Warning", call.prompt);
        }
    }
}

void WriteEnding(std::ostream& out, const std::optional<DesignOutcome>& design,
                 std::string_view failureReason, std::optional<int> barRow,
                 std::string_view barAnchorage) {
    if (!design) {
        out << "No design run.\n";
    } else if (design->completed) {
        out << "Design completed.\n";
    } else {
        out << "Design ended without completing: " << failureReason << ".\n";
    }
    if (barRow) {
        out << "Steel re-spaced with bar-list row " << *barRow << " ("
            << BarTable[static_cast<std::size_t>(*barRow)].itemText << ")"
            << (barAnchorage.empty() ? "" : ": ") << barAnchorage << ".\n";
    }
}

}  // namespace

void WriteReport(std::ostream& out, const RecordingView& view,
                 const std::optional<DesignOutcome>& design, std::string_view failureReason,
                 std::optional<int> barRow, const std::optional<BarChange>& barChange) {
    const std::string barAnchorage = barChange ? BarAnchorageFailure(*barChange) : std::string();
    WriteSizes(out, view, barAnchorage);
    WriteDialogs(out, view);
    WriteEnding(out, design, failureReason, barRow, barAnchorage);
}

}  // namespace footing::sheet
