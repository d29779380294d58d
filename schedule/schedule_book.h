#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/footing_quantities.h"
#include "schedule/schedule_drawings.h"
#include "schedule/schedule_format.h"
#include "schedule/schedule_layout.h"
#include "schedule/schedule_records.h"
#include "schedule/scheduled_footing.h"
#include "schedule/table_writer.h"
#include "schedule/type_take_off.h"
#include "sketch/drawn_footing.h"
#include "workbook/workbook_sheet.h"

namespace footing::schedule {

/// Writes the bar bending schedule of one footing as CSV, the same columns as a schedule's
/// --bbs file, its owner named in the first column.
void WriteBbsCsv(std::ostream& out, std::string_view owner, const FootingTakeOff& takeOff);

/// What a schedule writes beyond one row at a time: the take-off columns of its tables and
/// their totals rows, the bar bending schedule of every row or type, and the workbook's
/// sheets. Rows and types are written through it; the bar schedule and the workbook are
/// kept only when asked for.
///
///     ScheduleBook book(/*bbs*/ true, /*workbook*/ false);
///     book.RowHeader(table, format, false, false);
///     book.Row(table, footing, nullptr, false);   // each row
///     book.Totals(table, false, false, false);
///     book.BbsCsv();                                       // the bar schedule as CSV
class ScheduleBook {
public:
    ScheduleBook(bool keepBbs, bool keepWorkbook)
        : keepBbs_(keepBbs), keepWorkbook_(keepWorkbook) {}

    /// The footing of a type under one column size, to be drawn: the row with the largest
    /// load, and the columns it stands for.
    struct Drawn {
        std::string columnSize;  ///< "30x65", as the drawing shows bc and tc
        double load = 0;
        sketch::DrawnFooting footing;
        std::vector<std::string> ids;
    };
    /// Keeps picture as its column size's drawing when its load is the largest so far.
    static void AddDrawn(std::vector<Drawn>& drawn, const sketch::DrawnFooting& picture,
                         double load, const std::string& id);

    // One row per footing.
    void RowHeader(TableWriter& table, ScheduleFormat format, bool drawings, bool moments) const;
    /// Writes the row (with its drawing's file, when drawn) and adds it to the totals.
    void Row(TableWriter& table, const ScheduledFooting& footing, ScheduleDrawings* drawings,
             bool moments);

    // One row per type.
    void TypeHeader(TableWriter& table, ScheduleFormat format, bool drawings) const;
    /// Writes the type with its rows' ids, take-off and drawings, and adds it to the totals.
    void Type(TableWriter& table, const ScheduledType& type, const TypeTakeOff& takeOff,
              ScheduleDrawings* drawings, const std::vector<Drawn>& drawn);
    /// A row of a footing's type: the workbook's Schedule sheet lists it under its type.
    void Footing(const ScheduledFooting& footing, std::string_view type);
    void FailedRow(TableWriter& table, const std::string& id, const std::string& status,
                   bool drawings);

    /// Counts a row of the schedule, designed or not, for the totals: every row once.
    void Count(const ScheduledFooting& row);
    const ScheduleTally& Tally() const { return tally_; }

    /// The totals row, its status the tally, then one row of steel for each diameter.
    void Totals(TableWriter& table, bool drawings, bool grouped, bool moments) const;

    const FootingQuantities& Total() const { return total_; }
    /// Whether the workbook is kept, which lists every row under its type.
    bool KeepsRows() const { return keepWorkbook_; }
    /// The bar bending schedule of every row or type, as CSV.
    std::string BbsCsv() const;
    /// The workbook: Schedule, Types, Quantities, BBS and Inputs.
    std::vector<workbook::Sheet> Sheets(
        std::vector<std::pair<std::string, std::string>> inputs) const;

    /// The layout plan that is told each type, if one is drawn.
    void SetLayout(ScheduleLayout* layout) { layout_ = layout; }
    /// Where each type written is also kept, with its members, if anywhere.
    void SetRecords(ScheduleRecords* records) { records_ = records; }

    /// Keeps the marks of a row or type for the bar schedule and the workbook.
    void AddBbs(std::string_view owner, const TypeTakeOff& takeOff);

private:
    void AddQuantities(std::string_view owner, double count, const FootingQuantities& q);

    ScheduleLayout* layout_ = nullptr;
    ScheduleRecords* records_ = nullptr;
    ScheduleTally tally_;
    bool keepBbs_;
    bool keepWorkbook_;
    FootingQuantities total_;
    double footings_ = 0;
    std::vector<std::pair<std::string, ScheduledMark>> bbs_;  // owner, mark
    std::vector<std::vector<workbook::Cell>> scheduleRows_;
    std::vector<std::vector<workbook::Cell>> typeRows_;
    std::vector<std::vector<workbook::Cell>> quantityRows_;
};

}  // namespace footing::schedule
