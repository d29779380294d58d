// footing-cli's drawings: --dxf FILE for one design, --dxf-dir DIR for a schedule, at
// --scale and --founding-level, and --layout FILE for a schedule's foundation layout plan.
// Each file is read back by ezdxf, and converted by LibreCAD; a design that does not
// complete writes none.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/cli_process.h"
#include "tests/cli/temp_dir.h"
#include "tests/drawing/dxf_reading.h"
#include "tests/support/needs_tool.h"

namespace footing::cli {
namespace {

using testing::CliProcess;
using testing::Dimensions;
using testing::FindProgram;
using testing::ReadDxf;
using testing::RectangleOf;
using testing::RunCli;
using testing::RunProgram;
using testing::TempDir;
using testing::Texts;

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Reads the whole file as bytes, in binary mode, so a test can compare a file exactly as written
// (as with "kept.dxf" below); a file that cannot be opened reads as an empty string.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lists only the names directly in the folder, not in its subfolders, and sorts them so the tests
// compare against a fixed vector whatever order the directory yields.
std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::ranges::sort(names);
    return names;
}

// With no design options the CLI designs its default footing; the drawing must read back through
// ReadDxf with no errors and nothing that needed fixing.
TEST(CliDxfTest, DefaultDesignIsDrawnAtItsSizes) {
    TempDir dir;
    const std::string path = dir / "f.dxf";
    const CliProcess run = RunCli({"--dxf", path});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("Design completed."));
    const nlohmann::json dxf = ReadDxf(path);
    EXPECT_THAT(dxf["errors"], IsEmpty());
    EXPECT_THAT(dxf["fixes"], IsEmpty());
    // The footing as built: the design's base of 225.34 × 260.34 cm (shown 225 × 260, on
    // which its 88 t would press 15.04 t/m2 > 15) rounded up to 226 × 261, the pad 60 cm
    // smaller; the notes say so.
    EXPECT_FALSE(RectangleOf(dxf, "concrete", 2610, 2260).is_null());
    // The pad is 60 cm smaller than the base each way: 2610 − 600 = 2010 and 2260 − 600 = 1660 mm.
    EXPECT_FALSE(RectangleOf(dxf, "concrete", 2010, 1660).is_null());
    // The base at the design's rounded-down size must not be drawn at all; only the rounded-up one
    // is.
    EXPECT_TRUE(RectangleOf(dxf, "concrete", 2600, 2250).is_null());
    const std::map<std::string, long> dims = Dimensions(dxf);
    // Each dimension's text is its measurement in whole centimetres, so "226" must measure 2260
    // mm. The 50 and 40 entries are two further measured heights of the section.
    for (const auto& [text, mm] : std::map<std::string, long>{{"226", 2260},
                                                              {"261", 2610},
                                                              {"166", 1660},
                                                              {"201", 2010},
                                                              {"50", 500},
                                                              {"40", 400}}) {
        // ASSERT stops this pass of the loop before at() could throw on a missing text.
        ASSERT_TRUE(dims.contains(text)) << text;
        EXPECT_EQ(dims.at(text), mm);
    }
    EXPECT_THAT(Texts(dxf),
                Contains(HasSubstr("As built: base 226 x 261 cm, pad 166 x 201 x 50 cm")));
    // A footing designed without moments must say nothing about them.
    EXPECT_THAT(Texts(dxf), Not(Contains(HasSubstr("Moments"))));
    // "%%c" is the DXF control code for the diameter sign; mark 01 has 7 bars a metre of 12 mm.
    EXPECT_THAT(Texts(dxf), Contains(HasSubstr("01  7 %%c 12 /m'")));
}

TEST(CliDxfTest, DrawsTheBarShownAfterABarChange) {
    TempDir dir;
    const std::string path = dir / "f.dxf";
    // --bar-row 1 picks another bar from the design's table of choices: 5 a metre of 16 mm.
    const CliProcess run = RunCli({"--bar-row", "1", "--dxf", path});
    EXPECT_EQ(run.status, 0) << run.err;
    // Each check reads the file back afresh.
    EXPECT_THAT(Texts(ReadDxf(path)), Contains(HasSubstr("01  5 %%c 16 /m'")));
    EXPECT_THAT(Texts(ReadDxf(path)), Contains("Shear, punching and anchorage safe"));

    // A bar the design's anchorage length does not anchor: drawn, and said so; exit 1.
    const CliProcess unanchored = RunCli({"--bar-row", "3", "--dxf", path});
    // Exit 1, yet the drawing is still written over the same path, and the next read sees the 22
    // mm bars.
    EXPECT_EQ(unanchored.status, 1);
    const std::vector<std::string> texts = Texts(ReadDxf(path));
    EXPECT_THAT(texts, Contains(HasSubstr("01  5 %%c 22 /m'")));
    EXPECT_THAT(texts, Contains(HasSubstr("Shear and punching safe; anchorage fails for 22 mm")));
}

// --starters: the drawing lists mark 03 with the count, diameter, legs and cut length of the
// bar schedule's own line for it (--bbs), and draws as many bars in the column's plan; the
// default footing's 8 φ16 do not fit their anchorage in the pad, which exits 1 but still
// draws them (the figures by hand are in tests/drawing's starters case: 926/192, 1086 mm).
TEST(CliDxfTest, StartersAreDrawnWithTheBarSchedulesFigures) {
    TempDir dir;
    const std::string path = dir / "f.dxf";
    const std::string bbs = dir / "f.csv";
    const CliProcess run = RunCli({"--starters", "8x16", "--dxf", path, "--bbs", bbs});
    // The starters do not anchor in the pad, so the run exits 1; it still writes both the drawing
    // and the bar schedule.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_THAT(run.err, HasSubstr("starter anchorage 39.4 cm does not fit in the pad"));
    // footing,mark,member,diameter_mm,shape_code,A_mm,B_mm,C_mm,cut_length_mm,bars_each,...
    std::vector<std::string> cells;
    std::istringstream lines(Contents(bbs));
    for (std::string line; std::getline(lines, line);) {
        // Picks the cells of the bar schedule's line for mark 03. The indices used below follow
        // the header above: 3 diameter, 5 A, 6 B, 8 cut length, 9 bars_each.
        if (line.find(",03,") != std::string::npos) {
            std::istringstream row(line);
            for (std::string cell; std::getline(row, cell, ',');) {
                cells.push_back(cell);
            }
        }
    }
    ASSERT_GE(cells.size(), 10u) << Contents(bbs);
    // The expected line is 8 bars of 16 mm, legs 926 and 192 mm, and a cut length of 1086 mm.
    EXPECT_EQ(cells[3] + " " + cells[5] + " " + cells[6] + " " + cells[8] + " " + cells[9],
              "16 926 192 1086 8");
    const nlohmann::json dxf = ReadDxf(path);
    EXPECT_THAT(dxf["errors"], IsEmpty());
    // The texts are joined with newlines so that one HasSubstr finds a note in whichever text
    // holds it.
    std::string notes;
    for (const std::string& text : Texts(dxf)) {
        notes += text + "\n";
    }
    // The drawing's note is built from the schedule's own cells, so the two outputs must agree
    // rather than each merely being plausible.
    EXPECT_THAT(notes, HasSubstr("03: " + cells[9] + " %%c" + cells[3] +
                                 " column starters; BS 8666 shape 11 (" + cells[5] + "/" +
                                 cells[6] + ")"));
    EXPECT_THAT(notes, HasSubstr("cut " + cells[8] + " mm"));
    int starters = 0;
    // Counts the circles of radius 8 mm (a 16 mm bar seen end-on) whose centre lies within |x| <
    // 300 and |y| < 125. That is inside the 600 × 250 mm column, which the plan centres on the
    // origin. The bool adds 0 or 1.
    for (const auto& circle : dxf["circles"]) {
        starters += circle["r"].get<double>() == 8 && std::fabs(circle["x"].get<double>()) < 300 &&
                    std::fabs(circle["y"].get<double>()) < 125;
    }
    EXPECT_EQ(starters, 8);  // inside the 60 x 25 column
}

TEST(CliDxfTest, ADesignThatDoesNotCompleteWritesNoFile) {
    TempDir dir;
    const std::string path = dir / "f.dxf";
    // An existing file at a target path must survive a failed design untouched.
    const std::string kept = dir.Write("kept.dxf", "an earlier drawing");
    // Among them a pad of -20 cm, which once completed and was drawn.
    for (const char* input : {"--qa=0", "--t=-20"}) {
        // Each input is run against a new path and against the existing file, since the two cases
        // can fail differently.
        for (const std::string& target : {path, kept}) {
            const CliProcess run = RunCli({input, "--dxf", target});
            EXPECT_EQ(run.status, 1);
            EXPECT_THAT(run.err, HasSubstr("no drawing written to \"" + target +
                                           "\": the design did not complete"));
        }
    }
    // No new file is written, and the earlier drawing is neither replaced nor removed; no
    // temporary is left behind either.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(Contents(kept), "an earlier drawing");
    EXPECT_EQ(FilesIn(dir / ""), std::vector<std::string>{"kept.dxf"});
}

TEST(CliDxfTest, AFileThatCannotBeWrittenIsAUsageErrorBeforeAnythingRuns) {
    TempDir dir;
    // A folder named like a drawing: opening it as a file fails.
    std::filesystem::create_directory(dir / "folder.dxf");
    for (const std::string& target : {dir / "missing/f.dxf", dir / "folder.dxf"}) {
        // --trace would print as the design runs, so an empty stdout shows that the refusal came
        // before any design ran.
        const CliProcess run = RunCli({"--trace", "--dxf", target});
        // Status 2 is a usage error, as against 1 for a design or write that fails.
        EXPECT_EQ(run.status, 2) << target;
        EXPECT_THAT(run.out, IsEmpty());
        EXPECT_THAT(run.err, HasSubstr("cannot write the drawing to \"" + target + "\": "));
    }
    // Nothing at all is created in the folder, not even the missing subfolder.
    EXPECT_EQ(FilesIn(dir / ""), std::vector<std::string>{"folder.dxf"});
}

TEST(CliDxfTest, OptionsThatCannotGoTogether) {
    // --no-design leaves nothing to draw; --dxf-dir draws a schedule's rows and so needs
    // --schedule; --dxf is for one design, not for a schedule.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--no-design", "--dxf", "/tmp/x.dxf"},
          std::vector<std::string>{"--dxf-dir", "/tmp"},
          std::vector<std::string>{"--schedule", "-", "--dxf", "/tmp/x.dxf"}}) {
        const CliProcess run = RunCli(args);
        // args[0] names the failing case in the message.
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_THAT(run.out, IsEmpty());
    }
}

// C5's zero load makes its design fail. "../C6" has path characters in its id. "c1" differs from
// C1 only in case, and its drawing gets the name "c1-2.dxf".
constexpr const char* kSchedule =
    "id,bc,tc,load,t\n"
    "C1,25,60,80,50\n"
    "C3,30,60,160,60\n"
    "C4,25,60,80,30\n"
    "C5,25,60,0,\n"
    "../C6,25,60,80,\n"
    "c1,30,65,80,\n";

// The last cell of each CSV line after the header (no field here holds a comma).
std::vector<std::string> LastCells(const CliProcess& run) {
    std::vector<std::string> cells;
    // Lines()[0] is the CSV header, so the loop starts at 1.
    const std::vector<std::string> lines = run.Lines();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // A line with no comma gives npos, and npos + 1 wraps to 0, so the whole line is taken as
        // its cell.
        const std::size_t comma = lines[i].rfind(',');
        cells.push_back(lines[i].substr(comma + 1));
    }
    return cells;
}

TEST(CliDxfTest, ScheduleDrawsEachDesignedRowUnderASafeDistinctName) {
    TempDir dir;
    const std::string csv = dir.Write("columns.csv", kSchedule);
    std::filesystem::create_directory(dir / "out");
    // With --format csv the table's last column holds each row's drawing file, which LastCells
    // reads.
    const CliProcess run = RunCli({"--schedule", csv, "--format", "csv", "--dxf-dir", dir / "out"});
    EXPECT_EQ(run.status, 1);  // C5 fails
    ASSERT_FALSE(run.Lines().empty());
    EXPECT_TRUE(run.Lines()[0].ends_with(",status,dxf"));
    // The totals rows close the table, and draw nothing.
    EXPECT_EQ(LastCells(run), (std::vector<std::string>{"C1.dxf", "C3.dxf", "C4.dxf", "",
                                                        "___C6.dxf", "c1-2.dxf", "", ""}));
    EXPECT_EQ(FilesIn(dir / "out"),
              (std::vector<std::string>{"C1.dxf", "C3.dxf", "C4.dxf", "___C6.dxf", "c1-2.dxf"}));
    // Nothing lands outside "out": the "../C6" row did not climb into the parent folder.
    EXPECT_EQ(FilesIn(dir / ""), (std::vector<std::string>{"columns.csv", "out"}));
    const nlohmann::json c3 = ReadDxf(dir / "out/C3.dxf");
    EXPECT_THAT(c3["errors"], IsEmpty());
    EXPECT_THAT(c3["fixes"], IsEmpty());
    EXPECT_THAT(Texts(c3), Contains("C3"));
    EXPECT_EQ(Dimensions(c3).at("328"), 3280);  // BP 3.27868 m, shown as 328
    // Only the file name is sanitized; the drawing still shows the row's id as given.
    EXPECT_THAT(Texts(ReadDxf(dir / "out/___C6.dxf")), Contains("../C6"));
}

TEST(CliDxfTest, GroupedScheduleDrawsEachTypeOncePerColumnSize) {
    TempDir dir;
    const std::string csv = dir.Write("columns.csv", kSchedule);
    // Without --format the table is printed as Markdown, whose cells are bounded by "|".
    const CliProcess run = RunCli({"--schedule", csv, "--group", "--dxf-dir", dir / ""});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.out, HasSubstr("| completed | F2-25x60.dxf, F2-30x65.dxf |"));
    // Type F2 holds rows of two column sizes (C1 and ../C6 at 25 × 60, c1 at 30 × 65), so it gets
    // one drawing per size, suffixed with that size.
    EXPECT_EQ(FilesIn(dir / ""), (std::vector<std::string>{"F1.dxf", "F2-25x60.dxf", "F2-30x65.dxf",
                                                           "F3.dxf", "columns.csv"}));
    const nlohmann::json f2 = ReadDxf(dir / "F2-30x65.dxf");
    EXPECT_THAT(Texts(f2), Contains("F2-30x65"));
    EXPECT_THAT(Texts(f2), Contains("Columns c1"));
    EXPECT_THAT(Texts(f2), Contains("Column 30 x 65 cm, working load 80 t"));
    // A 650 × 300 mm rectangle: this file's column at 30 × 65 cm.
    EXPECT_FALSE(RectangleOf(f2, "concrete", 650, 300).is_null());
    EXPECT_THAT(Texts(ReadDxf(dir / "F2-25x60.dxf")), Contains("Columns C1, ../C6"));
}

// A folder that is not there yet is made (CliOutputs); a file, or a path under one, is none.
TEST(CliDxfTest, AFolderThatCannotTakeDrawingsIsAUsageError) {
    TempDir dir;
    const std::string csv = dir.Write("columns.csv", kSchedule);
    // A path under a file, and the file itself: neither can be a folder, so both are refused with
    // status 2.
    for (const std::string& folder : {csv + "/missing", csv}) {
        const CliProcess run = RunCli({"--schedule", csv, "--dxf-dir", folder});
        EXPECT_EQ(run.status, 2);
        EXPECT_THAT(run.out, IsEmpty());
        EXPECT_THAT(run.err, HasSubstr("cannot write drawings into \"" + folder + "\""));
    }
}

// --group-step types are drawn once per column size their rows stand under, at the type's
// base, with the type's bars and every mark of its bar schedule, starters included.
TEST(CliDxfTest, GroupStepTypesAreDrawnPerColumnSize) {
    TempDir dir;
    const std::string csv = dir.Write("columns.csv",
                                      "id,bc,tc,load,starters\n"
                                      "A1,30,60,80,8x12\n"
                                      "A2,25,60,84,\n"
                                      "A3,30,60,79,\n");
    std::filesystem::create_directory(dir / "out");
    // --group-step 25 groups the three rows into one type with base 250 × 275, drawn once for each
    // of its two column sizes.
    const CliProcess run = RunCli(
        {"--schedule", csv, "--format", "csv", "--group-step", "25", "--dxf-dir", dir / "out"});
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.Lines().size(), 2u);
    EXPECT_THAT(run.Lines()[1], HasSubstr("F1,3,\"A1, A2, A3\",250,275,"));
    // The drawings are listed with the 30 × 60 size first.
    EXPECT_THAT(run.Lines()[1], HasSubstr(",\"F1-30x60.dxf, F1-25x60.dxf\""));
    const nlohmann::json f1 = ReadDxf(dir / "out/F1-30x60.dxf");
    EXPECT_THAT(f1["errors"], IsEmpty());
    EXPECT_THAT(f1["fixes"], IsEmpty());
    const std::vector<std::string> texts = Texts(f1);
    // This file covers only the rows with a 30 × 60 column.
    EXPECT_THAT(texts, Contains("Columns A1, A3"));
    EXPECT_THAT(texts, Contains("Plain footing 250 x 275 cm, tpc 40 cm"));
    // Only A1 has starters, yet they appear in the type's drawing because every mark of the type's
    // bar schedule is drawn.
    EXPECT_THAT(texts, Contains(HasSubstr("03: 8 %%c12 column starters; BS 8666 shape 11")));
    // The notes as one text, as their wrapping leaves them.
    std::string notes;
    for (const std::string& text : texts) {
        // Leading spaces are stripped and the pieces joined with single spaces, so a phrase that
        // the wrapping broke across two texts still matches.
        notes += (notes.empty() ? "" : " ") + text.substr(text.find_first_not_of(' '));
    }
    // The starters belong to one of the type's three rows, and the note says so.
    EXPECT_THAT(notes, HasSubstr("(in 1 of the footings)"));
    // The type's steel in each direction, the largest its rows need: A2's 8.63 cm2/m.
    EXPECT_THAT(texts, Contains(HasSubstr("8.63 cm2/m: 8 %%c 12 /m'")));
}

TEST(CliDxfTest, AMomentsFootingReadsBackClean) {
    TempDir dir;
    const std::string path = dir / "m.dxf";
    const CliProcess run = RunCli({"--moment-long", "12", "--moment-short", "4", "--dxf", path});
    EXPECT_EQ(run.status, 0) << run.err;
    const nlohmann::json dxf = ReadDxf(path);
    EXPECT_THAT(dxf["errors"], IsEmpty());
    EXPECT_THAT(dxf["fixes"], IsEmpty());
    // Moments put a note about the eccentricity "along LR" on the drawing.
    EXPECT_THAT(Texts(dxf), Contains(HasSubstr("along LR")));
}

// The scale and the founding level reach the drawing, of one design and of a schedule.
TEST(CliDxfTest, ScaleAndFoundingLevelAreTheDrawings) {
    TempDir dir;
    const std::string csv = dir.Write("columns.csv", "id,bc,tc,load\nC1,25,60,80\n");
    const std::string one = dir / "one.dxf";
    // The level is given as a separate word here; the schedule run below uses the "=" form.
    ASSERT_EQ(RunCli({"--scale", "1:20", "--founding-level", "-1.5", "--dxf", one}).status, 0);
    std::filesystem::create_directory(dir / "out");
    ASSERT_EQ(RunCli({"--schedule", csv, "--scale", "1:20", "--founding-level=-1.5", "--dxf-dir",
                      dir / "out"})
                  .status,
              0);
    for (const std::string& path : {one, dir / "out/C1.dxf"}) {
        const nlohmann::json dxf = ReadDxf(path);
        EXPECT_THAT(Texts(dxf), Contains("1:20")) << path;
        // The dimension style FOOTING carries the sheet's scale, so dimension sizes follow 1:20.
        EXPECT_EQ(dxf["dimstyles"]["FOOTING"]["scale"], 20);
        std::vector<std::string> plain;
        // The "plain" field of each text as ReadDxf gives it, which is what the level texts are
        // compared against.
        for (const auto& text : dxf["texts"]) {
            plain.push_back(text["plain"]);
        }
        EXPECT_THAT(plain, Contains("-1.50")) << path;  // the underside of the base
        EXPECT_THAT(plain, Contains(HasSubstr("underside of the base at -1.50 (as given)")));
    }
    // By default the datum is the underside of the base, and the drawing says so.
    std::vector<std::string> plain;
    // Writes over one.dxf with a run that gives no --founding-level.
    ASSERT_EQ(RunCli({"--dxf", one}).status, 0);
    const nlohmann::json byDefault = ReadDxf(one);
    for (const auto& text : byDefault["texts"]) {
        plain.push_back(text["plain"]);
    }
    // The literal is split after the escape because a hex escape would otherwise take in the
    // following "0" as a further hex digit.
    EXPECT_THAT(plain, Contains(HasSubstr("underside of the base at \xC2\xB1"
                                          "0.00 (the default datum)")));
}

TEST(CliDxfTest, ABadScaleOrLevelIsAUsageError) {
    // Each bad form must name the 1:N form expected: a bare number, zero, above 1000, a fraction,
    // a numerator other than 1, an empty or trailing part, and a negative N.
    for (const char* scale : {"50", "1:0", "1:1001", "1:2.5", "2:50", "1:", "1:50x", "1:-5"}) {
        const CliProcess run = RunCli({"--scale", scale, "--dxf", "/tmp/x.dxf"});
        EXPECT_EQ(run.status, 2) << scale;
        EXPECT_THAT(run.err, HasSubstr("--scale needs 1:N")) << scale;
    }
    // Both ends of the range 1 to 1000 are accepted, and so is a scale such as 75 that is not
    // among kScales; --no-design checks the option without designing.
    for (const char* scale : {"1:1", "1:1000", "1:75"}) {
        EXPECT_EQ(RunCli({"--scale", scale, "--no-design"}).status, 0) << scale;
    }
    // A level that is not a number is a usage error.
    const CliProcess level = RunCli({"--founding-level", "deep", "--dxf", "/tmp/x.dxf"});
    EXPECT_EQ(level.status, 2);
    EXPECT_THAT(level.err, HasSubstr("--founding-level needs"));
}

// A small building: a grid of 3 x 2 columns, some turned, one without its place.
constexpr const char* kBuilding =
    "id,x,y,angle,bc,tc,load\n"
    "A1,0,0,0,30,60,80\n"
    "A2,5.5,0,90,30,60,120\n"
    "A3,11,0,,30,60,80\n"
    "B1,0,6,45,30,60,150\n"
    "B2,5.5,6,0,30,60,80\n"
    "B3,11,6,-30,30,60,120\n"
    "X9,,,0,30,60,80\n";

// Centre in drawing mm, turn in degrees, and the text found below the column.
struct Place {
    double x, y, angle;
    std::string type;  ///< the text nearest below the column's centre
};

// The CSV places in metres times 1000 give mm. A3's blank angle is expected as 0, and X9, which
// has no place, is not here.
const std::map<std::string, Place> kPlaces = {{"A1", {0, 0, 0}},       {"A2", {5500, 0, 90}},
                                              {"A3", {11000, 0, 0}},   {"B1", {0, 6000, 45}},
                                              {"B2", {5500, 6000, 0}}, {"B3", {11000, 6000, -30}}};

// The column outlines' centres and turns, by the id written nearest above each.
std::map<std::string, Place> ColumnsOf(const nlohmann::json& dxf) {
    std::map<std::string, Place> found;
    for (const auto& polyline : dxf["polylines"]) {
        if (polyline["layer"] != "column") {
            continue;
        }
        // The centre is the mean of the outline's points, each divided by 4; this takes the
        // outline to have four corners.
        const auto& p = polyline["points"];
        double x = 0, y = 0;
        for (const auto& point : p) {
            x += point[0].get<double>() / 4;
            y += point[1].get<double>() / 4;
        }
        // The turn is the direction of the first edge, through atan2 in degrees: a column turned
        // 90 gives 90, and one turned −30 gives −30.
        const double angle = std::atan2(p[1][1].get<double>() - p[0][1].get<double>(),
                                        p[1][0].get<double>() - p[0][0].get<double>()) *
                             180 / 3.14159265358979323846;
        std::string id;
        // 1e300 stands for "nothing found yet", beaten by any real distance.
        double nearest = 1e300;
        for (const auto& text : dxf["texts"]) {
            const double dx = text["x"].get<double>() - x;
            const double dy = text["y"].get<double>() - y;
            // The id is the nearest model-space text above the centre (dy > 0) that is one of
            // kPlaces' ids; the type below takes the nearest text of any kind.
            if (text["space"] == "model" && dy > 0 && std::hypot(dx, dy) < nearest &&
                kPlaces.contains(text["text"])) {
                nearest = std::hypot(dx, dy);
                id = text["text"];
            }
        }
        std::string type;
        nearest = 1e300;
        for (const auto& text : dxf["texts"]) {
            const double dx = text["x"].get<double>() - x;
            const double dy = text["y"].get<double>() - y;
            if (text["space"] == "model" && dy < 0 && std::hypot(dx, dy) < nearest) {
                nearest = std::hypot(dx, dy);
                type = text["text"];
            }
        }
        // An outline with no id text above it is keyed by an empty id, and a second outline with
        // the same id replaces the first. The test's size assertion counts the keys.
        found[id] = {x, y, angle, type};
    }
    return found;
}

TEST(CliDxfTest, LayoutPlacesEveryFootingAtItsColumn) {
    TempDir dir;
    const std::string csv = dir.Write("building.csv", kBuilding);
    // The same checks run ungrouped, with --group and with --group-step.
    for (const std::vector<std::string>& grouping :
         {std::vector<std::string>{}, std::vector<std::string>{"--group"},
          std::vector<std::string>{"--group-step", "25"}}) {
        std::vector<std::string> args = {"--schedule", csv, "--layout", dir / "plan.dxf"};
        args.insert(args.end(), grouping.begin(), grouping.end());
        const CliProcess run = RunCli(args);
        EXPECT_EQ(run.status, 0) << run.err;
        // X9 has no place: a warning only, and the run still exits 0.
        EXPECT_THAT(run.err, HasSubstr("X9) has no x and y: left off the layout plan"));
        EXPECT_THAT(run.err, Not(HasSubstr("not read")));
        const nlohmann::json dxf = ReadDxf(dir / "plan.dxf");
        EXPECT_THAT(dxf["errors"], IsEmpty());
        EXPECT_THAT(dxf["fixes"], IsEmpty());
        const std::map<std::string, Place> columns = ColumnsOf(dxf);
        ASSERT_EQ(columns.size(), kPlaces.size());
        for (const auto& [id, place] : kPlaces) {
            ASSERT_TRUE(columns.contains(id)) << id;
            EXPECT_NEAR(columns.at(id).x, place.x, 1e-6) << id;
            EXPECT_NEAR(columns.at(id).y, place.y, 1e-6) << id;
            // The angle must match to 1e-9 degrees: it is checked as drawn, not rounded.
            EXPECT_NEAR(columns.at(id).angle, place.angle, 1e-9) << id;
            // Grouped, a footing is labelled with its type (F1, F2, ...), else its own id.
            if (grouping.empty()) {
                EXPECT_EQ(columns.at(id).type, id);
            } else {
                EXPECT_THAT(columns.at(id).type, ::testing::MatchesRegex("F[0-9]+")) << id;
            }
        }
        std::set<long> xs, ys;
        for (const auto& line : dxf["lines"]) {
            // A grid line with equal x at both ends is vertical and gives an x; one with equal y
            // gives a y. Rounding to whole mm allows for floating error.
            if (line["layer"] == "grid" && line["a"][0] == line["b"][0]) {
                xs.insert(std::lround(line["a"][0].get<double>()));
            } else if (line["layer"] == "grid" && line["a"][1] == line["b"][1]) {
                ys.insert(std::lround(line["a"][1].get<double>()));
            }
        }
        EXPECT_EQ(xs, (std::set<long>{0, 5500, 11000}));
        EXPECT_EQ(ys, (std::set<long>{0, 6000}));
        const std::vector<std::string> texts = Texts(dxf);
        EXPECT_THAT(texts, Contains("FOOTING TYPES"));
        // X9 does not appear anywhere on the plan.
        EXPECT_THAT(texts, Not(Contains("X9")));
    }
}

TEST(CliDxfTest, LayoutNeedsAScheduleWithPlaces) {
    TempDir dir;
    const std::string csv = dir.Write("columns.csv", kSchedule);
    // kSchedule has no x or y columns, so there is nothing to place.
    const CliProcess noPlaces = RunCli({"--schedule", csv, "--layout", dir / "plan.dxf"});
    EXPECT_EQ(noPlaces.status, 2);
    EXPECT_THAT(noPlaces.out, IsEmpty());
    EXPECT_THAT(noPlaces.err, HasSubstr("--layout needs a schedule with x and y"));
    const CliProcess alone = RunCli({"--layout", dir / "plan.dxf"});
    EXPECT_EQ(alone.status, 2);
    EXPECT_THAT(alone.err, HasSubstr("--layout applies only to --schedule"));
    const CliProcess missing =
        RunCli({"--schedule", dir.Write("b.csv", kBuilding), "--layout", dir / "no/plan.dxf"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_THAT(missing.err, HasSubstr("cannot write the layout plan"));
    // None of the three refusals writes a plan.
    EXPECT_FALSE(std::filesystem::exists(dir / "plan.dxf"));
}

// What LibreCAD says beyond its banner and its progress lines.
std::string Complaints(const CliProcess& run) {
    std::string complaints;
    for (const std::string* text : {&run.out, &run.err}) {
        std::istringstream lines(*text);
        for (std::string line; std::getline(lines, line);) {
            // LibreCAD's progress lines begin with "Printing \"" and end with ">>>>" or "DONE";
            // these, its debug-level line and blank lines are dropped, and anything left counts as
            // a complaint.
            const bool progress = line.starts_with("Printing \"") &&
                                  (line.ends_with(">>>>") || line.ends_with("DONE"));
            if (!progress && line != "RS_DEBUG::setLevel(0)" && !line.empty()) {
                complaints += line + "\n";
            }
        }
    }
    return complaints;
}

// A reader of our own making proves little: LibreCAD's converter prints a drawing and a
// layout plan to PDF without a word of complaint.
TEST(CliDxfTest, LibreCadPrintsTheDrawingAndTheLayoutPlan) {
    const std::string librecad = FindProgram("librecad");
    const std::string pdfinfo = FindProgram("pdfinfo");
    // The test is skipped unless both programs are installed.
    FOOTING_NEEDS_TOOL(!librecad.empty() && !pdfinfo.empty(), "librecad or pdfinfo");
    TempDir dir;
    ASSERT_EQ(RunCli({"--dxf", dir / "footing.dxf"}).status, 0);
    ASSERT_EQ(RunCli({"--schedule", dir.Write("b.csv", kBuilding), "--group", "--layout",
                      dir / "layout.dxf"})
                  .status,
              0);
    std::filesystem::create_directory(dir / "runtime");
    // A private runtime folder with owner-only permissions, given to the converter through
    // XDG_RUNTIME_DIR.
    std::filesystem::permissions(dir / "runtime", std::filesystem::perms::owner_all);
    for (const std::string name : {"footing", "layout"}) {
        // A file it cannot read may leave it waiting on a dialog: the timeout fails it.
        const CliProcess run =
            RunProgram(FindProgram("timeout"), {"120", "env", "QT_QPA_PLATFORM=offscreen",
                                                "XDG_RUNTIME_DIR=" + (dir / "runtime"), librecad,
                                                "dxf2pdf", "-a", dir / (name + ".dxf")});
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        EXPECT_EQ(Complaints(run), "") << name;
        // pdfinfo must read the PDF and find at least one page.
        const CliProcess info = RunProgram(pdfinfo, {dir / (name + ".pdf")});
        EXPECT_EQ(info.status, 0) << name << ": " << info.err;
        EXPECT_THAT(info.out, ::testing::ContainsRegex("Pages: +[1-9]")) << name;
    }
}

}  // namespace
}  // namespace footing::cli
