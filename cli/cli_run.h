#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/schedule_sheets.h"
#include "engine/bar_change.h"
#include "engine/design_record.h"
#include "engine/recording_view.h"
#include "engine/take_off.h"
#include "files/write_error.h"
#include "project/paper.h"
#include "sheet/sheet_document.h"
#include "sketch/drawn_footing.h"

namespace footing::cli {

/// One engine operation of a command run, and how many view calls had been logged when
/// it returned, so that a trace can mark where it ended.
struct EngineStep {
    enum class Kind { Design, Bars };

    Kind kind = Kind::Design;
    std::size_t callsLogged = 0;
    bool completed = true;  ///< a design run that ended early has false
};

/// What a command run did: the record of its design and of the bar change after it, which
/// every output reads; and the view it ran against, with its call log and final slot
/// states, for the outputs that are about the view (--trace, --slot and --json's slots).
struct CliRun {
    std::optional<DesignRecord> design;  ///< absent when no design was run
    std::optional<BarChange> barChange;  ///< the bar change after it, if one was asked for
    /// The thickness box's text as given, for a report of a run that never read it.
    std::string thicknessBox;
    RecordingView view;
    std::vector<EngineStep> steps;
    /// The footing to draw, after any bar change; absent unless the design completed.
    std::optional<sketch::DrawnFooting> drawing;
    /// Its quantities and bar schedule, on the site the options give; absent likewise.
    std::optional<FootingTakeOff> takeOff;
};

/// Presets every slot, queues the replies, then runs the design and the bar change that
/// the options ask for.
CliRun RunCommand(const CliOptions& options);

/// Whether this footing-cli writes PDF: only a build with Qt has the writer.
bool HasPdfWriter();

/// Writes a calculation sheet as PDF with the window's own writer, on that paper, each page
/// with doc's title block. Why it could not, or nothing; only with HasPdfWriter().
///
///     WriteSheetPdfFile(BuildSheet(run.design), "sheet.pdf", project::kA4);
files::WriteError WriteSheetPdfFile(const sheet::SheetDocument& doc, const std::string& path,
                                    const project::Paper& paper);

/// Writes a whole schedule's sheets as one PDF: a cover with the project and the footings,
/// the schedule's table, then every sheet, numbered through the file.
files::WriteError WriteSchedulePdfFile(const ScheduleSheets& sheets,
                                       const project::ProjectData& project, const std::string& path,
                                       const project::Paper& paper);

/// 0 when the design completed or none was run, 1 when it ended without completing, a
/// bar change after it picked a bar that its anchorage length does not anchor, or the
/// starters asked for do not fit in its pad.
int ExitStatus(const CliRun& run);

}  // namespace footing::cli
