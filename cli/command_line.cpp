/*
 * Turns footing-cli's argument words into CliOptions, or into help, version or a usage-error
 * message. SeparateValues first splits every value from its option, so CLI11 sees the option and
 * its value as separate words. OptionTable registers each option with CLI11 alongside a lambda
 * that edits CliOptions, and after parsing replays those lambdas in the order the options were
 * given, so a later option overwrites an earlier one. CheckCombination then refuses conflicting
 * options, and ReadingWarnings lists input texts the design reads otherwise than written. Each
 * check throws UsageError, which ParseCommandLine catches together with CLI11's own exceptions.
 */
#include "cli/command_line.h"

#include "cli/cli_run.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/bar_schedule.h"
#include "engine/bar_table.h"
#include "engine/design_limits.h"
#include "engine/footing_quantities.h"
#include "engine/input_boxes.h"
#include "engine/input_reading.h"
#include "engine/number_rules.h"
#include "project/paper.h"
#include "project/project_file.h"

namespace footing::cli {

namespace {

// FOOTING_VERSION is a string literal joined to the name at compile time; both --version and
// VersionText print this line.
constexpr const char* kVersionLine = "footing-cli " FOOTING_VERSION;

// Thrown by every check in this file; ParseCommandLine turns it into a usage-error result, just as
// it does CLI11's ParseError.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "--load": each input box has its own option.
std::string InputOptionName(const InputBox& box) {
    return "--" + std::string(box.name);
}

// "column side bc, cm (Text1, default 25)"
std::string InputHelp(const InputBox& box) {
    return std::string(box.description) + ", " + std::string(box.unit) + " (" +
           std::string(SlotName(box.slot)) + ", default " + std::string(box.defaultText) + ")";
}

// Value options that are not input boxes; SeparateValues splits only names found here or among the
// input boxes, so an option that takes a value must be listed here to receive one.
constexpr std::array<std::string_view, 27> kOtherValueOptions = {
    "--slot",   "--reply",    "--bar-row",        "--sheet-html",    "--schedule",
    "--format", "--bars",     "--group-step",     "--dxf",           "--dxf-dir",
    "--dead",   "--live",     "--moment-long",    "--moment-short",  "--plain",
    "--round",  "--starters", "--founding-depth", "--working-space", "--bbs",
    "--xlsx",   "--scale",    "--founding-level", "--layout",        "--project",
    "--paper",  "--sheet-pdf"};
// Options that take no value; SeparateValues refuses any of these written with "=", such as
// "--auto=1".
constexpr std::array<std::string_view, 8> kFlags = {"--auto",         "--no-design", "--trace",
                                                    "--json",         "--sheet",     "--group",
                                                    "--allow-uplift", "--as-typed"};

// Input box options are compared by their built names, so adding a box needs no entry in
// kOtherValueOptions.
bool IsValueOption(std::string_view name) {
    return std::any_of(kInputBoxes.begin(), kInputBoxes.end(),
                       [&](const InputBox& box) { return InputOptionName(box) == name; }) ||
           std::find(kOtherValueOptions.begin(), kOtherValueOptions.end(), name) !=
               kOtherValueOptions.end();
}

bool IsFlag(std::string_view name) {
    return std::find(kFlags.begin(), kFlags.end(), name) != kFlags.end();
}

// Hands CLI11 every value as the word after its option. CLI11 would read an empty
// "--opt=" as "take the next word", and would take a following option as the value.
std::vector<std::string> SeparateValues(const std::vector<std::string>& args) {
    // Traced: {"--load=", "--bc", "30", "x"} becomes {"--load", "", "--bc", "30", "x"}, while
    // {"--bc", "--tc", "40"} throws, because "--tc" is not taken as --bc's value.
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Words without "--", such as positional words or -h, pass through untouched for CLI11 to
        // judge.
        if (!word.starts_with("--")) {
            words.push_back(word);
            continue;
        }
        const std::size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        if (IsFlag(name) && equals != std::string::npos) {
            throw UsageError(name + " takes no value");
        }
        // Unknown names go on whole, "=" included, so that CLI11 reports them.
        if (!IsValueOption(name)) {
            words.push_back(word);
        } else if (equals != std::string::npos) {
            words.push_back(name);
            words.push_back(word.substr(equals + 1));
        } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
            words.push_back(name);
            words.push_back(args[++i]);
        } else {
            throw UsageError(name + " needs a value (write " + name +
                             "=VALUE for a value that starts with \"--\")");
        }
    }
    return words;
}

std::pair<Slot, std::string> ParseSlotPreset(const std::string& value) {
    // Splits at the first "=", so the text may contain more: "Label14=a=b" presets Label14 with
    // "a=b". A name SlotFromName does not know, or no "=" at all, throws.
    const std::size_t equals = value.find('=');
    const std::optional<Slot> slot =
        equals == std::string::npos ? std::nullopt : SlotFromName(value.substr(0, equals));
    if (!slot) {
        throw UsageError(
            "--slot needs NAME=TEXT with NAME a slot such as Text6 or Label14, not \"" + value +
            "\"");
    }
    return {*slot, value.substr(equals + 1)};
}

int ParseBarRow(const std::string& value) {
    int row = -1;
    const char* end = value.data() + value.size();
    // from_chars reads no leading "+" or spaces, and stop must reach the end, so "3 " and "+3" are
    // refused; the row must also index BarTable.
    const auto [stop, error] = std::from_chars(value.data(), end, row);
    if (value.empty() || error != std::errc() || stop != end || row < 0 ||
        row >= static_cast<int>(BarTable.size())) {
        throw UsageError("--bar-row needs a bar-list row from 0 to 7, not \"" + value + "\"");
    }
    return row;
}

// Only the word auto is accepted; the true it returns becomes o.autoBars.
bool ParseBarsChoice(const std::string& value) {
    if (value != "auto") {
        throw UsageError("--bars needs auto, not \"" + value + "\"");
    }
    return true;
}

double ParseGroupStep(const std::string& value) {
    const std::optional<double> step = TextToNumber(value);
    // The negated test also refuses NaN, besides zero and negatives.
    if (!step || !(*step > 0)) {
        throw UsageError("--group-step needs a positive number of cm, not \"" + value + "\"");
    }
    return *step;
}

// A number of the option's unit: the whole text must spell it.
double ParseNumber(std::string_view option, const std::string& value, std::string_view what) {
    const std::optional<double> number = TextToNumber(value);
    if (!number) {
        throw UsageError(std::string(option) + " needs " + std::string(what) + ", not \"" + value +
                         "\"");
    }
    return *number;
}

double ParseLoadPart(std::string_view option, const std::string& value) {
    const double load = ParseNumber(option, value, "a load in t, 0 or more");
    // Negatives and NaN both fail !(load >= 0), so 0 t is the smallest load accepted.
    if (!(load >= 0)) {
        throw UsageError(std::string(option) + " needs a load in t, 0 or more, not \"" + value +
                         "\"");
    }
    return load;
}

// "240x280": the base's side along bc, then along tc, cm.
GivenBase ParsePlain(const std::string& value) {
    // Splits at the first x or X: "240x280" and "240X280" both give B 240 and L 280, and each side
    // must be a number above 0.
    const std::size_t x = value.find_first_of("xX");
    const std::optional<double> B =
        x == std::string::npos ? std::nullopt : TextToNumber(value.substr(0, x));
    const std::optional<double> L =
        x == std::string::npos ? std::nullopt : TextToNumber(value.substr(x + 1));
    if (!B || !L || !(*B > 0) || !(*L > 0)) {
        throw UsageError(
            "--plain needs the base's sides BxL in cm, each above 0 (BP along bc, "
            "LP along tc), e.g. 240x280, not \"" +
            value + "\"");
    }
    return {.B = *B, .L = *L};
}

double ParseRound(const std::string& value) {
    // 0 is allowed and, as the option's help says, turns rounding off.
    const double step = ParseNumber("--round", value, "a number of cm, 0 or more");
    if (!(step >= 0)) {
        throw UsageError("--round needs a number of cm, 0 or more, not \"" + value + "\"");
    }
    return step;
}

Starters ParseStartersOption(const std::string& value) {
    // The count and diameter rules are ParseStarters'; this only turns its failure into a usage
    // error.
    const std::optional<Starters> starters = ParseStarters(value);
    if (!starters) {
        throw UsageError(
            "--starters needs COUNTxDIAMETER, a whole count of bars and their diameter in mm "
            "(6 to 50), e.g. 8x16, not \"" +
            value + "\"");
    }
    return *starters;
}

// A length of the option's unit, 0 or more.
double ParseLength(std::string_view option, const std::string& value, std::string_view unit) {
    const std::string what = "a number of " + std::string(unit) + ", 0 or more";
    const double length = ParseNumber(option, value, what);
    // Infinity passes !(length >= 0), so isfinite is needed as well.
    if (!(length >= 0) || !std::isfinite(length)) {
        throw UsageError(std::string(option) + " needs " + what + ", not \"" + value + "\"");
    }
    return length;
}

// "1:50": the plotting scale's N, a whole number from 1 to 1000.
int ParseScale(const std::string& value) {
    int n = 0;
    const char* end = value.data() + value.size();
    // For "1:50", from_chars starts after the two-character prefix and n becomes 50; "1:50cm"
    // leaves stop short of end and throws. Without the prefix, !ratio alone throws.
    const bool ratio = value.starts_with("1:");
    const auto [stop, error] =
        ratio ? std::from_chars(value.data() + 2, end, n) : std::from_chars(end, end, n);
    if (!ratio || error != std::errc() || stop != end || n < 1 || n > 1000) {
        throw UsageError(
            "--scale needs 1:N with N a whole number from 1 to 1000, e.g. 1:50, not \"" + value +
            "\"");
    }
    return n;
}

double ParseLevel(const std::string& value) {
    // Negative levels are accepted; only non-finite values are refused.
    const double level = ParseNumber("--founding-level", value, "a level in m");
    if (!std::isfinite(level)) {
        throw UsageError("--founding-level needs a level in m, not \"" + value + "\"");
    }
    return level;
}

project::Paper ParsePaper(const std::string& value) {
    if (const std::optional<project::Paper> paper = project::PaperNamed(value)) {
        return *paper;
    }
    std::string names;
    // The message lists every name in kPapers, joined by " or ", so a paper added there appears in
    // it with no change here.
    for (const project::Paper& paper : project::kPapers) {
        names += (names.empty() ? "" : " or ") + std::string(paper.name);
    }
    throw UsageError("--paper needs " + names + ", not \"" + value + "\"");
}

project::ProjectData ReadProject(const std::string& path) {
    // The file is read when Options() applies the option, so a failed read ends the parse as a
    // usage error.
    const project::ProjectFileRead read = project::ReadProjectFile(path);
    if (!read.Ok()) {
        throw UsageError("--project: " + read.error);
    }
    return read.data;
}

ScheduleFormat ParseScheduleFormat(const std::string& value) {
    // Only the exact lower-case words md and csv are accepted.
    if (value == "md") {
        return ScheduleFormat::Markdown;
    }
    if (value == "csv") {
        return ScheduleFormat::Csv;
    }
    throw UsageError("--format needs md or csv, not \"" + value + "\"");
}

// The option, if any, that makes no sense with a schedule, whose rows each run on their own.
const char* NotForSchedule(const CliOptions& options) {
    switch (options.format) {
        case OutputFormat::Trace:
            return "--trace";
        case OutputFormat::Json:
            return "--json";
        case OutputFormat::Sheet:
            return "--sheet";
        case OutputFormat::Report:
            break;
    }
    if (options.sheetHtmlFile) {
        return "--sheet-html";
    }
    if (options.dxfFile) {
        return "--dxf (use --dxf-dir)";
    }
    if (!options.runDesign) {
        return "--no-design";
    }
    return options.replies.empty() ? nullptr : "--reply";
}

void CheckCombination(const CliOptions& options) {
    // The PDF check comes first and applies with or without --schedule; only the message differs
    // by platform.
    if (options.sheetPdfFile && !HasPdfWriter()) {
#ifdef __EMSCRIPTEN__
        throw UsageError(
            "--sheet-pdf: footing-cli in WebAssembly has no PDF writer; write the sheet with "
            "--sheet-html and print it from the browser instead");
#else
        throw UsageError(
            "--sheet-pdf: this build of footing-cli has no PDF writer (it was built "
            "without Qt); use --sheet-html");
#endif
    }
    // inputSources holds, for each input box, the option text NoteSource recorded, so the message
    // names whatever set the box InputIndex("P") picks, whether that was its own option or a
    // --slot.
    if (const std::string& load = options.inputSources[InputIndex("P")];
        options.loads.SplitLoad() && !load.empty()) {
        throw UsageError("--dead and --live replace " + load + ": give one or the other");
    }
    // An else-if chain: only the first failing check is reported, and the checks after the
    // --schedule branch run only without it.
    if (options.scheduleFile) {
        if (const char* other = NotForSchedule(options)) {
            throw UsageError(std::string("--schedule cannot be combined with ") + other +
                             ": each row is designed on its own, accepting every thicker pad");
        }
    } else if (options.dxfDirectory) {
        throw UsageError("--dxf-dir applies only to --schedule (use --dxf FILE)");
    } else if (options.layoutFile) {
        throw UsageError("--layout applies only to --schedule, whose x and y place the footings");
    } else if (options.dxfFile && !options.runDesign) {
        throw UsageError("--dxf draws a completed design and cannot be combined with --no-design");
    } else if (options.scheduleFormat) {
        throw UsageError("--format applies only to --schedule");
    } else if (options.groupSchedule) {
        throw UsageError("--group applies only to --schedule");
    } else if (options.autoBars) {
        throw UsageError("--bars applies only to --schedule");
    } else if (options.groupStep) {
        throw UsageError("--group-step applies only to --schedule");
    } else if (options.xlsxFile) {
        throw UsageError("--xlsx applies only to --schedule");
    } else if (!options.runDesign && options.format == OutputFormat::Sheet) {
        throw UsageError("--sheet shows a design run, and --no-design runs none");
    } else if (!options.runDesign && options.sheetPdfFile) {
        throw UsageError("--sheet-pdf shows a design run, and --no-design runs none");
    } else if (!options.runDesign && options.sheetHtmlFile) {
        throw UsageError("--sheet-html shows a design run, and --no-design runs none");
    } else if (!options.runDesign && options.bbsFile) {
        throw UsageError("--bbs lists the bars of a design run, and --no-design runs none");
    }
}

// The input texts that the design reads otherwise than they are written.
std::vector<std::string> ReadingWarnings(const CliOptions& options) {
    // inputSources is laid out like kInputBoxes, so index i pairs each source with that box's slot
    // text; boxes that no option set are skipped.
    std::vector<std::string> warnings;
    for (std::size_t i = 0; i < options.inputSources.size(); ++i) {
        const std::string& source = options.inputSources[i];
        const std::string& text = options.Text(kInputBoxes[i].slot);
        if (source.empty()) {
            continue;
        }
        // Only non-empty warnings are kept.
        if (std::string warning = ReadingWarning(source, text); !warning.empty()) {
            warnings.push_back(std::move(warning));
        }
    }
    return warnings;
}

// An input option's text, wholly a number as the schedule's cells are; --as-typed takes
// any text, as the window's box does.
void CheckInputText(const InputBox& box, const std::string& text, bool asTyped) {
    // An empty note means the whole text is a number; with --as-typed any text passes here, and
    // ReadingWarnings reports it later.
    const std::string note = ReadingNote(text);
    if (asTyped || note.empty()) {
        return;
    }
    // The message also shows what the window would read instead, from ReadLeadingNumber.
    throw UsageError(InputOptionName(box) + " \"" + text + "\" is not a number of " +
                     std::string(box.unit) + ": " + note +
                     " (the window, and --as-typed, read it as " +
                     NumberText(ReadLeadingNumber(text)) + ")");
}

void NoteSource(CliOptions& options, Slot slot, std::string source) {
    // Only slots from Text1 to Text8 are noted, indexed from Text1 so that Text1 is index 0; any
    // other slot leaves inputSources as it was.
    if (slot >= Slot::Text1 && slot <= Slot::Text8) {
        options.inputSources[SlotIndex(slot) - SlotIndex(Slot::Text1)] = std::move(source);
    }
}

using ApplyValue = std::function<void(const std::string& value, CliOptions& options)>;

// The options of footing-cli, each with what it does to CliOptions.
class OptionTable {
public:
    // Options are registered in this order, which CLI11 also uses for the help text, and each one
    // is given its action in actions_.
    OptionTable()
        : app_("Designs a reinforced-concrete column footing without the window.", "footing-cli") {
        for (const InputBox& box : kInputBoxes) {
            // box is bound by reference to its kInputBoxes entry, which the lambda reads when
            // Options() replays it.
            Value(InputOptionName(box), "NUMBER", InputHelp(box),
                  [&box](const auto& v, CliOptions& o) {
                      // o.asTyped is already set when this runs, because Options() reads
                      // --as-typed before any replay.
                      CheckInputText(box, v, o.asTyped);
                      o.Text(box.slot) = v;
                      NoteSource(o, box.slot, InputOptionName(box));
                  });
        }
        Value("--slot", "NAME=TEXT", "preset the text of any slot, e.g. Label14=7.91 (repeatable)",
              [](const auto& v, CliOptions& o) {
                  // Unlike the input options, --slot text is not passed through CheckInputText, so
                  // it is always read as typed.
                  auto [slot, text] = ParseSlotPreset(v);
                  o.Text(slot) = std::move(text);
                  // Noted as "--slot " plus the slot's name, so a warning or conflict message
                  // names the option that set it.
                  NoteSource(o, slot, "--slot " + std::string(SlotName(slot)));
              });
        Value("--reply", "TEXT", "answer to the next thickness question (repeatable, in order)",
              [](const auto& v, CliOptions& o) { o.replies.push_back(v); });
        Value("--bar-row", "N",
              "re-space the steel with bar-list row 0 to 7 after the design (each row's, with "
              "--schedule)",
              [](const auto& v, CliOptions& o) {
                  // --bar-row and --bars auto clear each other, so whichever is given later wins.
                  o.barRow = ParseBarRow(v);
                  o.autoBars = false;
              });
        Flag("--as-typed",
             "read the values of --bc to --qa as the window reads its boxes, as far as they are "
             "a number (\"50cm\" as 50), with a warning, to repeat a window session",
             [](CliOptions& o) { o.asTyped = true; });
        Flag("--auto",
             "accept the proposed thickness once the replies are used up (" +
                 std::to_string(limits::kMostAcceptedThicknesses) + " at most)",
             [](CliOptions& o) { o.autoAccept = true; });
        Flag("--no-design", "skip the design run", [](CliOptions& o) { o.runDesign = false; });
        Flag("--trace", "print every view call as one JSON object per line",
             [](CliOptions& o) { o.format = OutputFormat::Trace; });
        Flag("--json", "print the outcome and the touched slots as one JSON object",
             [](CliOptions& o) { o.format = OutputFormat::Json; });
        Flag("--sheet", "print the calculation sheet of the design (Markdown)",
             [](CliOptions& o) { o.format = OutputFormat::Sheet; });
        Value("--sheet-html", "FILE", "also write the calculation sheet as HTML (for A4) into FILE",
              [](const auto& v, CliOptions& o) { o.sheetHtmlFile = v; });
        Value("--sheet-pdf", "FILE",
              "also write the calculation sheet as PDF into FILE, with the project's title block "
              "on every page (with --schedule: a cover, the schedule and every footing's sheet)",
              [](const auto& v, CliOptions& o) { o.sheetPdfFile = v; });
        Value("--project", "FILE",
              "the project's title block (project, client, location, engineer, checker, date, "
              "revision, number) from a TOML file of quoted texts",
              [](const auto& v, CliOptions& o) { o.project = ReadProject(v); });
        Value("--paper", "a4|letter", "the paper of the PDF sheet, portrait (default a4)",
              [](const auto& v, CliOptions& o) { o.paper = ParsePaper(v); });
        Value("--dxf", "FILE", "also draw the completed design as DXF (R2000, mm) into FILE",
              [](const auto& v, CliOptions& o) { o.dxfFile = v; });
        Value("--dead", "T",
              "dead working load, t; with --live replaces --load (Pu = 1.4 D + 1.6 L)",
              [](const auto& v, CliOptions& o) { o.loads.dead = ParseLoadPart("--dead", v); });
        Value("--live", "T", "live working load, t; with --dead replaces --load",
              [](const auto& v, CliOptions& o) { o.loads.live = ParseLoadPart("--live", v); });
        Value("--moment-long", "TM",
              "working moment at the underside of the base tilting the pressure along LP, t.m "
              "(positive: heavier at +LP/2)",
              [](const auto& v, CliOptions& o) {
                  o.loads.momentLong = ParseNumber("--moment-long", v, "a moment in t.m");
              });
        Value("--moment-short", "TM",
              "working moment at the underside of the base tilting the pressure along BP, t.m",
              [](const auto& v, CliOptions& o) {
                  o.loads.momentShort = ParseNumber("--moment-short", v, "a moment in t.m");
              });
        Flag("--allow-uplift",
             "accept a base of which at least 75 % presses on the soil (transient loads)",
             [](CliOptions& o) { o.loads.allowUplift = true; });
        Value("--plain", "BxL",
              "check the plain base as given, cm (e.g. 240x280; the pad 60 cm smaller each way) "
              "instead of sizing it",
              [](const auto& v, CliOptions& o) { o.loads.plain = ParsePlain(v); });
        Value("--round", "CM", "round both sides of a sized base up to a multiple of CM (0: off)",
              [](const auto& v, CliOptions& o) { o.loads.roundCm = ParseRound(v); });
        Value("--starters", "NxD",
              "column starter bars, e.g. 8x16 (a schedule's starters column gives a row's own)",
              [](const auto& v, CliOptions& o) { o.site.starters = ParseStartersOption(v); });
        Value("--founding-depth", "M",
              "depth of the underside of the base below ground, m, for excavation and backfill "
              "(default " +
                  DecimalsText(SiteOptions::kDefaultFoundingDepth, 2) + ")",
              [](const auto& v, CliOptions& o) {
                  o.site.foundingDepth = ParseLength("--founding-depth", v, "m");
              });
        Value("--working-space", "CM",
              "excavation beyond the base on each side, cm (default " +
                  NumberText(SiteOptions::kDefaultWorkingSpace) + ")",
              [](const auto& v, CliOptions& o) {
                  o.site.workingSpace = ParseLength("--working-space", v, "cm");
              });
        Value("--bbs", "FILE", "also write the bar bending schedule as CSV into FILE",
              [](const auto& v, CliOptions& o) { o.bbsFile = v; });
        Value("--xlsx", "FILE",
              "with --schedule, also write an Excel workbook (schedule, types, quantities, bar "
              "schedule, inputs) into FILE",
              [](const auto& v, CliOptions& o) { o.xlsxFile = v; });
        Value("--schedule", "FILE",
              "design every row of a CSV schedule (id,bc,tc,load[,fcu,fy,t,tpc,qa]; - for stdin)",
              [](const auto& v, CliOptions& o) { o.scheduleFile = v; });
        Value("--format", "md|csv", "how --schedule writes its table (default md)",
              [](const auto& v, CliOptions& o) { o.scheduleFormat = ParseScheduleFormat(v); });
        Flag("--group", "with --schedule, merge identical footings into types F1, F2, ...",
             [](CliOptions& o) { o.groupSchedule = true; });
        Value("--group-step", "CM",
              "with --schedule, types by bases rounded up to CM across column sizes, every row "
              "checked on its type's base",
              [](const auto& v, CliOptions& o) { o.groupStep = ParseGroupStep(v); });
        Value("--bars", "auto",
              "with --schedule, give each footing the smallest bar its anchorage length "
              "anchors with at most 10 per metre",
              [](const auto& v, CliOptions& o) {
                  o.autoBars = ParseBarsChoice(v);
                  o.barRow.reset();
              });
        Value("--dxf-dir", "DIR",
              "with --schedule, draw each designed row (each type with --group or --group-step) as "
              "DXF into DIR",
              [](const auto& v, CliOptions& o) { o.dxfDirectory = v; });
        Value("--scale", "1:N",
              "plot the drawings of --dxf and --dxf-dir at 1:N, N from 1 to 1000 (default: the "
              "largest of 1:10, 1:20, 1:25, 1:50, 1:100, 1:200 that fits A3)",
              [](const auto& v, CliOptions& o) { o.drawingScale = ParseScale(v); });
        Value("--founding-level", "M",
              "level of the underside of the base, m, for the drawings' levels (default 0.00, "
              "the datum the drawing states)",
              [](const auto& v, CliOptions& o) { o.foundingLevel = ParseLevel(v); });
        Value("--layout", "FILE",
              "with --schedule, draw the foundation layout plan (DXF, A3) into FILE: each footing "
              "at the schedule's x, y (m) and angle (degrees), grid lines and the type table",
              [](const auto& v, CliOptions& o) { o.layoutFile = v; });
        // CLI11 throws CallForVersion for this flag, and ParseCommandLine answers with
        // VersionText.
        app_.set_version_flag("--version", kVersionLine,
                              "print the program name and version and exit");
        app_.footer(
            "Options apply in the order given; a later one wins. A value may follow its option\n"
            "as the next word or as --opt=VALUE, which also takes a value starting with \"--\".\n"
            "Exit status: 0 design completed or none run, 1 design ended early, a bar picked\n"
            "is not anchored or a file failed while being written, 2 usage error (nothing runs;\n"
            "a file or folder that cannot be written is one).\n"
            "With --schedule: 0 every row designed, 1 some row failed or a file failed, 2 the\n"
            "file cannot be read or lacks a required column. Input options give the defaults of\n"
            "missing values.\n"
            "The values of --bc to --qa are numbers, written wholly as one; with --as-typed, and\n"
            "always for --slot, a text is read as the window reads its box, as far as it is a\n"
            "number, and one that is not entirely a number brings a warning on stderr.");
    }

    CLI::App& App() { return app_; }

    // Applies the options in the order they were given, so a later one wins; --as-typed
    // counts wherever it stands.
    CliOptions Options() const {
        CliOptions options;
        // Counted up front rather than replayed, so an input option given before --as-typed is
        // still read as typed.
        options.asTyped = app_.count("--as-typed") > 0;
        std::map<const CLI::Option*, std::size_t> used;
        for (const CLI::Option* option : app_.parse_order()) {
            // used counts how often each option has come up so far: its third appearance in
            // parse_order applies results()[2], which TakeAll keeps.
            const std::size_t occurrence = used[option]++;
            // Every option added through Value or Flag has an entry; help and --version end the
            // parse by exception before this loop runs.
            const auto& apply = actions_.at(option);
            apply(option->results().at(occurrence), options);
        }
        return options;
    }

private:
    void Value(std::string_view name, std::string_view type, std::string_view help,
               ApplyValue apply) {
        // TakeAll keeps the value of every occurrence rather than just one, so Options() can
        // replay them in turn.
        CLI::Option* option = app_.add_option(std::string(name))
                                  ->description(std::string(help))
                                  ->type_name(std::string(type))
                                  ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        actions_.emplace(option, std::move(apply));
    }

    void Flag(std::string_view name, std::string_view help, std::function<void(CliOptions&)> set) {
        CLI::Option* option = app_.add_flag(std::string(name))->description(std::string(help));
        // The wrapper ignores the value, so actions_ holds a single callable type for flags and
        // options alike.
        actions_.emplace(option, [set = std::move(set)](const auto&, CliOptions& o) { set(o); });
    }

    CLI::App app_;
    // Keyed by the option pointers CLI11 returned at registration, the same pointers parse_order
    // yields.
    std::map<const CLI::Option*, ApplyValue> actions_;
};

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    OptionTable table;
    try {
        // SeparateValues may throw UsageError before CLI11 sees any word.
        std::vector<std::string> words = SeparateValues(args);
        std::reverse(words.begin(), words.end());  // CLI11 takes the words last first
        table.App().parse(words);
        CliOptions options = table.Options();
        // Checked only after every option is applied, so a conflict is found whatever order the
        // options came in.
        CheckCombination(options);
        // Warnings are gathered only for a run, from the options as finally applied.
        return {.action = ParsedCommandLine::Action::Run,
                .options = options,
                .message = {},
                .warnings = ReadingWarnings(options)};
    } catch (const CLI::CallForHelp&) {
        // Help and version share the Help action and differ only in the message.
        return {.action = ParsedCommandLine::Action::Help, .options = {}, .message = HelpText()};
    } catch (const CLI::CallForVersion&) {
        return {.action = ParsedCommandLine::Action::Help, .options = {}, .message = VersionText()};
    } catch (const CLI::ParseError& error) {
        return {.action = ParsedCommandLine::Action::UsageError,
                .options = {},
                .message = error.what()};
    } catch (const UsageError& error) {
        return {.action = ParsedCommandLine::Action::UsageError,
                .options = {},
                .message = error.what()};
    }
}

std::string HelpText() {
    // A fresh table, so the help lists exactly the options ParseCommandLine accepts.
    OptionTable table;
    return table.App().help();
}

std::string VersionText() {
    return std::string(kVersionLine) + "\n";
}

}  // namespace footing::cli
