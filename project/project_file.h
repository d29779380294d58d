#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "project/project_data.h"

namespace footing::project {

/// What reading a project file gave: its data, or why it could not be read.
struct ProjectFileRead {
    ProjectData data;
    std::string error;  ///< "" when the file was read; else what is wrong and where

    bool Ok() const { return error.empty(); }
};

/// Reads a project file: TOML, each key of kProjectFields at most once, each value a text
/// in quotes (a date such as 2026-12-01 is taken as written); a key left out is blank.
/// A key not in the table, a value of another kind or a file that is not TOML is an
/// error naming the key or the line.
///
///     # clinic.toml
///     project = "Clinic, Block B"
///     engineer = "A. Hassan"
///     date = 2026-12-01
///
///     ProjectFileRead read = ReadProjectFile("clinic.toml");
///     read.data.date;   // "2026-12-01"
ProjectFileRead ReadProjectFile(const std::filesystem::path& path);

/// The same, from the text of such a file; name says where it came from in the errors.
ProjectFileRead ReadProjectText(std::string_view text, std::string_view name);

}  // namespace footing::project
