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
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using footing::cli::ParsedCommandLine;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParsedCommandLine parsed = footing::cli::ParseCommandLine(args);
    if (parsed.action == ParsedCommandLine::Action::Help) {
        std::cout << parsed.message;
        return 0;
    }
    if (parsed.action == ParsedCommandLine::Action::UsageError) {
        return UsageError(parsed.message);
    }
    for (const std::string& warning : parsed.warnings) {
        std::cerr << "footing-cli: " << warning << '\n';
    }
    const footing::cli::CliOptions& options = parsed.options;
    if (options.scheduleFile) {
        std::ios::sync_with_stdio(false);  // a schedule may write millions of rows
        if (options.sheetPdfFile) {
            return footing::cli::RunScheduleWithSheets(options, std::cout, std::cerr);
        }
        return footing::schedule::RunScheduleFile(*options.scheduleFile,
                                                  footing::cli::ScheduleSettingsFrom(options),
                                                  std::cout, std::cerr);
    }

    // The files are checked before anything runs, so a bad path runs nothing; each is
    // written whole beside its place and put there only at the end.
    using footing::files::ReplacedFile;
    using footing::files::WriteError;
    if (const WriteError why =
            options.sheetHtmlFile ? ReplacedFile::CanWrite(*options.sheetHtmlFile) : std::nullopt) {
        return UsageError("cannot write the sheet to \"" + *options.sheetHtmlFile + "\": " + *why);
    }
    if (const WriteError why =
            options.sheetPdfFile ? ReplacedFile::CanWrite(*options.sheetPdfFile) : std::nullopt) {
        return UsageError("cannot write the sheet to \"" + *options.sheetPdfFile + "\": " + *why);
    }
    if (const WriteError why =
            options.dxfFile ? ReplacedFile::CanWrite(*options.dxfFile) : std::nullopt) {
        return UsageError("cannot write the drawing to \"" + *options.dxfFile + "\": " + *why);
    }
    if (const WriteError why =
            options.bbsFile ? ReplacedFile::CanWrite(*options.bbsFile) : std::nullopt) {
        return UsageError("cannot write the bar schedule to \"" + *options.bbsFile + "\": " + *why);
    }

    const footing::cli::CliRun run = footing::cli::RunCommand(options);
    WriteOutput(std::cout, run, options);
    if (options.dxfFile) {
        if (!run.drawing) {
            std::cerr << "footing-cli: no drawing written to \"" << *options.dxfFile
                      << "\": the design did not complete\n";
        } else if (const auto failed = footing::drawing::WriteFootingDxf(
                       *options.dxfFile, *run.drawing, footing::cli::DxfOptionsFrom(options))) {
            std::cerr << "footing-cli: " << *failed << '\n';
            return 2;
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
                std::cerr << "footing-cli: writing the sheet to \"" << *options.sheetHtmlFile
                          << "\" failed: " << *why << "\n";
                return 2;
            }
        }
        if (options.sheetPdfFile) {
            if (const WriteError why =
                    footing::cli::WriteSheetPdfFile(doc, *options.sheetPdfFile, options.paper)) {
                std::cerr << "footing-cli: writing the sheet to \"" << *options.sheetPdfFile
                          << "\" failed: " << *why << "\n";
                return 2;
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
            std::cerr << "footing-cli: writing the bar schedule to \"" << *options.bbsFile
                      << "\" failed: " << *why << "\n";
            return 2;
        }
    }
    const int status = footing::cli::ExitStatus(run);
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
