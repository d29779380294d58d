#include "cli/cli_run.h"

#include "engine/bar_change.h"
#include "engine/design_run.h"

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
    run.thicknessBox = options.Text(Slot::Text6);

    if (options.runDesign) {
        run.design = DesignRun(run.view, options.loads);
        NoteAutoAcceptLimit(run.view, *run.design);
        run.steps.push_back({.kind = EngineStep::Kind::Design,
                             .callsLogged = run.view.Calls().size(),
                             .completed = run.design->completed});
    }
    // The bar change follows whatever the design's outcome, as the bar list would.
    if (options.barRow) {
        // A completed design's anchorage length is checked again with the bar picked.
        const std::optional<double> La =
            run.design && run.design->completed ? run.design->anchorageLength : std::nullopt;
        run.barChange = ChangeBarDiameter(run.view, *options.barRow, La);
        run.steps.push_back({.kind = EngineStep::Kind::Bars,
                             .callsLogged = run.view.Calls().size(),
                             .completed = true});
    }
    if (run.design && run.design->completed) {
        run.drawing = drawing::DrawnFootingOf(*run.design, run.barChange);
        run.takeOff = TakeOffOf(*run.design, run.barChange, options.site);
    }
    return run;
}

int ExitStatus(const CliRun& run) {
    const bool failed = run.design && !run.design->completed;
    const bool unanchored = run.barChange && !run.barChange->Anchored();
    const bool starters = run.takeOff && !run.takeOff->StarterFailure().empty();
    return failed || unanchored || starters ? 1 : 0;
}

}  // namespace footing::cli
