#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "drawing/layout_dxf.h"
#include "drawing/layout_plan.h"
#include "files/write_error.h"
#include "schedule/csv_reader.h"
#include "schedule/scheduled_footing.h"

namespace footing::schedule {

/// The foundation layout plan of a schedule: each row placed at its column by the
/// schedule's x and y (m) and optional angle (degrees) columns, as its own type or, once
/// grouped, as the type it was merged into. A row without a place is left off, with a
/// warning.
///
///     auto layout = std::get<ScheduleLayout>(ScheduleLayout::FromHeader(header));
///     layout.Place(record, footing, std::cerr);       // every row
///     layout.Type("F1", {"C1", "C4"}, typeFooting);   // every type, when grouped
///     layout.Write("plan.dxf", {});
class ScheduleLayout {
public:
    /// The layout of a schedule with this header, or what it lacks: "has no x and y columns".
    static std::variant<ScheduleLayout, std::string> FromHeader(
        const std::vector<std::string>& header);

    /// Places the row's footing (designed or not) where its fields say; warns on err and
    /// leaves it off when it has no x or y.
    void Place(const CsvRecord& record, const ScheduledFooting& footing, std::ostream& err);
    /// The rows of these ids are of this type, whose sizes and bars the plan then shows.
    void Type(std::string_view name, const std::vector<std::string>& ids,
              const ScheduledFooting& type);

    const drawing::LayoutPlan& Plan() const { return plan_; }
    files::WriteError Write(const std::filesystem::path& file,
                            const drawing::LayoutDxfOptions& options) const;

private:
    std::size_t x_ = 0, y_ = 0;
    std::optional<std::size_t> angle_;
    bool grouped_ = false;
    drawing::LayoutPlan plan_;
    std::unordered_map<std::string, std::vector<std::size_t>> placed_;  // id: footings
};

}  // namespace footing::schedule
