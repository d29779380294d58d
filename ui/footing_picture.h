#pragma once

class QPainter;
class QRect;

namespace footing::ui {

/// Size of the footing drawing in its own units; Image1 stretches it to its box.
inline constexpr int kFootingPictureWidth = 440;
inline constexpr int kFootingPictureHeight = 600;

/// Draws the footing shown in Image1 into `box` (device pixels), at the resolution it is
/// shown or printed at: the plan above, the cross-section below, on a yellow ground. Flat
/// colours with hard edges on the screen, so that the overlays' bitwise recolouring gives
/// clean colours; every line unbroken at any size; the same picture every time.
void DrawFootingPicture(QPainter& painter, const QRect& box);

}  // namespace footing::ui
