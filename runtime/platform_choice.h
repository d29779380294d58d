#pragma once

#include <string>
#include <string_view>

namespace footing::runtime {

/// What the program's start knows about the desktop it runs on.
struct PlatformSetting {
    std::string_view chosen;           ///< QT_QPA_PLATFORM as the user set it
    bool chosenOnCommandLine = false;  ///< a -platform argument was given
    std::string_view xDisplay;         ///< DISPLAY
    std::string_view waylandDisplay;   ///< WAYLAND_DISPLAY
};

/// The platform plugins to ask Qt for, in order, or the empty text to leave Qt's own choice.
/// The window centres itself and puts the thickness box at a fixed place on the screen, and
/// only X11 lets a program place its windows: so where an X display is available (on a
/// Wayland desktop, through XWayland) and the user chose nothing, X11 comes first, with
/// Wayland behind it in case the X display cannot be reached.
std::string PreferredPlatform(const PlatformSetting& setting);

}  // namespace footing::runtime
