// Fuzzes footing-cli's command line and its CSV schedule. The command line is checked against
// a word-by-word reading of its usage; the schedule runs as --schedule runs it, in Markdown
// and in CSV, each with and without --group, and the four tables are checked against the
// records of the schedule and against each other.
//
// Byte layout: the first byte gives the number of command-line words (its value modulo 16);
// that many words follow, each ended by a NUL byte as in argv; the rest is the schedule.
// When the command line runs, its input options give the defaults of the schedule.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "cli/cli_options.h"
#include "cli/command_line.h"
#include "engine/number_rules.h"
#include "engine/recording_view.h"
#include "engine/slot.h"
#include "schedule/csv_reader.h"
#include "schedule/schedule_columns.h"
#include "schedule/schedule_run.h"
#include "tests/fuzz/fuzz_report.h"

namespace footing::cli {
namespace {

using footing::testing::Exact;
using footing::testing::Fail;
using footing::testing::Quoted;
using schedule::CsvRecord;
using Table = std::vector<std::vector<std::string>>;

constexpr std::size_t kMaxWords = 16;
// Reports show this much of a text: a field may be a megabyte long.
constexpr std::size_t kShownLength = 160;

std::string Shown(std::string_view text) {
    if (text.size() <= kShownLength) {
        return Quoted(text);
    }
    return Quoted(text.substr(0, kShownLength)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string ShownWords(const std::vector<std::string>& words) {
    std::string shown = "[";
    for (const std::string& word : words) {
        shown += (shown.size() > 1 ? ", " : "") + Shown(word);
    }
    return shown + "]";
}

// ---- The command line ---------------------------------------------------------------------

struct Input {
    std::vector<std::string> args;
    std::string_view schedule;
};

Input Split(const std::uint8_t* data, std::size_t size) {
    Input input;
    if (size == 0) {
        return input;
    }
    const std::size_t count = data[0] % kMaxWords;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (std::size_t i = 0; i < count && !rest.empty(); ++i) {
        const std::size_t end = rest.find('\0');
        input.args.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    input.schedule = rest;
    return input;
}

struct InputOption {
    std::string_view name;
    Slot slot;
};

constexpr InputOption kInputOptions[] = {
    {"--bc", Slot::Text1}, {"--tc", Slot::Text2}, {"--load", Slot::Text3}, {"--fcu", Slot::Text4},
    {"--fy", Slot::Text5}, {"--t", Slot::Text6},  {"--tpc", Slot::Text7},  {"--qa", Slot::Text8},
};
constexpr std::string_view kOtherValueOptions[] = {
    "--slot",   "--reply",    "--bar-row",        "--sheet-html",    "--schedule",
    "--format", "--bars",     "--group-step",     "--dxf",           "--dxf-dir",
    "--dead",   "--live",     "--moment-long",    "--moment-short",  "--plain",
    "--round",  "--starters", "--founding-depth", "--working-space", "--bbs",
    "--xlsx",   "--scale",    "--founding-level", "--layout",        "--project",
    "--paper",  "--sheet-pdf"};
constexpr std::string_view kFlags[] = {"--auto",  "--no-design", "--trace",        "--json",
                                       "--sheet", "--group",     "--allow-uplift", "--as-typed"};

// What the usage of footing-cli says a command line asks for: options apply in the order
// given and a later one wins; a value is the next word unless that starts with "--", or it
// follows '=' in the option's own word.
struct Reading {
    CliOptions options;
    // A flag with a value, or a value option without one: always a usage error.
    bool malformed = false;
    // Every word an option or its value, every value valid, the options fit together.
    bool wellFormed = true;
    // Some word outside the values could be a request for help, or is one for the version.
    bool mayAskForHelp = false;
    bool asksForVersion = false;
    // A "--" outside the values: the usage leaves open what follows it, so such a line may
    // fail; if it runs, it runs as if the "--" were not there. So may a line with a file to
    // read (--project) or a PDF to write, which a build without Qt refuses.
    bool endMarker = false;
    // --load was given: --dead and --live replace it, so not both.
    bool loadGiven = false;
    // An input option's text is not wholly a number: only --as-typed takes it.
    bool inputNotANumber = false;
};

// "240x280": two numbers above 0 around an x.
std::optional<GivenBase> Plain(std::string_view value) {
    const std::size_t x = value.find_first_of("xX");
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<double> B = TextToNumber(value.substr(0, x));
    const std::optional<double> L = TextToNumber(value.substr(x + 1));
    if (!B || !L || !(*B > 0) || !(*L > 0)) {
        return std::nullopt;
    }
    return GivenBase{.B = *B, .L = *L};
}

// The bar-list row as std::from_chars reads an int: an optional '-', then digits.
std::optional<int> BarRow(std::string_view value) {
    std::string_view digits = value;
    const bool negative = digits.starts_with('-');
    if (negative) {
        digits.remove_prefix(1);
    }
    if (digits.empty() ||
        !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
    digits.remove_prefix(first);
    if (digits.empty()) {
        return 0;
    }
    if (negative || digits.size() > 1 || digits[0] > '7') {
        return std::nullopt;
    }
    return digits[0] - '0';
}

// "8x16": a count of 1 to 1000 bars and a diameter of 6 to 50 mm, in plain digits.
std::optional<Starters> StartersOf(std::string_view text) {
    const std::size_t x = text.find('x');
    const auto whole = [](std::string_view digits, int least, int most) -> std::optional<int> {
        if (digits.empty() || digits.size() > 4 ||
            digits.find_first_not_of("0123456789") != std::string_view::npos) {
            return std::nullopt;
        }
        const int value = std::stoi(std::string(digits));
        return value >= least && value <= most ? std::optional(value) : std::nullopt;
    };
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const auto count = whole(text.substr(0, x), 1, 1000);
    const auto diameter = whole(text.substr(x + 1), 6, 50);
    if (!count || !diameter) {
        return std::nullopt;
    }
    return Starters{.count = *count, .diameter = *diameter};
}

void ApplyValue(std::string_view name, const std::string& value, Reading& reading) {
    CliOptions& o = reading.options;
    for (const InputOption& input : kInputOptions) {
        if (input.name == name) {
            o.Text(input.slot) = value;
            reading.loadGiven = reading.loadGiven || input.slot == Slot::Text3;
            reading.inputNotANumber = reading.inputNotANumber || !TextToNumber(value);
            return;
        }
    }
    // The load case: every value wholly a number, loads and the step 0 or more.
    const std::optional<double> number = TextToNumber(value);
    const bool notBelowZero = number && *number >= 0;
    if (name == "--dead" || name == "--live") {
        (name == "--dead" ? o.loads.dead : o.loads.live) = number;
        reading.wellFormed = reading.wellFormed && notBelowZero;
        return;
    }
    if (name == "--moment-long" || name == "--moment-short") {
        (name == "--moment-long" ? o.loads.momentLong : o.loads.momentShort) = number.value_or(0);
        reading.wellFormed = reading.wellFormed && number.has_value();
        return;
    }
    if (name == "--round") {
        o.loads.roundCm = number.value_or(0);
        reading.wellFormed = reading.wellFormed && notBelowZero;
        return;
    }
    if (name == "--plain") {
        o.loads.plain = Plain(value);
        reading.wellFormed = reading.wellFormed && o.loads.plain.has_value();
        return;
    }
    if (name == "--founding-depth" || name == "--working-space") {
        (name == "--founding-depth" ? o.site.foundingDepth : o.site.workingSpace) =
            number.value_or(0);
        reading.wellFormed = reading.wellFormed && notBelowZero && std::isfinite(*number);
        return;
    }
    if (name == "--starters") {
        o.site.starters = StartersOf(value);
        reading.wellFormed = reading.wellFormed && o.site.starters.has_value();
        return;
    }
    if (name == "--slot") {
        const std::size_t equals = value.find('=');
        const std::optional<Slot> slot =
            equals == std::string::npos ? std::nullopt
                                        : SlotFromName(std::string_view(value).substr(0, equals));
        if (slot) {
            o.Text(*slot) = value.substr(equals + 1);
        } else {
            reading.wellFormed = false;
        }
    } else if (name == "--reply") {
        o.replies.push_back(value);
    } else if (name == "--bar-row") {
        o.barRow = BarRow(value);
        o.autoBars = false;
        reading.wellFormed = reading.wellFormed && o.barRow.has_value();
    } else if (name == "--bars") {
        // Only "auto"; a later --bar-row wins over it, and it over an earlier one.
        o.autoBars = value == "auto";
        o.barRow.reset();
        reading.wellFormed = reading.wellFormed && o.autoBars;
    } else if (name == "--group-step") {
        // A positive number of cm, written wholly as a number.
        const std::optional<double> step = TextToNumber(value);
        o.groupStep = step && *step > 0 ? step : std::nullopt;
        reading.wellFormed = reading.wellFormed && o.groupStep.has_value();
    } else if (name == "--sheet-html") {
        o.sheetHtmlFile = value;
    } else if (name == "--schedule") {
        o.scheduleFile = value;
    } else if (name == "--dxf") {
        o.dxfFile = value;
    } else if (name == "--dxf-dir") {
        o.dxfDirectory = value;
    } else if (name == "--bbs") {
        o.bbsFile = value;
    } else if (name == "--xlsx") {
        o.xlsxFile = value;
    } else if (name == "--scale") {
        // "1:N", N a whole number from 1 to 1000 written in digits alone.
        const std::string_view digits =
            std::string_view(value).substr(value.starts_with("1:") ? 2 : 0);
        const bool whole = value.starts_with("1:") && !digits.empty() && digits.size() <= 4 &&
                           std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; });
        const int n = whole ? std::stoi(std::string(digits)) : 0;
        o.drawingScale = n;
        reading.wellFormed = reading.wellFormed && n >= 1 && n <= 1000;
    } else if (name == "--founding-level") {
        o.foundingLevel = number;
        reading.wellFormed = reading.wellFormed && number && std::isfinite(*number);
    } else if (name == "--layout") {
        o.layoutFile = value;
    } else if (name == "--project") {
        reading.endMarker = true;
    } else if (name == "--paper") {
        reading.wellFormed = reading.wellFormed && (value == "a4" || value == "letter");
    } else if (name == "--sheet-pdf") {
        o.sheetPdfFile = value;
        reading.endMarker = true;
    } else if (value == "md" || value == "csv") {  // --format
        o.scheduleFormat = value == "md" ? ScheduleFormat::Markdown : ScheduleFormat::Csv;
    } else {
        reading.wellFormed = false;
    }
}

void ApplyFlag(std::string_view name, CliOptions& o) {
    if (name == "--auto") {
        o.autoAccept = true;
    } else if (name == "--no-design") {
        o.runDesign = false;
    } else if (name == "--trace") {
        o.format = OutputFormat::Trace;
    } else if (name == "--json") {
        o.format = OutputFormat::Json;
    } else if (name == "--sheet") {
        o.format = OutputFormat::Sheet;
    } else if (name == "--allow-uplift") {
        o.loads.allowUplift = true;
    } else if (name == "--as-typed") {
        o.asTyped = true;
    } else {
        o.groupSchedule = true;
    }
}

bool IsOneOf(std::string_view name, const auto& names) {
    return std::ranges::find(names, name) != std::ranges::end(names);
}

bool IsValueOption(std::string_view name) {
    return IsOneOf(name, kOtherValueOptions) ||
           std::ranges::any_of(kInputOptions, [&](const auto& o) { return o.name == name; });
}

// Whether the options fit together: a schedule's rows each run on their own, accepting
// every thicker pad, and --format, --group, --group-step, --bars and --dxf-dir belong to a
// schedule, as does --xlsx; a sheet, --dxf and --bbs need a design run.
bool FitTogether(const CliOptions& o) {
    if (o.scheduleFile) {
        return o.format == OutputFormat::Report && !o.sheetHtmlFile && o.runDesign &&
               o.replies.empty() && !o.dxfFile;
    }
    const bool sheet = o.format == OutputFormat::Sheet || o.sheetHtmlFile || o.sheetPdfFile;
    return !o.scheduleFormat && !o.groupSchedule && !o.autoBars && !o.groupStep &&
           !o.dxfDirectory && !o.xlsxFile && !o.layoutFile &&
           (o.runDesign || (!sheet && !o.dxfFile && !o.bbsFile));
}

Reading Read(const std::vector<std::string>& args) {
    Reading reading;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "--") {
            reading.endMarker = true;
            continue;
        }
        if (!word.starts_with("--")) {
            // A stray word; a short option such as -h may be a cluster of them.
            reading.wellFormed = false;
            if (word.size() > 1 && word[0] == '-' && word.find('h') != std::string::npos) {
                reading.mayAskForHelp = true;
            }
            continue;
        }
        const std::size_t equals = word.find('=');
        const std::string_view name = std::string_view(word).substr(0, equals);
        if (IsOneOf(name, kFlags)) {
            if (equals != std::string::npos) {
                reading.malformed = true;
            }
            ApplyFlag(name, reading.options);
        } else if (IsValueOption(name)) {
            if (equals != std::string::npos) {
                ApplyValue(name, word.substr(equals + 1), reading);
            } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
                ApplyValue(name, args[++i], reading);
            } else {
                reading.malformed = true;
            }
        } else {
            reading.wellFormed = false;
            reading.mayAskForHelp = reading.mayAskForHelp || name == "--help";
            reading.asksForVersion = reading.asksForVersion || name == "--version";
        }
    }
    reading.wellFormed = reading.wellFormed && !reading.malformed && !reading.mayAskForHelp &&
                         FitTogether(reading.options) &&
                         !(reading.loadGiven && reading.options.loads.SplitLoad()) &&
                         (reading.options.asTyped || !reading.inputNotANumber);
    return reading;
}

template <typename T>
std::string Describe(const std::optional<T>& value) {
    if (!value) {
        return "none";
    }
    if constexpr (std::is_same_v<T, std::string>) {
        return Shown(*value);
    } else {
        return std::to_string(static_cast<int>(*value));
    }
}

// The first difference between the options run and the options read, or "".
std::string Difference(const CliOptions& run, const CliOptions& read) {
    for (std::size_t i = 0; i < kSlotCount; ++i) {
        if (run.slotTexts[i] != read.slotTexts[i]) {
            return std::string(SlotName(static_cast<Slot>(i))) + " is " + Shown(run.slotTexts[i]) +
                   ", not " + Shown(read.slotTexts[i]);
        }
    }
    if (run.replies != read.replies) {
        return "replies " + ShownWords(run.replies) + ", not " + ShownWords(read.replies);
    }
    const auto differs = [](std::string_view what, const auto& a, const auto& b) {
        return a == b ? std::string()
                      : std::string(what) + " " + Describe(a) + ", not " + Describe(b);
    };
    for (std::string difference :
         {differs("auto", std::optional<bool>(run.autoAccept),
                  std::optional<bool>(read.autoAccept)),
          differs("design", std::optional<bool>(run.runDesign),
                  std::optional<bool>(read.runDesign)),
          differs("format", std::optional(run.format), std::optional(read.format)),
          differs("bar row", run.barRow, read.barRow),
          differs("auto bars", std::optional<bool>(run.autoBars),
                  std::optional<bool>(read.autoBars)),
          differs("group step", run.groupStep, read.groupStep),
          differs("sheet html", run.sheetHtmlFile, read.sheetHtmlFile),
          differs("schedule", run.scheduleFile, read.scheduleFile),
          differs("dxf", run.dxfFile, read.dxfFile),
          differs("dxf dir", run.dxfDirectory, read.dxfDirectory),
          differs("bbs", run.bbsFile, read.bbsFile), differs("xlsx", run.xlsxFile, read.xlsxFile),
          differs(
              "site",
              std::optional<bool>(run.site.foundingDepth == read.site.foundingDepth &&
                                  run.site.workingSpace == read.site.workingSpace &&
                                  run.site.starters.has_value() == read.site.starters.has_value() &&
                                  (!run.site.starters ||
                                   (run.site.starters->count == read.site.starters->count &&
                                    run.site.starters->diameter == read.site.starters->diameter))),
              std::optional<bool>(true)),
          differs("schedule format", run.scheduleFormat, read.scheduleFormat),
          differs("group", std::optional<bool>(run.groupSchedule),
                  std::optional<bool>(read.groupSchedule)),
          differs("uplift", std::optional<bool>(run.loads.allowUplift),
                  std::optional<bool>(read.loads.allowUplift)),
          differs("moments",
                  std::optional<bool>(run.loads.momentLong == read.loads.momentLong &&
                                      run.loads.momentShort == read.loads.momentShort &&
                                      run.loads.dead == read.loads.dead &&
                                      run.loads.live == read.loads.live &&
                                      run.loads.roundCm == read.loads.roundCm &&
                                      run.loads.plain.has_value() == read.loads.plain.has_value()),
                  std::optional<bool>(true))}) {
        if (!difference.empty()) {
            return difference;
        }
    }
    return {};
}

// Parses the words and returns the options the schedule starts from: those of the command
// line when it runs, else the window's.
CliOptions CheckCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine parsed;
    try {
        parsed = cli::ParseCommandLine(args);
    } catch (const std::exception& error) {
        Fail("ParseCommandLine reports every problem as a usage error and throws nothing",
             ShownWords(args) + " threw " + Shown(error.what()));
    } catch (...) {
        Fail("ParseCommandLine reports every problem as a usage error and throws nothing",
             ShownWords(args) + " threw something that is not a std::exception");
    }
    const Reading reading = Read(args);
    switch (parsed.action) {
        case ParsedCommandLine::Action::UsageError:
            if (parsed.message.empty()) {
                Fail("a usage error says what is wrong", ShownWords(args));
            }
            if (reading.wellFormed && !reading.endMarker) {
                Fail("a well-formed command line runs",
                     ShownWords(args) + " is a usage error: " + Shown(parsed.message));
            }
            return CliOptions();
        case ParsedCommandLine::Action::Help:
            // Help or the version, whichever is asked for first, wins over any other word.
            if (parsed.message == cli::VersionText()) {
                if (!reading.asksForVersion || reading.malformed) {
                    Fail(
                        "only a command line that asks for the version, and has each value, "
                        "gets it",
                        ShownWords(args));
                }
                return CliOptions();
            }
            if (parsed.message != cli::HelpText()) {
                Fail("--help gives the help text and --version the version", ShownWords(args));
            }
            if (!reading.mayAskForHelp || reading.malformed) {
                Fail("only a command line that asks for help, and has each value, gets it",
                     ShownWords(args));
            }
            return CliOptions();
        case ParsedCommandLine::Action::Run:
            break;
    }
    if (reading.malformed) {
        Fail("a flag with a value or an option without one is a usage error", ShownWords(args));
    }
    if (!reading.wellFormed) {
        Fail("only a well-formed command line runs", ShownWords(args));
    }
    if (const std::string difference = Difference(parsed.options, reading.options);
        !difference.empty()) {
        Fail("the options apply in the order given, a later one winning",
             ShownWords(args) + ": " + difference);
    }
    return parsed.options;
}

// ---- The schedule -------------------------------------------------------------------------

std::vector<CsvRecord> ReadRecords(std::string_view text, std::string_view what) {
    std::istringstream in{std::string(text)};
    schedule::CsvReader reader(in);
    std::vector<CsvRecord> records;
    for (CsvRecord record; reader.Next(record);) {
        records.push_back(record);
    }
    if (reader.Failed()) {
        Fail("a text in memory is read to its end", std::string(what) + " " + Shown(text));
    }
    return records;
}

void CheckRecords(const std::vector<CsvRecord>& records, std::string_view text) {
    const std::size_t lines = 1 + static_cast<std::size_t>(std::ranges::count(text, '\n'));
    std::size_t previous = 1;
    for (const CsvRecord& record : records) {
        if (record.fields.empty()) {
            Fail("a record has a field", "line " + std::to_string(record.line));
        }
        if (record.line < previous || record.line > lines) {
            Fail("records start on lines in order, within the text",
                 "line " + std::to_string(record.line) + " after line " + std::to_string(previous) +
                     " of " + std::to_string(lines));
        }
        previous = record.line;
    }
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A cell as both tables can show it: Markdown writes line breaks as blanks, and a CSV reader
// drops the blanks around a field that needs no quotes.
std::string Canonical(std::string_view cell) {
    std::string text(cell);
    std::ranges::replace(text, '\r', ' ');
    std::ranges::replace(text, '\n', ' ');
    const auto first = std::ranges::find_if_not(text, IsBlank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), IsBlank).base();
    return first < last ? std::string(first, last) : std::string();
}

// The cells of a Markdown row "| a | b |", with "\|" and "\\" read back; nothing when the line
// is not written so.
std::optional<std::vector<std::string>> MarkdownCells(std::string_view line) {
    if (!line.starts_with('|')) {
        return std::nullopt;
    }
    std::vector<std::string> cells;
    std::size_t at = 1;
    while (at < line.size()) {
        if (line[at++] != ' ') {
            return std::nullopt;
        }
        std::string cell;
        bool closed = false;
        while (at < line.size() && !closed) {
            const char c = line[at++];
            if (c == '\\') {
                if (at == line.size() || (line[at] != '|' && line[at] != '\\')) {
                    return std::nullopt;
                }
                cell += line[at++];
            } else if (c == '|') {
                closed = true;
            } else {
                cell += c;
            }
        }
        if (!closed || cell.empty() || cell.back() != ' ') {
            return std::nullopt;
        }
        cell.pop_back();
        cells.push_back(std::move(cell));
    }
    return cells;
}

struct Written {
    int status = 0;
    std::string out;
    std::string err;
    Table table;  // without its header
};

std::string Describe(ScheduleFormat format, bool group) {
    return std::string(format == ScheduleFormat::Csv ? "csv" : "md") + (group ? " grouped" : "");
}

Table ReadMarkdown(const std::string& out, std::size_t width, std::string_view what) {
    std::vector<std::string_view> lines;
    for (std::string_view rest = out; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos) {
            Fail("every Markdown line ends with a line feed", std::string(what));
        }
        lines.push_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    std::string rule = "|";
    for (std::size_t i = 0; i < width; ++i) {
        rule += "---|";
    }
    if (lines.size() < 2 || lines[1] != rule) {
        Fail("a Markdown table starts with its header and a rule under it", std::string(what));
    }
    Table table;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == 1) {
            continue;
        }
        auto cells = MarkdownCells(lines[i]);
        if (!cells || cells->size() != width) {
            Fail("each Markdown line is a row of the table's cells, escaped",
                 std::string(what) + " line " + std::to_string(i + 1) + ": " + Shown(lines[i]));
        }
        if (i > 0) {
            table.push_back(std::move(*cells));
        }
    }
    return table;
}

Table ReadCsv(const std::string& out, std::size_t width, std::string_view what) {
    Table table;
    for (CsvRecord& record : ReadRecords(out, what)) {
        if (record.fields.size() != width) {
            Fail("each CSV row has the table's cells", std::string(what) + " line " +
                                                           std::to_string(record.line) + " has " +
                                                           std::to_string(record.fields.size()));
        }
        // A cell a spreadsheet would run as a formula, or one that begins with ', is written
        // behind a '; read it back.
        for (std::string& field : record.fields) {
            if (field.size() > 1 && field.front() == '\'' &&
                std::string_view("=+-@\t\r'").find(field[1]) != std::string_view::npos) {
                field.erase(0, 1);
            }
        }
        table.push_back(std::move(record.fields));
    }
    if (table.empty()) {
        Fail("a CSV table starts with its header", std::string(what));
    }
    table.erase(table.begin());
    return table;
}

std::optional<double> Number(std::string_view text);

// The totals rows close the table: "total" with the sums of the rows' concrete, then one
// row of steel per diameter. They are checked and taken off, leaving the rows.
void CheckTotals(Table& table, bool group, std::string_view what) {
    const std::size_t plain = group ? 11 : 13;
    std::size_t totals = table.size();
    while (totals > 0 && table[totals - 1][0].starts_with("total")) {
        --totals;
    }
    if (totals == table.size() || table[totals][0] != "total") {
        Fail("a table ends with its totals row", std::string(what));
    }
    for (std::size_t column : {plain, plain + 1}) {
        double sum = 0;
        double rounding = 0.0005;
        bool numbers = true;
        for (std::size_t r = 0; r < totals; ++r) {
            const double count = group ? Number(table[r][1]).value_or(0) : 1;
            if (table[r][column].empty()) {
                continue;
            }
            const std::optional<double> value = Number(table[r][column]);
            numbers = numbers && value && std::fabs(*value) < 1e9;
            sum += count * value.value_or(0);
            rounding += count * 0.0005;
        }
        const std::optional<double> total = Number(table[totals][column]);
        if (numbers && (!total || std::fabs(*total - sum) > rounding)) {
            Fail("the totals row sums the rows' concrete", std::string(what) + ": " +
                                                               Shown(table[totals][column]) +
                                                               " for " + std::to_string(sum));
        }
    }
    table.resize(totals);
}

Written Run(std::string_view text, schedule::ScheduleSettings settings, ScheduleFormat format,
            bool group, bool readable, const std::string& warning, bool modelled) {
    settings.format = format;
    settings.group = group;
    std::istringstream in{std::string(text)};
    std::ostringstream out;
    std::ostringstream err;
    Written written;
    written.status = schedule::RunSchedule(in, settings, out, err);
    written.out = std::move(out).str();
    written.err = std::move(err).str();
    const std::string what = Describe(format, group);
    if (!readable) {
        if (written.status != 2 || !written.out.empty() || written.err.empty()) {
            Fail("a schedule without a good header exits 2 with a message and writes nothing",
                 what + " exited " + std::to_string(written.status) + ", out " +
                     Shown(written.out) + ", err " + Shown(written.err));
        }
        return written;
    }
    if ((written.status != 0 && written.status != 1) || written.err != warning) {
        Fail("a schedule with a good header exits 0 or 1 naming only the columns it does not read",
             what + " exited " + std::to_string(written.status) + ", err " + Shown(written.err));
    }
    if (!modelled) {
        return written;
    }
    const std::size_t width = group ? 18 : 20;
    written.table = format == ScheduleFormat::Csv ? ReadCsv(written.out, width, what)
                                                  : ReadMarkdown(written.out, width, what);
    CheckTotals(written.table, group, what);
    return written;
}

void CheckSameCells(const Written& md, const Written& csv, std::string_view what) {
    if (md.table.size() != csv.table.size()) {
        Fail("Markdown and CSV write the same rows",
             std::string(what) + ": " + std::to_string(md.table.size()) + " and " +
                 std::to_string(csv.table.size()) + " rows");
    }
    for (std::size_t r = 0; r < md.table.size(); ++r) {
        for (std::size_t c = 0; c < md.table[r].size(); ++c) {
            if (Canonical(md.table[r][c]) != Canonical(csv.table[r][c])) {
                Fail("Markdown and CSV write the same cells",
                     std::string(what) + " row " + std::to_string(r + 1) + " cell " +
                         std::to_string(c + 1) + ": " + Shown(md.table[r][c]) + " and " +
                         Shown(csv.table[r][c]));
            }
        }
    }
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return lower;
}

// The texts a row is designed from, in lower case: its fields and the defaults of the values
// it leaves out.
std::string GivenText(const CsvRecord& record, std::string_view defaults) {
    std::string given(defaults);
    for (const std::string& field : record.fields) {
        given += Lower(field) + '\n';
    }
    return given;
}

// A cell spells inf or nan only when what the row was given does: an id or a quoted bad value.
void CheckNoNonNumbers(const std::vector<std::string>& row, std::string_view given,
                       std::string_view what) {
    for (const std::string& cell : row) {
        const std::string lower = Lower(cell);
        for (std::string_view word : {"inf", "nan"}) {
            if (lower.find(word) != std::string::npos && given.find(word) == std::string::npos) {
                Fail("no cell spells inf or nan unless the row's texts do",
                     std::string(what) + ": " + Shown(cell));
            }
        }
    }
}

std::optional<double> Number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// A size as shown, in cm, read as the window reads a label. Fifteen significant digits can
// round the largest double up, to a number text beyond the range of a double: that size
// reads as the largest double.
std::optional<double> Size(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    if (error == std::errc::result_out_of_range) {
        const double near = std::strtod(text.c_str(), nullptr);  // HUGE_VAL, or nearly 0
        return std::isinf(near) ? std::copysign(std::numeric_limits<double>::max(), near) : near;
    }
    return error == std::errc() ? std::optional(value) : std::nullopt;
}

bool IsVolumeText(std::string_view text) {
    const auto digits = [](std::string_view s) {
        return !s.empty() && std::ranges::all_of(s, [](char c) { return c >= '0' && c <= '9'; });
    };
    if (text.starts_with('-')) {
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    return point != std::string_view::npos && digits(text.substr(0, point)) &&
           text.size() - point == 4 && digits(text.substr(point + 1));
}

// Volumes from 1e12 m3 on no longer fit whole litres; they are written as numbers.
constexpr double kLargestLitreVolume = 1e12;

// A volume cell is the product of the three sizes shown, in cm: in m3 to the litre, or as
// the number it is when that large, or "-" when beyond the range of a number.
void CheckVolume(const std::string& cell, const std::string& a, const std::string& b,
                 const std::string& c, std::string_view what) {
    const auto x = Size(a);
    const auto y = Size(b);
    const auto z = Size(c);
    if (!x || !y || !z) {
        Fail("a completed footing's sizes are numbers",
             std::string(what) + ": " + Shown(a) + " " + Shown(b) + " " + Shown(c));
    }
    const double expected = (*x / 100) * (*y / 100) * (*z / 100);
    const auto written = Number(cell);
    bool right = false;
    if (!std::isfinite(expected)) {
        right = cell == "-";
    } else if (std::fabs(expected) >= kLargestLitreVolume) {
        // Fifteen significant digits.
        right = written && std::fabs(*written - expected) <= 1e-14 * std::fabs(expected);
    } else {
        right = IsVolumeText(cell) && written &&
                std::fabs(*written - expected) <= 0.0005 + 1e-15 * std::fabs(expected);
    }
    if (!right) {
        Fail("a volume is the product of the sizes shown, to the litre or as a number",
             std::string(what) + ": " + Shown(cell) + " for " + a + " x " + b + " x " + c +
                 " cm = " + Exact(expected) + " m3");
    }
}

// A designed row's status, with its note when it has fewer than five bars a metre or its
// starters' anchorage does not fit in the pad.
bool Completed(const std::string& status) {
    return status == "completed" || status == "completed; fewer than 5 bars per metre" ||
           status.starts_with("completed; starter anchorage ");
}

// A designed row that cannot be built as designed fails the schedule's exit status.
bool Buildable(const std::string& status) {
    return Completed(status) && !status.starts_with("completed; starter anchorage ");
}

// Cells of an ungrouped row.
enum Cell : std::size_t {
    kId,
    kBc,
    kTc,
    kLoad,
    kBP,
    kLP,
    kBR,
    kLR,
    kT,
    kTpc,
    kAs,
    kBars,
    kRevisions,
    kPlain,
    kReinforced,
    kFormwork,
    kExcavation,
    kBackfill,
    kSteel,
    kStatus
};

std::string FieldOf(const CsvRecord& record, const schedule::ScheduleColumns& columns,
                    std::size_t column) {
    const auto field = columns.Field(column);
    return field && *field < record.fields.size() ? record.fields[*field] : std::string();
}

// Checks one written row (CSV, as read back) against the record it was designed from.
void CheckRow(const std::vector<std::string>& row, const CsvRecord& record,
              const schedule::ScheduleColumns& columns, std::string_view defaults,
              std::string_view what) {
    const std::string where = std::string(what) + " row of line " + std::to_string(record.line);
    if (Canonical(row[kId]) != Canonical(FieldOf(record, columns, 0))) {
        Fail("each row shows the id its record gives",
             where + ": " + Shown(row[kId]) + " for " + Shown(FieldOf(record, columns, 0)));
    }
    CheckNoNonNumbers(row, GivenText(record, defaults), where);
    const std::string& status = row[kStatus];
    if (!Completed(status)) {
        const std::string prefix = "line " + std::to_string(record.line) + ": ";
        if (!status.starts_with(prefix) || status.size() == prefix.size()) {
            Fail("a row is completed or says why, after the line its record starts on",
                 where + ": " + Shown(status));
        }
        for (std::size_t c = kBP; c < kStatus; ++c) {
            if (!row[c].empty()) {
                Fail("a row not designed shows no results", where + ": " + Shown(row[c]));
            }
        }
        return;
    }
    if (record.fields.size() != columns.Width()) {
        Fail("a completed row has as many fields as the header",
             where + ": " + std::to_string(record.fields.size()));
    }
    for (std::size_t c : {kBc, kTc, kLoad}) {
        if (Canonical(row[c]) != Canonical(FieldOf(record, columns, c)) || row[c].empty()) {
            Fail("a completed row shows its inputs as given",
                 where + ": " + Shown(row[c]) + " for " + Shown(FieldOf(record, columns, c)));
        }
    }
    for (std::size_t c = kBP; c <= kBars; ++c) {
        if (row[c].empty()) {
            Fail("a completed row shows every result", where + " cell " + std::to_string(c + 1));
        }
    }
    const auto revisions = Number(row[kRevisions]);
    if (!revisions || *revisions < 0 || *revisions > RecordingView::kAutoAcceptLimit ||
        *revisions != std::floor(*revisions)) {
        Fail("a completed row took 0 to 200 thicker pads", where + ": " + Shown(row[kRevisions]));
    }
    CheckVolume(row[kPlain], row[kBP], row[kLP], row[kTpc], where + " plain");
    CheckVolume(row[kReinforced], row[kBR], row[kLR], row[kT], where + " reinforced");
}

struct FootingType {
    std::size_t count = 0;
    std::string ids;  // as Markdown shows them, in order
    std::string plain, reinforced;
};

// The grouped table against the ungrouped one: one type per distinct footing, with its count,
// columns and volumes, largest first; then the failures, in order.
void CheckGroups(const Written& md, const Written& mdGrouped, std::string_view what) {
    std::map<std::vector<std::string>, FootingType> types;
    std::vector<std::pair<std::string, std::string>> failures;
    for (const auto& row : md.table) {
        if (!Completed(row[kStatus])) {
            failures.emplace_back(row[kId], row[kStatus]);
            continue;
        }
        FootingType& type = types[{row.begin() + kBP, row.begin() + kBars + 1}];
        type.ids += (type.count++ == 0 ? "" : ", ") + row[kId];
        if (type.count == 1) {
            type.plain = row[kPlain];
            type.reinforced = row[kReinforced];
        } else if (type.plain != row[kPlain] || type.reinforced != row[kReinforced]) {
            Fail("footings of one type have one volume",
                 std::string(what) + ": " + Shown(row[kId]));
        }
    }
    const Table& grouped = mdGrouped.table;
    if (grouped.size() != types.size() + failures.size()) {
        Fail("the grouped table has a row per footing type and per failure",
             std::string(what) + ": " + std::to_string(grouped.size()) + " rows for " +
                 std::to_string(types.size()) + " types, " + std::to_string(failures.size()) +
                 " failures");
    }
    std::optional<double> previousPlain;
    for (std::size_t n = 0; n < types.size(); ++n) {
        const auto& row = grouped[n];
        const std::string where = std::string(what) + " type row " + std::to_string(n + 1);
        const auto type = types.find({row.begin() + 3, row.begin() + 11});
        if (row[0] != "F" + std::to_string(n + 1) || !Completed(row[17]) || type == types.end() ||
            type->second.count == 0) {
            Fail("each footing type is numbered in turn and is one footing of the schedule, once",
                 where + ": " + Shown(row[0]) + ", " + Shown(row[3]) + " ... " + Shown(row[17]));
        }
        if (row[1] != std::to_string(type->second.count) || row[2] != type->second.ids) {
            Fail("a footing type counts and names the columns it serves",
                 where + ": " + row[1] + " " + Shown(row[2]) + ", expected " +
                     std::to_string(type->second.count) + " " + Shown(type->second.ids));
        }
        if (row[11] != type->second.plain || row[12] != type->second.reinforced) {
            Fail("a footing type has its footings' volumes", where);
        }
        const auto plain = Number(row[11]);
        if (previousPlain && plain && *plain > *previousPlain) {
            Fail("footing types come largest first", where + ": " + row[11]);
        }
        previousPlain = plain;
        type->second.count = 0;  // seen
    }
    for (std::size_t i = 0; i < failures.size(); ++i) {
        const auto& row = grouped[types.size() + i];
        if (!row[0].empty() || !row[1].empty() || row[2] != failures[i].first ||
            row[17] != failures[i].second) {
            Fail("the failures follow the types, in order, with their reasons",
                 std::string(what) + " failure " + std::to_string(i + 1) + ": " + Shown(row[2]) +
                     " " + Shown(row[17]));
        }
    }
}

void CheckSchedule(std::string_view text, const CliOptions& options) {
    const std::vector<CsvRecord> records = ReadRecords(text, "the schedule");
    CheckRecords(records, text);
    std::optional<schedule::ScheduleColumns> columns;
    if (!records.empty()) {
        auto header = schedule::ScheduleColumns::FromHeader(records[0].fields);
        if (auto* found = std::get_if<schedule::ScheduleColumns>(&header)) {
            columns = *found;
        }
    }
    schedule::ScheduleSettings settings = cli::ScheduleSettingsFrom(options);
    settings.dxfDirectory.reset();  // the fuzzer writes no files
    settings.bbsFile.reset();
    settings.xlsxFile.reset();
    settings.layoutFile.reset();
    const bool readable = columns.has_value();
    if (settings.groupStep) {
        // Types designed for the largest load have a table of their own; here it must only
        // be written, with an exit status that says whether everything was designed.
        std::istringstream in{std::string(text)};
        std::ostringstream out;
        std::ostringstream err;
        const int status = schedule::RunSchedule(in, settings, out, err);
        if (readable ? (status != 0 && status != 1) || out.str().empty() : status != 2) {
            Fail("a schedule typed by --group-step exits 0 or 1, or 2 without a good header",
                 "exited " + std::to_string(status));
        }
        settings.groupStep.reset();
    }
    // The table this target models has the classic columns; a design with moments adds its
    // own and is only checked to run to its end.
    const std::string warning = columns ? schedule::UnreadColumnsWarning(*columns) : "";
    const bool modelled = readable && !columns->HasLoadColumns() && settings.loads.Classic();
    const Written md =
        Run(text, settings, ScheduleFormat::Markdown, false, readable, warning, modelled);
    const Written csv =
        Run(text, settings, ScheduleFormat::Csv, false, readable, warning, modelled);
    const Written mdGrouped =
        Run(text, settings, ScheduleFormat::Markdown, true, readable, warning, modelled);
    const Written csvGrouped =
        Run(text, settings, ScheduleFormat::Csv, true, readable, warning, modelled);
    if (!modelled) {
        return;
    }
    CheckSameCells(md, csv, "ungrouped");
    CheckSameCells(mdGrouped, csvGrouped, "grouped");
    if (csv.table.size() + 1 != records.size()) {
        Fail("every record after the header is a row",
             std::to_string(records.size() - 1) + " records, " + std::to_string(csv.table.size()) +
                 " rows");
    }
    std::string defaults;
    for (const std::string& value : settings.defaults) {
        defaults += Lower(value) + '\n';
    }
    bool anyFailed = false;
    for (std::size_t i = 0; i < csv.table.size(); ++i) {
        CheckRow(csv.table[i], records[i + 1], *columns, defaults, "csv");
        anyFailed = anyFailed || !Buildable(csv.table[i][kStatus]);
    }
    for (const Written* written : {&md, &csv, &mdGrouped, &csvGrouped}) {
        if (written->status != (anyFailed ? 1 : 0)) {
            Fail("the exit status is 1 when a row failed, else 0",
                 "exited " + std::to_string(written->status));
        }
    }
    for (const auto& row : csvGrouped.table) {
        if (!row[0].empty()) {  // a type: all but its column ids are results
            CheckNoNonNumbers({row.begin() + 3, row.end()}, "", "csv grouped " + row[0]);
        }
    }
    CheckGroups(md, mdGrouped, "md grouped");
}

}  // namespace
}  // namespace footing::cli

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace footing::cli;
    const Input input = Split(data, size);
    const footing::cli::CliOptions options = CheckCommandLine(input.args);
    CheckSchedule(input.schedule, options);
    return 0;
}
