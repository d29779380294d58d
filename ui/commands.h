#pragma once

#include <functional>

namespace forms {
class Form;
}

// The window's four commands. Each runs on the window's thread to its end.
namespace ui {

/// "Design" (and Enter in a text box): one design run, nothing before or after it.
void DesignClicked(forms::Form& form);
/// A row picked from the bar list: re-spaces the steel with that bar.
void BarRowPicked(forms::Form& form);
/// The print button: prints the window without its three buttons, skipping any step
/// that fails; the buttons always come back.
void PrintClicked(forms::Form& form);
/// The print command's steps with `print` as the printing step: hides the three buttons,
/// prints, shows them again; a step that throws anything is skipped and the next one runs.
void PrintWithoutButtons(forms::Form& form, const std::function<void()>& print) noexcept;
/// "EXIT": ends the program at once, asking nothing.
void ExitClicked(forms::Form& form);

}  // namespace ui
