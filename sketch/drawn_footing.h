#pragma once

#include <string>

#include <optional>
#include <vector>

#include "engine/bar_change.h"
#include "engine/bar_schedule.h"
#include "engine/built_footing.h"
#include "engine/design_record.h"

namespace footing::sketch {

/// A designed footing as the window shows it, ready to be drawn: the texts of the labels
/// (written on the drawing as they stand) and the design's exact sizes (the outlines).
///
///     DrawnFooting footing = DrawnFootingOf(record, change, "F1");
///     WriteFootingDxf("F1.dxf", footing);
struct DrawnFooting {
    std::string id;  ///< the footing's mark, e.g. a column or type; empty for none

    // The texts the window shows.
    std::string bcText, tcText;                  ///< column sides, cm (Label20, Label21)
    std::string BPText, LPText, BRText, LRText;  ///< plan sizes, whole cm (Label16 .. Label19)
    std::string tText, tpcText;                  ///< thicknesses, cm (Label22, Label23)
    std::string loadText;                        ///< working load, t (Text3)
    std::string fcuText, fyText, qaText;  ///< strengths and bearing capacity (Text4, Text5, Text8)
    std::string AsText;                   ///< steel per metre, cm2/m (Label14)
    /// The bars shown (jjj), those of both directions in the classic design: 7#12/m' lays 7
    /// bars a metre of 12 mm.
    MeshBars bars;
    std::string columns;                  ///< the columns a footing type serves, if any
    /// Why the bar shown is not anchored, when a bar change after the design found so:
    /// "anchorage fails for 19 mm bars (La 105.17 cm, 114 cm needed)"; empty otherwise.
    std::string anchorageNote;
    /// A design with moments: each direction's steel and bars, "10.27 cm2/m: 10#12/m'" (the
    /// shown one after any bar change), and the lines its text block adds: loads, moments,
    /// soil pressure. Empty for the classic design, whose steel is the same both ways.
    std::string longSteel, shortSteel;
    std::optional<MeshBars> longBars, shortBars;
    std::vector<std::string> loadLines;
    double longMu = 0, shortMu = 0;  ///< each direction's moment at the column face, t.m per m
    /// The bar schedule's marks: "01", the bars along LR; "02", those along BR; and one line
    /// a mark for the text block (MarkLines).
    std::string longMark, shortMark;
    double longLength = 0, shortLength = 0;  ///< their cut lengths, mm; 0 when unknown
    std::vector<std::string> markLines;
    /// The column starters as the bar schedule has them (shape 11: A up into the column, B
    /// the foot on the mesh); none for a footing without.
    std::optional<BarMark> starters;

    // The design's own figures, unrounded.
    double bc = 0, tc = 0;                  ///< cm
    double BP = 0, LP = 0, BR = 0, LR = 0;  ///< m
    double t = 0, tpc = 0;                  ///< cm
    double qu = 0;                          ///< t/m2
    double Mu = 0;                          ///< t.m per m
};

/// The footing of a completed design, as its record has it: the texts the window shows
/// (after any bar change) and the exact sizes. The thickness is the pad the last pass
/// designed, read back from its text (a typed reply such as "40.0" included).
///
///     DesignRecord record = DesignRun(view);
///     DrawnFooting footing = DrawnFootingOf(record, ChangeBarDiameter(view, 2,
///     record.anchorageLength));
DrawnFooting DrawnFootingOf(const DesignRecord& record, const std::optional<BarChange>& barChange,
                            std::string id = {});

/// Takes the footing's bar schedule, the one its take-off holds (starters included): the
/// text block's line of each mark, and the starters to draw.
///
///     DrawnFooting drawing = DrawnFootingOf(record, change);
///     TakeBarSchedule(drawing, TakeOffOf(record, change, site)->bbs);
void TakeBarSchedule(DrawnFooting& footing, const BarSchedule& bbs);

/// The text block's line of each mark of a bar schedule, φ written %%c as R2000 text has it:
/// "01: 12 %%c12 pad, along L, bottom layer; BS 8666 shape 21 (400/1900/400), cut 2652 mm"
std::vector<std::string> MarkLines(const BarSchedule& bbs);

}  // namespace footing::sketch
