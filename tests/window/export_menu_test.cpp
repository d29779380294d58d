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
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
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
#include "runtime/form.h"
#include "sheet/sheet_document.h"
#include "tests/cli/cli_process.h"
#include "tests/cli/temp_dir.h"
#include "tests/drawing/dxf_reading.h"
#include "tests/window/shown_form1.h"
#include "tests/window/step_driver.h"
#include "ui/form1.h"
#include "ui/sheet_pdf.h"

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
    void design() { QTest::mouseClick(form_->windowedControl("Command1"), Qt::LeftButton); }

    // A design that ends on a failure, whose reason comes in a box of its own.
    void failingDesign() {
        Driver closeReason(CloseMessages(1));
        design();
        ASSERT_TRUE(QTest::qWaitFor([&] { return closeReason.Done(); }, 10'000));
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
        if (!path.isEmpty()) {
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
        EXPECT_TRUE(QTest::qWaitFor([&] { return driver.Done(); }, 10'000));
        QTest::qWait(50);
        return seen;
    }

    QString message_;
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return closeNote.Done(); }, 10'000));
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
    TempDir dir;
    design();
    choose(kSaveSheet, QString::fromStdString(dir / "calc.pdf"));
    const std::string pdf = dir / "calc.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const CliProcess info = RunProgram("/usr/bin/pdfinfo", {pdf});
    EXPECT_THAT(info.out, HasSubstr("(A4)"));
    EXPECT_THAT(info.out, ::testing::ContainsRegex("Pages: +[2-9]"));
    const CliProcess text = RunProgram("/usr/bin/pdftotext", {"-layout", pdf, "-"});
    for (const char* figure : {"Footing calculation sheet", "39.8485 t/m2", "9.81084 t.m/m",
                               "7.65 cm2/m", "punch safe", "Design completed"}) {
        EXPECT_THAT(text.out, HasSubstr(figure));
    }
    // Each page ends with its number.
    const CliProcess first = RunProgram("/usr/bin/pdftotext", {"-f", "1", "-l", "1", pdf, "-"});
    const CliProcess second = RunProgram("/usr/bin/pdftotext", {"-f", "2", "-l", "2", pdf, "-"});
    EXPECT_THAT(first.out, ::testing::ContainsRegex("\n1\n*\f?$"));
    EXPECT_THAT(second.out, ::testing::ContainsRegex("\n2\n*\f?$"));
    // And as HTML by its name.
    choose(kSaveSheet, QString::fromStdString(dir / "sheet.html"));
    const CliProcess html = RunProgram("/bin/cat", {dir / "sheet.html"});
    EXPECT_TRUE(html.out.starts_with("<!DOCTYPE html>"));
    EXPECT_THAT(html.out, HasSubstr("39.8485 t/m2"));
}

TEST_F(ExportMenuTest, SavesTheSameDrawingAsFootingCli) {
    TempDir dir;
    design();
    choose(kSaveDrawing, QString::fromStdString(dir / "window.dxf"));
    const nlohmann::json window = footing::testing::ReadDxf(dir / "window.dxf");
    EXPECT_THAT(window["errors"], ::testing::IsEmpty());
    // What ezdxf reads in the window's file: the default design's outlines in mm (LP × BP
    // and LR × BR, long side across), its dimension texts over them and its bars.
    EXPECT_FALSE(footing::testing::RectangleOf(window, "concrete", 2603.434, 2253.434).is_null());
    EXPECT_FALSE(footing::testing::RectangleOf(window, "concrete", 2003.434, 1653.434).is_null());
    EXPECT_EQ(
        footing::testing::Dimensions(window),
        (std::map<std::string, long>{
            {"225", 2253}, {"260", 2603}, {"165", 1653}, {"200", 2003}, {"50", 500}, {"40", 400}}));
    EXPECT_THAT(footing::testing::Texts(window), ::testing::Contains("01 7#12/m'"));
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

TEST_F(ExportMenuTest, AFileThatCannotBeWrittenSaysWhy) {
    design();
    // A folder that takes no files, even from root.
    choose(kSaveDrawing, QStringLiteral("/sys/footing.dxf"), true);
    EXPECT_THAT(message_.toStdString(),
                ::testing::StartsWith("The drawing could not be saved: cannot write "
                                      "\"/sys/footing.dxf\": "));
    EXPECT_FALSE(std::filesystem::exists("/sys/footing.dxf"));
}

TEST(SheetPdfTest, WritesTheSheetOfARunWithRevisions) {
    TempDir dir;
    footing::cli::CliOptions options;
    options.Text(footing::Slot::Text6) = "30";
    options.replies = {"35", "40"};
    const footing::cli::CliRun run = footing::cli::RunCommand(options);
    const std::string pdf = dir / "sheet.pdf";
    const auto why = footing::ui::WriteSheetPdf(
        footing::sheet::BuildSheet(run.design, run.barChange), QString::fromStdString(pdf));
    ASSERT_FALSE(why.has_value()) << *why;
    const CliProcess text = RunProgram("/usr/bin/pdftotext", {"-layout", pdf, "-"});
    for (const char* figure : {"39.8485 t/m2", "9.81084 t.m/m", "qs > qcu: 91.9252 >", "9.43 cm2/m",
                               "Quantity", "Utilisation", "Design completed after 3 passes"}) {
        EXPECT_THAT(text.out, HasSubstr(figure));
    }
    // Every word within the printable width of A4 (14 mm margins).
    const CliProcess bbox = RunProgram("/usr/bin/pdftotext", {"-bbox", pdf, "-"});
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)")re");
    const double margin = 14 * 72 / 25.4;
    int words = 0;
    for (std::sregex_iterator it(bbox.out.begin(), bbox.out.end(), word), end; it != end; ++it) {
        EXPECT_GE(std::stod((*it)[1]), margin - 1);
        EXPECT_LE(std::stod((*it)[2]), 595.276 - margin + 1);
        ++words;
    }
    EXPECT_GT(words, 500);
}

// A design with moments: the PDF has the sheet's pressure picture, painted from the marks
// the HTML page writes as SVG, and every direction's table.
TEST(SheetPdfTest, WritesThePressurePictureOfADesignWithMoments) {
    TempDir dir;
    footing::cli::CliOptions options;
    options.loads = footing::LoadCase{.momentLong = 60,
                                      .momentShort = 20,
                                      .allowUplift = true,
                                      .plain = footing::GivenBase{.B = 300, .L = 340}};
    options.Text(footing::Slot::Text8) = "3";
    options.autoAccept = true;
    const footing::cli::CliRun run = footing::cli::RunCommand(options);
    ASSERT_TRUE(run.design && run.design->completed);
    const std::string pdf = dir / "moments.pdf";
    const auto why = footing::ui::WriteSheetPdf(
        footing::sheet::BuildSheet(run.design, run.barChange), QString::fromStdString(pdf));
    ASSERT_FALSE(why.has_value()) << *why;
    const CliProcess text = RunProgram("/usr/bin/pdftotext", {"-layout", pdf, "-"});
    for (const char* words :
         {"Soil pressure under the base", "Long direction: 1 m strip along LR",
          "Short direction: one-way shear", "Punching, raised for the moments"}) {
        EXPECT_THAT(text.out, HasSubstr(words));
    }
    // One picture, the base's, drawn at four pixels per point of the page's own.
    const CliProcess images = RunProgram("/usr/bin/pdfimages", {"-list", pdf});
    EXPECT_THAT(images.out, ::testing::ContainsRegex("image +1920 +1200 "));
}

// A completed design ends with the quantities and bar schedule of the footing as built, as
// the HTML sheet has them (figures worked out by hand in tests/sheet/sheet_quantities_test);
// a pad too thin for the starters says so in words that stand out. A design that did not
// complete has no such section.
TEST(SheetPdfTest, EndsACompletedDesignWithItsQuantitiesAndBarSchedule) {
    TempDir dir;
    const struct {
        const char* name;
        std::vector<std::string> args;
        footing::SiteOptions site;
        std::vector<std::string> shown;  // a regular expression each, read across the page
        std::vector<std::string> absent;
    } cases[] = {
        {"default",
         {},
         {},
         {"Quantities and bar schedule", "Vp .* 2\\.3400 m3", "Vr .* 1\\.6500 m3",
          "Shape codes as BS 8666 gives them",
          "01 +pad, along L, +12 +21 +400 +1900 +400 +2652 +12 +0\\.888 +28\\.27",
          "02 +pad, along B, +12 +21 +388 +1550 +388 +2278 +15 +0\\.888 +30\\.36",
          "Total steel: 58\\.63 kg"},
         {"Warning", "column starters"}},
        {"starters 8x16",
         {},
         {.starters = footing::Starters{8, 16}},
         // "column starters" wraps in its column: the row reads across on its first line.
         {"03 +column +16 +11 +926 +192 +1086 +8 +1\\.580 +13\\.72", "Total steel: 72\\.36 kg",
          "Warning: starter anchorage 39\\.4 cm does not fit in the pad \\(37\\.8 cm\\)\\."},
         {}},
        {"shear question cancelled",
         {"--t", "30"},
         {},
         {"The design ended early"},
         {"Quantities and bar schedule", "Bar bending schedule", "Total steel"}},
    };
    for (const auto& c : cases) {
        const footing::cli::CliRun run =
            footing::cli::RunCommand(footing::cli::ParseCommandLine(c.args).options);
        const std::string pdf = dir / "quantities.pdf";
        const auto why = footing::ui::WriteSheetPdf(
            footing::sheet::BuildSheet(run.design, run.barChange, c.site),
            QString::fromStdString(pdf));
        ASSERT_FALSE(why.has_value()) << *why;
        const CliProcess text = RunProgram("/usr/bin/pdftotext", {"-layout", pdf, "-"});
        ASSERT_EQ(text.status, 0) << text.err;
        for (const std::string& shown : c.shown) {
            EXPECT_THAT(text.out, ::testing::ContainsRegex(shown)) << c.name;
        }
        for (const std::string& absent : c.absent) {
            EXPECT_THAT(text.out, ::testing::Not(HasSubstr(absent))) << c.name;
        }
    }
}

}  // namespace
}  // namespace footing::ui
