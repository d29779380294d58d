#pragma once

#include "engine/design_view.h"

namespace footing::runtime {
class Form;
}

namespace footing::ui {

/// The window's DesignView: each slot is the control of the same name on the form.
/// Texts cross here between the engine's UTF-8 strings and Qt's QString. A control
/// operation that fails ends the design run like any other failure.
///
///     footing::ui::WindowView view(form);
///     footing::DesignRun(view);
class WindowView final : public footing::DesignView {
public:
    explicit WindowView(footing::runtime::Form& form) : form_(form) {}

    std::string GetSlotText(footing::Slot slot) override;
    void SetSlotText(footing::Slot slot, std::string_view text) override;
    void MarkSlotSafe(footing::Slot slot) override;
    void ShowSlot(footing::Slot slot) override;
    std::string AskThickness(std::string_view prompt, std::string_view title,
                             std::string_view defaultText) override;
    void ShowWarning(std::string_view prompt, std::string_view title) override;

private:
    footing::runtime::Form& form_;
};

}  // namespace footing::ui
