#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bar_change.h"
#include "engine/design_record.h"
#include "engine/footing_quantities.h"
#include "project/project_data.h"
#include "sketch/footing_sketch.h"

namespace footing::sheet {

/// One quantity on the sheet: its formula in symbols, with the numbers put in, and the
/// result with its unit.
struct SheetRow {
    std::string name;
    std::string meaning;
    std::string formula;
    std::string numbers;
    std::string result;
    bool stoppedHere = false;  ///< the step the design ended at, not computed
};

struct SheetTable {
    std::string title;
    std::vector<SheetRow> rows;
    /// The rules its figures follow, each naming where it comes from: a code and its
    /// clause, or this program's own rule. Written under the table.
    std::vector<std::string> rules;
};

/// A check of the last pass, read as demand ≤ capacity: its condition, its utilisation and
/// how it ended.
///
///     {"Shear", "qs ≤ qcu", "42.21 t/m2 ≤ 64.55 t/m2", "0.654", "passes", ..., "qs = 42.21 t/m2",
///      "qcu = 64.55 t/m2", "one-way shear ... (this program's rule)"}
struct SheetCheck {
    std::string name;
    std::string condition;    ///< demand ≤ capacity, in symbols
    std::string numbers;      ///< with the figures, "≤" turned to ">" when it fails
    std::string utilisation;  ///< "0.654", or empty when the check has none or was not reached
    std::string verdict;      ///< "passes", "fails", "not reached"
    bool failed = false;
    bool governing = false;  ///< the highest utilisation of the checks made
    std::string demand;      ///< "qs = 42.21 t/m2"; empty when not reached
    std::string capacity;    ///< "qcu = 64.55 t/m2"
    std::string rule;        ///< where the limit comes from
};

/// A quantity the window shows, and the fields of the window that show it: the one place
/// the sheet names the window's controls.
///
///     {"As shown", "steel per metre as shown, cm2/m", "Label14"}
struct SheetField {
    std::string symbol;
    std::string quantity;
    std::string field;
};

/// A thickness question: the pass that asked, the check and its figures, and the reply.
struct SheetRevision {
    int pass = 0;
    std::string thickness;
    std::string check;
    std::string prompt;
    std::string figures;
    std::string reply;  ///< as typed, in quotes, or "cancelled"
};

/// The columns of the bar bending schedule, as both writers head them.
inline constexpr std::array<std::string_view, 11> kBarScheduleHeads = {
    "Mark",   "Member",          "φ (mm)",      "BS 8666 shape code", "A (mm)",     "B (mm)",
    "C (mm)", "Cut length (mm)", "No. of bars", "Unit weight (kg/m)", "Weight (kg)"};

/// What a completed design takes to build: its quantities, each with its formula and the
/// sizes as built put in, and its bar bending schedule, one row of texts per bar mark.
///
///     section.bars[0];   // {"01", "pad, along L, bottom layer", "12", "21", "400", ...}
///     section.steel;     // "Total steel: 58.60 kg"
struct SheetQuantities {
    std::string built;  ///< the sizes as built, which every figure below is of
    SheetTable quantities;
    std::string site;  ///< the founding depth and working space the pit is dug to
    std::vector<std::array<std::string, kBarScheduleHeads.size()>> bars;
    std::string shapes;           ///< how the shape codes and the legs are read
    std::string steelByDiameter;  ///< "Steel by diameter: φ12: 58.60 kg; φ16: 13.72 kg."
    std::string steel;            ///< "Total steel: 72.32 kg"
    std::string starters;         ///< their anchorage and lap, when there are starters
    std::string startersFailure;  ///< why the starters are not anchored, when they are not
};

/// Everything the calculation sheet shows, as texts, ready for a writer.
struct SheetDocument {
    /// The title block's: the project the footing belongs to, and the footing's own mark
    /// (a column or a type; empty for a footing designed alone).
    project::ProjectData project;
    std::string footingId;
    std::string subject;  ///< the column and its load, when they were read
    std::vector<SheetTable> tables;
    std::string checksTitle;
    std::vector<SheetCheck> checks;
    std::vector<SheetRevision> revisions;
    std::string ending;  ///< how the design ended, and where and why when it ended early
    /// The steel re-spaced with another bar after the design: the bar, the steel read back,
    /// the count and the arrangement; and the note when there are fewer than five bars.
    std::optional<SheetTable> barChange;
    std::string barChangeNote;
    /// The soil pressures of a design with moments, for the picture of the base.
    std::optional<Pressures> pressure;
    double columnB = 0, columnL = 0;  ///< the column's sides bc and tc, cm, for that picture
    std::size_t pressureAfter = 0;    ///< the picture follows this many tables
    /// The footing's plan and section, of a completed design only, at a scale that fits the
    /// printable width of A4 and of Letter.
    std::optional<sketch::FootingSketch> sketch;
    /// The last section, of a completed design only.
    std::optional<SheetQuantities> quantities;
    /// The appendix: each symbol the window shows and its field, for a design run.
    std::vector<SheetField> windowFields;
    bool designRun = false;
    bool completed = false;
};

/// Lays out what a design run delivered: the inputs, the plan sizes and loads, the last
/// pass, its checks, the thickness revisions and how the run ended; then the bar change
/// after it, if there was one; then, when the design completed, the quantities and bar
/// schedule of the footing as built, dug to the site's depth, with the site's starters.
/// Every figure is one the engine delivered; nothing is worked out again, and the formulas
/// of the quantities only put in the sizes and the heights below the ground they were
/// measured from.
///
///     SheetDocument doc = BuildSheet(record, change);   // either absent when none ran
///     BuildSheet(record, change, SiteOptions{.starters = Starters{8, 16}});
SheetDocument BuildSheet(const std::optional<DesignRecord>& design,
                         const std::optional<BarChange>& barChange = std::nullopt,
                         const SiteOptions& site = {});

}  // namespace footing::sheet
