#pragma once

#include "engine/design_view.h"
#include "engine/recording_view.h"

namespace ui {

/// A DesignView that hands every call on to the window's view, unchanged and in the same
/// order, and keeps a record of it as footing-cli's view would: the slot texts and marks,
/// the questions with their replies, the warnings. The record makes the results' text.
///
///     RecordedView view(window, record);
///     footing::DesignRun(view);   // the window sees exactly the calls it would alone
class RecordedView final : public footing::DesignView {
public:
    RecordedView(footing::DesignView& window, footing::RecordingView& record)
        : window_(window), record_(record) {}

    std::string GetSlotText(footing::Slot slot) override;
    void SetSlotText(footing::Slot slot, std::string_view text) override;
    void MarkSlotSafe(footing::Slot slot) override;
    void ShowSlot(footing::Slot slot) override;
    std::string AskThickness(std::string_view prompt, std::string_view title,
                             std::string_view defaultText) override;
    void ShowWarning(std::string_view prompt, std::string_view title) override;

private:
    footing::DesignView& window_;
    footing::RecordingView& record_;
};

}  // namespace ui
