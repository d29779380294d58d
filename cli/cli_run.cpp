/*
 * Runs one footing-cli command against a recording view, turns its outcome into an exit status,
 * and writes a calculation sheet or a whole schedule as PDF when the build has Qt. RunCommand
 * loads the options' slot texts and replies into the view before any engine call, runs the design,
 * then any bar change. Only a completed design yields the drawing and take-off, and every output
 * reads them from the returned CliRun. ExitStatus folds the design, bar change and take-off into
 * one code. Without FOOTING_SHEET_PDF the writers return an error text instead of writing.
 */
#include "cli/cli_run.h"

#include "engine/bar_change.h"
#include "engine/design_run.h"
#include "files/exit_status.h"

#ifdef FOOTING_SHEET_PDF
#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <memory>

#include "sheetpdf/building_pdf.h"
#include "sheetpdf/sheet_pdf.h"
#endif

namespace footing::cli {

#ifdef FOOTING_SHEET_PDF
namespace {

// Qt's PDF writer lays its text out in the system's fonts, which take an application: one
// is made for the writing, on the offscreen platform unless another is set, as where
// footing-cli runs may have no display. Qt's notes on its platform are not footing-cli's
// to print; its errors are.
class PdfApplication {
public:
    // If a QCoreApplication already exists, none is made and app_ stays empty, so the destructor
    // leaves that application and its message handler alone.
    PdfApplication() {
        if (QCoreApplication::instance() != nullptr) {
            return;
        }
        // An empty or unset QT_QPA_PLATFORM becomes offscreen; a platform the user set is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        // The handler this replaces is kept in previous_ for the destructor to restore; debug,
        // info and warning messages are dropped, and critical and fatal ones go to stderr.
        previous_ = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext&, const QString& message) {
                if (type == QtCriticalMsg || type == QtFatalMsg) {
                    fprintf(stderr, "footing-cli: %s\n", qPrintable(message));
                }
            });
        // QGuiApplication needs argc and argv to stay valid for its whole life, so both are
        // members declared before app_ and therefore destroyed after it.
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    ~PdfApplication() {
        if (app_) {
            // The application goes first, so the filtering handler still covers anything Qt logs
            // while it shuts down.
            app_.reset();
            qInstallMessageHandler(previous_);
        }
    }
    PdfApplication(const PdfApplication&) = delete;
    PdfApplication& operator=(const PdfApplication&) = delete;

private:
    int argc_ = 1;
    char name_[12] = "footing-cli";
    char* argv_[2] = {name_, nullptr};
    QtMessageHandler previous_ = nullptr;
    std::unique_ptr<QGuiApplication> app_;
};

}  // namespace

bool HasPdfWriter() {
    return true;
}

files::WriteError WriteSheetPdfFile(const sheet::SheetDocument& doc, const std::string& path,
                                    const project::Paper& paper) {
    // Lives until the function returns, so the application exists through the whole write.
    const PdfApplication application;
    return sheetpdf::WriteSheetPdf(doc, QString::fromStdString(path), paper);
}

files::WriteError WriteSchedulePdfFile(const ScheduleSheets& sheets,
                                       const project::ProjectData& project, const std::string& path,
                                       const project::Paper& paper) {
    const PdfApplication application;
    sheetpdf::Building building{.project = project,
                                .tally = sheets.tally,
                                .sizes = sheets.sizes,
                                .footings = {},
                                .scheduleTable = sheets.table,
                                .sheets = sheets.sheets};
    // Each listed footing passes on only its id, columns and status.
    for (const ListedFooting& footing : sheets.footings) {
        building.footings.push_back({footing.id, footing.columns, footing.status});
    }
    return sheetpdf::WriteBuildingPdf(building, QString::fromStdString(path), paper);
}
#else
bool HasPdfWriter() {
    return false;
}

files::WriteError WriteSheetPdfFile(const sheet::SheetDocument&, const std::string&,
                                    const project::Paper&) {
    return "this build of footing-cli has no PDF writer";
}

files::WriteError WriteSchedulePdfFile(const ScheduleSheets&, const project::ProjectData&,
                                       const std::string&, const project::Paper&) {
    return "this build of footing-cli has no PDF writer";
}
#endif

CliRun RunCommand(const CliOptions& options) {
    CliRun run;
    // Every slot gets its text from the options before any engine call can read it.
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
        // callsLogged is read after the design returns, so it includes the calls that step made.
        run.steps.push_back({.kind = EngineStep::Kind::Design,
                             .callsLogged = run.view.Calls().size(),
                             .completed = run.design->completed});
    }
    // The bar change follows whatever the design's outcome, as the bar list would.
    if (options.barRow) {
        // A completed design's anchorage length is checked again with the bar picked.
        const std::optional<double> La =
            run.design && run.design->completed ? run.design->anchorageLength : std::nullopt;
        // La is empty when no design ran or it stopped early, so the bar change then has no
        // anchorage length to check against.
        run.barChange = ChangeBarDiameter(run.view, *options.barRow, La);
        run.steps.push_back({.kind = EngineStep::Kind::Bars,
                             .callsLogged = run.view.Calls().size(),
                             .completed = true});
    }
    if (run.design && run.design->completed) {
        // The drawing and take-off both take the bar change, if any, so they show the bars after
        // it.
        run.drawing = sketch::DrawnFootingOf(*run.design, run.barChange);
        run.takeOff = TakeOffOf(*run.design, run.barChange, options.site);
        if (run.takeOff) {  // the drawing lists and draws the marks the bar schedule has
            sketch::TakeBarSchedule(*run.drawing, run.takeOff->bbs);
        }
    }
    return run;
}

// Any one of the three fails the run: --no-design with a bar row whose change is not Anchored()
// gives kExitFailed, while no design and no bar change give kExitDone.
int ExitStatus(const CliRun& run) {
    const bool failed = run.design && !run.design->completed;
    const bool unanchored = run.barChange && !run.barChange->Anchored();
    const bool starters = run.takeOff && !run.takeOff->StarterFailure().empty();
    return failed || unanchored || starters ? files::kExitFailed : files::kExitDone;
}

}  // namespace footing::cli
