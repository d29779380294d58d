/*
 * Drives a whole schedule run. RunSchedule reads and checks the header, then the optional layout
 * columns and drawings folder, and designs rows one at a time. Each row goes to the layout, the
 * book's counts, the kept records, and then to exactly one of the step buckets, exact grouping or
 * the row table. After the rows come the grouped types and the totals; the table is flushed, and
 * then the bar schedule, workbook, layout and drawings are written. Header and input problems
 * return kExitUsage. A failed or unbuildable row, or a file not written, returns kExitFailed.
 */
#include "schedule/schedule_run.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <utility>
#include <variant>
#include <vector>

#include "engine/number_rules.h"
#include "files/exit_status.h"
#include "files/replaced_file.h"
#include "schedule/csv_reader.h"
#include "schedule/schedule_book.h"
#include "schedule/schedule_buckets.h"
#include "schedule/schedule_cells.h"
#include "schedule/schedule_columns.h"
#include "schedule/schedule_designer.h"
#include "schedule/schedule_drawings.h"
#include "schedule/schedule_groups.h"
#include "schedule/schedule_layout.h"
#include "schedule/table_writer.h"
#include "workbook/write_workbook.h"

namespace footing::schedule {

namespace {

// A header written with another separator reads as one field: name the separator.
std::string OtherSeparator(const std::vector<std::string>& header) {
    // Semicolons are looked for before tabs in every field, so a header holding both is reported
    // as ';'. An empty result means neither was found.
    for (const auto& [separator, name] : {std::pair{';', "';'"}, std::pair{'\t', "tabs"}}) {
        for (const std::string& field : header) {
            if (field.find(separator) != std::string::npos) {
                return std::string("the schedule is separated by ") + name + ": use ','";
            }
        }
    }
    return {};
}

// It always returns kExitUsage, so callers can return its result directly.
int Unreadable(std::ostream& err, const std::string& why) {
    err << "footing-cli: " << why << '\n';
    return files::kExitUsage;
}

// What the workbook's Inputs sheet gives: the options the schedule was designed with.
std::vector<std::pair<std::string, std::string>> InputsOf(const ScheduleSettings& settings) {
    // Every input box is listed with its default, even an empty one.
    std::vector<std::pair<std::string, std::string>> inputs;
    inputs.emplace_back("schedule", settings.scheduleFile);
    for (std::size_t i = 0; i < kInputBoxes.size(); ++i) {
        inputs.emplace_back("--" + std::string(kInputBoxes[i].name) + " (rows that give none)",
                            settings.defaults[i]);
    }
    if (settings.group) {
        inputs.emplace_back("--group", "identical footings merged into types");
    }
    if (settings.groupStep) {
        inputs.emplace_back("--group-step", NumberText(*settings.groupStep) + " cm");
    }
    // Automatic bars take precedence over a fixed bar row.
    if (settings.bars.automatic) {
        inputs.emplace_back("--bars", "auto");
    } else if (settings.bars.row) {
        inputs.emplace_back("--bar-row", std::to_string(*settings.bars.row));
    }
    const LoadCase& loads = settings.loads;
    // Both moments are listed when either is nonzero.
    if (loads.momentLong != 0 || loads.momentShort != 0) {
        inputs.emplace_back("--moment-long", NumberText(loads.momentLong) + " t.m");
        inputs.emplace_back("--moment-short", NumberText(loads.momentShort) + " t.m");
    }
    if (loads.allowUplift) {
        inputs.emplace_back("--allow-uplift", "yes");
    }
    // A roundCm of 0 or below reads "none given".
    inputs.emplace_back("--round", loads.roundCm > 0 ? NumberText(loads.roundCm) + " cm"
                                                     : std::string("none given"));
    inputs.emplace_back("sizes", AsBuiltNote(loads.roundCm));
    inputs.emplace_back("--founding-depth", DecimalsText(settings.site.foundingDepth, 2) + " m");
    inputs.emplace_back("--working-space", NumberText(settings.site.workingSpace) + " cm");
    inputs.emplace_back("--starters", settings.site.starters ? settings.site.starters->Text()
                                                             : "none (rows may give their own)");
    return inputs;
}

// The workbook, put in place only when whole; its reason names the file.
files::WriteError WriteWorkbookFile(const std::string& target,
                                    const std::vector<workbook::Sheet>& sheets) {
    return workbook::WriteWorkbook(target, sheets);
}

// Writes the bar schedule and the workbook the settings ask for; false, saying why, when
// one could not be written.
bool WriteBook(const ScheduleBook& book, const ScheduleSettings& settings, std::ostream& err) {
    // Both files are attempted even when the first fails; written only records that some write
    // failed.
    bool written = true;
    if (settings.bbsFile) {
        const std::string csv = book.BbsCsv();
        if (const files::WriteError why = files::WriteReplacing(
                *settings.bbsFile, [&](std::ostream& file) { file << csv; })) {
            err << "footing-cli: writing the bar schedule to \"" << *settings.bbsFile
                << "\" failed: " << *why << '\n';
            written = false;
        }
    }
    if (settings.xlsxFile) {
        if (const files::WriteError why =
                WriteWorkbookFile(*settings.xlsxFile, book.Sheets(InputsOf(settings)))) {
            err << "footing-cli: " << *why << '\n';
            written = false;
        }
    }
    return written;
}

}  // namespace

int RunSchedule(std::istream& in, const ScheduleSettings& settings, std::ostream& out,
                std::ostream& err, ScheduleRecords* records) {
    CsvReader reader(in);
    CsvRecord record;
    // An empty stream and a read error are told apart by Failed().
    if (!reader.Next(record)) {
        return Unreadable(err, reader.Failed() ? "the schedule cannot be read"
                                               : "the schedule is empty: it needs a header line "
                                                 "with the columns id, bc, tc and load");
    }
    const auto header = ScheduleColumns::FromHeader(record.fields);
    if (const auto* problem = std::get_if<std::string>(&header)) {
        // A header that fails the column check is checked for another separator first:
        // "id;bc;tc;load" reads as one field holding ';', so the message names the separator
        // instead of listing missing columns.
        if (const std::string separator = OtherSeparator(record.fields); !separator.empty()) {
            return Unreadable(err, separator);
        }
        return Unreadable(err, "the schedule's header " + *problem);
    }

    std::optional<ScheduleLayout> layout;
    // The layout columns are checked before the drawings folder is made, so this usage error
    // creates nothing.
    if (settings.layoutFile) {
        auto placed = ScheduleLayout::FromHeader(record.fields);
        if (const auto* lacks = std::get_if<std::string>(&placed)) {
            err << "footing-cli: --layout needs a schedule with x and y: the schedule " << *lacks
                << "\nRun footing-cli --help for the options.\n";
            return files::kExitUsage;
        }
        layout.emplace(std::move(std::get<ScheduleLayout>(placed)));
    }
    // The drawings' folder is made only for a schedule that runs.
    std::optional<ScheduleDrawings> drawings;
    if (settings.dxfDirectory) {
        // The folder is made only after the header has passed, as the comment above says.
        if (const files::WriteError why = files::MakeFolder(*settings.dxfDirectory)) {
            return Unreadable(
                err, "cannot write drawings into \"" + *settings.dxfDirectory + "\": " + *why);
        }
        drawing::FootingDxfOptions options = settings.drawing;
        // The drawings take their founding depth from the site options, whatever settings.drawing
        // held.
        options.foundingDepth = settings.site.foundingDepth;
        drawings.emplace(*settings.dxfDirectory, err, std::move(options));
    }
    ScheduleDrawings* const drawn = drawings ? &*drawings : nullptr;
    const ScheduleColumns& columns = std::get<ScheduleColumns>(header);
    err << UnreadColumnsWarning(columns);
    // Moment columns are shown when the schedule has load columns or the settings ask for a
    // non-classic load case.
    const bool moments = columns.HasLoadColumns() || !settings.loads.Classic();
    const ScheduleDesigner designer(columns, settings.defaults, settings.bars, drawn != nullptr,
                                    settings.loads, settings.site);
    // With records, every row the table writes is also kept as cells in records->table.
    TableWriter table(out, settings.format, records != nullptr ? &records->table : nullptr);
    ScheduleBook book(settings.bbsFile.has_value(), settings.xlsxFile.has_value());
    book.SetLayout(layout ? &*layout : nullptr);
    book.SetRecords(records);
    // Whole rows are kept when the book or the records need them, and bar marks when a bar
    // schedule or workbook is asked for.
    ScheduleGroups groups(book.KeepsRows() || records != nullptr,
                          settings.bbsFile || settings.xlsxFile);
    std::optional<ScheduleBuckets> buckets;
    if (settings.groupStep) {
        buckets.emplace(*settings.groupStep, designer);
    }
    // When both options are given, buckets are checked first in the loop, so --group-step wins.
    // Ungrouped rows stream out one by one, so their header goes first.
    const bool grouped = settings.group || buckets;
    if (!grouped) {
        book.RowHeader(table, settings.format, drawn != nullptr, moments);
    }
    // One footing object is reused for every row.
    ScheduledFooting footing;
    bool anyFailed = false;
    while (reader.Next(record)) {
        designer.Design(record, footing);
        if (layout) {
            layout->Place(record, footing, err);
        }
        // A completed but unbuildable row counts as a failure too.
        anyFailed = anyFailed || !footing.completed || footing.Unbuildable();
        book.Count(footing);
        if (records != nullptr) {
            // The kept copy drops its drawing, as ScheduleRecords describes.
            records->rows.push_back(footing);
            records->rows.back().drawing.reset();
        }
        if (buckets) {
            buckets->Add(footing);
        } else if (settings.group) {
            groups.Add(footing);
        } else {
            book.Row(table, footing, drawn, moments);
        }
    }
    // On a read error, whatever rows are buffered are flushed, and the run stops with no totals
    // and no files.
    if (reader.Failed()) {
        table.Flush();
        return Unreadable(err,
                          "reading the schedule failed after line " + std::to_string(record.line));
    }
    if (buckets) {
        // Write is called before anyFailed is tested, so the types are always written.
        anyFailed = !buckets->Write(table, settings.format, drawn, book) || anyFailed;
    } else if (settings.group) {
        groups.Write(table, settings.format, drawn, book);
    }
    // Totals follow the rows or the grouped types.
    book.Totals(table, drawn != nullptr, grouped, moments);
    table.Flush();
    if (records != nullptr) {
        records->tally = book.Tally();
    }
    // The table is out: a file that fails now is one that failed, as a drawing is.
    bool written = WriteBook(book, settings, err);
    if (layout) {
        // A scale of 0 is passed here, with the drawings' project.
        const drawing::LayoutDxfOptions options{.scale = 0, .project = settings.drawing.project};
        if (const files::WriteError why = layout->Write(*settings.layoutFile, options)) {
            err << "footing-cli: " << *why << '\n';
            written = false;
        }
    }
    // A drawing that failed during the run makes the run fail as well.
    if (drawn != nullptr && !drawn->AllWritten()) {
        written = false;
    }
    return anyFailed || !written ? files::kExitFailed : files::kExitDone;
}

int RunScheduleFile(const std::string& path, const ScheduleSettings& settings, std::ostream& out,
                    std::ostream& err) {
    // A path of "-" reads the schedule from standard input.
    if (path == "-") {
        return RunSchedule(std::cin, settings, out, err);
    }
    std::error_code ignored;
    // A directory gets its own message instead of relying on the open's errno.
    if (std::filesystem::is_directory(path, ignored)) {
        return Unreadable(err, "cannot read the schedule \"" + path + "\": it is a directory");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Unreadable(err,
                          "cannot open the schedule \"" + path + "\": " + std::strerror(errno));
    }
    return RunSchedule(file, settings, out, err);
}

}  // namespace footing::schedule
