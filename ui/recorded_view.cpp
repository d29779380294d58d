#include "ui/recorded_view.h"

#include <string>

namespace ui {

// The window acts first: a call it fails ends the run before the record sees it.

std::string RecordedView::GetSlotText(footing::Slot slot) {
    std::string text = window_.GetSlotText(slot);
    record_.Preset(slot, text);
    record_.GetSlotText(slot);
    return text;
}

void RecordedView::SetSlotText(footing::Slot slot, std::string_view text) {
    window_.SetSlotText(slot, text);
    record_.SetSlotText(slot, text);
}

void RecordedView::MarkSlotSafe(footing::Slot slot) {
    window_.MarkSlotSafe(slot);
    record_.MarkSlotSafe(slot);
}

void RecordedView::ShowSlot(footing::Slot slot) {
    window_.ShowSlot(slot);
    record_.ShowSlot(slot);
}

std::string RecordedView::AskThickness(std::string_view prompt, std::string_view title,
                                       std::string_view defaultText) {
    std::string reply = window_.AskThickness(prompt, title, defaultText);
    record_.QueueReply(reply);
    record_.AskThickness(prompt, title, defaultText);
    return reply;
}

void RecordedView::ShowWarning(std::string_view prompt, std::string_view title) {
    window_.ShowWarning(prompt, title);
    record_.ShowWarning(prompt, title);
}

}  // namespace ui
