/*
 * Builds the constant description of a small form that the runtime tests open. Its controls, tab
 * order, default button, event bindings and context menu all refer to controls and handlers by
 * name. Each handler only counts into the one Clicks object that SampleClicks returns, so a test
 * can drive the form and then read what fired. Places and sizes are given in pixels and stored in
 * twips through Px.
 */
#include "tests/runtime/sample_form.h"

#include <QColor>
#include <stdexcept>

#include "runtime/form.h"

namespace footing::testing {
namespace {

using footing::runtime::BackStyle;
using footing::runtime::Control;
using footing::runtime::ControlKind;
using footing::runtime::DrawMode;
using footing::runtime::EventBinding;
using footing::runtime::FillStyle;
using footing::runtime::FontSpec;
using footing::runtime::Form;
using footing::runtime::FormDescription;
using footing::runtime::Rgb;
using footing::runtime::ShapeKind;

// The picture is built row by row from kPictureColors, four columns wide and 8 / 4 = 2 rows high;
// for example, colour 5 lands at column 1, row 1.
QImage SamplePicture() {
    QImage image(kPictureColumns, static_cast<int>(kPictureColors.size()) / kPictureColumns,
                 QImage::Format_RGB32);
    for (std::size_t i = 0; i < kPictureColors.size(); ++i) {
        const Rgb c = kPictureColors[i];
        image.setPixelColor(static_cast<int>(i) % kPictureColumns,
                            static_cast<int>(i) / kPictureColumns, QColor(c.r, c.g, c.b));
    }
    return image;
}

void OnGo(Form& /*form*/) {
    ++SampleClicks().go;
}

void OnOther(Form& /*form*/) {
    ++SampleClicks().other;
}

void OnSizes(Form& form) {
    ++SampleClicks().sizes;
    // Records the combo box's selected row at the moment of the event, so a test can check which
    // row the handler saw.
    SampleClicks().lastRow = form.selectedRow("Sizes");
}

void OnCount(Form& /*form*/) {
    ++SampleClicks().menuCommands;
}

void OnThrow(Form& /*form*/) {
    // The count rises before the throw, so a command that fails is still counted.
    ++SampleClicks().menuCommands;
    throw 42;  // what a careless handler might throw: no std::exception
}

bool BrokenTest(Form& /*form*/) {
    // Serves as the enabled test of the "Broken" command, so asking whether that command is
    // enabled fails with a std::exception.
    throw std::runtime_error("the test itself failed");
}

// Only "Broken" has an enabled test; the other two commands have none (nullptr).
constexpr footing::runtime::MenuCommand kMenu[] = {
    {"Count", OnCount, nullptr}, {"Throw", OnThrow, nullptr}, {"Broken", OnCount, BrokenTest}};

// Lays the six stripes side by side, each kPatchWidth wide, and colours each from kPatchColors by
// its index; for example, index 2 starts at 20 + 2 * 30 = 80 pixels.
constexpr Control Patch(std::string_view name, int index) {
    return {.kind = ControlKind::Label,
            .name = name,
            .place = Px(kPatchLeft + index * kPatchWidth, kPatchTop, kPatchWidth, kPatchHeight),
            .backColor = kPatchColors[static_cast<std::size_t>(index)]};
}

// Shared by the labels "Front" and "Behind", so their text is drawn at the same size on both sides
// of the shapes.
constexpr FontSpec kBig{"MS Sans Serif", 12, true};

// Front to back.
constexpr Control kControls[] = {
    {.kind = ControlKind::TextBox,
     .name = "Entry",
     .place = Px(20, 200, 80, 24),
     .caption = "12",
     .toolTip = "hint"},
    {.kind = ControlKind::CommandButton,
     .name = "Go",
     .place = Px(110, 200, 70, 24),
     .caption = "Go"},
    {.kind = ControlKind::CommandButton,
     .name = "Other",
     .place = Px(110, 230, 70, 24),
     .caption = "Other",
     .font = {"Tahoma", 9.75, true}},
    {.kind = ControlKind::ComboBox,
     .name = "Sizes",
     .place = Px(20, 230, 80, 24),
     .caption = "d=16 mm",
     .font = {"Times New Roman", 8.25, false},
     .backColor = {255, 255, 128},
     .items = kSizes},
    {.kind = ControlKind::Label,
     .name = "Front",
     .place = kFrontPlace,
     .caption = "XX",
     .font = kBig,
     .backStyle = BackStyle::Transparent},
    {.kind = ControlKind::Shape,
     .name = "Shape5",
     .place = kOverlayPlace,
     .backColor = {255, 255, 0},
     .visible = false,
     .borderColor = {255, 255, 255},
     .fillStyle = FillStyle::Solid,
     .drawMode = DrawMode::NotSourceOrNotDestination},
    {.kind = ControlKind::Shape,
     .name = "Shape4",
     .place = kOverlayPlace,
     .backColor = {192, 192, 255},
     .visible = false,
     .borderColor = {255, 255, 192},
     .fillStyle = FillStyle::Solid,
     .drawMode = DrawMode::SourceAndNotDestination},
    {.kind = ControlKind::Label,
     .name = "Behind",
     .place = kBehindPlace,
     .font = kBig,
     .backStyle = BackStyle::Transparent},
    Patch("Patch0", 0),
    Patch("Patch1", 1),
    Patch("Patch2", 2),
    Patch("Patch3", 3),
    Patch("Patch4", 4),
    Patch("Patch5", 5),
    {.kind = ControlKind::Label,
     .name = "Wrap",
     .place = kWrapPlace,
     .caption = "label table cable fable",
     .backColor = kWrapBack},
    {.kind = ControlKind::Label,
     .name = "Auto",
     .place = kAutoPlace,
     .caption = "Hi",
     .backColor = kAutoBack,
     .autoSize = true},
    {.kind = ControlKind::Shape,
     .name = "Hatch",
     .place = kHatchPlace,
     .fillStyle = FillStyle::Cross},
    {.kind = ControlKind::Shape,
     .name = "Frame",
     .place = kFramePlace,
     .borderWidth = 2,
     .borderColor = {255, 0, 0},
     .shape = ShapeKind::RoundedRectangle},
    {.kind = ControlKind::Line, .name = "Rule", .line = kRuleLine, .borderWidth = 2},
    {.kind = ControlKind::Picture, .name = "Pic", .place = kPicturePlace, .picture = SamplePicture},
};

// The tab order differs from the order of the control list, with "Sizes" before "Other", so focus
// moves by this list and not by stacking.
constexpr std::string_view kTabOrder[] = {"Entry", "Go", "Sizes", "Other"};

// Binds handlers by control name; "Entry" has none.
constexpr EventBinding kEvents[] = {{"Go", OnGo}, {"Other", OnOther}, {"Sizes", OnSizes}};

// The client size is in twips, so 400 by 300 pixels are stored as 6000 by 4500.
constexpr FormDescription kSample{
    .name = "Sample",
    .title = "Sample form",
    .clientWidth = kClientWidth * 15,
    .clientHeight = kClientHeight * 15,
    .controls = kControls,
    .tabOrder = kTabOrder,
    .defaultButton = "Go",
    .initialFocus = "Entry",
    .events = kEvents,
    .contextMenu = kMenu,
};

}  // namespace

Clicks& SampleClicks() {
    // This function-local static is created on the first call and shared by every caller. Nothing
    // here resets it, so counts add up across uses.
    static Clicks clicks;
    return clicks;
}

const footing::runtime::FormDescription& SampleForm() {
    // The returned description is a constant with static storage, so the reference stays valid for
    // the whole program.
    return kSample;
}

}  // namespace footing::testing
