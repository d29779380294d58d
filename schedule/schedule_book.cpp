/*
 * Gathers a footing schedule while it is written. Each Row or Type call writes one table line, CSV
 * or Markdown, through a TableWriter. Each completed row also adds to the running total quantities
 * and the footing count. When the book keeps them, it also adds bar marks for the bar bending
 * schedule and workbook rows. The header, row and total lines all take their column order from
 * Columns, so the same drawings, moments and grouped flags must reach RowHeader or TypeHeader,
 * every Row or Type, and Totals. Totals and Sheets read what the rows and the Count calls have
 * accumulated, so they come after them; BbsCsv and Sheets then render the kept marks and rows.
 */
#include "schedule/schedule_book.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/number_rules.h"
#include "schedule/schedule_cells.h"

namespace footing::schedule {

namespace {

using workbook::Cell;

bool Csv(ScheduleFormat format) {
    return format == ScheduleFormat::Csv;
}

// A figure to so many decimals; one beyond the range of a number (only absurd inputs give
// one) as "-", never as inf.
std::string Fixed(double x, int decimals) {
    return std::isfinite(x) ? DecimalsText(x, decimals) : std::string("-");
}

std::string Area(double m2) {
    return Fixed(m2, 2);
}

std::string Kg(double kg) {
    return Fixed(kg, 2);
}

// Prefixes the diameter sign: 12 gives "φ12".
std::string Diameter(int mm) {
    return "φ" + std::to_string(mm);
}

// A leg of a bar's shape, blank where the shape has none.
std::string Leg(double mm) {
    // A zero leg is left blank rather than written as 0.
    return mm != 0 ? NumberText(mm) : std::string();
}

// The bold flag marks the total rows that Sheets builds.
Cell Number(double x, int decimals, bool bold = false) {
    Cell cell = Cell::Number(x, decimals);
    cell.bold = bold;
    return cell;
}

Cell Text(std::string text, bool bold = false) {
    Cell cell = Cell::Text(std::move(text));
    cell.bold = bold;
    return cell;
}

// A label's text as a number where it reads as one, shown with the decimals the label has:
// "7.65" as 7.65 to two, "40.0" as 40 to one.
Cell Shown(const std::string& text) {
    // Text that does not parse, or parses to a value that is not finite, stays text as typed. The
    // decimals are the digits right after the first '.', up to the first non-digit; "12" has no
    // point and gives 0 decimals. The count is capped at 15.
    const std::optional<double> number = TextToNumber(text);
    if (!number || !std::isfinite(*number)) {
        return Cell::Text(text);
    }
    const std::size_t point = text.find('.');
    std::size_t digits = 0;
    if (point != std::string::npos) {
        const std::size_t end = text.find_first_not_of("0123456789", point + 1);
        digits = (end == std::string::npos ? text.size() : end) - (point + 1);
    }
    return Cell::Number(*number, static_cast<int>(std::min<std::size_t>(digits, 15)));
}

// A column of a table: its name in CSV and, with its unit, in Markdown.
struct Column {
    // The csv name is also the key that Named looks columns up by.
    std::string_view csv;
    std::string_view markdown;
};

// clang-format off
constexpr Column kRowColumns[] = {
    {"id", "id"}, {"bc", "bc cm"}, {"tc", "tc cm"}, {"load", "load t"},
    {"BP", "BP cm"}, {"LP", "LP cm"}, {"BR", "BR cm"}, {"LR", "LR cm"}, {"t", "t cm"},
    {"tpc", "tpc cm"}, {"As", "As cm2/m"}, {"bars", "bars"}, {"revisions", "revisions"},
    {"plain_m3", "plain m3"}, {"reinforced_m3", "reinforced m3"},
    {"formwork_m2", "formwork m2"}, {"excavation_m3", "excavation m3"},
    {"backfill_m3", "backfill m3"}, {"steel_kg", "steel kg"}, {"status", "status"}};
// A type's plain and reinforced concrete are one footing's; its take-off all its footings'.
constexpr Column kTypeColumns[] = {
    {"type", "type"}, {"count", "count"}, {"columns", "columns"},
    {"BP", "BP cm"}, {"LP", "LP cm"}, {"BR", "BR cm"}, {"LR", "LR cm"}, {"t", "t cm"},
    {"tpc", "tpc cm"}, {"As", "As cm2/m"}, {"bars", "bars"},
    {"plain_m3", "plain m3"}, {"reinforced_m3", "reinforced m3"},
    {"type_formwork_m2", "type formwork m2"}, {"type_excavation_m3", "type excavation m3"},
    {"type_backfill_m3", "type backfill m3"}, {"type_steel_kg", "type steel kg"},
    {"status", "status"}};
// A design with moments: its moments after the load, its soil pressure before the status.
constexpr Column kMomentColumns[] = {{"moment_long", "M long t.m"},
                                     {"moment_short", "M short t.m"}};
constexpr Column kPressureColumns[] = {{"qmax", "qmax t/m2"}, {"contact", "contact %"}};
// Always the last column when drawings are asked for, after status.
constexpr Column kDrawingColumn = {"dxf", "drawing"};
// clang-format on

// The column of this CSV name.
std::vector<Column>::const_iterator Named(const std::vector<Column>& columns, std::string_view csv) {
    // Gives columns.end() when no column has the name.
    return std::find_if(columns.begin(), columns.end(),
                        [&](const Column& column) { return column.csv == csv; });
}

// Starts from the row list or the type list. For rows with moments, the two moment columns go
// after load and the two pressure columns go before status; Row mirrors this with its insertions
// at index 4 and before its last cell. The row table has 20 columns, or 24 with moments; the type
// table has 18. Drawings add one more to either.
std::vector<Column> Columns(bool types, bool drawings, bool moments) {
    std::vector<Column> columns;
    if (types) {
        columns.assign(std::begin(kTypeColumns), std::end(kTypeColumns));
    } else {
        columns.assign(std::begin(kRowColumns), std::end(kRowColumns));
    }
    // A type's table names no load, moments or pressures: its rows may differ in each.
    if (moments && !types) {
        columns.insert(Named(columns, "load") + 1, std::begin(kMomentColumns),
                       std::end(kMomentColumns));
        columns.insert(Named(columns, "status"), std::begin(kPressureColumns),
                       std::end(kPressureColumns));
    }
    if (drawings) {
        columns.push_back(kDrawingColumn);
    }
    return columns;
}

// Picks each column's CSV name, or its Markdown name with unit, by format.
std::vector<std::string_view> Names(const std::vector<Column>& columns, ScheduleFormat format) {
    std::vector<std::string_view> names;
    for (const Column& column : columns) {
        names.push_back(Csv(format) ? column.csv : column.markdown);
    }
    return names;
}

void Write(TableWriter& table, const std::vector<std::string>& cells) {
    // The views point into cells, which outlives the Row call.
    const std::vector<std::string_view> views(cells.begin(), cells.end());
    table.Row(views);
}

std::vector<std::string> TakeOffCells(const FootingQuantities& q) {
    // Formwork is base and pad together. The four cells follow the order of the formwork,
    // excavation, backfill and steel columns, which Totals relies on when it copies them as a
    // block.
    return {Area(q.baseFormwork + q.padFormwork), Volume(q.excavation), Volume(q.backfill),
            Kg(q.steel)};
}

}  // namespace

// Groups footings by their column size, bcText "x" tcText such as "40x60"; a new size is appended
// at the end. Each group keeps the picture with the largest load seen (the first one on a tie) and
// every id in the order added.
void ScheduleBook::AddDrawn(std::vector<Drawn>& drawn, const sketch::DrawnFooting& picture,
                            double load, const std::string& id) {
    const std::string size = picture.bcText + "x" + picture.tcText;
    auto at = std::find_if(drawn.begin(), drawn.end(),
                           [&](const Drawn& each) { return each.columnSize == size; });
    if (at == drawn.end()) {
        at = drawn.insert(at, {.columnSize = size, .load = load, .footing = picture, .ids = {}});
    }
    // The drawing states the largest load its footing carries.
    if (load > at->load) {
        at->load = load;
        at->footing = picture;
    }
    at->ids.push_back(id);
}

void ScheduleBook::RowHeader(TableWriter& table, ScheduleFormat format, bool drawings,
                             bool moments) const {
    table.Header(Names(Columns(false, drawings, moments), format));
}

void ScheduleBook::Row(TableWriter& table, const ScheduledFooting& f, ScheduleDrawings* drawings,
                       bool moments) {
    const std::string& bc = f.Input(InputIndex("bc"));
    const std::string& tc = f.Input(InputIndex("tc"));
    const std::string& load = f.Input(InputIndex("P"));
    std::vector<std::string> cells;
    // Without a completed design and take-off, the row has its inputs, blanks and the status: 20
    // cells, as in kRowColumns.
    if (!f.completed || !f.takeOff) {
        cells = {f.id, bc, tc, load, "", "", "", "", "", "",
                 "",   "", "", "",   "", "", "", "", "", f.StatusText()};
    } else {
        cells = {f.id,
                 bc,
                 tc,
                 load,
                 f.BP,
                 f.LP,
                 f.BR,
                 f.LR,
                 f.t,
                 f.tpc,
                 f.As,
                 f.bars,
                 std::to_string(f.revisions),
                 Volume(f.plainVolume),
                 Volume(f.reinforcedVolume)};
        // The four take-off cells and then the status bring the row to the same 20 cells.
        for (std::string& cell : TakeOffCells(f.takeOff->quantities)) {
            cells.push_back(std::move(cell));
        }
        cells.push_back(f.StatusText());
    }
    if (moments) {
        // The moment figures go right after load and the pressures before the last cell, status,
        // matching Columns. Pressure max is rounded half to even to 2 decimals, and contact is
        // turned into a percent to 1 decimal: 0.8734 gives 87.3. Both cells are blank when there
        // is no pressure.
        cells.insert(cells.begin() + 4,
                     {NumberText(f.loads.momentLong), NumberText(f.loads.momentShort)});
        const bool pressed = f.pressure.has_value();
        cells.insert(
            cells.end() - 1,
            {pressed ? NumberText(RoundHalfEven(f.pressure->max, 2)) : std::string(),
             pressed ? NumberText(RoundHalfEven(f.pressure->contact * 100, 1)) : std::string()});
    }
    if (drawings != nullptr) {
        // A row without a completed drawing still gets an empty drawing cell, so its cells keep
        // the header's count.
        cells.push_back(f.completed && f.drawing ? drawings->Draw(f.id, *f.drawing) : "");
    }
    Write(table, cells);
    // The workbook row goes in with an empty type.
    Footing(f, "");
    if (f.completed && f.takeOff) {
        // The footing's bars go into the BBS under its own id, as the take-off of a single
        // footing. The check skips building that take-off when neither the BBS nor the workbook is
        // kept.
        if (keepBbs_ || keepWorkbook_) {
            TypeTakeOff own;
            own.Add(*f.takeOff);
            AddBbs(f.id, own);
        }
        // Only completed footings with a take-off add to the quantities, the totals and the
        // footing count.
        AddQuantities(f.id, 1, f.takeOff->quantities);
        total_ += f.takeOff->quantities;
        footings_ += 1;
    }
}

void ScheduleBook::TypeHeader(TableWriter& table, ScheduleFormat format, bool drawings) const {
    table.Header(Names(Columns(true, drawings, false), format));
}

void ScheduleBook::Type(TableWriter& table, const ScheduledType& type, const TypeTakeOff& takeOff,
                        ScheduleDrawings* drawings, const std::vector<Drawn>& drawn) {
    const std::string& name = type.name;
    const std::vector<std::string>& ids = type.ids;
    const ScheduledFooting& f = type.footing;
    // layout_ and records_ are optional; each is fed only when set.
    if (layout_ != nullptr) {
        layout_->Type(name, ids, f);
    }
    if (records_ != nullptr) {
        // The kept copy drops the drawings of the type and of its members, so the records do not
        // hold them.
        ScheduledType& kept = records_->types.emplace_back(type);
        kept.footing.drawing.reset();
        for (ScheduledFooting& member : kept.members) {
            member.drawing.reset();
        }
    }
    // 18 cells as in kTypeColumns: the design figures come from the type's footing, the take-off
    // from the type's total.
    std::vector<std::string> cells = {name,
                                      std::to_string(ids.size()),
                                      JoinedIds(ids),
                                      f.BP,
                                      f.LP,
                                      f.BR,
                                      f.LR,
                                      f.t,
                                      f.tpc,
                                      f.As,
                                      f.bars,
                                      Volume(f.plainVolume),
                                      Volume(f.reinforcedVolume)};
    for (std::string& cell : TakeOffCells(takeOff.total)) {
        cells.push_back(std::move(cell));
    }
    cells.push_back(f.StatusText());
    if (drawings != nullptr) {
        // One file for the type, or one per column size where its columns differ.
        std::string files;
        for (const Drawn& one : drawn) {
            sketch::DrawnFooting footing = one.footing;
            // A single group is named after the type, such as "F1"; several groups add the column
            // size, such as "F1-40x60".
            footing.id = drawn.size() == 1 ? name : name + "-" + one.columnSize;
            footing.columns = ListedIds(one.ids);
            // The bar lines are rebuilt from the type's marks rather than taken from the picture.
            footing.markLines.clear();
            for (const ScheduledMark& mark : takeOff.marks) {
                // The type's own bars, whose legs follow their diameter.
                if (mark.bar.mark == footing.longMark) {
                    footing.longLength = mark.bar.length;
                } else if (mark.bar.mark == footing.shortMark) {
                    footing.shortLength = mark.bar.length;
                }
                BarSchedule each;
                each.marks.push_back(mark.bar);
                // Each mark is put alone into a schedule so that MarkLines gives its line as
                // line[0]. A mark found in fewer footings than the type has gets a note, such as
                // "(in 2 of the footings)".
                const std::vector<std::string> line = sketch::MarkLines(each);
                footing.markLines.push_back(
                    line[0] + (mark.footings < takeOff.footings
                                   ? " (in " + NumberText(mark.footings) + " of the footings)"
                                   : ""));
            }
            // A drawing that gives no file name is left out of the list, which is joined with ",
            // ".
            if (std::string file = drawings->Draw(footing.id, footing); !file.empty()) {
                files += (files.empty() ? "" : ", ") + file;
            }
        }
        cells.push_back(files);
    }
    Write(table, cells);
    // Everything is added under the type's name, with the type's footing count.
    AddBbs(name, takeOff);
    AddQuantities(name, takeOff.footings, takeOff.total);
    total_ += takeOff.total;
    footings_ += takeOff.footings;
    if (keepWorkbook_) {
        // 16 cells in the Types sheet's order. Concrete is per footing and steel is for all the
        // type's footings, as that sheet's headers say.
        typeRows_.push_back({Text(name), Number(static_cast<double>(ids.size()), 0),
                             Text(JoinedIds(ids)), Shown(f.BP), Shown(f.LP), Shown(f.BR),
                             Shown(f.LR), Shown(f.t), Shown(f.tpc), Shown(f.As), Text(f.bars),
                             Number(f.plainVolume, 4), Number(f.reinforcedVolume, 4),
                             Number(takeOff.total.steel, 2), Text(f.status), Text(f.warnings)});
    }
}

void ScheduleBook::Footing(const ScheduledFooting& f, std::string_view type) {
    if (!keepWorkbook_) {
        return;
    }
    // Five input cells, then 11 design cells or 11 blanks, then status and warnings: 18, matching
    // the Schedule sheet's header.
    std::vector<Cell> row = {Text(f.id), Text(std::string(type)), Shown(f.Input(InputIndex("bc"))),
                             Shown(f.Input(InputIndex("tc"))), Shown(f.Input(InputIndex("P")))};
    if (f.completed && f.takeOff) {
        for (Cell cell : {Shown(f.BP), Shown(f.LP), Shown(f.BR), Shown(f.LR), Shown(f.t),
                          Shown(f.tpc), Shown(f.As), Text(f.bars), Number(f.plainVolume, 4),
                          Number(f.reinforcedVolume, 4), Number(f.takeOff->quantities.steel, 2)}) {
            row.push_back(std::move(cell));
        }
    } else {
        row.resize(row.size() + 11);
    }
    row.push_back(Text(f.status));
    row.push_back(Text(f.warnings));
    scheduleRows_.push_back(std::move(row));
}

void ScheduleBook::FailedRow(TableWriter& table, const std::string& id, const std::string& status,
                             bool drawings) {
    // The table row has the width of the type table, 18 or 19 cells, with the id under columns
    // (index 2) and the status at index 17. The workbook row instead puts the id under id and the
    // status under status (index 16) of the Schedule sheet's 18 columns.
    std::vector<std::string> cells(drawings ? 19 : 18);
    cells[2] = id;
    cells[17] = status;
    Write(table, cells);
    if (keepWorkbook_) {
        std::vector<Cell> row(18);
        row[0] = Text(id);
        row[16] = Text(status);
        scheduleRows_.push_back(std::move(row));
    }
}

void ScheduleBook::Count(const ScheduledFooting& row) {
    // The tally gives the text that Totals writes in the status column and the counts that Sheets
    // lists.
    tally_.Add(row);
}

void ScheduleBook::Totals(TableWriter& table, bool drawings, bool grouped, bool moments) const {
    const std::vector<Column> columns = Columns(grouped, drawings, moments);
    // Finds a column's index by CSV name in the same list the header was built from, so totals
    // land under the header's columns whichever flags added columns.
    const auto at = [&](std::string_view csv) {
        return static_cast<std::size_t>(Named(columns, csv) - columns.begin());
    };
    const FootingQuantities& q = total_;
    // The type table's take-off columns carry a type_ prefix.
    const std::string prefix = grouped ? "type_" : "";
    std::vector<std::string> cells(columns.size());
    cells[0] = "total";
    if (grouped) {
        // Only the type table has a count column, and there it holds the number of footings.
        cells[at("count")] = NumberText(footings_);
    }
    cells[at("plain_m3")] = Volume(q.plainConcrete);
    cells[at("reinforced_m3")] = Volume(q.reinforcedConcrete);
    const std::vector<std::string> takeOff = TakeOffCells(q);
    // The four take-off cells go in as a block from the formwork column, which relies on the
    // column lists keeping those columns adjacent.
    std::copy(takeOff.begin(), takeOff.end(),
              cells.begin() + static_cast<std::ptrdiff_t>(at(prefix + "formwork_m2")));
    cells[at("status")] = tally_.Text();
    Write(table, cells);
    // The steel of each diameter under the total's.
    for (const auto& [diameter, kg] : q.steelByDiameter) {
        std::vector<std::string> row(cells.size());
        row[0] = "total " + Diameter(diameter);
        // Each diameter's row fills only its label and the steel column.
        row[at(prefix + "steel_kg")] = Kg(kg);
        Write(table, row);
    }
}

void ScheduleBook::AddBbs(std::string_view owner, const TypeTakeOff& takeOff) {
    // Marks are kept only when the BBS or the workbook will be made.
    if (!keepBbs_ && !keepWorkbook_) {
        return;
    }
    for (const ScheduledMark& mark : takeOff.marks) {
        // One entry per mark, in call order, with a copy of the owner.
        bbs_.emplace_back(std::string(owner), mark);
    }
}

void ScheduleBook::AddQuantities(std::string_view owner, double count, const FootingQuantities& q) {
    if (!keepWorkbook_) {
        return;
    }
    // 9 cells in the Quantities sheet's order; count is 1 for a footing and the type's footing
    // count for a type.
    quantityRows_.push_back({Text(std::string(owner)), Number(count, 0), Number(q.plainConcrete, 4),
                             Number(q.reinforcedConcrete, 4), Number(q.baseFormwork, 2),
                             Number(q.padFormwork, 2), Number(q.excavation, 3),
                             Number(q.backfill, 3), Number(q.steel, 2)});
}

void WriteBbsCsv(std::ostream& out, std::string_view owner, const FootingTakeOff& takeOff) {
    // A book made just for this take-off, so its BBS holds only this take-off's marks, owned by
    // owner.
    ScheduleBook book(true, false);
    TypeTakeOff own;
    own.Add(takeOff);
    book.AddBbs(owner, own);
    out << book.BbsCsv();
}

std::string ScheduleBook::BbsCsv() const {
    std::ostringstream out;
    {
        // The braces end the writer's life before the stream's text is read.
        TableWriter table(out, ScheduleFormat::Csv);
        table.Header({"footing", "mark", "member", "diameter_mm", "shape_code", "A_mm", "B_mm",
                      "C_mm", "cut_length_mm", "bars_each", "footings", "bars", "unit_weight_kg_m",
                      "weight_kg"});
        // A std::map gives the per-diameter totals in ascending diameter, written after all the
        // marks.
        std::map<int, double> byDiameter;
        double total = 0;
        for (const auto& [owner, mark] : bbs_) {
            const BarMark& bar = mark.bar;
            Write(table,
                  {owner, bar.mark, std::string(bar.member), std::to_string(bar.diameter),
                   std::string(bar.shape), Leg(bar.legs[0]), Leg(bar.legs[1]), Leg(bar.legs[2]),
                   NumberText(bar.length), NumberText(bar.count), NumberText(mark.footings),
                   NumberText(mark.Bars()), Fixed(bar.UnitWeight(), 3), Kg(mark.Weight())});
            byDiameter[bar.diameter] += mark.Weight();
            total += mark.Weight();
        }
        for (const auto& [diameter, kg] : byDiameter) {
            // The diameter goes in diameter_mm as well as in the label.
            Write(table, {"total " + Diameter(diameter), "", "", std::to_string(diameter), "", "",
                          "", "", "", "", "", "", "", Kg(kg)});
        }
        Write(table, {"total", "", "", "", "", "", "", "", "", "", "", "", "", Kg(total)});
    }
    return out.str();
}

std::vector<workbook::Sheet> ScheduleBook::Sheets(
    std::vector<std::pair<std::string, std::string>> inputs) const {
    std::vector<workbook::Sheet> sheets;
    // These headers match the 18 cells that Footing and FailedRow build and the 16 that Type
    // builds.
    sheets.push_back({"Schedule",
                      {"id", "type", "bc cm", "tc cm", "load t", "BP cm", "LP cm", "BR cm", "LR cm",
                       "t cm", "tpc cm", "As cm2/m", "bars", "plain m3", "reinforced m3",
                       "steel kg", "status", "warnings"},
                      scheduleRows_});
    sheets.push_back({"Types",
                      {"type", "count", "columns", "BP cm", "LP cm", "BR cm", "LR cm", "t cm",
                       "tpc cm", "As cm2/m", "bars", "plain m3 each", "reinforced m3 each",
                       "steel kg all", "status", "warnings"},
                      typeRows_});
    workbook::Sheet quantities{
        "Quantities",
        {"footing or type", "count", "plain m3", "reinforced m3", "base formwork m2",
         "pad formwork m2", "excavation m3", "backfill m3", "steel kg"},
        quantityRows_};
    const FootingQuantities& q = total_;
    // The bold total row holds all the quantities; one row per diameter follows, with steel only.
    quantities.rows.push_back(
        {Text("total", true), Number(footings_, 0, true), Number(q.plainConcrete, 4, true),
         Number(q.reinforcedConcrete, 4, true), Number(q.baseFormwork, 2, true),
         Number(q.padFormwork, 2, true), Number(q.excavation, 3, true), Number(q.backfill, 3, true),
         Number(q.steel, 2, true)});
    for (const auto& [diameter, kg] : q.steelByDiameter) {
        std::vector<Cell> row(9);
        row[0] = Text("total " + Diameter(diameter), true);
        row[8] = Number(kg, 2, true);
        quantities.rows.push_back(std::move(row));
    }
    // How many columns there were, the failed ones named first, as the totals row says.
    const ScheduleTally& tally = tally_;
    // The tally's counts follow. The failed row lists the failed ids after "failed: " when there
    // are any.
    quantities.rows.push_back(
        {Text("columns", true), Number(static_cast<double>(tally.columns), 0, true)});
    quantities.rows.push_back(
        {Text(tally.failed.empty() ? "failed" : "failed: " + ListedIds(tally.failed), true),
         Number(static_cast<double>(tally.failed.size()), 0, true)});
    quantities.rows.push_back(
        {Text("designed", true), Number(static_cast<double>(tally.designed), 0, true)});
    sheets.push_back(std::move(quantities));
    workbook::Sheet bbs{
        "BBS",
        {"footing or type", "mark", "member", "φ mm", "BS 8666 shape code", "A mm", "B mm", "C mm",
         "cut length mm", "bars each", "footings", "bars", "unit weight kg/m", "weight kg"},
        {}};
    for (const auto& [owner, mark] : bbs_) {
        const BarMark& bar = mark.bar;
        // Zero legs become empty cells, as Leg leaves them blank in the CSV.
        const auto leg = [](double mm) { return mm != 0 ? Cell::Number(mm, 0) : Cell{}; };
        bbs.rows.push_back({Text(owner), Text(bar.mark), Text(std::string(bar.member)),
                            Number(bar.diameter, 0), Text(std::string(bar.shape)), leg(bar.legs[0]),
                            leg(bar.legs[1]), leg(bar.legs[2]), Number(bar.length, 0),
                            Number(bar.count, 0), Number(mark.footings, 0), Number(mark.Bars(), 0),
                            Number(bar.UnitWeight(), 3), Number(mark.Weight(), 2)});
    }
    // The per-diameter and total steel rows come from the running total, not from a sum of the
    // marks listed above.
    for (const auto& [diameter, kg] : q.steelByDiameter) {
        std::vector<Cell> row(14);
        row[0] = Text("total " + Diameter(diameter), true);
        row[3] = Number(diameter, 0, true);
        row[13] = Number(kg, 2, true);
        bbs.rows.push_back(std::move(row));
    }
    std::vector<Cell> totalRow(14);
    totalRow[0] = Text("total", true);
    totalRow[13] = Number(q.steel, 2, true);
    bbs.rows.push_back(std::move(totalRow));
    sheets.push_back(std::move(bbs));
    // The option and value pairs, moved out of the argument, in the order given.
    workbook::Sheet read{"Inputs", {"option", "value"}, {}};
    for (auto& [option, value] : inputs) {
        read.rows.push_back({Text(std::move(option)), Text(std::move(value))});
    }
    sheets.push_back(std::move(read));
    return sheets;
}

}  // namespace footing::schedule
