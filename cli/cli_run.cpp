#include "cli/cli_run.h"

#include "drawing/drawing_figures.h"
#include "engine/bar_change.h"
#include "sheet/sheet_document.h"

namespace footing::cli {

CliRun RunCommand(const CliOptions& options) {
    CliRun run;
    for (std::size_t i = 0; i < kSlotCount; ++i) {
        run.view.Preset(static_cast<Slot>(i), options.slotTexts[i]);
    }
    for (const std::string& reply : options.replies) {
        run.view.QueueReply(reply);
    }
    run.view.SetAutoAccept(options.autoAccept);

    drawing::DrawingFigures figures(&run.sheet);
    if (options.runDesign) {
        run.design = DesignRun(run.view, &figures);
        if (!run.design->completed && run.view.AutoAcceptExhausted()) {
            run.design->failure = NoThicknessPassed();
        }
        if (!run.design->completed) {
            run.failureReason = sheet::FailureReason(run.sheet, *run.design);
        }
        run.steps.push_back({.kind = EngineStep::Kind::Design,
                             .callsLogged = run.view.Calls().size(),
                             .completed = run.design->completed});
    }
    // The bar change follows whatever the design's outcome, as the bar list would.
    if (options.barRow) {
        run.sheet.BeginBarChange(*options.barRow);
        // A completed design's anchorage length is checked again with the bar picked.
        const std::optional<double> La =
            run.design && run.design->completed ? run.design->anchorageLength : std::nullopt;
        run.barChange = ChangeBarDiameter(run.view, *options.barRow, La, &run.sheet);
        run.barRow = options.barRow;
        run.steps.push_back({.kind = EngineStep::Kind::Bars,
                             .callsLogged = run.view.Calls().size(),
                             .completed = true});
    }
    if (run.design && run.design->completed) {
        run.drawing = drawing::DrawnFootingOf(figures, run.view);
        if (run.barChange) {
            run.drawing->anchorageNote = BarAnchorageFailure(*run.barChange);
        }
    }
    return run;
}

int ExitStatus(const CliRun& run) {
    const bool failed = run.design && !run.design->completed;
    const bool unanchored = run.barChange && !run.barChange->Anchored();
    return failed || unanchored ? 1 : 0;
}

}  // namespace footing::cli
