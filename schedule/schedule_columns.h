#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input_boxes.h"

namespace footing::schedule {

/// A column that a footing schedule understands: the column's id and the eight inputs.
struct ScheduleColumn {
    std::string_view name;  ///< as the header writes it, in lower case
    std::optional<std::size_t>
        input;  ///< the input it gives, by its place in kInputBoxes; none for the id
    bool required = false;
};

/// The id, then the inputs by their names: id, bc, tc and load are required; fcu, fy, t,
/// tpc and qa take defaults when missing.
constexpr std::array<ScheduleColumn, 1 + kInputBoxes.size()> ScheduleColumnsOfInputs() {
    std::array<ScheduleColumn, 1 + kInputBoxes.size()> columns{};
    columns[0] = {"id", std::nullopt, true};
    for (std::size_t i = 0; i < kInputBoxes.size(); ++i) {
        columns[i + 1] = {kInputBoxes[i].name, i, kInputBoxes[i].scheduled};
    }
    return columns;
}
inline constexpr std::array<ScheduleColumn, 1 + kInputBoxes.size()> kScheduleColumns =
    ScheduleColumnsOfInputs();

/// Where each known column stands in the rows of one schedule, read from its header.
/// Column names are matched without regard to case; other columns are ignored.
///
///     auto columns = ScheduleColumns::FromHeader({"id", "load", "bc", "tc", "note"});
///     std::get<ScheduleColumns>(columns).Field(3);   // 1: load is the second field
class ScheduleColumns {
public:
    /// The columns, or what is wrong with the header: "lacks the required column tc (...)",
    /// "names the column bc twice".
    static std::variant<ScheduleColumns, std::string> FromHeader(
        const std::vector<std::string>& header);

    /// The field of kScheduleColumns[column] in each row, if the header has it.
    std::optional<std::size_t> Field(std::size_t column) const { return fields_[column]; }
    /// How many fields every row must have: as many as the header.
    std::size_t Width() const { return width_; }

private:
    std::array<std::optional<std::size_t>, kScheduleColumns.size()> fields_{};
    std::size_t width_ = 0;
};

}  // namespace footing::schedule
