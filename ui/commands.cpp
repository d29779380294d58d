#include "ui/commands.h"

#include <QString>
#include <array>
#include <fstream>
#include <sstream>
#include <string_view>

#include "drawing/footing_dxf.h"
#include "engine/bar_change.h"
#include "engine/design_run.h"
#include "engine/input_boxes.h"
#include "engine/input_reading.h"
#include "engine/texts.h"
#include "files/replaced_file.h"
#include "runtime/form.h"
#include "sheet/report_writer.h"
#include "sheet/sheet_document.h"
#include "sheet/sheet_html.h"
#include "sheetpdf/sheet_pdf.h"
#include "ui/last_design.h"
#include "ui/loads_dialog.h"
#include "ui/project_dialog.h"
#include "ui/project_settings.h"
#include "ui/window_loads.h"
#include "ui/window_view.h"

namespace footing::ui {

namespace {

constexpr std::array<std::string_view, 3> kButtons = {"Command1", "Command2", "Command3"};
// The line saying what the designs are asked beyond the boxes.
constexpr std::string_view kLoadsLine = "loads";

// A failing step of the print command is skipped silently and the next one runs, whatever
// it throws: the buttons come back even when rendering the page runs out of memory.
template <typename Step>
void Skipping(Step step) noexcept {
    try {
        step();
    } catch (...) {
    }
}

// Every design starts from the window's first look, so that nothing of an earlier run (a
// green check, the blue drawing, the result lines) passes for a result of this one. The
// input boxes are the user's and keep their texts.
void ShowFirstLook(footing::runtime::Form& form) {
    for (std::size_t i = 0; i < footing::kSlotCount; ++i) {
        const auto slot = static_cast<footing::Slot>(i);
        if (slot < footing::Slot::Text1 || slot > footing::Slot::Text8) {
            form.showAsAtStart(footing::SlotName(slot));
        }
    }
}

// A box whose text is not wholly a number is designed with what it reads as; say so first.
// A split load stands in for the load box, which the design then does not read.
void NoteReadings(footing::runtime::Form& form, const footing::LoadCase& loads) {
    for (const footing::InputBox& box : footing::kInputBoxes) {
        if (loads.SplitLoad() && box.slot == footing::Slot::Text3) {
            continue;
        }
        const std::string text = form.text(footing::SlotName(box.slot)).toStdString();
        if (const std::string warning = footing::ReadingWarning(box.symbol.name(), text);
            !warning.empty()) {
            form.messageBox(QString::fromStdString(warning), QStringLiteral("Input"));
        }
    }
}

// The anchorage status follows the bar picked after a design: green while the design's
// anchorage length anchors it, as at first otherwise.
void ShowBarAnchorage(footing::runtime::Form& form, const footing::BarChange& change) {
    if (!change.anchorage) {
        return;
    }
    if (change.anchorage->holds) {
        WindowView window(form);
        window.SetSlotText(footing::Slot::Label12, footing::texts::kAnchorageSafe);
        window.MarkSlotSafe(footing::Slot::Label12);
    } else {
        form.showAsAtStart(footing::SlotName(footing::Slot::Label12));
    }
}

// Like the boxes' texts, the line shows what the next design is asked: on the window (and so
// on the printed page) exactly while the loads ask something beyond the boxes.
void ShowLoadsLine(footing::runtime::Form& form, const footing::LoadCase& loads) {
    const QString line = LoadsLine(loads);
    form.setCaption(kLoadsLine, line);
    form.setShown(kLoadsLine, !line.isEmpty());
}

}  // namespace

void DesignClicked(footing::runtime::Form& form) {
    const footing::LoadCase loads = WindowLoads::Of(form).Loads();
    LastDesign::Of(form).Forget();
    ShowFirstLook(form);
    ShowLoadsLine(form, loads);
    NoteReadings(form, loads);
    WindowView window(form);
    footing::DesignRecord design = footing::DesignRun(window, loads);
    // A failed run leaves the window as it stands; Cancel was the user's own choice, any
    // other ending is told.
    if (!design.completed && design.failureKind != footing::FailureKind::Cancelled) {
        form.messageBox(QStringLiteral("The design ended without completing: %1.")
                            .arg(QString::fromStdString(design.FailureReason())),
                        QStringLiteral("Design"));
    }
    LastDesign::Of(form).Record(std::move(design));
}

void BarRowPicked(footing::runtime::Form& form) {
    WindowView window(form);
    // No chosen row (-1) has no bar: the engine then does nothing.
    const int row = form.selectedRow("bars");
    LastDesign& last = LastDesign::Of(form);
    const footing::DesignRecord* design = last.Completed();
    if (design == nullptr || row < 0) {
        footing::ChangeBarDiameter(window, row);
        return;
    }
    // Kept as footing-cli keeps --bar-row: the sheet ends with the re-spacing.
    std::optional<footing::BarChange> change =
        footing::ChangeBarDiameter(window, row, design->anchorageLength);
    if (change) {
        ShowBarAnchorage(form, *change);
    }
    last.SetBarChange(std::move(change));
}

void PrintClicked(footing::runtime::Form& form) {
    PrintWithoutButtons(form, [&form] { form.printWindowImage(); });
}

void PrintWithoutButtons(footing::runtime::Form& form,
                         const std::function<void()>& print) noexcept {
    for (std::string_view button : kButtons) {
        Skipping([&] { form.setShown(button, false); });
    }
    Skipping(print);
    for (std::string_view button : kButtons) {
        Skipping([&] { form.setShown(button, true); });
    }
}

void ExitClicked(footing::runtime::Form& form) {
    form.endProgram();
}

bool HasCompletedDesign(footing::runtime::Form& form) {
    return LastDesign::Of(form).Completed() != nullptr;
}

namespace {

bool EndsWith(const QString& name, const char* suffix) {
    return name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

footing::files::WriteError WriteSheetHtmlFile(const footing::sheet::SheetDocument& doc,
                                              const QString& path) {
    return footing::files::WriteReplacing(
        path.toStdString(), [&](std::ostream& out) { footing::sheet::WriteSheetHtml(out, doc); });
}

}  // namespace

void SaveSheetChosen(footing::runtime::Form& form) {
    const LastDesign& last = LastDesign::Of(form);
    if (last.Completed() == nullptr) {
        return;
    }
    // The title block's fields first, as last given; Cancel saves nothing.
    const std::optional<footing::project::ProjectData> project = AskProject(&form, StoredProject());
    if (!project) {
        return;
    }
    StoreProject(*project);
    const QString title = QStringLiteral("Save calculation sheet");
    const QString path = form.saveFileName(title, QStringLiteral("sheet.pdf"),
                                           QStringLiteral("PDF (*.pdf);;HTML (*.html *.htm)"));
    if (path.isEmpty()) {
        return;
    }
    footing::sheet::SheetDocument doc =
        footing::sheet::BuildSheet(*last.Completed(), last.BarChange());
    doc.project = *project;
    const footing::files::WriteError why = EndsWith(path, ".html") || EndsWith(path, ".htm")
                                               ? WriteSheetHtmlFile(doc, path)
                                               : footing::sheetpdf::WriteSheetPdf(doc, path);
    if (why) {
        form.messageBox(QStringLiteral("The calculation sheet could not be saved as \"%1\": %2.")
                            .arg(path, QString::fromStdString(*why)),
                        title);
    }
}

void SaveDrawingChosen(footing::runtime::Form& form) {
    const LastDesign& last = LastDesign::Of(form);
    if (last.Completed() == nullptr) {
        return;
    }
    const QString title = QStringLiteral("Save drawing as DXF");
    const QString path = form.saveFileName(title, QStringLiteral("footing.dxf"),
                                           QStringLiteral("DXF drawing (*.dxf)"));
    if (path.isEmpty()) {
        return;
    }
    // The title block names the project the calculation sheet was last saved for.
    if (const auto why = footing::drawing::WriteFootingDxf(path.toStdString(), last.Drawing(),
                                                           {.project = StoredProject()})) {
        form.messageBox(
            QStringLiteral("The drawing could not be saved: %1.").arg(QString::fromStdString(*why)),
            title);
    }
}

void CopyResultsChosen(footing::runtime::Form& form) {
    const LastDesign& last = LastDesign::Of(form);
    if (last.Completed() == nullptr) {
        return;
    }
    std::ostringstream report;
    // A completed run has read the thickness box: no text of the box is needed.
    footing::sheet::WriteReport(report, *last.Completed(), last.BarChange(), {});
    form.copyToClipboard(QString::fromStdString(report.str()));
}

void LoadsChosen(footing::runtime::Form& form) {
    WindowLoads& kept = WindowLoads::Of(form);
    if (std::optional<footing::LoadCase> asked = AskLoads(&form, kept.Loads())) {
        kept.Set(*asked);
        ShowLoadsLine(form, *asked);
    }
}

}  // namespace footing::ui
