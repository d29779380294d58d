#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/slot.h"

namespace footing::drawing {

/// A designed footing as the window shows it, ready to be drawn: the texts of the labels
/// (written on the drawing as they stand) and the design's exact sizes (the outlines).
///
///     DrawnFooting footing = DrawnFootingFrom(figureOf, shownText, "F1");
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
    std::string barsText;                 ///< the bar arrangement shown, e.g. 7#12/m' (jjj)
    std::string columns;                  ///< the columns a footing type serves, if any

    // The design's own figures, unrounded.
    double bc = 0, tc = 0;                  ///< cm
    double BP = 0, LP = 0, BR = 0, LR = 0;  ///< m
    double t = 0, tpc = 0;                  ///< cm
    double qu = 0;                          ///< t/m2
    double Mu = 0;                          ///< t.m per m
};

/// What the window (or a view standing in for it) shows in a slot.
using ShownText = std::function<std::string(Slot)>;
/// A figure the design delivered, by its symbol (bc, tc, tpc, BP, LP, BR, LR, qu, Mu);
/// a DrawingFigures or a calculation sheet answers it.
using FigureOf = std::function<std::optional<double>(std::string_view)>;

/// The footing of a completed design: the texts from what is shown, the sizes from the
/// figures the design delivered. The thickness is read back from its label, which shows
/// the pad the last pass designed (a typed reply such as "40.0" included).
DrawnFooting DrawnFootingFrom(const FigureOf& figureOf, const ShownText& shown,
                              std::string id = {});

}  // namespace footing::drawing
