#include "cli/cli_drawing.h"

namespace footing::cli {

drawing::DrawnFooting DrawnFootingOf(const CliRun& run) {
    return drawing::DrawnFootingFrom(
        [&run](std::string_view symbol) -> std::optional<double> {
            const sheet::SheetEntry* entry = run.sheet.FindSetup(symbol);
            return entry != nullptr ? std::optional(entry->value) : std::nullopt;
        },
        [&run](Slot slot) { return run.view.State(slot).text; });
}

}  // namespace footing::cli
