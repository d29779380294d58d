#include "cli/json_writer.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "cli/json_text.h"
#include "engine/number_rules.h"
#include "sheet/sheet_document.h"

namespace footing::cli {

namespace {

using Json = nlohmann::ordered_json;

Json DesignOutcomeText(const CliRun& run) {
    if (!run.design) {
        return "not run";
    }
    return run.design->completed ? "completed" : "failed";
}

Json Failure(const CliRun& run) {
    if (run.design && !run.design->completed) {
        return run.design->failure;
    }
    return nullptr;
}

Json FailureKindText(const CliRun& run) {
    if (run.design && !run.design->completed && run.design->failureKind) {
        return FailureKindName(*run.design->failureKind);
    }
    return nullptr;
}

// What the bar change found of its bar's anchorage; null when it checked none.
Json BarAnchorageJson(const CliRun& run) {
    if (!run.barChange || !run.barChange->anchorage) {
        return nullptr;
    }
    const BarAnchorage& anchorage = *run.barChange->anchorage;
    return {{"bar", run.barChange->diameter},
            {"La", RoundHalfEven(anchorage.La, 2)},
            {"needed", anchorage.needed},
            {"holds", anchorage.holds}};
}

Json SlotState(const RecordingView::SlotState& state) {
    return {{"text", state.text}, {"safe", state.safe}, {"visible", state.visible}};
}

// A size label as the number it shows, or null when the design has not written it.
Json ShownNumber(const RecordingView& view, Slot slot) {
    const RecordingView::SlotState& state = view.State(slot);
    const std::optional<double> number = state.touched ? TextToNumber(state.text) : std::nullopt;
    if (!number) {
        return nullptr;
    }
    // Whole numbers as integers, so that 225 reads 225 and not 225.0.
    if (std::trunc(*number) == *number && std::fabs(*number) < 9.0e15) {
        return static_cast<std::int64_t>(*number);
    }
    return *number;
}

Json ShownText(const RecordingView& view, Slot slot) {
    const RecordingView::SlotState& state = view.State(slot);
    return state.touched ? Json(state.text) : Json(nullptr);
}

// The checks of the design's last pass, by the names the results give them.
Json Checks(const CliRun& run) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kKeys = {{
        {"Over-reinforcement", "overReinforcement"},
        {"Neutral axis", "neutralAxis"},
        {"Shear", "shear"},
        {"Punching", "punching"},
        {"Anchorage", "anchorage"},
    }};
    const sheet::SheetDocument doc = sheet::BuildSheet(run.sheet, run.design);
    Json checks = Json::object();
    for (const auto& [name, key] : kKeys) {
        std::string verdict = "not reached";
        for (const sheet::SheetCheck& check : doc.checks) {
            if (check.name == name && check.verdict != "not reached") {
                verdict = check.failed ? "failed" : "passed";
            }
        }
        checks[std::string(key)] = verdict;
    }
    // A bar picked after the design that its anchorage length does not anchor fails it.
    if (run.barChange && !run.barChange->Anchored()) {
        checks["anchorage"] = "failed";
    }
    return checks;
}

// What the design gave, as an engineer reads it off the window.
Json Results(const CliRun& run) {
    const RecordingView& view = run.view;
    // A completed design shows t on the drawing; otherwise the box holds the last one.
    const Slot thickness = view.State(Slot::Label22).touched ? Slot::Label22 : Slot::Text6;
    return {
        {"BP", ShownNumber(view, Slot::Label16)},
        {"LP", ShownNumber(view, Slot::Label19)},
        {"BR", ShownNumber(view, Slot::Label17)},
        {"LR", ShownNumber(view, Slot::Label18)},
        {"t", ShownText(view, thickness)},
        {"tpc", ShownNumber(view, Slot::Label23)},
        {"As", ShownNumber(view, Slot::Label14)},
        {"bars", ShownText(view, Slot::jjj)},
        {"checks", Checks(run)},
        {"barAnchorage", BarAnchorageJson(run)},
        {"outcome", DesignOutcomeText(run)},
    };
}

}  // namespace

// Laid out by hand so that each slot takes one line; every key and value still goes
// through the JSON library, which does the escaping.
void WriteJson(std::ostream& out, const CliRun& run) {
    const Json outcome = {
        {"design", DesignOutcomeText(run)},
        {"failure", Failure(run)},
        {"failureKind", FailureKindText(run)},
        {"barRow", run.barRow ? Json(*run.barRow) : Json(nullptr)},
        {"questions", run.view.QuestionsAsked()},
        {"warnings", run.view.WarningsShown()},
    };
    out << "{\n";
    for (const auto& [key, value] : outcome.items()) {
        out << "  " << JsonText(key) << ": " << JsonText(value) << ",\n";
    }
    out << "  \"results\": {";
    const Json results = Results(run);
    const char* comma = "\n";
    for (const auto& [key, value] : results.items()) {
        out << comma << "    " << JsonText(key) << ": " << JsonText(value);
        comma = ",\n";
    }
    out << "\n  },\n";
    out << "  \"slots\": {";
    const char* separator = "\n";
    for (std::size_t i = 0; i < kSlotCount; ++i) {
        const Slot slot = static_cast<Slot>(i);
        if (run.view.State(slot).touched) {
            out << separator << "    " << JsonText(std::string(SlotName(slot))) << ": "
                << JsonText(SlotState(run.view.State(slot)));
            separator = ",\n";
        }
    }
    out << "\n  }\n}\n";
}

}  // namespace footing::cli
