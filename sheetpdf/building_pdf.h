#pragma once

#include <QString>
#include <string>
#include <vector>

#include "files/write_error.h"
#include "project/paper.h"
#include "project/project_data.h"
#include "sheet/sheet_document.h"

namespace footing::sheetpdf {

/// One footing (or footing type) of a building, as the cover lists it.
struct BuildingFooting {
    std::string id;       ///< "C7", or a type's "F2"
    std::string columns;  ///< the columns of a type, "C14, C28"; the id's own otherwise
    std::string status;   ///< as the schedule gives it: "completed", "line 9: ..."
};

/// The calculation of a whole building: its footings and the schedule's table, and the
/// calculation sheet of each footing or type.
struct Building {
    project::ProjectData project;
    /// How many columns, how many designed and which failed, as the schedule's totals say.
    std::string tally;
    /// What the sizes are: "Bases as built: each sized base rounded up to ...".
    std::string sizes;
    std::vector<BuildingFooting> footings;  ///< listed in this order: the failed ones first
    /// The schedule's table as its cells, the heading row first, as footing-cli --schedule
    /// --format md names its columns.
    std::vector<std::vector<std::string>> scheduleTable;
    std::vector<sheet::SheetDocument> sheets;  ///< each with its footingId
};

/// Writes the building's calculation as one PDF: a cover with the project, the tally, what
/// the sizes are and the list of footings, the schedule's table, then each sheet; every page
/// with the title block naming its footing ("Schedule" for the first two parts) and its
/// number through the whole file.
///
///     WriteBuildingPdf(building, "building.pdf");   // ... "Sheet 9 of 9", signatures
files::WriteError WriteBuildingPdf(const Building& building, const QString& path,
                                   const project::Paper& paper = project::kA4);

}  // namespace footing::sheetpdf
