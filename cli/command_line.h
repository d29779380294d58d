#pragma once

#include <string>
#include <vector>

#include "cli/cli_options.h"

namespace footing::cli {

/// How a command line was understood.
struct ParsedCommandLine {
    enum class Action { Run, Help, UsageError };  ///< Help: print message and succeed

    Action action = Action::Run;
    CliOptions options;   ///< what to run (Action::Run)
    std::string message;  ///< the help or version text, or what is wrong with the command line
    /// Input texts that are not entirely a number, each with what it reads as and why:
    /// --qa "1,5" reads as 1: only "." is a decimal point
    std::vector<std::string> warnings;
};

/// Reads the words of a command line, without the program name. A value follows its option
/// as the next word or as --opt=VALUE; it may be empty or start with '-', but a next word
/// that starts with "--" is an option, not a value (--opt=VALUE takes any text).
///
///     ParseCommandLine({"--t", "30", "--slot", "Text6=40"}).options.Text(Slot::Text6);  // "40"
///     ParseCommandLine({"--bar-row", "9"}).action;   // Action::UsageError
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

/// The option summary that --help prints.
std::string HelpText();

/// What --version prints: "footing-cli 1.0" and a new line.
std::string VersionText();

}  // namespace footing::cli
