#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input_boxes.h"
#include "engine/load_case.h"

namespace footing::schedule {

/// What a row gives beyond the eight inputs: the load split, the moments, a base to check.
enum class LoadField { Dead, Live, MomentLong, MomentShort, PlainB, PlainL };

/// A load-case column: its name and where its value goes.
struct LoadColumn {
    std::string_view name;
    LoadField field;
};

// clang-format off
inline constexpr std::array<LoadColumn, 6> kLoadColumns = {{
    {"dead", LoadField::Dead},               {"live", LoadField::Live},
    {"moment_long", LoadField::MomentLong},  {"moment_short", LoadField::MomentShort},
    {"plain_b", LoadField::PlainB},          {"plain_l", LoadField::PlainL},
}};
// clang-format on

/// Columns a schedule may carry for other outputs (a layout plan's places): known, so never
/// named as unread, but not designed with.
inline constexpr std::array<std::string_view, 3> kPlacingColumns = {"x", "y", "angle"};

/// A column that a footing schedule understands: the column's id, the eight inputs and the
/// load-case columns.
struct ScheduleColumn {
    std::string_view name;  ///< as the header writes it, in lower case
    std::optional<std::size_t>
        input;  ///< the input it gives, by its place in kInputBoxes; none for the id
    bool required = false;
    std::optional<LoadField> load;  ///< the load-case value it gives, if it is such a column
    bool starters = false;          ///< the row's column starter bars, e.g. 8x16
};

inline constexpr std::size_t kScheduleColumnCount =
    1 + kInputBoxes.size() + kLoadColumns.size() + 1;

/// The id, then the inputs by their names, then the load-case columns, then the starters:
/// id, bc, tc and load are required (load not when the header has dead or live); fcu, fy,
/// t, tpc and qa take defaults when missing.
constexpr std::array<ScheduleColumn, kScheduleColumnCount> ScheduleColumnsOfInputs() {
    std::array<ScheduleColumn, kScheduleColumnCount> columns{};
    columns[0] = {"id", std::nullopt, true, std::nullopt};
    for (std::size_t i = 0; i < kInputBoxes.size(); ++i) {
        columns[i + 1] = {kInputBoxes[i].name, i, kInputBoxes[i].scheduled, std::nullopt};
    }
    for (std::size_t i = 0; i < kLoadColumns.size(); ++i) {
        columns[1 + kInputBoxes.size() + i] = {kLoadColumns[i].name, std::nullopt, false,
                                               kLoadColumns[i].field};
    }
    columns.back() = {"starters", std::nullopt, false, std::nullopt, true};
    return columns;
}
inline constexpr std::array<ScheduleColumn, kScheduleColumnCount> kScheduleColumns =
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
    /// Whether the header has any load-case column.
    bool HasLoadColumns() const;
    /// The header's columns that nothing reads, as written there.
    const std::vector<std::string>& Unread() const { return unread_; }

private:
    std::array<std::optional<std::size_t>, kScheduleColumns.size()> fields_{};
    std::size_t width_ = 0;
    std::vector<std::string> unread_;
};

/// The warning that names the header's unread columns, with its line feed; "" when it has
/// none.
///
///     "footing-cli: the schedule's column note is not read\n"
std::string UnreadColumnsWarning(const ScheduleColumns& columns);

}  // namespace footing::schedule
