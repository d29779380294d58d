#pragma once

#include <QImage>

namespace ui {

/// Size of the footing drawing in its own pixels; Image1 stretches it to its box.
inline constexpr int kFootingPictureWidth = 440;
inline constexpr int kFootingPictureHeight = 600;

/// The drawing of the footing shown in Image1: the plan above, the cross-section below, on a
/// yellow ground. Drawn in a handful of flat colours without antialiasing, so that the
/// overlays' bitwise recolouring gives clean colours; the same picture every time.
QImage FootingPicture();

}  // namespace ui
