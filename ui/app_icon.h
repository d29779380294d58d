#pragma once

#include <QIcon>
#include <QImage>

namespace footing::ui {

/// One image of the window's icon, size x size pixels: a sheet of paper with a folded
/// corner showing a small house with a blue roof.
QImage AppIconImage(int size);

/// The window's icon, with its 16, 32 and 48 pixel images.
QIcon AppIcon();

}  // namespace footing::ui
