// The window's context menu, driven as a user drives it: a real right click on the window,
// a click on the command, real keys in the file dialog. What it writes is read back with
// independent readers (pdftotext, ezdxf) and compared with footing-cli's own output.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "cli/command_line.h"
#include "engine/footing_quantities.h"
#include "project/project_data.h"
#include "runtime/form.h"
#include "sheet/sheet_document.h"
#include "tests/cli/cli_process.h"
#include "tests/cli/temp_dir.h"
#include "tests/drawing/dxf_reading.h"
#include "tests/window/shown_form1.h"
#include "tests/window/step_driver.h"
#include "ui/form1.h"
#include "ui/project_settings.h"

namespace footing::ui {
namespace {

using footing::testing::CliProcess;
using footing::testing::RunCli;
using footing::testing::RunProgram;
using footing::testing::ShownForm1Test;
using footing::testing::TempDir;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const QString kSaveSheet = QString::fromUtf8("Save calculation sheet\u2026");
const QString kSaveDrawing = QString::fromUtf8("Save drawing as DXF\u2026");
const QString kCopyResults = QStringLiteral("Copy results");
const QString kLoads = QString::fromUtf8("Loads and moments\u2026");

// A point of the window outside the text boxes and the list: the result panel.
constexpr QPoint kOnTheWindow{250, 170};

struct MenuSeen {
    QString text;
    bool enabled = false;
};

using Driver = footing::testing::StepDriver;

// Closes `count` message boxes as they come.
std::vector<Driver::Step> CloseMessages(int count) {
    std::vector<Driver::Step> steps;
    for (int i = 0; i < count; ++i) {
        steps.push_back([] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return false;
            }
            QTest::keyClick(box, Qt::Key_Return);
            return true;
        });
    }
    return steps;
}

class ExportMenuTest : public ShownForm1Test {
protected:
    // The user's settings (the project the sheet asked last) are the test's own: each test
    // process keeps them in a folder of its own, as ctest runs several at once.
    void SetUp() override {
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(settings_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
        ShownForm1Test::SetUp();
    }

    QTemporaryDir settings_;

    void design() { QTest::mouseClick(form_->windowedControl("Command1"), Qt::LeftButton); }

    // A design that ends on a failure, whose reason comes in a box of its own.
    void failingDesign() {
        Driver closeReason(CloseMessages(1));
        design();
        ASSERT_TRUE(QTest::qWaitFor([&] { return closeReason.Done(); }, Driver::kDeadlineMs));
    }

    // Opens the menu with a right click and chooses `command` (none: Escape); then types
    // `path` into the file dialog, if given, and presses Enter; then closes a message box,
    // if one comes, keeping its text.
    std::vector<MenuSeen> choose(const QString& command, const QString& path = {},
                                 bool expectMessage = false) {
        std::vector<MenuSeen> seen;
        std::vector<Driver::Step> steps;
        steps.push_back([&seen, command] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) {
                return false;
            }
            QAction* target = nullptr;
            for (QAction* action : menu->actions()) {
                seen.push_back({action->text(), action->isEnabled()});
                if (action->text() == command) {
                    target = action;
                }
            }
            if (target != nullptr) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(target).center());
            } else {
                QTest::keyClick(menu, Qt::Key_Escape);
            }
            return true;
        });
        if (command == kSaveSheet) {
            // The project's fields come first: what each box shows is kept, the texts of
            // project_ typed over them, then OK (or Cancel).
            steps.push_back([this] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (dialog == nullptr || dialog->windowTitle() != QStringLiteral("Project")) {
                    return false;
                }
                projectShown_.clear();
                for (const footing::project::ProjectField& field :
                     footing::project::kProjectFields) {
                    auto* box = dialog->findChild<QLineEdit*>(QString::fromUtf8(field.key.data()));
                    projectShown_.push_back(box->text().toStdString());
                    if (const auto typed = projectTyped_.find(std::string(field.key));
                        typed != projectTyped_.end()) {
                        box->selectAll();
                        QTest::keyClicks(box, QString::fromStdString(typed->second));
                    }
                }
                QTest::keyClick(dialog, cancelProject_ ? Qt::Key_Escape : Qt::Key_Return);
                return true;
            });
        }
        if (!path.isEmpty() && !cancelProject_) {
            // A user reads the dialog before typing and looks before pressing Enter; the
            // dialog fills its lists meanwhile (the first one of a program takes a while).
            auto settle = std::make_shared<QElapsedTimer>();
            steps.push_back([path, settle] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (dialog == nullptr) {
                    return false;
                }
                if (!settle->isValid()) {
                    settle->start();
                }
                if (settle->elapsed() < 500) {
                    return false;
                }
                settle->restart();
                auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                name->setFocus();
                name->selectAll();
                QTest::keyClicks(name, path);
                return true;
            });
            // A completion list the typing opened is closed with Escape, then Enter saves.
            steps.push_back([settle] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                auto* name =
                    dialog != nullptr ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
                if (name == nullptr || settle->elapsed() < 500) {
                    return false;
                }
                if (name->completer() != nullptr && name->completer()->popup()->isVisible()) {
                    QTest::keyClick(name->completer()->popup(), Qt::Key_Escape);
                }
                QTest::keyClick(name, Qt::Key_Return);
                return true;
            });
        }
        if (expectMessage) {
            steps.push_back([this] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box == nullptr) {
                    return false;
                }
                message_ = box->text();
                QTest::keyClick(box, Qt::Key_Return);
                return true;
            });
        }
        Driver driver(std::move(steps));
        // Through the window system, as the platform delivers a click: Qt then makes the
        // context menu event itself.
        QTest::mouseClick(form_->windowHandle(), Qt::RightButton, {}, kOnTheWindow);
        // The command has returned once its menu and boxes are gone.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return driver.Done() && QApplication::activeModalWidget() == nullptr &&
                       QApplication::activePopupWidget() == nullptr;
            },
            Driver::kDeadlineMs));
        return seen;
    }

    QString message_;
    // The project dialog of Save calculation sheet: what to type into its boxes by key, what
    // the boxes showed as it opened, and whether to cancel it.
    std::map<std::string, std::string> projectTyped_;
    std::vector<std::string> projectShown_;
    bool cancelProject_ = false;
};

std::vector<bool> Enabled(const std::vector<MenuSeen>& seen) {
    std::vector<bool> enabled;
    for (const MenuSeen& item : seen) {
        enabled.push_back(item.enabled);
    }
    return enabled;
}

TEST_F(ExportMenuTest, DisabledUntilADesignCompletesAndAfterOneThatDoesNot) {
    // The loads, asked for the next design, can be chosen whatever the last one did.
    const std::vector<MenuSeen> before = choose({});
    ASSERT_EQ(before.size(), 4u);
    EXPECT_EQ(before[0].text, kSaveSheet);
    EXPECT_EQ(before[1].text, kSaveDrawing);
    EXPECT_EQ(before[2].text, kCopyResults);
    EXPECT_EQ(before[3].text, kLoads);
    EXPECT_THAT(Enabled(before), ElementsAre(false, false, false, true));

    design();
    EXPECT_THAT(Enabled(choose({})), ElementsAre(true, true, true, true));

    type("Text8", "0");  // no bearing capacity: the run ends early
    failingDesign();
    EXPECT_THAT(Enabled(choose({})), ElementsAre(false, false, false, true));
    type("Text8", "1.5");
    design();
    EXPECT_THAT(Enabled(choose({})), ElementsAre(true, true, true, true));
}

TEST_F(ExportMenuTest, CopyResultsPutsFootingClisReportOnTheClipboard) {
    QGuiApplication::clipboard()->setText("before");
    design();
    choose(kCopyResults);
    const CliProcess cli = RunCli({});
    ASSERT_EQ(cli.status, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), cli.out);
}

TEST_F(ExportMenuTest, CopyResultsFollowsTheBarPicked) {
    design();
    auto* bars = qobject_cast<QComboBox*>(form_->windowedControl("bars"));
    ASSERT_NE(bars, nullptr);
    // d=22 mm: 3 bars, fewer than five, so the engine's note comes; and 60 diameters,
    // 132 cm, are more than the design's La of 105.17 cm, so its warning comes too.
    Driver closeNote(CloseMessages(2));
    bars->showPopup();
    QAbstractItemView* view = bars->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(bars->model()->index(3, 0)).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return closeNote.Done(); }, Driver::kDeadlineMs));
    choose(kCopyResults);
    const std::string copied = QGuiApplication::clipboard()->text().toStdString();
    // Read as a person reads it: 3 bars of 22 mm counted, five arranged, not anchored.
    EXPECT_THAT(copied, HasSubstr("Steel           7.65 cm2/m   5#22/m'\n"));
    EXPECT_THAT(copied, HasSubstr("Anchorage       not passed\n"));
    EXPECT_THAT(copied, HasSubstr("Steel re-spaced with bar-list row 3 (d=22 mm): anchorage fails "
                                  "for 22 mm bars (La 105.17 cm, 132 cm needed).\n"));
    // And as footing-cli reports the same bar, which exits 1 for it.
    const CliProcess cli = RunCli({"--bar-row", "3"});
    EXPECT_EQ(cli.status, 1);
    EXPECT_EQ(copied, cli.out);
}

TEST_F(ExportMenuTest, SavesTheCalculationSheetAsANumberedA4Pdf) {
    footing::ui::StoreProject({});
    TempDir dir;
    design();
    choose(kSaveSheet, QString::fromStdString(dir / "calc.pdf"));
    const std::string pdf = dir / "calc.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const CliProcess info = RunProgram("/usr/bin/pdfinfo", {pdf});
    EXPECT_THAT(info.out, HasSubstr("(A4)"));
    EXPECT_THAT(info.out, ::testing::ContainsRegex("Pages: +[2-9]"));
    // The sheet footing-cli writes of the same design, page for page.
    const CliProcess text = RunProgram("/usr/bin/pdftotext", {"-layout", pdf, "-"});
    ASSERT_EQ(RunCli({"--sheet-pdf", dir / "cli.pdf", "--sheet-html", dir / "cli.html"}).status, 0);
    EXPECT_EQ(text.out, RunProgram("/usr/bin/pdftotext", {"-layout", dir / "cli.pdf", "-"}).out);
    for (const char* figure : {"Footing calculation sheet", "7.65 cm2/m", "punch safe"}) {
        EXPECT_THAT(text.out, HasSubstr(figure));
    }
    // Each page ends with its title block and number.
    const CliProcess first = RunProgram("/usr/bin/pdftotext", {"-f", "1", "-l", "1", pdf, "-"});
    const CliProcess second = RunProgram("/usr/bin/pdftotext", {"-f", "2", "-l", "2", pdf, "-"});
    EXPECT_THAT(first.out, ::testing::ContainsRegex("Sheet 1 of [2-9]\n*\f?$"));
    EXPECT_THAT(second.out, ::testing::ContainsRegex("Sheet 2 of [2-9]\n*\f?$"));
    // And as HTML by its name.
    choose(kSaveSheet, QString::fromStdString(dir / "sheet.html"));
    const CliProcess html = RunProgram("/bin/cat", {dir / "sheet.html"});
    EXPECT_TRUE(html.out.starts_with("<!DOCTYPE html>"));
    EXPECT_EQ(html.out, RunProgram("/bin/cat", {dir / "cli.html"}).out);
}

// The project's fields asked before the file, typed once: the sheet's title block has
// them, and the next save offers them again, in this window and after it is gone; Cancel
// saves nothing.
TEST_F(ExportMenuTest, TheProjectAskedForTheSheetIsKeptForTheNext) {
    footing::ui::StoreProject({});
    TempDir dir;
    design();
    projectTyped_ = {
        {"project", "Clinic, Block B"}, {"engineer", "A. Hassan"}, {"number", "S-104"}};
    choose(kSaveSheet, QString::fromStdString(dir / "first.pdf"));
    EXPECT_THAT(projectShown_, ::testing::Each(""));
    projectTyped_.clear();
    form_.reset(new footing::runtime::Form(footing::ui::Form1()));
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    design();
    choose(kSaveSheet, QString::fromStdString(dir / "second.pdf"));
    EXPECT_THAT(projectShown_,
                ElementsAre("Clinic, Block B", "", "", "A. Hassan", "", "", "", "S-104"));
    for (const char* pdf : {"first.pdf", "second.pdf"}) {
        const CliProcess text = RunProgram("/usr/bin/pdftotext", {"-layout", dir / pdf, "-"});
        EXPECT_THAT(text.out, HasSubstr("Clinic, Block B")) << pdf;
        EXPECT_THAT(text.out, HasSubstr("S-104")) << pdf;
    }
    cancelProject_ = true;
    choose(kSaveSheet, QString::fromStdString(dir / "third.pdf"));
    EXPECT_FALSE(std::filesystem::exists(dir / "third.pdf"));
    footing::ui::StoreProject({});
}

TEST_F(ExportMenuTest, SavesTheSameDrawingAsFootingCli) {
    TempDir dir;
    design();
    choose(kSaveDrawing, QString::fromStdString(dir / "window.dxf"));
    const nlohmann::json window = footing::testing::ReadDxf(dir / "window.dxf");
    EXPECT_THAT(window["errors"], ::testing::IsEmpty());
    // What ezdxf reads in the window's file: the default footing as built, in mm (its base
    // of 225.34 × 260.34 cm, shown 225 × 260, rounded up to 226 × 261, the pad 166 × 201,
    // long side across), its dimensions measuring it ((201 − 60) / 2 = (166 − 25) / 2 =
    // 70.5) and its bars, 01 cut 400 + 1910 + 400 − 48 = 2662 mm.
    EXPECT_FALSE(footing::testing::RectangleOf(window, "concrete", 2610, 2260).is_null());
    EXPECT_FALSE(footing::testing::RectangleOf(window, "concrete", 2010, 1660).is_null());
    EXPECT_EQ(footing::testing::Dimensions(window), (std::map<std::string, long>{{"226", 2260},
                                                                                 {"261", 2610},
                                                                                 {"166", 1660},
                                                                                 {"201", 2010},
                                                                                 {"25", 250},
                                                                                 {"30", 300},
                                                                                 {"60", 600},
                                                                                 {"70.5", 705},
                                                                                 {"50", 500},
                                                                                 {"40", 400}}));
    EXPECT_THAT(footing::testing::Texts(window), ::testing::Contains("01  7 %%c 12 /m'  L=2662"));
    EXPECT_THAT(footing::testing::Texts(window),
                ::testing::Contains("Shear, punching and anchorage safe"));
    // And it is the drawing footing-cli makes of the same design.
    ASSERT_EQ(RunCli({"--dxf", dir / "cli.dxf"}).status, 0);
    const nlohmann::json cli = footing::testing::ReadDxf(dir / "cli.dxf");
    for (const char* part :
         {"entities", "rectangles", "dimensions", "texts", "circles", "layers"}) {
        EXPECT_EQ(window[part], cli[part]) << part;
    }
}

// The drawing's title block names the project the sheet was last saved for.
TEST_F(ExportMenuTest, TheDrawingsTitleBlockHasTheProjectLastGiven) {
    footing::ui::StoreProject({.project = "Clinic, Block B", .number = "S-104"});
    TempDir dir;
    design();
    choose(kSaveDrawing, QString::fromStdString(dir / "window.dxf"));
    const nlohmann::json dxf = footing::testing::ReadDxf(dir / "window.dxf");
    EXPECT_THAT(footing::testing::Texts(dxf),
                ::testing::IsSupersetOf({"Clinic, Block B", "S-104"}));
}

TEST_F(ExportMenuTest, AFileThatCannotBeWrittenSaysWhy) {
    design();
    // A folder that takes no files, even from root.
    choose(kSaveDrawing, QStringLiteral("/sys/footing.dxf"), true);
    EXPECT_THAT(message_.toStdString(),
                ::testing::StartsWith("The drawing could not be saved: cannot write "
                                      "\"/sys/footing.dxf\": "));
    EXPECT_FALSE(std::filesystem::exists("/sys/footing.dxf"));
}

}  // namespace
}  // namespace footing::ui
