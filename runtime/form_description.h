#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

class QIcon;
class QImage;
class QPainter;
class QRect;

namespace footing::runtime {

class Form;

/// A 24-bit colour.
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

/// Places and sizes are in twips from the top-left corner of the client area.
struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

/// A line from (x1, y1) to (x2, y2), in twips.
struct TwipLine {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

/// 15 twips make one pixel at 96 dpi. Every twip value is converted here and nowhere else.
inline constexpr double kTwipsPerPixel = 15.0;
constexpr double ToPixels(int twips) {
    return twips / kTwipsPerPixel;
}

enum class ControlKind {
    Label,          ///< windowless: caption, back style and colour, alignment, word wrap
    TextBox,        ///< windowed: a single-line QLineEdit
    CommandButton,  ///< windowed: a QPushButton
    ComboBox,       ///< windowed: an editable QComboBox that inserts nothing on Return
    Line,           ///< windowless
    Shape,          ///< windowless rectangle or rounded rectangle
    Picture,        ///< windowless: a drawing or an image stretched to its box, proportion not kept
};

enum class BackStyle { Transparent, Opaque };
enum class Alignment { Left, Center };
enum class ShapeKind { Rectangle, RoundedRectangle };
/// Cross: black horizontal and vertical hatch lines, transparent between.
enum class FillStyle { Transparent, Solid, Cross };

/// How a shape's pixels combine with those already painted, bitwise on each 8-bit channel.
enum class DrawMode {
    CopyPen,                    ///< p = pen
    SourceAndNotDestination,    ///< p = pen AND NOT p
    NotSourceOrNotDestination,  ///< p = NOT (pen AND p)
};

/// A stored font. Family names are the window's own ("MS Sans Serif", "Tahoma",
/// "Times New Roman"); the runtime maps them to installed equivalents and sizes them in
/// pixels at 96 dpi, so the layout never moves with the screen's dpi setting.
struct FontSpec {
    std::string_view family = "MS Sans Serif";
    double points = 8.25;
    bool bold = false;
};

/// The window's default font.
inline constexpr FontSpec kDefaultFont{};
/// The system button-face colour that labels without stored colours have.
inline constexpr Rgb kButtonFace{240, 240, 240};
/// The system window-text colour: lines, borders and label text by default.
inline constexpr Rgb kWindowText{0, 0, 0};
/// The system window-background colour.
inline constexpr Rgb kWindowBackground{255, 255, 255};

/// Draws a picture from its description into `box`, a rectangle of device pixels of the
/// painter's image, so that it is drawn at the resolution it is shown or printed at.
using PictureDrawing = void (*)(QPainter& painter, const QRect& box);

/// One control of a form. Fields that do not apply to a kind are left at their defaults.
struct Control {
    ControlKind kind = ControlKind::Label;
    std::string_view name;
    TwipRect place{};          ///< every kind but Line
    TwipLine line{};           ///< Line only
    std::string_view caption;  ///< label caption, button caption, text box text, list edit text
    FontSpec font = kDefaultFont;
    Rgb backColor = kButtonFace;  ///< label (when opaque), combo box, shape fill for Solid
    Rgb foreColor = kWindowText;  ///< label text
    BackStyle backStyle = BackStyle::Opaque;  ///< label
    Alignment alignment = Alignment::Left;    ///< label
    bool autoSize = false;                    ///< label: takes the size of its caption on one line
    bool visible = true;
    int borderWidth = 1;            ///< line and shape, in pixels
    Rgb borderColor = kWindowText;  ///< line and shape
    ShapeKind shape = ShapeKind::Rectangle;
    FillStyle fillStyle = FillStyle::Transparent;
    DrawMode drawMode = DrawMode::CopyPen;
    std::string_view toolTip;                 ///< text box
    std::span<const std::string_view> items;  ///< combo box rows, in order
    PictureDrawing drawing = nullptr;         ///< picture: draws it at the device's resolution
    QImage (*picture)() = nullptr;            ///< picture without a drawing: a fixed image
};

/// What a click on a control (or picking a row of a combo box) runs.
using ClickHandler = void (*)(Form& form);

struct EventBinding {
    std::string_view control;
    ClickHandler onClick = nullptr;
};

/// A command of the window's context menu (a right click outside the text boxes and the
/// list): its text, what choosing it runs, and whether it can be chosen now.
struct MenuCommand {
    std::string_view text;
    ClickHandler onChoose = nullptr;
    bool (*enabled)(Form& form) = nullptr;  ///< none: always
};

/// A whole window. Windowless controls (labels, lines, shapes, pictures) are listed
/// front to back: the first is painted last. Windowed controls lie in front of all of
/// them, wherever they stand in the list.
struct FormDescription {
    std::string_view name;
    std::string_view title;  ///< shown only where the system names the window
    int clientWidth = 0;     ///< twips
    int clientHeight = 0;    ///< twips
    Rgb backColor = kWindowBackground;
    bool frameless = true;  ///< no border, no title bar: not moved or resized by the user
    std::span<const Control> controls;
    std::span<const std::string_view> tabOrder;
    std::string_view defaultButton;  ///< Enter with the focus on no button clicks it
    std::string_view initialFocus;
    QIcon (*icon)() = nullptr;
    std::span<const EventBinding> events;
    std::span<const MenuCommand> contextMenu;  ///< none: the window has no context menu
};

}  // namespace footing::runtime
