#include "engine/design_record.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/design_steps.h"
#include "engine/input_reading.h"
#include "engine/number_rules.h"

namespace footing {

namespace {

// The quantities an operand's symbol is found in: the pass, with its own t, then the setup.
struct Found {
    const Quantities* in = nullptr;
    std::string_view symbol;
    bool passThickness = false;
};

Found Find(const DesignRecord& record, const DesignPass* pass, std::string_view operand) {
    for (std::string_view name : OperandAlternatives(operand)) {
        if (pass != nullptr) {
            if (name == "t") {
                return {.in = nullptr, .symbol = name, .passThickness = true};
            }
            if (pass->values.Has(name)) {
                return {.in = &pass->values, .symbol = name, .passThickness = false};
            }
        }
        if (record.setup.Has(name)) {
            return {.in = &record.setup, .symbol = name, .passThickness = false};
        }
    }
    return {};
}

// The first step of these groups that should have come and did not; conditional steps
// (a floor, a cap) come only when they apply.
const FormulaLine* FirstMissing(const DesignRecord& record, const DesignPass* pass,
                                std::span<const FormulaGroup> groups) {
    for (const FormulaGroup& group : groups) {
        for (const FormulaLine& line : group.lines) {
            if (!line.conditional && !OperandDelivered(record, pass, line.symbol)) {
                return &line;
            }
        }
    }
    return nullptr;
}

}  // namespace

std::string PlanSizeText(double metres) {
    return NumberText(RoundHalfEven(metres * 100, 0));
}

std::string ArrangementText(double perMetre, int diameter) {
    return NumberText(perMetre) + "#" + std::to_string(diameter) + "/m'";
}

std::string BarArrangement::Text() const {
    return ArrangementText(used, diameter);
}

ShownTexts DesignRecord::Shown() const {
    ShownTexts shown;
    const auto figure = [&](std::string& text, ObservedSymbol symbol, auto write) {
        if (setup.HasAt(symbol)) {
            text = write(setup.At(symbol));
        }
    };
    figure(shown.bc, "bc", NumberText);
    figure(shown.tc, "tc", NumberText);
    figure(shown.BP, "BP", PlanSizeText);
    figure(shown.LP, "LP", PlanSizeText);
    figure(shown.LR, "LR", PlanSizeText);
    figure(shown.BR, "BR", PlanSizeText);
    if (completed) {
        shown.t = passes.back().thickness.Shown();
        shown.tpc = NumberText(setup.At("tpc"));
    }
    return shown;
}

std::string InputRead::Note() const {
    return ReadingNote(text);
}

std::string InputRead::Warning() const {
    return ReadingWarning(symbol.name(), text);
}

std::string FailurePlace::Text() const {
    std::string text = " at " + std::string(step);
    for (std::size_t i = 0; i < because.size(); ++i) {
        text += (i == 0 ? " because " : " and ") + std::string(because[i].first) + " is " +
                FigureText(because[i].second);
    }
    return text;
}

const DesignPass* DesignRecord::SteelPass() const {
    const auto found = std::find_if(passes.rbegin(), passes.rend(),
                                    [](const DesignPass& pass) { return pass.bars.has_value(); });
    return found == passes.rend() ? nullptr : &*found;
}

const InputRead* DesignRecord::Input(std::string_view symbol) const {
    const std::span<const InputRead> read = Inputs();
    const auto found = std::find_if(read.begin(), read.end(), [&](const InputRead& input) {
        return input.symbol.name() == symbol;
    });
    return found == read.end() ? nullptr : &*found;
}

std::optional<std::string> DesignRecord::ThicknessBoxText() const {
    // Each reply that converts is written back into the box, and the next pass runs with it.
    if (passes.size() > 1) {
        return passes.back().thickness.Shown();
    }
    if (const InputRead* t = Input("t")) {
        return t->text;
    }
    return std::nullopt;
}

std::optional<std::string> DesignRecord::ShownThickness() const {
    return completed ? std::optional<std::string>(passes.back().thickness.Shown())
                     : ThicknessBoxText();
}

bool DesignRecord::CheckPassed(RevisionSite site) const {
    return std::any_of(passes.begin(), passes.end(), [site](const DesignPass& pass) {
        return pass.Check(site).outcome == CheckOutcome::Passed;
    });
}

std::string DesignRecord::FailureReason() const {
    return failure + (failurePlace ? failurePlace->Text() : std::string());
}

int DesignRecord::QuestionsAsked() const {
    return static_cast<int>(std::count_if(passes.begin(), passes.end(), [](const DesignPass& pass) {
        return pass.question.has_value();
    }));
}

int DesignRecord::WarningsShown() const {
    return static_cast<int>(std::count_if(passes.begin(), passes.end(),
                                          [](const DesignPass& pass) { return pass.FewBars(); }));
}

std::optional<double> OperandNumber(const DesignRecord& record, const DesignPass* pass,
                                    std::string_view operand) {
    // A constant ("0.47") reads as itself; no symbol reads as a number.
    if (const std::optional<double> constant = TextToNumber(operand)) {
        return constant;
    }
    const Found found = Find(record, pass, operand);
    if (found.passThickness) {
        return pass->T();
    }
    return found.in != nullptr ? found.in->Number(found.symbol) : std::nullopt;
}

bool OperandDelivered(const DesignRecord& record, const DesignPass* pass,
                      std::string_view operand) {
    const Found found = Find(record, pass, operand);
    return found.passThickness || found.in != nullptr;
}

std::optional<std::string_view> OperandText(const DesignRecord& record, const DesignPass* pass,
                                            std::string_view operand) {
    const Found found = Find(record, pass, operand);
    return found.in != nullptr ? found.in->Text(found.symbol) : std::nullopt;
}

namespace {

// A run of steps and the figures they are found in.
struct StepRun {
    std::span<const FormulaLine> lines;
    const DesignPass* scope = nullptr;
};

// The first of these runs' steps that should have come and did not, with its scope.
std::pair<const FormulaLine*, const DesignPass*> FirstMissingOf(const DesignRecord& record,
                                                                std::span<const StepRun> runs) {
    for (const StepRun& run : runs) {
        for (const FormulaLine& line : run.lines) {
            if (!line.conditional && !OperandDelivered(record, run.scope, line.symbol)) {
                return {&line, run.scope};
            }
        }
    }
    return {nullptr, nullptr};
}

// The step a design with moments stopped at, in the order its pass makes them: each
// direction's strip and steel, then both directions' bars, both shears, the punching and
// both anchorages; before the passes, its setup.
std::pair<const FormulaLine*, const DesignPass*> MomentStepMissing(const DesignRecord& record) {
    if (record.passes.empty()) {
        std::vector<StepRun> runs;
        for (const FormulaGroup& group : MomentSetupGroups(record.loads.SplitLoad())) {
            runs.push_back({group.lines, nullptr});
        }
        return FirstMissingOf(record, runs);
    }
    const DesignPass& pass = record.passes.back();
    if (pass.directions.size() != 2) {
        return {nullptr, nullptr};
    }
    const auto group = [](std::size_t direction, std::size_t i) {
        return DirectionGroups(direction)[i].lines;
    };
    // The flexure group ends with the bars, which are arranged once both steels are known.
    const std::span<const FormulaLine> flexure = group(0, 1);
    const auto bars = std::find_if(flexure.begin(), flexure.end(), [](const FormulaLine& line) {
        return line.symbol == std::string_view("nbar rounded");
    });
    const std::size_t steelLines = static_cast<std::size_t>(bars - flexure.begin());
    const DesignPass* const along = &pass.directions[DesignPass::kLong];
    const DesignPass* const across = &pass.directions[DesignPass::kShort];
    const StepRun runs[] = {
        {group(0, 0), along},
        {group(0, 1).first(steelLines), along},
        {group(1, 0), across},
        {group(1, 1).first(steelLines), across},
        {group(0, 1).subspan(steelLines), along},
        {group(1, 1).subspan(steelLines), across},
        {group(0, 2), along},
        {group(1, 2), across},
        {MomentPunchingGroups()[0].lines, &pass},
        {group(0, 3), along},
        {group(1, 3), across},
    };
    return FirstMissingOf(record, runs);
}

}  // namespace

std::optional<FailurePlace> FailurePlaceOf(const DesignRecord& record) {
    // An input no footing can have ends the run before any step; a question ends it with
    // everything its pass reached delivered.
    if (record.completed || record.failureKind == FailureKind::InvalidInput ||
        (!record.passes.empty() && record.passes.back().question)) {
        return std::nullopt;
    }
    const DesignPass* pass = record.passes.empty() ? nullptr : &record.passes.back();
    const FormulaLine* step = nullptr;
    if (record.WithMoments()) {
        // Its soil-pressure and pad failures are checks that fail between steps, which
        // have no step to name: only arithmetic stops a step.
        const FailureKind kind = record.failureKind.value_or(FailureKind::ViewFailure);
        if (kind != FailureKind::DivisionByZero && kind != FailureKind::Overflow &&
            kind != FailureKind::NegativePower) {
            return std::nullopt;
        }
        std::tie(step, pass) = MomentStepMissing(record);
    } else {
        step = FirstMissing(record, pass, pass == nullptr ? SetupGroups() : PassGroups());
    }
    if (step == nullptr) {
        return std::nullopt;
    }
    FailurePlace place{.step = DisplayName(step->symbol), .because = {}};
    const FailureKind kind = record.failureKind.value_or(FailureKind::ViewFailure);
    for (std::string_view operand : FormulaOperands(step->formula)) {
        const std::optional<double> value = OperandNumber(record, pass, operand);
        if (value && ((kind == FailureKind::DivisionByZero && *value == 0) ||
                      (kind == FailureKind::NegativePower && *value < 0))) {
            place.because.emplace_back(DisplayName(OperandAlternatives(operand).front()), *value);
        }
    }
    return place;
}

}  // namespace footing
