#pragma once

#include <string>
#include <vector>

namespace footing::testing {

/// What one run of the footing-cli program did.
struct CliProcess {
    int status = -1;  ///< exit status; -1 when it did not exit normally (a crash)
    std::string out;
    std::string err;

    /// stdout split into lines, without their line feeds.
    std::vector<std::string> Lines() const;
};

/// Runs a program with these arguments, passed as they are (no shell), with standard input
/// read from the file stdinPath, or from /dev/null when it is empty.
/// Where a program is found on PATH, or "" when it is not installed.
std::string FindProgram(const std::string& name);

CliProcess RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& stdinPath = {});

/// Runs the built footing-cli with these arguments, passed as they are (no shell).
CliProcess RunCli(const std::vector<std::string>& args, const std::string& stdinPath = {});

}  // namespace footing::testing
