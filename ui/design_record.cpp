#include "ui/design_record.h"

#include "runtime/form.h"

namespace ui {

namespace {

constexpr const char* kName = "designRecord";

}  // namespace

footing::drawing::DrawnFooting DrawnFootingOf(const RecordedRun& run) {
    return footing::drawing::DrawnFootingFrom(
        [&run](std::string_view symbol) -> std::optional<double> {
            const footing::sheet::SheetEntry* entry = run.sheet.FindSetup(symbol);
            return entry != nullptr ? std::optional(entry->value) : std::nullopt;
        },
        [&run](footing::Slot slot) { return run.view.State(slot).text; });
}

DesignRecord& DesignRecord::Of(forms::Form& form) {
    // Only the record carries this name among the form's children.
    if (auto* record = form.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly)) {
        return *static_cast<DesignRecord*>(record);
    }
    auto* record = new DesignRecord(&form);
    record->setObjectName(kName);
    return *record;
}

void DesignRecord::Record(std::unique_ptr<RecordedRun> run,
                          footing::drawing::DrawnFooting drawing) {
    if (run == nullptr || !run->design || !run->design->completed) {
        run_.reset();
        return;
    }
    run_ = std::move(run);
    drawing_ = std::move(drawing);
}

}  // namespace ui
