#pragma once

#include <array>
#include <string>

#include "cli/csv_reader.h"
#include "cli/schedule_columns.h"
#include "cli/scheduled_footing.h"

namespace footing::cli {

/// Designs the footing of each row of a schedule as the window would, with the user
/// accepting every thicker pad proposed (up to RecordingView's limit). A value missing
/// from the row comes from the defaults, the texts of the eight input boxes.
///
///     ScheduleDesigner designer(columns, defaults);
///     ScheduledFooting footing;
///     designer.Design(record, footing);   // footing.status: "completed" or "line 9: ..."
class ScheduleDesigner {
public:
    /// With draw, each designed row also keeps its footing as the drawing shows it.
    ScheduleDesigner(const ScheduleColumns& columns, const std::array<std::string, 8>& defaults,
                     bool draw = false);

    /// Designs one row into footing, overwriting all it held. Never throws for bad data:
    /// a bad row is a footing that is not completed, with its reason in status.
    void Design(const CsvRecord& record, ScheduledFooting& footing);

private:
    // Fills texts_ from the row; the reason the row cannot be designed, or "".
    std::string ReadRow(const CsvRecord& record, ScheduledFooting& footing);

    ScheduleColumns columns_;
    std::array<std::string, 8> defaults_;
    std::array<std::string, 8> texts_;
    bool draw_ = false;
};

}  // namespace footing::cli
