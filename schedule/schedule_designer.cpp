#include "schedule/schedule_designer.h"

#include <string_view>
#include <utility>

#include "engine/bar_arrangement.h"
#include "engine/bar_change.h"
#include "engine/bar_table.h"
#include "engine/design_limits.h"
#include "engine/design_run.h"
#include "engine/input_boxes.h"
#include "engine/number_rules.h"
#include "engine/recording_view.h"

namespace footing::schedule {

namespace {

constexpr double kMostBarsPerMetre = 10;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Why a value is not a whole number, or "" when it is one.
std::string NotANumber(std::string_view column, std::string_view text) {
    if (TextToNumber(text)) {
        return {};
    }
    const std::string value = std::string(column) + " " + Quoted(text);
    if (SpellsNumber(text)) {
        return value + " is beyond the range of a number";
    }
    if (text.find(',') != std::string_view::npos) {
        return value + " is not a number (the decimal point is \".\")";
    }
    return value + " is not a number";
}

// A size label, written by the design itself, in metres; read as the window reads its
// labels, so a text rounded beyond the range of a number still reads as the largest one.
double Metres(const std::string& centimetres) {
    return ReadLeadingNumber(centimetres) / 100;
}

// Forgets what a design gave, so that a design that fails shows none of an earlier one's.
void ClearResults(ScheduledFooting& footing) {
    for (std::string* text : {&footing.BP, &footing.LP, &footing.BR, &footing.LR, &footing.t,
                              &footing.tpc, &footing.As, &footing.bars, &footing.status,
                              &footing.warnings}) {
        text->clear();
    }
    footing.revisions = 0;
    footing.plainVolume = footing.reinforcedVolume = 0;
    footing.completed = false;
    footing.anchored = true;
    footing.drawing.reset();
    footing.pressure.reset();
    footing.takeOff.reset();
    footing.startersFit = true;
}

void Clear(ScheduledFooting& footing) {
    ClearResults(footing);
    footing.id.clear();
    for (std::string& input : footing.inputs) {
        input.clear();
    }
    footing.loads = {};
    footing.starters.reset();
}

RecordingView ViewOf(const ScheduledFooting& footing) {
    RecordingView view;
    view.SetLogging(false);
    view.SetAutoAccept(true);
    for (std::size_t i = 0; i < footing.inputs.size(); ++i) {
        view.Preset(kInputBoxes[i].slot, footing.inputs[i]);
    }
    return view;
}

// The results of a completed design, with the bars of a change after it.
void TakeResults(const DesignRecord& record, const std::optional<BarChange>& change,
                 ScheduledFooting& footing) {
    ShownTexts shown = record.Shown();
    footing.BP = std::move(shown.BP);
    footing.LP = std::move(shown.LP);
    footing.LR = std::move(shown.LR);
    footing.BR = std::move(shown.BR);
    footing.t = std::move(shown.t);
    footing.tpc = std::move(shown.tpc);
    const BarArrangement& bars = *ShownBars(&record, change);
    footing.As = bars.steelText;
    footing.bars = bars.Text();
    // The concrete as it will be built: the sizes as shown, in whole centimetres.
    footing.plainVolume = Metres(footing.BP) * Metres(footing.LP) * Metres(footing.tpc);
    footing.reinforcedVolume = Metres(footing.BR) * Metres(footing.LR) * Metres(footing.t);
}

}  // namespace

int AutoBarRow(const std::string& steelText, double La) {
    const double steel = ReadLeadingNumber(steelText);
    std::optional<int> anchored;
    for (std::size_t row = 0; row < BarTable.size(); ++row) {
        if (!BarAnchorageOf(La, BarTable[row].diameter).holds) {
            continue;
        }
        if (BarCount(steel, BarTable[row].area) <= kMostBarsPerMetre) {
            return static_cast<int>(row);
        }
        anchored = static_cast<int>(row);
    }
    // None anchored has both: the largest anchored bar; none anchored at all: the largest
    // bar, whose status then says its anchorage fails.
    return anchored.value_or(static_cast<int>(BarTable.size() - 1));
}

ScheduleDesigner::ScheduleDesigner(const ScheduleColumns& columns,
                                   const std::array<std::string, 8>& defaults, BarChoice bars,
                                   bool draw, LoadCase loads, SiteOptions site)
    : columns_(columns),
      defaults_(defaults),
      bars_(bars),
      draw_(draw),
      loads_(loads),
      site_(std::move(site)) {}

bool ScheduleDesigner::HeaderSplitsLoads() const {
    for (std::size_t i = 0; i < kScheduleColumns.size(); ++i) {
        const std::optional<LoadField> load = kScheduleColumns[i].load;
        if ((load == LoadField::Dead || load == LoadField::Live) && columns_.Field(i)) {
            return true;
        }
    }
    return false;
}

std::string ScheduleDesigner::ReadRow(const CsvRecord& record, ScheduledFooting& footing) const {
    const std::size_t width = columns_.Width();
    if (record.fields.size() != width) {
        return std::string(record.fields.size() < width ? "too few" : "too many") + " fields (" +
               std::to_string(record.fields.size()) + " of " + std::to_string(width) + ")";
    }
    footing.inputs = defaults_;
    footing.loads = loads_;
    // The footing to be built: a sized base rounded up, never down, to whole centimetres.
    footing.loads.roundCm = BuiltStepCm(loads_.roundCm);
    footing.starters = site_.starters;
    bool loadGiven = false;
    bool rowSplit = false;
    std::optional<double> plainB;
    std::optional<double> plainL;
    for (std::size_t i = 0; i < kScheduleColumns.size(); ++i) {
        const ScheduleColumn& column = kScheduleColumns[i];
        const std::optional<std::size_t> field = columns_.Field(i);
        if (!field) {
            continue;
        }
        const std::string& text = record.fields[*field];
        if (text.empty()) {
            // A row of a schedule with dead and live columns may leave its load out.
            if (column.required && (column.input != InputIndex("P") || !HeaderSplitsLoads())) {
                return "no " + std::string(column.name);
            }
            continue;  // an empty optional value takes the default
        }
        if (column.starters) {
            footing.starters = ParseStarters(text);
            if (!footing.starters) {
                return "starters " + Quoted(text) +
                       " is not COUNTxDIAMETER (e.g. 8x16, 6 to 50 mm)";
            }
        } else if (column.load) {
            if (std::string problem = NotANumber(column.name, text); !problem.empty()) {
                return problem;
            }
            const double value = *TextToNumber(text);
            switch (*column.load) {
                case LoadField::Dead:
                    footing.loads.dead = value;
                    rowSplit = true;
                    break;
                case LoadField::Live:
                    footing.loads.live = value;
                    rowSplit = true;
                    break;
                case LoadField::MomentLong:
                    footing.loads.momentLong = value;
                    break;
                case LoadField::MomentShort:
                    footing.loads.momentShort = value;
                    break;
                case LoadField::PlainB:
                    plainB = value;
                    break;
                case LoadField::PlainL:
                    plainL = value;
                    break;
            }
        } else if (!column.input) {
            footing.id = text;
        } else if (std::string problem = NotANumber(column.name, text); !problem.empty()) {
            return problem;
        } else {
            footing.Input(*column.input) = text;
            loadGiven = loadGiven || *column.input == InputIndex("P");
        }
    }
    if (loadGiven && rowSplit) {
        return "gives both load and dead or live: give one or the other";
    }
    if (loadGiven) {
        // The row's own load stands in for a split given as the schedule's default.
        footing.loads.dead.reset();
        footing.loads.live.reset();
    } else if (!footing.loads.SplitLoad()) {
        return "no load, dead or live";
    } else {
        // The load the row's design carries, as the table shows it.
        footing.Input(InputIndex("P")) =
            NumberText(footing.loads.dead.value_or(0) + footing.loads.live.value_or(0));
    }
    if (plainB.has_value() != plainL.has_value()) {
        return "gives one side of the plain base: plain_b and plain_l go together";
    }
    if (plainB) {
        if (!(*plainB > 0) || !(*plainL > 0)) {
            return "plain_b and plain_l must be above 0 cm";
        }
        footing.loads.plain = GivenBase{.B = *plainB, .L = *plainL};
    }
    return {};
}

void ScheduleDesigner::Design(const CsvRecord& record, ScheduledFooting& footing) const {
    Clear(footing);
    const std::string line = "line " + std::to_string(record.line) + ": ";
    if (const std::string problem = ReadRow(record, footing); !problem.empty()) {
        if (footing.id.empty() && columns_.Field(0) && *columns_.Field(0) < record.fields.size()) {
            footing.id = record.fields[*columns_.Field(0)];
        }
        footing.inputs = {};  // a refused row shows no inputs
        footing.status = line + problem;
        return;
    }
    DesignInputs(footing, line);
}

void ScheduleDesigner::DesignInputs(ScheduledFooting& footing,
                                    const std::string& linePrefix) const {
    ClearResults(footing);
    RecordingView view = ViewOf(footing);
    DesignRecord record = DesignRun(view, footing.loads);
    if (record.pressure) {
        footing.pressure = record.pressure->base;
    }
    NoteAutoAcceptLimit(view, record);
    footing.revisions = record.QuestionsAsked();
    if (!record.completed) {
        footing.status = linePrefix + record.FailureReason();
        return;
    }
    // A completed design has shown its steel and bars.
    const std::optional<int> row = bars_.automatic
                                       ? AutoBarRow(ShownBars(&record, std::nullopt)->steelText,
                                                    record.anchorageLength.value_or(0))
                                       : bars_.row;
    std::optional<BarChange> change;
    if (row) {
        change = ChangeBarDiameter(view, *row, record.anchorageLength);
    }
    TakeResults(record, change, footing);
    footing.takeOff = TakeOffOf(*BuiltFootingOf(record, change), site_, footing.starters);
    if (draw_) {
        footing.drawing = sketch::DrawnFootingOf(record, change, footing.id);
        sketch::TakeBarSchedule(*footing.drawing, footing.takeOff->bbs);
    }
    footing.completed = true;
    footing.anchored = !change || change->Anchored();
    const std::string starters = footing.takeOff->StarterFailure();
    footing.startersFit = starters.empty();
    // The steel asked for fewer than five bars, as the note says, though five are arranged.
    const bool fewBars = ShownBars(&record, change)->FewBars();
    if (!footing.anchored) {
        footing.status = BarAnchorageFailure(*change);
        return;
    }
    footing.status = "completed";
    footing.warnings =
        !starters.empty() ? starters
        : fewBars ? "fewer than " + NumberText(limits::kFewestBarsPerMetre) + " bars per metre"
                  : "";
}

}  // namespace footing::schedule
