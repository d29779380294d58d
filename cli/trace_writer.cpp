/*
 * Turns a recorded run into JSON lines: each view call the recording captured becomes one object,
 * and an "end" object follows the calls of each engine step. The steps mark where their calls end,
 * so calls and ends interleave in run order.
 */
#include "cli/trace_writer.h"

#include <algorithm>
#include <string>

#include "cli/json_text.h"

namespace footing::cli {

namespace {

using Json = nlohmann::ordered_json;
using Op = RecordingView::Op;

std::string Name(Slot slot) {
    return std::string(SlotName(slot));
}

// Get and Set carry the slot's text, Safe and Show only the slot, Ask the prompt, title, default
// and reply.
Json CallLine(const RecordingView::Call& call) {
    switch (call.op) {
        case Op::Get:
            return {{"op", "get"}, {"slot", Name(call.slot)}, {"text", call.text}};
        case Op::Set:
            return {{"op", "set"}, {"slot", Name(call.slot)}, {"text", call.text}};
        case Op::Safe:
            return {{"op", "safe"}, {"slot", Name(call.slot)}};
        case Op::Show:
            return {{"op", "show"}, {"slot", Name(call.slot)}};
        case Op::Ask:
            return {{"op", "ask"},
                    {"prompt", call.prompt},
                    {"title", call.title},
                    {"default", call.defaultText},
                    {"reply", call.reply}};
        case Op::Warn:
            return {{"op", "warn"}, {"prompt", call.prompt}, {"title", call.title}};
    }
    return {};
}

Json EndLine(const EngineStep& step) {
    // A bars step always ends "done"; a design step ends "completed" or "failed".
    if (step.kind == EngineStep::Kind::Bars) {
        return {{"op", "end"}, {"run", "bars"}, {"outcome", "done"}};
    }
    return {{"op", "end"}, {"run", "design"}, {"outcome", step.completed ? "completed" : "failed"}};
}

}  // namespace

void WriteTrace(std::ostream& out, const CliRun& run) {
    const auto& calls = run.view.Calls();
    std::size_t next = 0;
    for (const EngineStep& step : run.steps) {
        // next carries across steps, so each call is written once. With callsLogged 3 then 5,
        // calls 0 to 2 come before the first end and 3 to 4 before the second.
        for (; next < std::min(step.callsLogged, calls.size()); ++next) {
            out << JsonText(CallLine(calls[next])) << '\n';
        }
        out << JsonText(EndLine(step)) << '\n';
    }
}

}  // namespace footing::cli
