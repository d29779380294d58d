#pragma once

#include <ostream>

#include "project/paper.h"
#include "sheet/sheet_document.h"

namespace footing::sheet {

/// Writes the calculation sheet as one self-contained HTML page, laid out for the paper given
/// (A4 unless told): inline styles only, no scripts, fonts, images or links to anything
/// outside the file. Printed, every page has the title block (the project's fields and the
/// footing's mark) at its head and its number at its foot; table headers repeat on each
/// page, rows never break across pages and headings stay with what follows. The sheet ends
/// with a box for the designer's, the checker's and the approver's names, signatures and
/// dates.
///
/// A design with moments has a picture of its base's soil pressure, and a completed design
/// a sketch of its plan and section: inline SVG, or, for a reader without SVG that lays out
/// its own pages (Qt's text document), images named kPressurePicture and kFootingSketch that
/// the reader is given itself, and neither the title block nor the signature box, which
/// such a reader draws on its pages itself.
///
///     WriteSheetHtml(out, BuildSheet(record), PictureForm::Svg, *project::PaperNamed("letter"));
enum class PictureForm { Svg, ImageResource };
inline constexpr const char* kPressurePicture = "pressure-picture";
inline constexpr const char* kFootingSketch = "footing-sketch";
void WriteSheetHtml(std::ostream& out, const SheetDocument& doc,
                    PictureForm pictures = PictureForm::Svg,
                    const project::Paper& paper = project::kA4);

}  // namespace footing::sheet
