#pragma once

#include <QObject>
#include <memory>
#include <optional>
#include <string>

#include "drawing/drawn_footing.h"
#include "engine/bar_change.h"
#include "engine/design_run.h"
#include "engine/recording_view.h"
#include "sheet/calc_sheet.h"

namespace forms {
class Form;
}

namespace ui {

/// A design run of the window as the exports need it, recorded as footing-cli records its
/// own: what the view showed, the outcome, the bar picked since, every computed quantity.
struct RecordedRun {
    footing::RecordingView view;
    std::optional<footing::DesignOutcome> design;
    std::optional<int> barRow;  ///< the bar-list row the steel was re-spaced with
    std::optional<footing::BarChange> barChange;  ///< what that re-spacing found
    footing::sheet::CalcSheet sheet;
};

/// What the window keeps of its last design run for the exports: the recorded run (its
/// sheet, its results, any bar picked since) and the footing to draw; kept only while the
/// last run completed. A child of the form, so it lives and dies with the window.
///
///     DesignRecord& record = DesignRecord::Of(form);
///     if (record.Completed()) WriteReport(out, record.Completed()->view, ...);
class DesignRecord : public QObject {
public:
    /// The form's record, made the first time it is asked for.
    static DesignRecord& Of(forms::Form& form);

    /// The last design run if it completed, with any bar change since; else nullptr.
    const RecordedRun* Completed() const { return run_.get(); }
    RecordedRun* Completed() { return run_.get(); }
    /// The footing of that run as the window shows it now.
    const footing::drawing::DrawnFooting& Drawing() const { return drawing_; }

    /// Keeps a completed run; forgets it when the run did not complete.
    void Record(std::unique_ptr<RecordedRun> run, footing::drawing::DrawnFooting drawing);
    void Forget() { run_.reset(); }
    /// The bar arrangement shown after a bar change, and why its bar is not anchored, if so.
    void SetBars(std::string bars, std::string anchorageNote) {
        drawing_.barsText = std::move(bars);
        drawing_.anchorageNote = std::move(anchorageNote);
    }

private:
    explicit DesignRecord(QObject* parent) : QObject(parent) {}

    std::unique_ptr<RecordedRun> run_;
    footing::drawing::DrawnFooting drawing_;
};

}  // namespace ui
