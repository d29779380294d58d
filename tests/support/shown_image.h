#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cmath>
#include <cstdint>

#include "runtime/form_description.h"

class QWidget;

namespace footing::testing {

/// What the screen shows of a top-level window now, in device pixels: the window system's
/// own copy (the offscreen backing store as last flushed, or the X server's pixels), never
/// a fresh rendering. Pending events, repaints among them, are handled first, as the event
/// loop would before the user looks; a window that does not repaint shows its old pixels.
QImage ShownImage(QWidget& window);

/// The device pixels a box given in twips covers, at the image's pixel ratio.
inline QRect DeviceBox(const QImage& image, const footing::runtime::TwipRect& place) {
    const double ratio = image.devicePixelRatio();
    const auto edge = [ratio](int twips) {
        return static_cast<int>(std::lround(twips / footing::runtime::kTwipsPerPixel * ratio));
    };
    const int left = edge(place.left);
    const int top = edge(place.top);
    return {left, top, edge(place.left + place.width) - left, edge(place.top + place.height) - top};
}

inline footing::runtime::Rgb ColourAt(const QImage& image, QPoint at) {
    const QRgb pixel = image.pixel(at);
    return {static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
            static_cast<std::uint8_t>(qBlue(pixel))};
}

}  // namespace footing::testing
