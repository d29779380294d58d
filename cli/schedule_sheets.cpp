#include "cli/schedule_sheets.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <variant>

#include "cli/cli_run.h"
#include "engine/input_boxes.h"
#include "engine/number_rules.h"
#include "files/replaced_file.h"
#include "schedule/csv_reader.h"
#include "schedule/schedule_columns.h"
#include "schedule/schedule_designer.h"
#include "schedule/schedule_run.h"

namespace footing::cli {

namespace {

// The cells of one line of a Markdown table: "| a | b |" gives a and b.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] != '|') {
            cell += line[i];
            continue;
        }
        const std::size_t first = cell.find_first_not_of(' ');
        const std::size_t last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
        cell.clear();
    }
    return cells;
}

// The schedule's rows as its designer reads and designs them, in the file's order.
std::optional<std::vector<schedule::ScheduledFooting>> Rows(const CliOptions& options,
                                                            std::istream& in) {
    schedule::CsvReader reader(in);
    schedule::CsvRecord record;
    if (!reader.Next(record)) {
        return std::nullopt;
    }
    const auto header = schedule::ScheduleColumns::FromHeader(record.fields);
    const auto* columns = std::get_if<schedule::ScheduleColumns>(&header);
    if (columns == nullptr) {
        return std::nullopt;
    }
    const schedule::ScheduleSettings settings = ScheduleSettingsFrom(options);
    const schedule::ScheduleDesigner designer(*columns, settings.defaults, settings.bars, false,
                                              settings.loads, settings.site);
    std::vector<schedule::ScheduledFooting> rows;
    while (reader.Next(record)) {
        designer.Design(record, rows.emplace_back());
    }
    return rows;
}

// The sheet of one row's design, as the schedule designed it: its inputs and load case,
// every thicker pad accepted, then the bar the schedule chose, on the row's site.
sheet::SheetDocument SheetOf(const schedule::ScheduledFooting& row, const CliOptions& options,
                             const std::optional<GivenBase>& base,
                             const std::string& typePad = {}) {
    CliOptions one = options;
    for (std::size_t i = 0; i < row.inputs.size(); ++i) {
        one.Text(kInputBoxes[i].slot) = row.inputs[i];
    }
    // A type's pad is the thickest any of its footings needs: its sheet starts there.
    if (!typePad.empty()) {
        one.Text(Slot::Text6) = typePad;
    }
    one.loads = row.loads;
    if (base) {
        one.loads.plain = base;
    }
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

}  // namespace

std::optional<ScheduleSheets> SheetsOfSchedule(const CliOptions& options, const std::string& text,
                                               std::ostream& err) {
    ScheduleSheets sheets;
    // The table as the schedule prints it in Markdown, with no file of its own written.
    CliOptions tableOptions = options;
    tableOptions.scheduleFormat = schedule::ScheduleFormat::Markdown;
    tableOptions.dxfDirectory.reset();
    tableOptions.bbsFile.reset();
    tableOptions.xlsxFile.reset();
    std::istringstream tableIn(text);
    std::ostringstream table, ignored;
    if (schedule::RunSchedule(tableIn, ScheduleSettingsFrom(tableOptions), table, ignored) == 2) {
        err << ignored.str();
        return std::nullopt;
    }
    sheets.table = table.str();

    std::istringstream rowsIn(text);
    const std::optional<std::vector<schedule::ScheduledFooting>> rows = Rows(options, rowsIn);
    if (!rows) {
        return std::nullopt;
    }
    const bool grouped = options.groupSchedule || options.groupStep;
    if (!grouped) {
        for (const schedule::ScheduledFooting& row : *rows) {
            sheets.footings.push_back({row.id, row.id, row.status});
            if (row.completed) {
                sheet::SheetDocument doc = SheetOf(row, options, std::nullopt);
                doc.footingId = row.id;
                sheets.sheets.push_back(std::move(doc));
            }
        }
    } else {
        // The types as the table lists them: their name, columns, base and status.
        std::map<std::string, const schedule::ScheduledFooting*> byId;
        for (const schedule::ScheduledFooting& row : *rows) {
            byId.emplace(row.id, &row);
        }
        std::istringstream lines(sheets.table);
        std::vector<std::string> heads;
        for (std::string line; std::getline(lines, line);) {
            if (!line.starts_with("|") || line.starts_with("|---")) {
                continue;
            }
            const std::vector<std::string> cells = Cells(line);
            if (heads.empty()) {
                heads = cells;
                continue;
            }
            const auto cell = [&](std::string_view head) -> std::string {
                const auto at = std::ranges::find(heads, head);
                const auto i = static_cast<std::size_t>(at - heads.begin());
                return at == heads.end() || i >= cells.size() ? "" : cells[i];
            };
            const std::string type = cell("type");
            if (type.empty() || type.starts_with("total")) {
                continue;
            }
            sheets.footings.push_back({type, cell("columns"), cell("status")});
            // The type's sheet: its column with the largest load, on the type's base.
            const schedule::ScheduledFooting* largest = nullptr;
            std::istringstream ids(cell("columns"));
            for (std::string id; std::getline(ids, id, ',');) {
                id.erase(0, id.find_first_not_of(' '));
                const auto found = byId.find(id);
                if (found == byId.end() || !found->second->completed) {
                    continue;
                }
                const auto load = [](const schedule::ScheduledFooting* f) {
                    return TextToNumber(f->Input(InputIndex("P"))).value_or(0);
                };
                if (largest == nullptr || load(found->second) > load(largest)) {
                    largest = found->second;
                }
            }
            if (largest == nullptr) {
                continue;
            }
            std::optional<GivenBase> base;
            const std::optional<double> B = TextToNumber(cell("BP cm"));
            const std::optional<double> L = TextToNumber(cell("LP cm"));
            if (options.groupStep && B && L) {
                base = GivenBase{.B = *B, .L = *L};
            }
            sheet::SheetDocument doc =
                SheetOf(*largest, options, base, options.groupStep ? cell("t cm") : "");
            // The type's sheet is its most heavily loaded footing's: the title says which.
            doc.footingId = type + " (" + cell("columns") + "), designed for " + largest->id;
            sheets.sheets.push_back(std::move(doc));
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
        return 2;
    }
    const std::string& path = *options.scheduleFile;
    std::ostringstream text;
    int status = 0;
    if (path == "-") {
        // Standard input is read once, for the schedule and for its sheets.
        text << std::cin.rdbuf();
        std::istringstream in(text.str());
        status = schedule::RunSchedule(in, ScheduleSettingsFrom(options), out, err);
    } else {
        status = schedule::RunScheduleFile(path, ScheduleSettingsFrom(options), out, err);
        if (status != 2) {
            text << std::ifstream(path, std::ios::binary).rdbuf();
        }
    }
    if (status == 2) {
        return status;
    }
    const std::optional<ScheduleSheets> sheets = SheetsOfSchedule(options, text.str(), err);
    if (!sheets) {
        return 2;
    }
    if (const files::WriteError why =
            WriteSchedulePdfFile(*sheets, options.project, pdf, options.paper)) {
        err << "footing-cli: writing the sheets to \"" << pdf << "\" failed: " << *why << '\n';
        return 1;  // the table is out: a file that failed, as a drawing that did
    }
    return status;
}

}  // namespace footing::cli
