#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/form_description.h"
#include "tests/support/shown_image.h"
#include "ui/footing_picture.h"
#include "ui/form1.h"

namespace footing::runtime {
// Readable colours in failure messages.
inline void PrintTo(Rgb color, std::ostream* os) {
    *os << "RGB(" << int{color.r} << ", " << int{color.g} << ", " << int{color.b} << ")";
}
}  // namespace footing::runtime

namespace footing::testing {

inline const footing::runtime::Control& ControlNamed(std::string_view name) {
    const footing::runtime::Control* control = footing::ui::FindForm1Control(name);
    if (control == nullptr) {
        throw std::invalid_argument("no control " + std::string(name));
    }
    return *control;
}

/// The window pixel column or row holding a position in twips.
inline int Pixels(double twips) {
    return static_cast<int>(std::floor(footing::runtime::ToPixels(static_cast<int>(std::lround(twips)))));
}

/// The window pixel holding the point (x, y) twips.
inline QPoint PixelAt(double xTwips, double yTwips) {
    return {Pixels(xTwips), Pixels(yTwips)};
}

/// The window pixels a control's box covers.
inline QRect PixelBox(std::string_view name) {
    const footing::runtime::TwipRect& place = ControlNamed(name).place;
    return QRect(PixelAt(place.left, place.top),
                 PixelAt(place.left + place.width, place.top + place.height) - QPoint(1, 1));
}

/// Where the middle of picture pixel (px, py) of the footing drawing lands in the window:
/// Image1 stretches the picture to its box without keeping the proportion.
inline QPoint DrawingPixel(int px, int py) {
    const footing::runtime::TwipRect& place = ControlNamed("Image1").place;
    return PixelAt(place.left + (px + 0.5) * place.width / footing::ui::kFootingPictureWidth,
                   place.top + (py + 0.5) * place.height / footing::ui::kFootingPictureHeight);
}

/// What Shape4 then Shape5 make of a pixel inside the drawing.
constexpr footing::runtime::Rgb Recoloured(footing::runtime::Rgb p) {
    auto channel = [](std::uint8_t c) {
        return static_cast<std::uint8_t>(255 - (192 & (255 - c)));
    };
    return {channel(p.r), channel(p.g), 255};
}

/// What the two overlays' borders make of a pixel on the drawing's one-pixel edge:
/// NOT (RGB(255, 255, 192) AND NOT p), with a white window background.
constexpr footing::runtime::Rgb EdgeRecoloured(footing::runtime::Rgb p) {
    auto channel = [](std::uint8_t border, std::uint8_t c) {
        return static_cast<std::uint8_t>(~(border & static_cast<std::uint8_t>(~c)));
    };
    return {channel(255, p.r), channel(255, p.g), channel(192, p.b)};
}

}  // namespace footing::testing
