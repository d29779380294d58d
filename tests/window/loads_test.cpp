// "Loads and moments…" as a user uses it: a right click on the window, the menu entry, real
// keys and clicks in the dialog, then Design; read back from the labels and the pixels the
// window shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/design_run.h"
#include "engine/load_case.h"
#include "engine/recording_view.h"
#include "engine/slot.h"
#include "runtime/font_mapping.h"
#include "runtime/form.h"
#include "tests/support/shown_image.h"
#include "tests/window/box_answerer.h"
#include "tests/window/shown_form1.h"
#include "tests/window/step_driver.h"
#include "ui/form1.h"

namespace footing::ui {
namespace {

using footing::testing::BoxAnswerer;
using footing::testing::ShownForm1Test;
using footing::testing::StepDriver;

const QString kEntry = QString::fromUtf8("Loads and moments\u2026");
const QString kTitle = QStringLiteral("Loads and moments");
// A point of the window outside the text boxes and the list: the result panel.
constexpr QPoint kOnTheWindow{250, 170};

// The dialog's boxes and check boxes, by the names the tests find them by.
constexpr const char* kBoxes[] = {"momentLong", "momentShort", "dead", "live"};

enum class Press { Ok, Enter, Cancel, Clear };

// What a user does in the dialog before pressing anything: each text typed over a box's
// (a null text leaves the box as it is), each check box ticked or cleared (or left).
struct Entry {
    QString momentLong;
    QString momentShort;
    std::optional<bool> split;
    QString dead;
    QString live;
    std::optional<bool> uplift;
};

// What the dialog showed as it opened, and after each press.
struct DialogSeen {
    QStringList texts;  ///< its labels', check boxes' and buttons' texts
    std::map<std::string, std::string> opened;
    std::map<std::string, bool> enabled;
    std::vector<std::string> problems;  ///< the message shown after each press, "" for none
    std::vector<bool> stillOpen;
};

// The dialog once a user can type into it: open, the active window, its focus in one of its
// boxes. The platform makes it active a little after it opens, and later still on a busy
// machine: until then keys would go to the main window, or to no widget at all.
QDialog* OpenLoadsDialog() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible() || dialog->windowTitle() != kTitle) {
        return nullptr;
    }
    return QApplication::activeWindow() == dialog && dialog->focusWidget() != nullptr ? dialog
                                                                                     : nullptr;
}

void TypeOver(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// A check box set as a user sets it: Space on it when it is not as wanted.
void SetTicked(QCheckBox* box, std::optional<bool> ticked) {
    if (ticked && box->isChecked() != *ticked) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    }
}

QPushButton* Button(QDialog& dialog, const QString& text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text().remove('&') == text) {
            return button;
        }
    }
    return nullptr;
}

void Fill(QDialog& dialog, const Entry& entry) {
    SetTicked(dialog.findChild<QCheckBox*>("splitLoad"), entry.split);
    SetTicked(dialog.findChild<QCheckBox*>("allowUplift"), entry.uplift);
    const std::map<QString, QString> typed = {{"momentLong", entry.momentLong},
                                              {"momentShort", entry.momentShort},
                                              {"dead", entry.dead},
                                              {"live", entry.live}};
    for (const auto& [name, text] : typed) {
        if (!text.isNull()) {
            TypeOver(dialog.findChild<QLineEdit*>(name), text);
        }
    }
}

void Push(QDialog& dialog, Press press) {
    switch (press) {
        case Press::Ok:
            QTest::mouseClick(Button(dialog, "OK"), Qt::LeftButton);
            break;
        case Press::Enter:
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
            break;
        case Press::Cancel:
            QTest::mouseClick(Button(dialog, "Cancel"), Qt::LeftButton);
            break;
        case Press::Clear:
            QTest::mouseClick(Button(dialog, "Clear"), Qt::LeftButton);
            break;
    }
}

class LoadsTest : public ShownForm1Test {
protected:
    // Opens the dialog through the window's context menu, fills it in and presses the
    // buttons in turn, keeping what it showed.
    DialogSeen askLoads(const Entry& entry, const std::vector<Press>& presses) {
        DialogSeen seen;
        std::vector<StepDriver::Step> steps;
        steps.push_back([] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) {
                return false;
            }
            for (QAction* action : menu->actions()) {
                if (action->text() == kEntry && action->isEnabled()) {
                    QTest::mouseClick(menu, Qt::LeftButton, {},
                                      menu->actionGeometry(action).center());
                    return true;
                }
            }
            ADD_FAILURE() << "no enabled menu entry " << kEntry.toStdString();
            QTest::keyClick(menu, Qt::Key_Escape);
            return true;
        });
        steps.push_back([&seen, entry] {
            QDialog* dialog = OpenLoadsDialog();
            if (dialog == nullptr) {
                return false;
            }
            for (const QLabel* label : dialog->findChildren<QLabel*>()) {
                seen.texts << label->text();
            }
            for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
                seen.texts << button->text().remove('&');
            }
            for (const char* name : kBoxes) {
                const auto* box = dialog->findChild<QLineEdit*>(name);
                seen.opened[name] = box->text().toStdString();
                seen.enabled[name] = box->isEnabled();
            }
            Fill(*dialog, entry);
            return true;
        });
        for (const Press press : presses) {
            steps.push_back([&seen, press] {
                QDialog* dialog = OpenLoadsDialog();
                if (dialog == nullptr) {
                    return false;
                }
                Push(*dialog, press);
                const auto* problem = dialog->findChild<QLabel*>("problem");
                seen.problems.push_back(problem->isVisible() ? problem->text().toStdString() : "");
                seen.stillOpen.push_back(dialog->isVisible());
                return true;
            });
        }
        StepDriver driver(std::move(steps));
        QTest::mouseClick(form_->windowHandle(), Qt::RightButton, {}, kOnTheWindow);
        // The command has returned once its menu and dialog are gone.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return driver.Done() && QApplication::activeModalWidget() == nullptr &&
                       QApplication::activePopupWidget() == nullptr;
            },
            StepDriver::kDeadlineMs));
        return seen;
    }

    // Clicks Design, closing any box it opens, and names the boxes.
    std::vector<BoxAnswerer::Box> design() {
        BoxAnswerer answerer({});
        QTest::mouseClick(form_->windowedControl("Command1"), Qt::LeftButton);
        return answerer.boxes();
    }

    // The plan sizes the drawing shows: BP and LP.
    std::pair<std::string, std::string> planSizes() {
        return {form_->caption("Label16").toStdString(), form_->caption("Label19").toStdString()};
    }

    // The loads line as the window holds it: its text while shown, "" when hidden.
    std::string loadsLine() {
        return form_->isShown("loads") ? form_->caption("loads").toStdString() : "";
    }
};

using Sizes = std::pair<std::string, std::string>;
const Sizes kClassicSizes{"225", "260"};

// Each moment tilts the pressure, and the base grows to keep it within qa: 252.48 × 287.48
// cm for 10 t.m along LP, 255.66 × 290.66 cm for 10 t.m along BP; the sign does not matter.
// The loads hold for every later design, through the first look each design starts from,
// until cleared.
TEST_F(LoadsTest, MomentsSizeTheBaseForThisAndLaterDesignsUntilCleared) {
    const struct {
        const char* momentLong;
        const char* momentShort;
        Sizes sizes;
        const char* line;
    } cases[] = {
        {"10", "", {"252", "287"}, "Moments: long 10 t.m, short 0 t.m"},
        {"", "10", {"256", "291"}, "Moments: long 0 t.m, short 10 t.m"},
        {"-10", "", {"252", "287"}, "Moments: long -10 t.m, short 0 t.m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.momentLong) + " / " + c.momentShort);
        const DialogSeen seen =
            askLoads({.momentLong = c.momentLong, .momentShort = c.momentShort}, {Press::Ok});
        ASSERT_EQ(seen.stillOpen, std::vector<bool>{false});
        EXPECT_EQ(loadsLine(), c.line) << "shown as soon as the dialog closes";
        EXPECT_TRUE(design().empty());
        EXPECT_EQ(planSizes(), c.sizes);
        EXPECT_EQ(loadsLine(), c.line) << "the design's first look hid the line";
        EXPECT_TRUE(form().isShown("Shape5")) << "the design did not complete";
        design();
        EXPECT_EQ(planSizes(), c.sizes) << "the next design forgot the loads";
    }
    const DialogSeen cleared = askLoads({}, {Press::Clear});
    ASSERT_EQ(cleared.stillOpen, std::vector<bool>{false});
    EXPECT_EQ(loadsLine(), "");
    EXPECT_FALSE(form().isShown("loads"));
    design();
    EXPECT_EQ(planSizes(), kClassicSizes);
    EXPECT_EQ(loadsLine(), "");
}

// The dialog opens on the loads in force; Cancel leaves them, whatever was typed.
TEST_F(LoadsTest, TheDialogShowsTheLoadsInForceAndCancelKeepsThem) {
    const DialogSeen first = askLoads({.momentLong = "10"}, {Press::Enter});
    for (const char* text :
         {"Long-side moment (t.m)", "Short-side moment (t.m)",
          "Dead and live loads in place of the load box", "Dead load (t)", "Live load (t)",
          "Allow uplift (at least 75 % in contact; transient loads)", "OK", "Cancel", "Clear"}) {
        EXPECT_TRUE(first.texts.contains(text)) << text;
    }
    EXPECT_EQ(first.opened,
              (std::map<std::string, std::string>{
                  {"momentLong", ""}, {"momentShort", ""}, {"dead", ""}, {"live", ""}}));
    EXPECT_FALSE(first.enabled.at("dead")) << "dead and live wait for their check box";
    EXPECT_FALSE(first.enabled.at("live"));
    EXPECT_TRUE(first.enabled.at("momentLong"));

    const DialogSeen second =
        askLoads({.momentLong = "20", .split = true, .dead = "50", .live = "30"}, {Press::Cancel});
    EXPECT_EQ(second.opened.at("momentLong"), "10");
    EXPECT_EQ(second.opened.at("momentShort"), "");
    EXPECT_EQ(loadsLine(), "Moments: long 10 t.m, short 0 t.m");
    design();
    EXPECT_EQ(planSizes(), (Sizes{"252", "287"}));

    // Uplift is said with the moments it is allowed for.
    askLoads({.uplift = true}, {Press::Ok});
    EXPECT_EQ(loadsLine(), "Moments: long 10 t.m, short 0 t.m, uplift allowed");
    const DialogSeen third = askLoads({}, {Press::Cancel});
    EXPECT_EQ(third.opened.at("momentLong"), "10");
}

// A dead and a live load stand in for the load box, which is then not read (its text is
// not even named as unreadable): the window shows what the engine designs with them.
TEST_F(LoadsTest, DeadAndLiveLoadsStandInForTheLoadBox) {
    type("Text3", "abc");
    askLoads({.split = true, .dead = "60", .live = "40"}, {Press::Ok});
    EXPECT_EQ(loadsLine(), "Dead 60 t + live 40 t in place of the load box");
    EXPECT_TRUE(design().empty()) << "the load box was read";

    footing::RecordingView engine = footing::RecordingView::WithWindowDefaults();
    engine.Preset(footing::Slot::Text3, "abc");
    const footing::DesignRecord record =
        footing::DesignRun(engine, footing::LoadCase{.dead = 60, .live = 40});
    ASSERT_TRUE(record.completed) << record.FailureReason();
    for (const char* label : {"Label14", "Label16", "Label17", "Label18", "Label19", "jjj",
                              "Label22", "Label10", "Label11", "Label12"}) {
        EXPECT_EQ(form().caption(label).toStdString(),
                  engine.State(*footing::SlotFromName(label)).text)
            << label;
    }
    // P = 100 t sizes a larger base than the box's 80 t.
    EXPECT_NE(planSizes(), kClassicSizes);

    askLoads({.momentLong = "10"}, {Press::Ok});
    EXPECT_EQ(loadsLine(),
              "Moments: long 10 t.m, short 0 t.m; dead 60 t + live 40 t in place of the load box");
    askLoads({.momentLong = "", .split = false}, {Press::Ok});
    EXPECT_EQ(loadsLine(), "") << "no moment and no split: the classic run again";
    type("Text3", "80");
    design();
    EXPECT_EQ(planSizes(), kClassicSizes);
}

// OK with a box that asks what no design takes keeps the dialog open, naming the box, and
// changes nothing of the loads in force, not even the boxes that were right.
TEST_F(LoadsTest, ABoxNoDesignTakesKeepsTheDialogOpenAndIsNamed) {
    askLoads({.momentLong = "10"}, {Press::Ok});
    const std::string inForce = "Moments: long 10 t.m, short 0 t.m";
    ASSERT_EQ(loadsLine(), inForce);
    const struct {
        Entry entry;
        const char* problem;
    } cases[] = {
        {{.momentLong = "abc"}, "Long-side moment (t.m): \"abc\" is not a number."},
        {{.momentShort = "1,5"}, "Short-side moment (t.m): \"1,5\" is not a number."},
        {{.momentLong = "20", .split = true, .dead = "50", .live = "30 t"},
         "Live load (t): \"30 t\" is not a number."},
        {{.split = true, .dead = "-5", .live = "30"}, "Dead load (t) must be 0 or more."},
        {{.split = true, .dead = "50", .live = "-1"}, "Live load (t) must be 0 or more."},
        {{.split = true, .dead = "0", .live = ""}, "The dead and live loads cannot both be 0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        // OK, then Enter in the box it names, then Cancel.
        const DialogSeen seen = askLoads(c.entry, {Press::Ok, Press::Enter, Press::Cancel});
        EXPECT_EQ(seen.problems, (std::vector<std::string>{c.problem, c.problem, ""}));
        EXPECT_EQ(seen.stillOpen, (std::vector<bool>{true, true, false}));
        EXPECT_EQ(loadsLine(), inForce);
    }
    design();
    EXPECT_EQ(planSizes(), (Sizes{"252", "287"}));
}

// Pixels that are not the white of the window's background.
int Inked(const QImage& image, const QRect& box) {
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            count += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        }
    }
    return count;
}

// How far right of the box's left edge ink reaches, in the image's pixels; 0 for none.
int InkReach(const QImage& image, const QRect& box) {
    for (int x = box.right(); x >= box.left(); --x) {
        for (int y = box.top(); y <= box.bottom(); ++y) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                return x - box.left() + 1;
            }
        }
    }
    return 0;
}

// The line as a user sees it: whole, on the screen's own copy of the window, in its place,
// where nothing else is painted; and on the printed page, which is the window's image.
TEST_F(LoadsTest, TheLineIsOnTheScreenAndOnThePageWhileLoadsAreSet) {
    const footing::runtime::Control& control = *footing::ui::FindForm1Control("loads");
    const auto inkOnScreen = [&] {
        const QImage shown = footing::testing::ShownImage(form());
        return Inked(shown, footing::testing::DeviceBox(shown, control.place));
    };
    design();
    ASSERT_EQ(inkOnScreen(), 0) << "the line's place is not free";
    askLoads({.momentLong = "10", .split = true, .dead = "50", .live = "30"}, {Press::Ok});
    design();
    // Its last word as well as its first: ink as far as the whole text reaches.
    const QString text = form().caption("loads");
    const double reach =
        QFontMetricsF(footing::runtime::MappedFont(control.font, text)).horizontalAdvance(text);
    ASSERT_GT(reach, 300);
    for (const bool page : {false, true}) {
        SCOPED_TRACE(page ? "page" : "screen");
        const QImage image =
            page ? form().windowImage(300.0 / 96) : footing::testing::ShownImage(form());
        const QRect box = footing::testing::DeviceBox(image, control.place);
        const double ratio = image.devicePixelRatio();
        EXPECT_GT(Inked(image, box), 3 * reach * ratio) << "no line of text";
        EXPECT_GT(InkReach(image, box), (reach - 6) * ratio) << "the line is cut short";
        EXPECT_LT(InkReach(image, box), (reach + 6) * ratio);
    }

    askLoads({}, {Press::Clear});
    EXPECT_EQ(inkOnScreen(), 0) << "the line stayed after Clear";
}

}  // namespace
}  // namespace footing::ui
