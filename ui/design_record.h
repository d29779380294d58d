#pragma once

#include <QObject>
#include <memory>

#include "cli/cli_run.h"
#include "drawing/drawn_footing.h"

namespace forms {
class Form;
}

namespace ui {

/// What the window keeps of its last design run for the exports: the run as footing-cli
/// records it (its sheet, its results, any bar picked since) and the footing to draw;
/// kept only while the last run completed. A child of the form, so it lives and dies
/// with the window.
///
///     DesignRecord& record = DesignRecord::Of(form);
///     if (record.Completed()) WriteReport(out, *record.Completed());
class DesignRecord : public QObject {
public:
    /// The form's record, made the first time it is asked for.
    static DesignRecord& Of(forms::Form& form);

    /// The last design run if it completed, with any bar change since; else nullptr.
    const footing::cli::CliRun* Completed() const { return run_.get(); }
    footing::cli::CliRun* Completed() { return run_.get(); }
    /// The footing of that run as the window shows it now.
    const footing::drawing::DrawnFooting& Drawing() const { return drawing_; }

    /// Keeps a completed run; forgets it when the run did not complete.
    void Record(std::unique_ptr<footing::cli::CliRun> run, footing::drawing::DrawnFooting drawing);
    void Forget() { run_.reset(); }
    /// The bar arrangement shown after a bar change.
    void SetBars(std::string bars) { drawing_.barsText = std::move(bars); }

private:
    explicit DesignRecord(QObject* parent) : QObject(parent) {}

    std::unique_ptr<footing::cli::CliRun> run_;
    footing::drawing::DrawnFooting drawing_;
};

}  // namespace ui
