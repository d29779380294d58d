// footing-cli: runs the footing design engine without the window, against a recording
// view, and prints a report, a call trace, the final slot states or a calculation sheet;
// or designs a whole schedule of footings from a CSV file.

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "cli/command_line.h"
#include "cli/json_writer.h"
#include "cli/schedule_sheets.h"
#include "cli/trace_writer.h"
#include "drawing/footing_dxf.h"
#include "files/exit_status.h"
#include "files/replaced_file.h"
#include "schedule/schedule_book.h"
#include "schedule/schedule_run.h"
#include "sheet/report_writer.h"
#include "sheet/sheet_document.h"
#include "sheet/sheet_html.h"
#include "sheet/sheet_markdown.h"

namespace {

void WriteOutput(std::ostream& out, const footing::cli::CliRun& run,
                 const footing::cli::CliOptions& options) {
    using footing::cli::OutputFormat;
    switch (options.format) {
        case OutputFormat::Report:
            footing::sheet::WriteReport(out, run.design, run.barChange, run.thicknessBox,
                                        options.site);
            break;
        case OutputFormat::Trace:
            footing::cli::WriteTrace(out, run);
            break;
        case OutputFormat::Json:
            footing::cli::WriteJson(out, run, options.site);
            break;
        case OutputFormat::Sheet:
            footing::sheet::WriteSheetMarkdown(
                out, footing::sheet::BuildSheet(run.design, run.barChange, options.site));
            break;
    }
}

int UsageError(const std::string& message) {
    std::cerr << "footing-cli: " << message << "\n"
              << "Run footing-cli --help for the options.\n";
    return footing::files::kExitUsage;
}

// A file that fails while being written, after the report went out: the run's own status
// no longer holds, and a usage error (2) would claim nothing was written.
constexpr int kFileNotWritten = footing::files::kExitFailed;

// Writes the files the options ask for besides the report; false, having said why, when
// one could not be written (nothing half-written is left of it).
bool WriteFiles(const footing::cli::CliRun& run, const footing::cli::CliOptions& options) {
    using footing::files::WriteError;
    bool written = true;
    const auto failed = [&](const std::string& what, const std::string& path,
                            const std::string& why) {
        std::cerr << "footing-cli: writing " << what << " to \"" << path << "\" failed: " << why
                  << '\n';
        written = false;
    };
    if (options.dxfFile) {
        if (!run.drawing) {
            std::cerr << "footing-cli: no drawing written to \"" << *options.dxfFile
                      << "\": the design did not complete\n";
        } else if (const auto why = footing::drawing::WriteFootingDxf(
                       *options.dxfFile, *run.drawing, footing::cli::DxfOptionsFrom(options))) {
            std::cerr << "footing-cli: " << *why << '\n';
            written = false;
        }
    }
    if (options.sheetHtmlFile || options.sheetPdfFile) {
        footing::sheet::SheetDocument doc =
            footing::sheet::BuildSheet(run.design, run.barChange, options.site);
        doc.project = options.project;
        if (options.sheetHtmlFile) {
            if (const WriteError why =
                    footing::files::WriteReplacing(*options.sheetHtmlFile, [&](std::ostream& out) {
                        footing::sheet::WriteSheetHtml(out, doc, footing::sheet::PictureForm::Svg,
                                                       options.paper);
                    })) {
                failed("the sheet", *options.sheetHtmlFile, *why);
            }
        }
        if (options.sheetPdfFile) {
            if (const WriteError why =
                    footing::cli::WriteSheetPdfFile(doc, *options.sheetPdfFile, options.paper)) {
                failed("the sheet", *options.sheetPdfFile, *why);
            }
        }
    }
    if (options.bbsFile) {
        if (!run.takeOff) {
            std::cerr << "footing-cli: no bar schedule written to \"" << *options.bbsFile
                      << "\": the design did not complete\n";
        } else if (const WriteError why =
                       footing::files::WriteReplacing(*options.bbsFile, [&](std::ostream& out) {
                           footing::schedule::WriteBbsCsv(out, "footing", *run.takeOff);
                       })) {
            failed("the bar schedule", *options.bbsFile, *why);
        }
    }
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    using footing::cli::ParsedCommandLine;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParsedCommandLine parsed = footing::cli::ParseCommandLine(args);
    if (parsed.action == ParsedCommandLine::Action::Help) {
        std::cout << parsed.message;
        return footing::files::kExitDone;
    }
    if (parsed.action == ParsedCommandLine::Action::UsageError) {
        return UsageError(parsed.message);
    }
    const footing::cli::CliOptions& options = parsed.options;
    // Every file and folder is checked before anything runs, so a bad path runs nothing and
    // writes nothing; each is written whole beside its place and put there only at the end.
    if (const std::optional<std::string> why = footing::cli::UnwritableOutput(options)) {
        return UsageError(*why);
    }
    for (const std::string& warning : parsed.warnings) {
        std::cerr << "footing-cli: " << warning << '\n';
    }
    if (options.scheduleFile) {
        std::ios::sync_with_stdio(false);  // a schedule may write millions of rows
        if (options.sheetPdfFile) {
            return footing::cli::RunScheduleWithSheets(options, std::cout, std::cerr);
        }
        return footing::schedule::RunScheduleFile(*options.scheduleFile,
                                                  footing::cli::ScheduleSettingsFrom(options),
                                                  std::cout, std::cerr);
    }

    const footing::cli::CliRun run = footing::cli::RunCommand(options);
    WriteOutput(std::cout, run, options);
    const bool written = WriteFiles(run, options);
    const int status = written ? footing::cli::ExitStatus(run) : kFileNotWritten;
    if (run.design && !run.design->completed) {
        std::cerr << "footing-cli: the design ended without completing: "
                  << run.design->FailureReason() << '\n';
    } else if (run.barChange) {
        if (const std::string failure = footing::BarAnchorageFailure(*run.barChange);
            !failure.empty()) {
            std::cerr << "footing-cli: " << failure << '\n';
        }
    }
    if (run.takeOff && !run.takeOff->StarterFailure().empty()) {
        std::cerr << "footing-cli: " << run.takeOff->StarterFailure() << '\n';
    }
    return status;
}
