#pragma once

#include <QObject>
#include <optional>

#include "sketch/drawn_footing.h"
#include "engine/bar_change.h"
#include "engine/design_record.h"

namespace footing::runtime {
class Form;
}

namespace footing::ui {

/// The window's last design, kept for the exports while it completed: the engine's record
/// of the run and of the bar picked since. A child of the form, so it lives and dies with
/// the window.
///
///     LastDesign& last = LastDesign::Of(form);
///     if (last.Completed()) WriteReport(out, *last.Completed(), last.BarChange(), {});
class LastDesign : public QObject {
public:
    /// The form's last design, made the first time it is asked for.
    static LastDesign& Of(footing::runtime::Form& form);

    /// The last design run if it completed, else nullptr.
    const footing::DesignRecord* Completed() const { return design_ ? &*design_ : nullptr; }
    /// The bar change since that run, if there was one.
    const std::optional<footing::BarChange>& BarChange() const { return barChange_; }
    /// The footing of that run as the window shows it now.
    footing::sketch::DrawnFooting Drawing() const {
        return footing::sketch::DrawnFootingOf(*design_, barChange_);
    }

    /// Keeps a completed run; forgets the last one otherwise.
    void Record(footing::DesignRecord design);
    void Forget() {
        design_.reset();
        barChange_.reset();
    }
    /// Keeps a bar change after the completed run.
    void SetBarChange(std::optional<footing::BarChange> change) { barChange_ = std::move(change); }

private:
    explicit LastDesign(QObject* parent) : QObject(parent) {}

    std::optional<footing::DesignRecord> design_;
    std::optional<footing::BarChange> barChange_;
};

}  // namespace footing::ui
