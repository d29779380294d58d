#pragma once

namespace footing::files {

/// footing-cli's exit statuses, each named once: the program, its schedule run and the
/// README's "Exit status" table all mean these.
///
///     return anyFailed ? kExitFailed : kExitDone;
enum ExitStatus : int {
    /// Everything asked for was done: the design completed (or none was run), every row of
    /// a schedule was designed, every file written.
    kExitDone = 0,
    /// Something asked for was not done, and stderr says what: a design that did not
    /// complete, a bar or starters not anchored, a file that failed while written. What
    /// could be given was given.
    kExitFailed = 1,
    /// A usage error, or a schedule that cannot be read: nothing ran, nothing went to
    /// stdout and no file was written.
    kExitUsage = 2,
};

}  // namespace footing::files
