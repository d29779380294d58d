#pragma once

#include <optional>
#include <string>

#include "engine/design_record.h"
#include "engine/design_view.h"

namespace footing {

/// A bar's anchorage: the La of a design's last pass against the 60 diameters it needs.
struct BarAnchorage {
    double La = 0;      ///< cm
    double needed = 0;  ///< cm, 60 φ / 10 with φ in mm
    bool holds = false;
};

/// The record of a bar change: the bar-list row, the arrangement it made of the steel read
/// back, and, after a completed design, whether that bar is anchored.
struct BarChange {
    int row = 0;
    BarArrangement arrangement;
    std::optional<BarAnchorage> anchorage;

    int Diameter() const { return arrangement.diameter; }
    /// False only when the bar was checked and its anchorage fails.
    bool Anchored() const { return !anchorage || anchorage->holds; }
    /// The warnings it showed, in order: the five-bar note, then the bond warning.
    int WarningsShown() const { return (arrangement.FewBars() ? 1 : 0) + (Anchored() ? 0 : 1); }
};

/// The arrangement the window shows after a design and any bar change since: the change's,
/// which arranged the steel anew as it stood, else that of the design's last pass to reach
/// its bars; nullptr when there is neither.
///
///     ShownBars(&record, change)->Text()   // "5#16/m'"
const BarArrangement* ShownBars(const DesignRecord* design, const std::optional<BarChange>& change);

/// Whether a bar of this diameter (mm) is anchored over the length La (cm).
///
///     BarAnchorageOf(105.17, 19)   // {105.17, 114, false}
BarAnchorage BarAnchorageOf(double La, int diameterMm);

/// What a bar change says of its bar's anchorage when it fails, or "" when the bar is
/// anchored or no design was checked:
///
///     BarAnchorageFailure(change)   // "anchorage fails for 19 mm bars (La 105.17 cm, 114 cm
///     needed)"
std::string BarAnchorageFailure(const BarChange& change);

/// Re-spaces the steel shown in Label14 with the bar of list row listIndex (0 to 7):
/// rewrites the five bar-arrangement labels and warns of fewer than five bars. Nothing
/// is designed again. With the La of the last design run, when that run completed, the
/// bar's anchorage is checked again, and a bar it does not anchor ends the change with a
/// warning. A position outside 0 to 7 has no row and makes no view call.
///
///     ChangeBarDiameter(view, 1);           // Label14 "7.65": 5#16/m' and the five-bar note
///     ChangeBarDiameter(view, 2, 105.17);   // ... and "Bond is unsafe for this bar diameter"
std::optional<BarChange> ChangeBarDiameter(DesignView& view, int listIndex,
                                           std::optional<double> anchorageLength = std::nullopt);

}  // namespace footing
