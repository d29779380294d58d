#include "cli/json_writer.h"

#include <string>

#include "cli/json_text.h"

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

Json SlotState(const RecordingView::SlotState& state) {
    return {{"text", state.text}, {"safe", state.safe}, {"visible", state.visible}};
}

}  // namespace

// Laid out by hand so that each slot takes one line; every key and value still goes
// through the JSON library, which does the escaping.
void WriteJson(std::ostream& out, const CliRun& run) {
    const Json outcome = {
        {"design", DesignOutcomeText(run)},
        {"failure", Failure(run)},
        {"barRow", run.barRow ? Json(*run.barRow) : Json(nullptr)},
        {"questions", run.view.QuestionsAsked()},
        {"warnings", run.view.WarningsShown()},
    };
    out << "{\n";
    for (const auto& [key, value] : outcome.items()) {
        out << "  " << JsonText(key) << ": " << JsonText(value) << ",\n";
    }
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
