#pragma once

#include <span>
#include <string_view>

#include "runtime/form_description.h"

namespace footing::ui {

/// The window's name, as the runtime and the handlers know it.
inline constexpr std::string_view kForm1Name = "Form1";

/// The whole main window: every control with its place in twips, texts, fonts, colours and
/// visibility, windowless controls front to back, the tab order and the click handlers.
///
///     return footing::runtime::Run(argc, argv, footing::ui::Form1());
const footing::runtime::FormDescription& Form1();

/// The controls of Form1(), in the order of the description.
std::span<const footing::runtime::Control> Form1Controls();

/// The control of that name, or nullptr.
const footing::runtime::Control* FindForm1Control(std::string_view name);

}  // namespace footing::ui
