#pragma once

class QPainter;
class QRect;

namespace footing::ui {

inline constexpr int kLogoWidth = 288;
inline constexpr int kLogoHeight = 125;

/// Draws the logo shown in Image2 into `box` (device pixels): a small footing section beside
/// the program's name.
void DrawLogo(QPainter& painter, const QRect& box);

}  // namespace footing::ui
