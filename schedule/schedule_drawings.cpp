/*
 * Writes one DXF file per drawing into a single folder, taking a distinct file name for each and
 * reporting a failed write on the error stream without stopping. CanWriteInto lets a caller check
 * the folder before any drawing is made.
 */
#include "schedule/schedule_drawings.h"

#include "drawing/footing_dxf.h"
#include "files/replaced_file.h"

namespace footing::schedule {

std::string ScheduleDrawings::Draw(std::string_view wanted, const sketch::DrawnFooting& footing) {
    const std::string name = names_.Take(wanted);
    if (const auto why = drawing::WriteFootingDxf(folder_ / name, footing, options_)) {
        err_ << "footing-cli: " << *why << '\n';
        allWritten_ = false;
        return {};
    }
    return name;
}

files::WriteError ScheduleDrawings::CanWriteInto(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return std::filesystem::exists(folder, error) ? "it is not a directory"
                                                      : "No such file or directory";
    }
    // A trial file in the folder shows whether a new file can be written there.
    return files::ReplacedFile::CanWrite(folder / "footing.dxf");
}

}  // namespace footing::schedule
