#pragma once

#include <QImage>

namespace ui {

inline constexpr int kLogoWidth = 288;
inline constexpr int kLogoHeight = 125;

/// The logo shown in Image2: a small footing section beside the program's name.
QImage LogoPicture();

}  // namespace ui
