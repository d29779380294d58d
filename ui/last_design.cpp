#include "ui/last_design.h"

#include "runtime/form.h"

namespace footing::ui {

namespace {

constexpr const char* kName = "lastDesign";

}  // namespace

LastDesign& LastDesign::Of(footing::runtime::Form& form) {
    // Only this object carries the name among the form's children.
    if (auto* last = form.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly)) {
        return *static_cast<LastDesign*>(last);
    }
    auto* last = new LastDesign(&form);
    last->setObjectName(kName);
    return *last;
}

void LastDesign::Record(footing::DesignRecord design) {
    Forget();
    if (design.completed) {
        design_ = std::move(design);
    }
}

}  // namespace footing::ui
