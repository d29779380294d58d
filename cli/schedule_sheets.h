#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "sheet/sheet_document.h"

namespace footing::cli {

/// A footing of the schedule, or a footing type, as the cover of its sheets lists it.
struct ListedFooting {
    std::string id;       ///< the column's id, or the type's name
    std::string columns;  ///< the type's columns; the id's own for a row
    std::string status;
};

/// What the sheets of a whole schedule show: its table, its footings (or types) and the
/// calculation sheet of each designed one, named by its id, with the command line's project.
struct ScheduleSheets {
    /// The schedule's table as its cells, the heading row first, named as --format md names
    /// its columns.
    std::vector<std::vector<std::string>> table;
    /// How many columns, failed and designed: "48 columns: 3 failed (C7, ...), 45 designed".
    std::string tally;
    std::string sizes;  ///< what the sizes are: "Bases as built: ..."
    std::vector<ListedFooting> footings;  ///< the rows that failed, then each row or type
    std::vector<sheet::SheetDocument> sheets;
};

/// Designs the schedule (the text of options.scheduleFile) again for its sheets, from the
/// schedule's own records of its rows and types: each row as the schedule designs it
/// (as built, every thicker pad accepted, the bar chosen, the row's starters), or, with
/// --group or --group-step, one sheet per type: the design of its column with the largest
/// load as the type builds it (with --group-step on the type's base at its pad). The table is
/// the schedule's own, cell for cell.
/// Returns nothing and says why on err when the schedule cannot be read.
///
///     std::optional<ScheduleSheets> sheets = SheetsOfSchedule(options, csvText, std::cerr);
std::optional<ScheduleSheets> SheetsOfSchedule(const CliOptions& options, const std::string& text,
                                               std::ostream& err);

/// footing-cli --schedule with --sheet-pdf: the schedule as RunScheduleFile runs it, then its
/// sheets in one PDF. Returns the schedule's exit status; 2 when the PDF's place takes no
/// file, 1 when writing it fails after the table went out.
int RunScheduleWithSheets(const CliOptions& options, std::ostream& out, std::ostream& err);

}  // namespace footing::cli
