#pragma once

#include <QImage>
#include <array>

#include "runtime/form_description.h"

namespace footing::testing {

/// A box given in whole pixels, stored in twips as a description stores it.
constexpr footing::runtime::TwipRect Px(int x, int y, int width, int height) {
    return {x * 15, y * 15, width * 15, height * 15};
}

// Where the sample form puts things, in pixels.
inline constexpr int kClientWidth = 400;
inline constexpr int kClientHeight = 300;
/// Six colour stripes, 30 pixels wide, under the two recolouring shapes.
inline constexpr int kPatchLeft = 20;
inline constexpr int kPatchTop = 20;
inline constexpr int kPatchWidth = 30;
inline constexpr int kPatchHeight = 60;
inline constexpr std::array<footing::runtime::Rgb, 6> kPatchColors{
    footing::runtime::Rgb{255, 255, 0},   footing::runtime::Rgb{0, 0, 0},   footing::runtime::Rgb{0, 0, 255},
    footing::runtime::Rgb{128, 128, 128}, footing::runtime::Rgb{255, 0, 0}, footing::runtime::Rgb{255, 255, 255}};
inline constexpr footing::runtime::TwipRect kOverlayPlace =
    Px(kPatchLeft, kPatchTop, kPatchWidth * 6, kPatchHeight);
/// A transparent label behind the shapes, over the yellow stripe, empty at start.
inline constexpr footing::runtime::TwipRect kBehindPlace = Px(24, 40, 24, 24);
/// A transparent label in front of the shapes, over the grey stripe.
inline constexpr footing::runtime::TwipRect kFrontPlace = Px(112, 44, 26, 24);
/// An opaque label two text lines high and one word wide.
inline constexpr footing::runtime::TwipRect kWrapPlace = Px(20, 100, 45, 26);
inline constexpr footing::runtime::Rgb kWrapBack{255, 255, 192};
/// An opaque label that sizes itself to its caption.
inline constexpr footing::runtime::TwipRect kAutoPlace = Px(20, 140, 150, 40);
inline constexpr footing::runtime::Rgb kAutoBack{200, 200, 255};
/// A rounded red frame, 2 pixels wide.
inline constexpr footing::runtime::TwipRect kFramePlace = Px(240, 100, 140, 80);
/// A cross-hatched square inside the frame.
inline constexpr footing::runtime::TwipRect kHatchPlace = Px(250, 110, 40, 40);
/// A black line 2 pixels wide at y = 190.
inline constexpr footing::runtime::TwipLine kRuleLine{240 * 15, 190 * 15, 380 * 15, 190 * 15};
/// The 4 x 2 picture, stretched 20 times across and 30 times down.
inline constexpr footing::runtime::TwipRect kPicturePlace = Px(240, 200, 80, 60);
inline constexpr std::array<footing::runtime::Rgb, 8> kPictureColors{
    footing::runtime::Rgb{255, 0, 0},   footing::runtime::Rgb{0, 255, 0},    footing::runtime::Rgb{0, 0, 255},
    footing::runtime::Rgb{255, 255, 0}, footing::runtime::Rgb{0, 255, 255},  footing::runtime::Rgb{255, 0, 255},
    footing::runtime::Rgb{0, 0, 0},     footing::runtime::Rgb{128, 128, 128}};
inline constexpr int kPictureColumns = 4;

/// The rows of the combo box "Sizes".
inline constexpr std::array<std::string_view, 3> kSizes{"d=12 mm", "d=16 mm", "d=19 mm"};

/// What the sample form's handlers have seen since the last reset.
struct Clicks {
    int go = 0;
    int other = 0;
    int sizes = 0;
    int lastRow = -2;
    int menuCommands = 0;  ///< the context menu's commands chosen, the failing ones included
};
Clicks& SampleClicks();

/// A small window with every kind of control: "Go" is the default button, "Other" a
/// second one, "Entry" a text box, "Sizes" a combo box, and the windowless controls above.
/// Its context menu has "Count", "Throw" (which throws what is no std::exception) and
/// "Broken" (whose test of being enabled throws).
const footing::runtime::FormDescription& SampleForm();

}  // namespace footing::testing
