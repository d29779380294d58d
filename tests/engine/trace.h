#pragma once

#include <string>
#include <vector>

#include "engine/recording_view.h"

namespace footing::testing {

/// The calls of a recording view as short lines, e.g. "set Label14 7.65", "safe Label10",
/// "ask  shear is unsafe increase R/c thickness|INCREASE THICKNESS|35 -> 35".
inline std::vector<std::string> Trace(const RecordingView& view) {
    std::vector<std::string> lines;
    for (const auto& call : view.Calls()) {
        const std::string slot(SlotName(call.slot));
        switch (call.op) {
            case RecordingView::Op::Get:
                lines.push_back("get " + slot + " " + call.text);
                break;
            case RecordingView::Op::Set:
                lines.push_back("set " + slot + " " + call.text);
                break;
            case RecordingView::Op::Safe:
                lines.push_back("safe " + slot);
                break;
            case RecordingView::Op::Show:
                lines.push_back("show " + slot);
                break;
            case RecordingView::Op::Ask:
                lines.push_back("ask " + call.prompt + "|" + call.title + "|" + call.defaultText +
                                " -> " + call.reply);
                break;
            case RecordingView::Op::Warn:
                lines.push_back("warn " + call.prompt + "|" + call.title);
                break;
        }
    }
    return lines;
}

/// Only the lines that start with the given operation word.
inline std::vector<std::string> TraceOf(const RecordingView& view, const std::string& op) {
    std::vector<std::string> lines;
    for (auto& line : Trace(view)) {
        if (line.rfind(op + " ", 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

/// A view holding the window's default inputs, with some boxes changed.
inline RecordingView ViewWith(std::initializer_list<std::pair<Slot, const char*>> inputs) {
    RecordingView view = RecordingView::WithWindowDefaults();
    for (const auto& [slot, text] : inputs) {
        view.Preset(slot, text);
    }
    return view;
}

}  // namespace footing::testing
