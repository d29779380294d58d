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

/// Runs the built footing-cli with these arguments, passed as they are (no shell).
CliProcess RunCli(const std::vector<std::string>& args);

}  // namespace footing::testing
