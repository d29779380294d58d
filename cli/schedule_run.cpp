/*
 * Reads a CSV schedule of columns, designs a footing for each row and writes the results as a
 * table in the chosen format, drawing each designed footing when a drawing directory is set.
 * RunScheduleFile checks that drawing directory first, opens the path (standard input for "-") and
 * hands the stream to RunSchedule. RunSchedule reads the header, builds a ScheduleDesigner from
 * its columns and the defaults, and passes every later record through it. Each row goes straight
 * to the table, or with grouping is collected in ScheduleGroups and written after the last record.
 * The exit status is 0 when every row was designed and every drawing written, 1 otherwise, and 2
 * when the schedule cannot be read.
 */
#include "cli/schedule_run.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <variant>
#include <vector>

#include "cli/csv_reader.h"
#include "cli/schedule_cells.h"
#include "cli/schedule_columns.h"
#include "cli/schedule_designer.h"
#include "cli/schedule_drawings.h"
#include "cli/schedule_groups.h"
#include "cli/table_writer.h"

namespace footing::cli {

namespace {

// Exit statuses; a read failure returns 2 before the failed-row check, so 2 takes precedence over
// 1.
constexpr int kAllDesigned = 0;
constexpr int kSomeFailed = 1;
constexpr int kUnreadable = 2;

// Csv gets bare column names, other formats names with units; with drawings one more column is
// added at the end.
void WriteHeader(TableWriter& table, ScheduleFormat format, bool drawings) {
    std::vector<std::string_view> names;
    if (format == ScheduleFormat::Csv) {
        names = {"id",    "bc",   "tc",        "load",     "BP",
                 "LP",    "BR",   "LR",        "t",        "tpc",
                 "As",    "bars", "revisions", "plain_m3", "reinforced_m3",
                 "status"};
    } else {
        names = {"id",        "bc cm",    "tc cm",         "load t", "BP cm",    "LP cm",
                 "BR cm",     "LR cm",    "t cm",          "tpc cm", "As cm2/m", "bars",
                 "revisions", "plain m3", "reinforced m3", "status"};
    }
    if (drawings) {
        names.push_back(format == ScheduleFormat::Csv ? "dxf" : "drawing");
    }
    table.Header(names);
}

// One row of the table; with drawings, the designed footing is drawn and the row ends
// with its file's name (none for a row that failed).
void WriteFooting(TableWriter& table, const ScheduledFooting& f, ScheduleDrawings* drawings) {
    std::vector<std::string> cells;
    if (!f.completed) {
        // A failed row keeps its four inputs and its status, with eleven blank cells between so it
        // lines up with the sixteen header names.
        cells = {f.id, f.bc, f.tc, f.load, "", "", "", "", "", "", "", "", "", "", "", f.status};
    } else {
        cells = {f.id,
                 f.bc,
                 f.tc,
                 f.load,
                 f.BP,
                 f.LP,
                 f.BR,
                 f.LR,
                 f.t,
                 f.tpc,
                 f.As,
                 f.bars,
                 std::to_string(f.revisions),
                 Volume(f.plainVolume),
                 Volume(f.reinforcedVolume),
                 f.status};
    }
    if (drawings != nullptr) {
        cells.push_back(f.completed && f.drawing ? drawings->Draw(f.id, *f.drawing) : "");
    }
    // The views point into cells, which lives until Row returns.
    const std::vector<std::string_view> views(cells.begin(), cells.end());
    table.Row(views);
}

int Unreadable(std::ostream& err, const std::string& why) {
    err << "footing-cli: " << why << '\n';
    return kUnreadable;
}

}  // namespace

ScheduleSettings ScheduleSettingsFrom(const CliOptions& options) {
    ScheduleSettings settings;
    // Default i comes from text slot Text1 + i, so the defaults map onto consecutive slots.
    for (std::size_t i = 0; i < settings.defaults.size(); ++i) {
        settings.defaults[i] = options.Text(static_cast<Slot>(SlotIndex(Slot::Text1) + i));
    }
    // Markdown is used when no format was given.
    settings.format = options.scheduleFormat.value_or(ScheduleFormat::Markdown);
    settings.group = options.groupSchedule;
    settings.dxfDirectory = options.dxfDirectory;
    return settings;
}

int RunSchedule(std::istream& in, const ScheduleSettings& settings, std::ostream& out,
                std::ostream& err) {
    CsvReader reader(in);
    CsvRecord record;
    // The first record must be the header: a failed read and an empty input get different
    // messages.
    if (!reader.Next(record)) {
        return Unreadable(err, reader.Failed() ? "the schedule cannot be read"
                                               : "the schedule is empty: it needs a header line "
                                                 "with the columns id, bc, tc and load");
    }
    const auto header = ScheduleColumns::FromHeader(record.fields);
    // FromHeader yields either the columns or a string naming the header's problem.
    if (const auto* problem = std::get_if<std::string>(&header)) {
        return Unreadable(err, "the schedule's header " + *problem);
    }

    std::optional<ScheduleDrawings> drawings;
    if (settings.dxfDirectory) {
        drawings.emplace(*settings.dxfDirectory, err);
    }
    // Null when no drawing directory was given; the header, rows and groups all take this as "no
    // drawings".
    ScheduleDrawings* const drawn = drawings ? &*drawings : nullptr;
    ScheduleDesigner designer(std::get<ScheduleColumns>(header), settings.defaults,
                              drawn != nullptr);
    TableWriter table(out, settings.format);
    ScheduleGroups groups;
    // With grouping, groups.Write writes the table, header included.
    if (!settings.group) {
        WriteHeader(table, settings.format, drawn != nullptr);
    }
    // One footing is reused for every record; Design fills it anew each time.
    ScheduledFooting footing;
    bool anyFailed = false;
    while (reader.Next(record)) {
        designer.Design(record, footing);
        // Once a row fails, anyFailed stays true.
        anyFailed = anyFailed || !footing.completed;
        if (settings.group) {
            groups.Add(footing);
        } else {
            WriteFooting(table, footing, drawn);
        }
    }
    if (reader.Failed()) {
        // Rows already written are flushed before the error, so the output holds everything read
        // up to record.line.
        table.Flush();
        return Unreadable(err,
                          "reading the schedule failed after line " + std::to_string(record.line));
    }
    if (settings.group) {
        groups.Write(table, settings.format, drawn);
    }
    return anyFailed || (drawn != nullptr && !drawn->AllWritten()) ? kSomeFailed : kAllDesigned;
}

int RunScheduleFile(const std::string& path, const ScheduleSettings& settings, std::ostream& out,
                    std::ostream& err) {
    std::string why;
    // Checked before any reading, so no row is designed when its drawings could not be written.
    if (settings.dxfDirectory && !ScheduleDrawings::CanWriteInto(*settings.dxfDirectory, why)) {
        err << "footing-cli: cannot write drawings into \"" << *settings.dxfDirectory
            << "\": " << why << "\nRun footing-cli --help for the options.\n";
        return kUnreadable;
    }
    if (path == "-") {
        return RunSchedule(std::cin, settings, out, err);
    }
    std::error_code ignored;
    // The error_code overload keeps is_directory from throwing; a path that cannot be inspected
    // falls through to the open below.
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

}  // namespace footing::cli
