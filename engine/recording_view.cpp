#include "engine/recording_view.h"

#include <utility>

#include "engine/input_boxes.h"

namespace footing {

RecordingView::RecordingView() {
    // The controls that only a completed design makes visible.
    for (Slot slot : kFinalDisplaySlots) {
        slots_[SlotIndex(slot)].visible = false;
    }
}

RecordingView RecordingView::WithWindowDefaults() {
    RecordingView view;
    for (const InputBox& box : kInputBoxes) {
        view.Preset(box.slot, std::string(box.defaultText));
    }
    return view;
}

void RecordingView::Preset(Slot slot, std::string text) {
    slots_[SlotIndex(slot)].text = std::move(text);
}

void RecordingView::QueueReply(std::string reply) {
    replies_.push_back(std::move(reply));
}

std::string RecordingView::GetSlotText(Slot slot) {
    SlotState& state = slots_[SlotIndex(slot)];
    state.touched = true;
    Log([&] { return Call{.op = Op::Get, .slot = slot, .text = state.text}; });
    return state.text;
}

void RecordingView::SetSlotText(Slot slot, std::string_view text) {
    SlotState& state = slots_[SlotIndex(slot)];
    state.text.assign(text);
    state.touched = true;
    Log([&] { return Call{.op = Op::Set, .slot = slot, .text = std::string(text)}; });
}

void RecordingView::MarkSlotSafe(Slot slot) {
    SlotState& state = slots_[SlotIndex(slot)];
    state.safe = true;
    state.touched = true;
    Log([&] { return Call{.op = Op::Safe, .slot = slot}; });
}

void RecordingView::ShowSlot(Slot slot) {
    SlotState& state = slots_[SlotIndex(slot)];
    state.visible = true;
    state.touched = true;
    Log([&] { return Call{.op = Op::Show, .slot = slot}; });
}

std::string RecordingView::AskThickness(std::string_view prompt, std::string_view title,
                                        std::string_view defaultText) {
    ++questions_;
    std::string reply;
    if (nextReply_ < replies_.size()) {
        reply = std::move(replies_[nextReply_++]);
    } else if (autoAccept_ && autoAccepted_ < kAutoAcceptLimit) {
        ++autoAccepted_;
        reply.assign(defaultText);
    } else if (autoAccept_) {
        autoAcceptExhausted_ = true;
    }
    Log([&] {
        return Call{.op = Op::Ask,
                    .prompt = std::string(prompt),
                    .title = std::string(title),
                    .defaultText = std::string(defaultText),
                    .reply = reply};
    });
    return reply;
}

void RecordingView::ShowWarning(std::string_view prompt, std::string_view title) {
    ++warnings_;
    Log([&] {
        return Call{.op = Op::Warn, .prompt = std::string(prompt), .title = std::string(title)};
    });
}

std::string NoThicknessPassed() {
    return "no thickness passed within " + std::to_string(RecordingView::kAutoAcceptLimit) +
           " thicker pads";
}

void NoteAutoAcceptLimit(const RecordingView& view, DesignRecord& record) {
    if (record.completed || !view.AutoAcceptExhausted()) {
        return;
    }
    record.failure = NoThicknessPassed();
    if (!record.passes.empty() && record.passes.back().question) {
        record.passes.back().question->unanswered = true;
    }
}

}  // namespace footing
