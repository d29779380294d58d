#pragma once

#include <QRect>
#include <QSize>
#include <functional>

class QImage;
class QPrinter;

namespace footing::runtime {

/// The page image of a window is rendered at this many pixels per inch of paper.
inline constexpr int kPageDotsPerInch = 300;
/// The page image holds at most this many pixels, 64 MB in 32-bit colour: 300 ppi up to A3;
/// larger paper gets the same image drawn larger, so that any paper prints within bounded
/// memory.
inline constexpr double kMaxPageImagePixels = 16.0e6;
/// The margin kept on every side of the page, unless the printer needs a wider one.
inline constexpr double kPageMarginMillimetres = 10.0;

/// Where a window's image goes on the page, in the printer's device pixels, and how many
/// image pixels it takes per window pixel: one per printer dot, unless that would pass
/// kMaxPageImagePixels.
struct PagePlacement {
    QRect target;
    qreal ratio = 1.0;
};

/// Turns the page to suit a window of `windowSize` pixels (landscape for a wide window) and
/// sets the margins and the resolution the page image is printed at.
void LayOutPage(QPrinter& printer, QSize windowSize);

/// The largest place for the window, kept in proportion and centred in the printable area.
PagePlacement PlaceOnPage(const QPrinter& printer, QSize windowSize);

/// Sends one page: the printer is laid out for the window, `render` makes the window's image
/// at the placement's ratio, and the image goes to the page pixel for pixel, compressed
/// without loss. Throws RuntimeError when the printer cannot start or reports an error;
/// whatever `render` throws passes through, and the page is then abandoned.
void PrintWindowPage(QPrinter& printer, QSize windowSize,
                     const std::function<QImage(qreal ratio)>& render);

}  // namespace footing::runtime
