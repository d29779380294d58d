// footing-cli: runs the footing design engine without the window, against a recording
// view, and prints a report, a call trace or the final slot states.

#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "cli/command_line.h"
#include "cli/json_writer.h"
#include "cli/report_writer.h"
#include "cli/trace_writer.h"

namespace {

void WriteOutput(std::ostream& out, const footing::cli::CliRun& run,
                 footing::cli::OutputFormat format) {
    using footing::cli::OutputFormat;
    switch (format) {
        case OutputFormat::Report:
            footing::cli::WriteReport(out, run);
            break;
        case OutputFormat::Trace:
            footing::cli::WriteTrace(out, run);
            break;
        case OutputFormat::Json:
            footing::cli::WriteJson(out, run);
            break;
    }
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
        std::cerr << "footing-cli: " << parsed.message << "\n"
                  << "Run footing-cli --help for the options.\n";
        return 2;
    }

    const footing::cli::CliRun run = footing::cli::RunCommand(parsed.options);
    WriteOutput(std::cout, run, parsed.options.format);
    const int status = footing::cli::ExitStatus(run);
    if (status != 0) {
        std::cerr << "footing-cli: the design ended without completing: " << run.design->failure
                  << '\n';
    }
    return status;
}
