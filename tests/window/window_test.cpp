// The window driven as a user drives it: real clicks, real keys, real modal boxes.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/slot.h"
#include "runtime/form.h"
#include "tests/support/shown_image.h"
#include "tests/window/box_answerer.h"
#include "tests/window/shown_form1.h"
#include "ui/form1.h"

namespace footing::ui {
namespace {

using footing::testing::BoxAnswerer;
using footing::testing::ShownForm1Test;

using Answers = std::vector<std::optional<QString>>;

const QString kShearPrompt = " shear is unsafe increase R/c thickness";
const QString kFewBarsTitle = "note that number of bars must be at least 5 at meter";

// A point of the footing picture (in its own 440 x 600 pixels) on the window.
QPoint PicturePoint(int px, int py) {
    return {static_cast<int>(footing::runtime::ToPixels(5400 + px * 4455 / 440)),
            static_cast<int>(footing::runtime::ToPixels(120 + py * 5895 / 600))};
}

QRgb PixelAt(const QImage& image, QPoint logical) {
    const double ratio = image.devicePixelRatio();
    return image.pixel(static_cast<int>(logical.x() * ratio),
                       static_cast<int>(logical.y() * ratio));
}

class WindowTest : public ShownForm1Test {
protected:
    void click(const char* button) {
        QWidget* widget = form_->windowedControl(button);
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
    }

    // Picks a row of the bar list through its popup, as a user does.
    void pickBarRow(int row) {
        auto* combo = qobject_cast<QComboBox*>(form_->windowedControl("bars"));
        ASSERT_NE(combo, nullptr);
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        const QRect item = view->visualRect(combo->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    }

    // Clicks "Design" with the boxes answered in order.
    std::vector<BoxAnswerer::Box> design(Answers answers = {}) {
        BoxAnswerer answerer(std::move(answers), [this] { return form_->text("Text6"); });
        click("Command1");
        return answerer.boxes();
    }

    QString caption(const char* label) { return form_->caption(label); }
};

// The controls a completed design shows, by their names.
std::vector<std::string_view> ShownByDesign() {
    std::vector<std::string_view> names;
    for (footing::Slot slot : footing::kFinalDisplaySlots) {
        names.push_back(footing::SlotName(slot));
    }
    return names;
}

TEST_F(WindowTest, DefaultDesignShowsEveryResult) {
    ASSERT_EQ(PixelAt(form().windowlessImage(), PicturePoint(10, 360)), qRgb(255, 255, 0));

    EXPECT_TRUE(design().empty());

    EXPECT_EQ(caption("Label20"), "25");
    EXPECT_EQ(caption("Label21"), "60");
    EXPECT_EQ(caption("Label16"), "225");
    EXPECT_EQ(caption("Label19"), "260");
    EXPECT_EQ(caption("Label18"), "200");
    EXPECT_EQ(caption("Label17"), "165");
    EXPECT_EQ(caption("Label14"), "7.65");
    EXPECT_EQ(form().editText("bars"), "d=12mm");
    EXPECT_EQ(form().selectedRow("bars"), -1);
    for (const char* label : {"jjj", "Label24", "Label25", "Label29", "Label32"}) {
        EXPECT_EQ(caption(label), "7#12/m'") << label;
    }
    EXPECT_EQ(caption("Label10"), "shear stress is safe ");
    EXPECT_EQ(caption("Label11"), "punch safe");
    EXPECT_EQ(caption("Label12"), " Anchorage and flexural Bond stress is safe ");
    for (const char* label : {"Label10", "Label11", "Label12"}) {
        EXPECT_EQ(form().backStyle(label), footing::runtime::BackStyle::Opaque) << label;
        EXPECT_EQ(form().backColor(label), (footing::runtime::Rgb{0, 255, 0})) << label;
    }
    EXPECT_EQ(caption("Label22"), "50");
    EXPECT_EQ(caption("Label23"), "40");
    for (std::string_view control : ShownByDesign()) {
        EXPECT_TRUE(form().isShown(control)) << control;
    }
    // The drawing reads blue on white once the overlays are shown.
    const QImage image = form().windowlessImage();
    EXPECT_EQ(PixelAt(image, PicturePoint(10, 360)), qRgb(255, 255, 255));
    EXPECT_EQ(PixelAt(image, PicturePoint(110, 20)), qRgb(191, 191, 255));
}

// The labels a design writes, the status labels among them.
constexpr const char* kResultLabels[] = {"Label14", "jjj",     "Label16", "Label17", "Label18",
                                         "Label19", "Label20", "Label21", "Label22", "Label23",
                                         "Label24", "Label25", "Label29", "Label32", "Label10",
                                         "Label11", "Label12"};

int CountColour(const QImage& image, const QRect& box, footing::runtime::Rgb colour) {
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            count += footing::testing::ColourAt(image, QPoint(x, y)) == colour ? 1 : 0;
        }
    }
    return count;
}

// What the screen holds after the click, not what the window would paint if asked: each
// result label changed from what it showed before and shows what the window now holds,
// and the three checks are green.
TEST_F(WindowTest, DesignShowsItsResultsOnTheScreen) {
    const QImage before = footing::testing::ShownImage(form());
    ASSERT_FALSE(before.isNull());
    EXPECT_TRUE(design().empty());
    const QImage shown = footing::testing::ShownImage(form());
    const QImage rendered = form().grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), rendered.size());
    ASSERT_EQ(shown.size(), before.size());

    for (const char* label : kResultLabels) {
        const QRect box = footing::testing::DeviceBox(shown, footing::ui::FindForm1Control(label)->place);
        EXPECT_NE(shown.copy(box), before.copy(box)) << label << " did not change on the screen";
        EXPECT_EQ(shown.copy(box), rendered.copy(box))
            << label << " on the screen is not what the window holds: \""
            << form().caption(label).toStdString() << "\"";
    }
    for (const char* status : {"Label10", "Label11", "Label12"}) {
        const QRect box = footing::testing::DeviceBox(shown, footing::ui::FindForm1Control(status)->place);
        EXPECT_GT(CountColour(shown, box, {0, 255, 0}), box.width() * box.height() * 3 / 4)
            << status << " is not green on the screen";
    }
    const QWidget* bars = form().windowedControl("bars");
    const QRect list(bars->geometry().topLeft() * shown.devicePixelRatio(),
                     bars->geometry().size() * shown.devicePixelRatio());
    EXPECT_NE(shown.copy(list), before.copy(list)) << "the bar list did not appear";
}

TEST_F(WindowTest, DesignIsTheDefaultButtonAndLooksIt) {
    auto* design = qobject_cast<QPushButton*>(form().windowedControl("Command1"));
    ASSERT_NE(design, nullptr);
    EXPECT_TRUE(design->isDefault());
    for (const char* other : {"Command2", "Command3"}) {
        EXPECT_FALSE(qobject_cast<QPushButton*>(form().windowedControl(other))->isDefault());
    }
    // The style draws the emphasis: the same button without it looks different.
    const QImage emphasised = design->grab().toImage();
    design->setDefault(false);
    const QImage plain = design->grab().toImage();
    design->setDefault(true);
    EXPECT_NE(emphasised, plain);
}

TEST_F(WindowTest, EnterInATextBoxDesignsLikeTheButton) {
    type("Text3", "80");
    BoxAnswerer answerer({});
    QTest::keyClick(form().windowedControl("Text3"), Qt::Key_Return);
    EXPECT_TRUE(answerer.boxes().empty());
    EXPECT_EQ(caption("Label14"), "7.65");
    EXPECT_TRUE(form().isShown("Shape5"));
}

TEST_F(WindowTest, ThinPadIsRevisedThroughTheInputBoxes) {
    type("Text6", "30");
    const auto boxes = design({QString("35"), QString("40")});

    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "INCREASE THICKNESS");
    EXPECT_EQ(boxes[0].prompt, kShearPrompt);
    EXPECT_EQ(boxes[0].defaultText, "35");
    EXPECT_EQ(boxes[0].position, QPoint(20, 20));
    EXPECT_EQ(boxes[0].observed, "30");
    EXPECT_EQ(boxes[1].defaultText, "40");
    EXPECT_EQ(boxes[1].observed, "35");  // the reply is in the box while the next question is open
    EXPECT_EQ(form().text("Text6"), "40");
    EXPECT_EQ(caption("Label14"), "9.43");
    EXPECT_EQ(caption("Label22"), "40");
    EXPECT_TRUE(form().isShown("Label33"));
}

// A heavy column on weak soil: punching asks four times for a thicker pad; each proposal
// accepted as offered, the design completes at 70 cm.
TEST_F(WindowTest, PunchingRevisesThePadUntilItIsSafe) {
    type("Text3", "200");
    type("Text8", "0.75");
    const auto boxes = design({QString(), QString(), QString(), QString()});

    ASSERT_EQ(boxes.size(), 4u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].title, "INCREASE THICKNESS") << i;
        EXPECT_EQ(boxes[i].prompt, " punch is unsafe increase R/c thickness") << i;
        EXPECT_EQ(boxes[i].observed, QString::number(50 + 5 * static_cast<int>(i))) << i;
        EXPECT_EQ(boxes[i].defaultText, QString::number(55 + 5 * static_cast<int>(i))) << i;
    }
    EXPECT_EQ(form().text("Text6"), "70");
    EXPECT_EQ(caption("Label22"), "70");
    EXPECT_EQ(caption("Label14"), "17.76");
    for (const char* label : {"jjj", "Label24", "Label25", "Label29", "Label32"}) {
        EXPECT_EQ(caption(label), "16#12/m'") << label;
    }
    EXPECT_EQ(caption("Label11"), "punch safe");
    // And the screen shows it.
    const QImage shown = footing::testing::ShownImage(form());
    const QImage rendered = form().grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const char* label : {"Label22", "Label14", "jjj", "Label11"}) {
        const QRect box = footing::testing::DeviceBox(shown, footing::ui::FindForm1Control(label)->place);
        EXPECT_EQ(shown.copy(box), rendered.copy(box)) << label;
    }
}

TEST_F(WindowTest, CancelEndsTheRunKeepingTheThickness) {
    type("Text6", "30");
    const auto boxes = design({std::nullopt});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(form().text("Text6"), "30");
    EXPECT_EQ(caption("Label14"), "13.57");
    for (std::string_view control : ShownByDesign()) {
        EXPECT_FALSE(form().isShown(control)) << control;
    }
    EXPECT_EQ(caption("Label22"), "t rc");
}

TEST_F(WindowTest, ReplyIsShownAsTyped) {
    type("Text6", "30");
    design({QString("40.0")});
    EXPECT_EQ(form().text("Text6"), "40.0");
    EXPECT_EQ(caption("Label22"), "40.0");
}

// The slab minimum, 0.15 × 30 = 4.5 cm2/m, takes 4 bars: the note, and five arranged.
TEST_F(WindowTest, FewBarsAreWarnedAndTheRunCompletes) {
    type("Text2", "25");
    type("Text3", "20");
    type("Text6", "30");
    type("Text8", "0.5");
    const auto boxes = design();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, kFewBarsTitle);
    EXPECT_EQ(boxes[0].prompt, "Note that number of bars must be at least 5 at meter");
    EXPECT_FALSE(boxes[0].hasEditField);
    EXPECT_EQ(caption("Label14"), "4.5");
    EXPECT_EQ(caption("jjj"), "5#12/m'");
    EXPECT_EQ(caption("Label22"), "30");
}

// The status as a user sees it: more than half its box green.
bool ShowsGreen(footing::runtime::Form& form, const char* label) {
    const QImage shown = footing::testing::ShownImage(form);
    const QRect box = footing::testing::DeviceBox(shown, footing::ui::FindForm1Control(label)->place);
    return CountColour(shown, box, {0, 255, 0}) > box.width() * box.height() / 2;
}

TEST_F(WindowTest, BarListRespacesTheSteelAndChecksItsAnchorage) {
    design();
    {
        // 7.65 takes 4 of 16 mm: the note, five arranged; La 105.17 cm anchors them (96 cm).
        BoxAnswerer answerer({});
        pickBarRow(1);
        ASSERT_EQ(answerer.boxes().size(), 1u);
        EXPECT_EQ(answerer.boxes()[0].title, kFewBarsTitle);
    }
    EXPECT_EQ(caption("Label24"), "5#16/m'");
    EXPECT_EQ(caption("Label14"), "7.65");
    EXPECT_TRUE(ShowsGreen(form(), "Label12"));
    {
        // 19 mm bars need 114 cm: the note, then the anchorage warning; the status un-greens.
        BoxAnswerer answerer({});
        pickBarRow(2);
        ASSERT_EQ(answerer.boxes().size(), 2u);
        EXPECT_EQ(answerer.boxes()[0].title, kFewBarsTitle);
        EXPECT_EQ(answerer.boxes()[1].title, "bond is unsafe for this bar diameter");
        EXPECT_EQ(answerer.boxes()[1].prompt, "Bond is unsafe for this bar diameter");
        EXPECT_FALSE(answerer.boxes()[1].hasEditField);
    }
    EXPECT_EQ(caption("Label24"), "5#19/m'");
    EXPECT_EQ(caption("Label12"), "");
    EXPECT_EQ(form().backStyle("Label12"), footing::runtime::BackStyle::Transparent);
    EXPECT_FALSE(ShowsGreen(form(), "Label12"));
    EXPECT_TRUE(ShowsGreen(form(), "Label10")) << "only the anchorage status changes";
    {
        // Back to 12 mm: anchored again, and said so.
        BoxAnswerer answerer({});
        pickBarRow(0);
        EXPECT_TRUE(answerer.boxes().empty());
    }
    EXPECT_EQ(caption("Label25"), "7#12/m'");
    EXPECT_EQ(caption("Label12"), " Anchorage and flexural Bond stress is safe ");
    EXPECT_TRUE(ShowsGreen(form(), "Label12"));
    {
        BoxAnswerer answerer({});
        pickBarRow(1);
    }
    // A new design writes 12 mm bars back, and writing the list's text picks no row.
    EXPECT_TRUE(design().empty());
    EXPECT_EQ(caption("jjj"), "7#12/m'");
    EXPECT_EQ(form().editText("bars"), "d=12mm");
    EXPECT_EQ(form().selectedRow("bars"), -1);
}

// Every design starts from the window's first look: a failed second run shows no result
// of the first, and says why it ended.
TEST_F(WindowTest, FailingRunAfterASuccessfulOneStartsFromTheFirstLook) {
    design();
    type("Text1", "30");
    type("Text8", "0");
    const auto boxes = design();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "The design ended without completing: qa must be more than 0 "
                               "kg/cm2 (read 0 from \"0\").");
    EXPECT_FALSE(boxes[0].hasEditField);
    EXPECT_EQ(caption("Label20"), "30");
    EXPECT_EQ(caption("Label21"), "60");
    EXPECT_EQ(caption("Label16"), "BP");
    EXPECT_EQ(caption("Label14"), "");
    EXPECT_EQ(form().backStyle("Label10"), footing::runtime::BackStyle::Transparent);
    for (std::string_view control : ShownByDesign()) {
        EXPECT_FALSE(form().isShown(control)) << control;
    }
    EXPECT_EQ(form().text("Text8"), "0") << "the input boxes are the user's";
}

// A cancelled second design, as the user sees it: no green status, no blue drawing.
TEST_F(WindowTest, ACancelledSecondDesignShowsNothingOfTheFirst) {
    design();
    ASSERT_TRUE(ShowsGreen(form(), "Label10"));
    type("Text6", "30");
    const auto boxes = design({std::nullopt});
    ASSERT_EQ(boxes.size(), 1u) << "Cancel brings no box of its own";
    const QImage shown = footing::testing::ShownImage(form());
    for (const char* status : {"Label10", "Label11", "Label12"}) {
        EXPECT_FALSE(ShowsGreen(form(), status)) << status;
    }
    // The yellow ground and grey pad of the drawing's own colours, not white and blue.
    EXPECT_EQ(footing::testing::ColourAt(shown, PicturePoint(10, 360) * shown.devicePixelRatio()),
              (footing::runtime::Rgb{255, 255, 0}));
    EXPECT_EQ(caption("Label14"), "13.57") << "what this run reached stays";
    EXPECT_EQ(caption("Label22"), "t rc");
}

// A box whose text is not wholly a number is named, with what it reads as, before the
// design, which then goes on with that value.
TEST_F(WindowTest, AnInputReadOtherwiseThanWrittenIsToldFirst) {
    type("Text8", "1,5");
    const auto boxes = design({QString(), QString(), QString(), QString(), QString()});
    ASSERT_GE(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "qa \"1,5\" reads as 1: only \".\" is a decimal point");
    EXPECT_FALSE(boxes[0].hasEditField);
    EXPECT_EQ(form().text("Text8"), "1,5");
    // Designed with qa 1: A = 120 × 1.1 / 15 = 8.8 m2, so BP = (−0.35 + √(0.35² + 35.2)) / 2,
    // 280 cm where 1.5 gives 225.
    EXPECT_EQ(caption("Label16"), "280");
}

// A failure other than Cancel is told; a rejected reply names the reply.
TEST_F(WindowTest, ARejectedReplyIsTold) {
    type("Text6", "30");
    const auto boxes = design({QString("abc")});
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].prompt,
              "The design ended without completing: the reply \"abc\" is not a number.");
    EXPECT_EQ(form().text("Text6"), "30");
}

TEST_F(WindowTest, PrintWithoutAPrinterBringsTheButtonsBack) {
    design();
    BoxAnswerer answerer({});
    click("Command3");
    EXPECT_TRUE(answerer.boxes().empty());
    for (const char* button : {"Command1", "Command2", "Command3"}) {
        EXPECT_TRUE(form().isShown(button)) << button;
    }
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(window->isVisible() && qobject_cast<const QDialog*>(window) != nullptr)
            << "a dialog was left open: " << window->windowTitle().toStdString();
    }
}

// EXIT ends the whole program with status 0: the window runs in a child process.
TEST(WindowExit, ExitEndsTheProgramWithStatusZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            footing::runtime::Form form(footing::ui::Form1());
            form.show();
            QTimer::singleShot(0, &form, [&form] {
                QTest::mouseClick(form.windowedControl("Command2"), Qt::LeftButton);
            });
            QTimer::singleShot(10000, [] { std::_Exit(3); });  // never hang
            std::exit(QApplication::exec());
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace footing::ui
