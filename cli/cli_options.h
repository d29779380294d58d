#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/footing_dxf.h"
#include "engine/footing_quantities.h"
#include "engine/load_case.h"
#include "engine/slot.h"
#include "project/paper.h"
#include "project/project_data.h"
#include "schedule/schedule_format.h"
#include "schedule/schedule_run.h"

namespace footing::cli {

enum class OutputFormat { Report, Trace, Json, Sheet };

using schedule::ScheduleFormat;

/// What one command line asks for, with the options already applied in the order given,
/// so a later option has overwritten an earlier one.
///
///     CliOptions options;                   // the window's defaults
///     options.Text(Slot::Text6);            // "50"
struct CliOptions {
    CliOptions();

    /// The text of every slot before anything runs; slots never set hold "".
    std::array<std::string, kSlotCount> slotTexts;
    /// Answers to the thickness questions, in the order they are used.
    std::vector<std::string> replies;
    /// Accept the proposed default once the replies are used up.
    bool autoAccept = false;
    /// Read the input options as the window reads its boxes, as far as they are a number,
    /// rather than refusing a text that is not wholly one (--as-typed).
    bool asTyped = false;
    bool runDesign = true;
    /// Bar-list row (0 to 7) to re-space the steel with after the design run.
    std::optional<int> barRow;
    /// With a schedule: pick each footing's bar instead (the later of this and barRow wins).
    bool autoBars = false;
    /// Loads and moments beyond the boxes, a base to check, the step to round sizes up to.
    LoadCase loads;
    /// How deep and wide each footing is dug, and its column's starter bars.
    SiteOptions site;
    OutputFormat format = OutputFormat::Report;
    /// Also write the bar bending schedule as CSV into this file.
    std::optional<std::string> bbsFile;
    /// With a schedule, also write an Excel workbook into this file.
    std::optional<std::string> xlsxFile;
    /// Also write the calculation sheet as HTML into this file.
    std::optional<std::string> sheetHtmlFile;
    /// Also write the calculation sheet as PDF into this file (with a schedule: the
    /// building's, every footing's sheet in one file).
    std::optional<std::string> sheetPdfFile;
    /// The paper the PDF sheet is printed on (--paper).
    project::Paper paper = project::kA4;
    /// Also draw the completed design as DXF into this file.
    std::optional<std::string> dxfFile;
    /// With a schedule, draw each designed row (or footing type) as DXF into this folder.
    std::optional<std::string> dxfDirectory;
    /// The drawings' plotting scale 1:N (--scale); 0 fits each drawing to its sheet.
    int drawingScale = 0;
    /// The level of the underside of the base, m (--founding-level); none: ±0.00.
    std::optional<double> foundingLevel;
    /// With a schedule, also draw the foundation layout plan into this file.
    std::optional<std::string> layoutFile;
    /// The project the outputs belong to, for their title blocks.
    project::ProjectData project;
    /// Design every row of this CSV file ("-": standard input) instead of one footing.
    std::optional<std::string> scheduleFile;
    std::optional<ScheduleFormat> scheduleFormat;
    /// Merge identical footings of the schedule into footing types.
    bool groupSchedule = false;
    /// Bucket the schedule's footings by their plain sides rounded up to this many cm.
    std::optional<double> groupStep;
    /// The option that last set each input box (Text1..Text8), e.g. "--qa" or "--slot Text8";
    /// empty for a box that keeps its default.
    std::array<std::string, 8> inputSources;

    const std::string& Text(Slot slot) const { return slotTexts[SlotIndex(slot)]; }
    std::string& Text(Slot slot) { return slotTexts[SlotIndex(slot)]; }
};

/// A file or folder a command line writes, and what it holds, in the words of its messages.
struct Output {
    std::string_view option;  ///< "--bbs"
    std::string_view holds;   ///< "the bar schedule"
    std::string path;
    bool folder = false;  ///< --dxf-dir: a folder of drawings, made when not there yet
};

/// The files and folders the options write into, in the order footing-cli writes them.
///
///     CliOptions options;
///     options.bbsFile = "bars.csv";
///     OutputsOf(options);   // {{"--bbs", "the bar schedule", "bars.csv", false}}
std::vector<Output> OutputsOf(const CliOptions& options);

/// Why the outputs cannot all be written, naming the file and the reason, or nothing: each
/// file's folder takes a new file, the drawings' folder is one or can be made, and no two
/// outputs, nor an output and the schedule, are the same file. Creates nothing that stays,
/// so it is asked before anything runs.
///
///     options.xlsxFile = "/nonexistent/a.xlsx";
///     UnwritableOutput(options);
///     // "cannot write the workbook to \"/nonexistent/a.xlsx\": No such file or directory"
std::optional<std::string> UnwritableOutput(const CliOptions& options);

/// How a command line's drawings are plotted: --scale, --founding-level, --founding-depth
/// and the project.
drawing::FootingDxfOptions DxfOptionsFrom(const CliOptions& options);

/// The schedule settings a command line asks for: its input options give the defaults.
schedule::ScheduleSettings ScheduleSettingsFrom(const CliOptions& options);

}  // namespace footing::cli
