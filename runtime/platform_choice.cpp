/*
 * Chooses Qt platform plugins, putting X11 first only when an X display exists and the user chose
 * none.
 */
#include "runtime/platform_choice.h"

namespace footing::runtime {

std::string PreferredPlatform(const PlatformSetting& setting) {
    if (!setting.chosen.empty() || setting.chosenOnCommandLine || setting.xDisplay.empty()) {
        return {};
    }
    // For example, DISPLAY and WAYLAND_DISPLAY both set gives "xcb;wayland".
    return setting.waylandDisplay.empty() ? "xcb" : "xcb;wayland";
}

}  // namespace footing::runtime
