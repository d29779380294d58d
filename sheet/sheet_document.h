#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bar_change.h"
#include "engine/design_record.h"
#include "engine/footing_quantities.h"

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
};

/// A check of the last pass: its condition, its utilisation and how it ended.
struct SheetCheck {
    std::string name;
    std::string condition;
    std::string numbers;
    std::string utilisation;  ///< "0.654", or empty when the check has none or was not reached
    std::string verdict;      ///< "passes", "fails", "not reached"
    bool failed = false;
    bool governing = false;  ///< the highest utilisation of the checks made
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
///     section.steel;     // "Total steel: 58.63 kg"
struct SheetQuantities {
    std::string built;  ///< the sizes as built, which every figure below is of
    SheetTable quantities;
    std::string site;  ///< the founding depth and working space the pit is dug to
    std::vector<std::array<std::string, kBarScheduleHeads.size()>> bars;
    std::string shapes;           ///< how the shape codes and the legs are read
    std::string steelByDiameter;  ///< "Steel by diameter: φ12: 58.63 kg; φ16: 13.72 kg."
    std::string steel;            ///< "Total steel: 72.36 kg"
    std::string starters;         ///< their anchorage and lap, when there are starters
    std::string startersFailure;  ///< why the starters are not anchored, when they are not
};

/// Everything the calculation sheet shows, as texts, ready for a writer.
struct SheetDocument {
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
    /// The last section, of a completed design only.
    std::optional<SheetQuantities> quantities;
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
