#include "ui/design_record.h"

#include "runtime/form.h"

namespace ui {

namespace {

constexpr const char* kName = "designRecord";

}  // namespace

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
