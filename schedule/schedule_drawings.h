#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "drawing/file_names.h"
#include "drawing/footing_dxf.h"
#include "files/write_error.h"
#include "sketch/drawn_footing.h"

namespace footing::schedule {

/// The drawings of a schedule, one DXF file per designed row or footing type, in one
/// folder. Each file is named from its id, made safe and distinct (drawing::FileNames).
///
///     ScheduleDrawings drawings("plans", std::cerr);
///     drawings.Draw("C1", footing);   // "C1.dxf", written into plans/
class ScheduleDrawings {
public:
    ScheduleDrawings(std::filesystem::path folder, std::ostream& err,
                     drawing::FootingDxfOptions options = {})
        : folder_(std::move(folder)), err_(err), options_(std::move(options)) {}

    /// Writes the drawing and returns its file name; on failure says why on err and
    /// returns "" (the caller's row then shows no file).
    std::string Draw(std::string_view wanted, const sketch::DrawnFooting& footing);
    /// Whether every drawing so far was written.
    bool AllWritten() const { return allWritten_; }

    /// Whether drawings can be written into folder: it is one, and takes a new file.
    static files::WriteError CanWriteInto(const std::filesystem::path& folder);

private:
    std::filesystem::path folder_;
    std::ostream& err_;
    drawing::FootingDxfOptions options_;
    drawing::FileNames names_{".dxf"};
    bool allWritten_ = true;
};

}  // namespace footing::schedule
