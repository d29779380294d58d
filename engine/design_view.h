#pragma once

#include <string>
#include <string_view>

#include "engine/slot.h"

namespace footing {

/// Everything the engine does to the display and to the user goes through this interface.
/// The window implements it on its controls; RecordingView runs the engine without one.
/// An operation takes effect when it is called. An operation that cannot do its work
/// reports it by throwing DesignFailure (FailureKind::ViewFailure), which ends the run.
///
///     class MyView : public footing::DesignView { ... };
///     MyView view;
///     footing::DesignRun(view);
class DesignView {
public:
    virtual ~DesignView() = default;

    /// The slot's current text, exactly as it stands, visible or not.
    virtual std::string GetSlotText(Slot slot) = 0;
    /// A label's caption, a text box's text, or the edit text of the bar list.
    virtual void SetSlotText(Slot slot, std::string_view text) = 0;
    /// Makes a status label opaque, with the back colour RGB(0, 255, 0).
    virtual void MarkSlotSafe(Slot slot) = 0;
    /// Makes a control visible; showing a visible control changes nothing.
    virtual void ShowSlot(Slot slot) = 0;
    /// A modal box asking for a thicker pad; the text as typed on OK, "" on Cancel.
    virtual std::string AskThickness(std::string_view prompt, std::string_view title,
                                     std::string_view defaultText) = 0;
    /// A modal message with only an OK button; returns when it is closed.
    virtual void ShowWarning(std::string_view prompt, std::string_view title) = 0;

protected:
    DesignView() = default;
    DesignView(const DesignView&) = default;
    DesignView& operator=(const DesignView&) = default;
};

}  // namespace footing
