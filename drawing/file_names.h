#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace footing::drawing {

/// Safe, distinct names for the files of one folder, made from texts that come from
/// outside (a schedule's ids). A name never leaves the folder or hides itself: path
/// separators, control and other characters outside [A-Za-z0-9 _-.] become '_', and so do
/// leading dots and trailing dots and blanks; names that Windows reserves (CON, NUL,
/// COM1, ...) get a '_' too; an empty name becomes "footing". A name already handed out,
/// compared without regard to case, gets "-2", "-3", ... so no file replaces another.
///
///     FileNames names(".dxf");
///     names.Take("C1");        // "C1.dxf"
///     names.Take("../c1");     // "___c1.dxf"
///     names.Take("c1");        // "c1-2.dxf"
class FileNames {
public:
    explicit FileNames(std::string extension) : extension_(std::move(extension)) {}

    /// A new name for this text, with the extension.
    std::string Take(std::string_view wanted);

private:
    std::string extension_;
    std::unordered_set<std::string> taken_;  // lower case
};

}  // namespace footing::drawing
