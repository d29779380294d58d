#include "cli/schedule_sheets.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "cli/cli_run.h"
#include "engine/input_boxes.h"
#include "engine/number_rules.h"
#include "files/exit_status.h"
#include "files/replaced_file.h"
#include "schedule/schedule_cells.h"
#include "schedule/schedule_designer.h"
#include "schedule/schedule_records.h"
#include "schedule/schedule_run.h"

namespace footing::cli {

namespace {

// The sheet of a footing as the schedule designed it: its inputs and load case (its base as
// built, or the type's base it was checked on), every thicker pad accepted, then the bar the
// schedule chose, on the row's site.
sheet::SheetDocument SheetOf(const schedule::ScheduledFooting& row, const CliOptions& options) {
    CliOptions one = options;
    for (std::size_t i = 0; i < row.inputs.size(); ++i) {
        one.Text(kInputBoxes[i].slot) = row.inputs[i];
    }
    one.loads = row.loads;
    one.autoAccept = true;
    one.replies.clear();
    one.barRow = options.autoBars ? std::nullopt : options.barRow;
    if (row.starters) {
        one.site.starters = row.starters;
    }
    CliRun run = RunCommand(one);
    if (options.autoBars && run.design && run.design->completed) {
        one.barRow = schedule::AutoBarRow(row.As, run.design->anchorageLength.value_or(0));
        run = RunCommand(one);
    }
    return sheet::BuildSheet(run.design, run.barChange, one.site);
}

double Load(const schedule::ScheduledFooting& footing) {
    return TextToNumber(footing.Input(InputIndex("P"))).value_or(0);
}

// The type's sheet is that of its most heavily loaded footing, as the type builds it.
std::optional<sheet::SheetDocument> TypeSheet(const schedule::ScheduledType& type,
                                              const CliOptions& options) {
    const schedule::ScheduledFooting* largest = nullptr;
    for (const schedule::ScheduledFooting& member : type.members) {
        if (member.completed && (largest == nullptr || Load(member) > Load(*largest))) {
            largest = &member;
        }
    }
    if (largest == nullptr) {
        return std::nullopt;
    }
    sheet::SheetDocument doc = SheetOf(*largest, options);
    doc.footingId =
        type.name + " (" + schedule::JoinedIds(type.ids) + "), designed for " + largest->id;
    return doc;
}

}  // namespace

std::optional<ScheduleSheets> SheetsOfSchedule(const CliOptions& options, const std::string& text,
                                               std::ostream& err) {
    // The table as the schedule writes it in Markdown, cell for cell, with no file of its own
    // written, and the rows and types it designed.
    CliOptions tableOptions = options;
    tableOptions.scheduleFormat = schedule::ScheduleFormat::Markdown;
    tableOptions.dxfDirectory.reset();
    tableOptions.bbsFile.reset();
    tableOptions.xlsxFile.reset();
    tableOptions.layoutFile.reset();
    std::istringstream in(text);
    std::ostringstream table, ignored;  // the table's text is not read: its cells are kept
    schedule::ScheduleRecords records;
    if (schedule::RunSchedule(in, ScheduleSettingsFrom(tableOptions), table, ignored, &records) ==
        2) {
        err << ignored.str();
        return std::nullopt;
    }
    ScheduleSheets sheets;
    sheets.table = std::move(records.table);
    sheets.tally = records.tally.Text();
    sheets.sizes = schedule::AsBuiltNote(options.loads.roundCm);
    // The rows that failed first, as a reviewer looks for them.
    for (const schedule::ScheduledFooting& row : records.rows) {
        if (!row.completed) {
            sheets.footings.push_back({row.id, row.id, row.StatusText()});
        }
    }
    if (!options.groupSchedule && !options.groupStep) {
        for (const schedule::ScheduledFooting& row : records.rows) {
            if (row.completed) {
                sheets.footings.push_back({row.id, row.id, row.StatusText()});
                sheet::SheetDocument doc = SheetOf(row, options);
                doc.footingId = row.id;
                sheets.sheets.push_back(std::move(doc));
            }
        }
    }
    for (const schedule::ScheduledType& type : records.types) {
        sheets.footings.push_back(
            {type.name, schedule::JoinedIds(type.ids), type.footing.StatusText()});
        if (std::optional<sheet::SheetDocument> doc = TypeSheet(type, options)) {
            sheets.sheets.push_back(std::move(*doc));
        }
    }
    for (sheet::SheetDocument& doc : sheets.sheets) {
        doc.project = options.project;
    }
    return sheets;
}

int RunScheduleWithSheets(const CliOptions& options, std::ostream& out, std::ostream& err) {
    const std::string& pdf = *options.sheetPdfFile;
    if (const files::WriteError why = files::ReplacedFile::CanWrite(pdf)) {
        err << "footing-cli: cannot write the sheets to \"" << pdf << "\": " << *why
            << "\nRun footing-cli --help for the options.\n";
        return files::kExitUsage;
    }
    const std::string& path = *options.scheduleFile;
    std::ostringstream text;
    int status = files::kExitDone;
    if (path == "-") {
        // Standard input is read once, for the schedule and for its sheets.
        text << std::cin.rdbuf();
        std::istringstream in(text.str());
        status = schedule::RunSchedule(in, ScheduleSettingsFrom(options), out, err);
    } else {
        status = schedule::RunScheduleFile(path, ScheduleSettingsFrom(options), out, err);
        if (status != files::kExitUsage) {
            text << std::ifstream(path, std::ios::binary).rdbuf();
        }
    }
    if (status == files::kExitUsage) {
        return status;
    }
    const std::optional<ScheduleSheets> sheets = SheetsOfSchedule(options, text.str(), err);
    if (!sheets) {
        return files::kExitUsage;
    }
    if (const files::WriteError why =
            WriteSchedulePdfFile(*sheets, options.project, pdf, options.paper)) {
        err << "footing-cli: writing the sheets to \"" << pdf << "\" failed: " << *why << '\n';
        return files::kExitFailed;  // the table is out: a file that failed, as a drawing did
    }
    return status;
}

}  // namespace footing::cli
