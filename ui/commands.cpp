#include "ui/commands.h"

#include <array>
#include <string_view>

#include "engine/bar_change.h"
#include "engine/design_run.h"
#include "runtime/form.h"
#include "ui/window_view.h"

namespace ui {

namespace {

constexpr std::array<std::string_view, 3> kButtons = {"Command1", "Command2", "Command3"};

// A failing step of the print command is skipped silently and the next one runs, whatever
// it throws: the buttons come back even when rendering the page runs out of memory.
template <typename Step>
void Skipping(Step step) noexcept {
    try {
        step();
    } catch (...) {
    }
}

}  // namespace

void DesignClicked(forms::Form& form) {
    WindowView view(form);
    footing::DesignRun(view);  // a failed run leaves the window as it stands, with no message
}

void BarRowPicked(forms::Form& form) {
    WindowView view(form);
    // No chosen row (-1) has no bar: the engine then does nothing.
    footing::ChangeBarDiameter(view, form.selectedRow("bars"));
}

void PrintClicked(forms::Form& form) {
    PrintWithoutButtons(form, [&form] { form.printWindowImage(); });
}

void PrintWithoutButtons(forms::Form& form, const std::function<void()>& print) noexcept {
    for (std::string_view button : kButtons) {
        Skipping([&] { form.setShown(button, false); });
    }
    Skipping(print);
    for (std::string_view button : kButtons) {
        Skipping([&] { form.setShown(button, true); });
    }
}

void ExitClicked(forms::Form& form) {
    form.endProgram();
}

}  // namespace ui
