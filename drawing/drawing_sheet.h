#pragma once

#include <string>
#include <vector>

#include "drawing/dxf_document.h"
#include "project/project_data.h"

namespace footing::drawing {

/// The A3 sheet (420 × 297 mm, landscape) a drawing is plotted on, in paper space: a border
/// with a binding margin, a title block across its foot (the project's fields, the
/// drawing's title and mark, the scale "1:N"), a viewport onto the model at exactly 1:N on
/// the left, and a column of notes on the right.
///
///     DxfDocument doc(50);
///     DrawingSheet sheet{.title = "FOOTING - PLAN AND SECTION", .mark = "F1", .scale = 50};
///     sheet.Draw(doc, modelCentre);
struct DrawingSheet {
    /// Where the viewport stands on the paper, mm.
    static sketch::Box ViewportArea();
    /// What the model may take of the viewport, mm on paper: the area less a margin.
    static double FitWidth();
    static double FitHeight();
    /// Where the notes stand on the paper, mm: a drawing may fill it with a table instead.
    static sketch::Box NotesArea();

    std::string title;  ///< what is drawn: "FOOTING - PLAN AND SECTION"
    std::string mark;   ///< the footing's id or type, or the plan's name
    int scale = 50;
    project::ProjectData project;
    /// The notes, one line each; wrapped to the column and, past its foot, cut short.
    std::vector<std::string> notes;

    /// Draws the sheet and the viewport, which shows the model around modelCentre.
    void Draw(DxfDocument& doc, Point modelCentre) const;
};

}  // namespace footing::drawing
