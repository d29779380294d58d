#pragma once

#include "engine/footing_quantities.h"
#include "engine/load_case.h"

#include <array>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "drawing/footing_dxf.h"
#include "schedule/schedule_format.h"
#include "schedule/schedule_records.h"
#include "schedule/scheduled_footing.h"

namespace footing::schedule {

/// How a schedule is designed and written.
struct ScheduleSettings {
    std::array<std::string, 8> defaults;  ///< texts of Text1..Text8 for values a row leaves out
    ScheduleFormat format = ScheduleFormat::Markdown;
    bool group = false;  ///< merge identical footings into types
    BarChoice bars;      ///< the bar each footing is arranged with after its design
    std::optional<double>
        groupStep;  ///< cm: bucket footings into types designed for the largest load
    /// Draw each designed row (each type when grouped) as DXF into this folder.
    std::optional<std::string> dxfDirectory;
    /// The load case of every row, where its own load-case columns leave it.
    LoadCase loads;
    /// The pit of every footing, and the starters of rows that give none.
    SiteOptions site;
    /// Also write the bar bending schedule of every row (every type when grouped) as CSV.
    std::optional<std::string> bbsFile;
    /// Also write an Excel workbook of the schedule, its types, quantities and bars.
    std::optional<std::string> xlsxFile;
    /// How each drawing of dxfDirectory is plotted: its scale (0 fits it), the founding
    /// level and the project (its founding depth is site's).
    drawing::FootingDxfOptions drawing;
    /// Also draw the foundation layout plan of the rows' x, y and angle into this file.
    std::optional<std::string> layoutFile;
    /// The schedule's file as given, for the workbook's Inputs sheet.
    std::string scheduleFile;
};

/// Designs every row of a CSV schedule and writes one row per column (or, grouped, one
/// per footing type). Rows are read, designed and written one at a time; only grouping
/// keeps anything of them. Bad rows are reported in their status and never stop it. Every
/// row is designed as built: its sized base rounded up to the --round step, or to a whole
/// cm. With records, every row, every type and the tally are also kept there.
/// Returns the exit status: 0 every row designed, 1 some row failed or a file (a drawing,
/// the bar schedule, the workbook, the layout plan) could not be written, none of it left
/// half-written, 2 the schedule could not be read or lacks a required column (a message on
/// err, nothing on out). Whether the files can be written is the caller's to check before
/// (footing-cli checks every path before anything runs); the drawings' folder is made here
/// once the header is read.
///
///     std::istringstream in("id,bc,tc,load\nC1,25,60,80\n");
///     RunSchedule(in, settings, std::cout, std::cerr);   // 0
int RunSchedule(std::istream& in, const ScheduleSettings& settings, std::ostream& out,
                std::ostream& err, ScheduleRecords* records = nullptr);

/// RunSchedule on a file, or on standard input for "-".
int RunScheduleFile(const std::string& path, const ScheduleSettings& settings, std::ostream& out,
                    std::ostream& err);

}  // namespace footing::schedule
