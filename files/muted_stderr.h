#pragma once

namespace footing::files {

/// Sends what the process writes to its standard error to nowhere while it lives: for a
/// library that prints its own complaints ("[ERROR] workbook_close(): ...") about a file
/// whose failure the caller reports in its own words. Standard error is as it was after.
///
///     {
///         MutedStandardError muted;
///         why = workbook::WriteWorkbook(path, sheets);
///     }
class MutedStandardError {
public:
    MutedStandardError();
    ~MutedStandardError();
    MutedStandardError(const MutedStandardError&) = delete;
    MutedStandardError& operator=(const MutedStandardError&) = delete;

private:
    int saved_ = -1;  ///< standard error as it was, or -1 when it could not be muted
};

}  // namespace footing::files
