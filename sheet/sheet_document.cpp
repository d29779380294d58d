#include "sheet/sheet_document.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>

#include "engine/bar_table.h"
#include "engine/design_checks.h"
#include "engine/design_limits.h"
#include "engine/design_steps.h"
#include "engine/input_boxes.h"
#include "engine/number_rules.h"
#include "engine/slot.h"
#include "engine/take_off.h"
#include "engine/texts.h"
#include "sheet/sheet_quantities.h"
#include "sheet/sheet_scope.h"
#include "sketch/drawn_footing.h"

namespace footing::sheet {

namespace {

std::string WithUnit(std::string figure, std::string_view unit) {
    return unit.empty() ? figure : figure + " " + std::string(unit);
}

bool IsInput(std::string_view symbol) {
    return std::any_of(kInputBoxes.begin(), kInputBoxes.end(),
                       [&](const InputBox& box) { return box.symbol == symbol; });
}

bool IsPlanSize(std::string_view symbol) {
    return symbol == "BP" || symbol == "LP" || symbol == "LR" || symbol == "BR";
}

// A result as the sheet writes it: the texts the window shows as it shows them (the inputs
// as read, the steel's label, the plan sizes' whole centimetres after the metres they
// round), every other figure to four significant digits.
std::string Result(const FormulaLine& line, double value) {
    if ((line.formula.empty() && IsInput(line.symbol)) || line.symbol == "As shown" ||
        line.symbol == "As read") {
        return WithUnit(NumberText(value), line.unit);
    }
    if (IsPlanSize(line.symbol) && line.unit == "m") {
        return SheetNumber(value) + " m (" + PlanSizeText(value) + " cm)";
    }
    return WithUnit(SheetNumber(value), line.unit);
}

SheetRow Row(const FormulaLine& line, const SheetScope& scope, bool delivered) {
    SheetRow row{.name = std::string(DisplayName(line.symbol)),
                 .meaning = std::string(line.meaning),
                 .formula = scope.Symbols(line.formula),
                 .numbers = scope.Numbers(line.formula),
                 .result = "not computed",
                 .stoppedHere = !delivered};
    if (delivered) {
        if (const std::optional<std::string_view> text = scope.Text(line.symbol)) {
            row.result = std::string(*text);
        } else {
            row.result = Result(line, scope.Number(line.symbol).value_or(0));
        }
    }
    return row;
}

// Which run a rule holds in, by the record's loads: the classic one, or the one with moments
// or with the load split into dead and live, which sizes the base by its soil pressure.
enum class RunKind { Any, Classic, Moments };

RunKind KindOf(const DesignRecord& record) {
    return record.WithMoments() ? RunKind::Moments : RunKind::Classic;
}

// The rules the figures follow, by the quantity that first applies each. None of the
// program's own rules is a code's clause: they are named as the program's.
struct QuantityRule {
    std::string_view symbol;
    std::string_view rule;
    RunKind run = RunKind::Any;
};

constexpr std::string_view kWeightRule =
    "the footing's own weight is allowed for as 10 % of the column load, Pu × 1.1 or P × 1.1 "
    "(this program's rule)";
constexpr std::string_view kCoverRule =
    "5 cm cover to the bars at the bottom, top and ends of the pad (this program's rule)";

constexpr std::array<QuantityRule, 18> kQuantityRules = {{
    {"Pu",
     "ultimate load: 1.5 P, or 1.4 D + 1.6 L when the dead and live loads are given (this "
     "program's rule)"},
    {"A", kWeightRule, RunKind::Classic},
    {"A", "the plain base takes the ultimate load at 1.5 qa (this program's rule)",
     RunKind::Classic},
    {"A",
     "the base takes the working load plus 10 %, N = 1.1 P, at qa: its largest soil pressure "
     "at most qa (this program's rule)",
     RunKind::Moments},
    {"N", kWeightRule},
    {"LR", "the pad stands 30 cm inside the plain base on each side (this program's rule)"},
    {"qu", kWeightRule},
    {"Nu", kWeightRule},
    {"d", kCoverRule},
    {"dm", kCoverRule},
    {"xi floor", "xi not below 0.125 (this program's rule)"},
    {"Asmin", "minimum steel 0.17 d cm2 per metre (this program's rule)"},
    {"As cap", "steel capped at 1.3 times the steel required (this program's rule)"},
    {"Asmin slab", "slab minimum: 0.15 % of the full section (this program's rule)"},
    {"nbar used", "at least 5 bars per metre (this program's rule)"},
    {"Qup",
     "punching force: the load on the pad outside the punching section, the section clipped "
     "to the pad (this program's rule)"},
    {"Veff", "BS 8110-1:1997, 3.7.6.2: the punching force raised by 1.5 M / x for each moment"},
    {"La", "anchorage: 60 φ, measured within 5 cm covers (this program's rule)"},
}};

// The rules a quantity of the table follows in this run, each once in the table.
void AddRules(SheetTable& table, std::string_view symbol, RunKind run) {
    for (const QuantityRule& rule : kQuantityRules) {
        if (rule.symbol == symbol && (rule.run == RunKind::Any || rule.run == run) &&
            std::find(table.rules.begin(), table.rules.end(), rule.rule) == table.rules.end()) {
            table.rules.emplace_back(rule.rule);
        }
    }
}

// Adds a table for each group, with the lines the design delivered. The first line that
// should have come and did not ends the walk; when the run failed there, its row is shown
// as not computed.
void AddTables(SheetDocument& doc, std::span<const FormulaGroup> groups, const SheetScope& scope,
               RunKind run, const std::string& titlePrefix, bool failedHere) {
    for (const FormulaGroup& group : groups) {
        SheetTable table{.title = titlePrefix + std::string(group.title), .rows = {}, .rules = {}};
        bool missing = false;
        for (const FormulaLine& line : group.lines) {
            const bool delivered = scope.Delivered(line.symbol);
            if (!delivered && line.conditional) {
                continue;
            }
            if (!delivered) {
                missing = true;
                if (failedHere) {
                    table.rows.push_back(Row(line, scope, false));
                }
                break;
            }
            table.rows.push_back(Row(line, scope, true));
            AddRules(table, line.symbol, run);
        }
        if (!table.rows.empty()) {
            doc.tables.push_back(std::move(table));
        }
        if (missing) {
            return;
        }
    }
}

// What each check of kDesignChecks compares, as demand ≤ capacity: the over-reinforcement
// test 6.25 − 28 / C1² ≥ 0 and the anchorage La ≥ 72 read the same way round as the others.
struct CheckTerms {
    RevisionSite site;        ///< the check it states, at its place in kDesignChecks
    std::string_view demand;  ///< a formula of the pass's figures
    std::string_view demandName;
    std::string_view capacity;
    std::string_view capacityName;
    std::string_view unit;
    std::string_view rule;
};

// The limits quoted are the engine's; design_checks.h ties its conditions to them.
static_assert(limits::kNeutralAxisLimit == 0.47 && limits::kAnchorageLength == 72);

constexpr std::array<CheckTerms, kDesignChecks.size()> kCheckTerms = {{
    {RevisionSite::OverReinforcement, "28 / {C1}²", "", "6.25", "", "",
     "over-reinforcement: Δ = 6.25 − 28 / C1² not below 0 (this program's rule)"},
    {RevisionSite::NeutralAxis, "{xi floor|xi}", "xi", "0.47", "", "",
     "neutral axis: c/d at most 0.47 (this program's rule)"},
    {RevisionSite::Shear, "{qs}", "qs", "{qcu}", "qcu", "t/m2",
     "one-way shear at dm / 2 from the column face, no shear steel (this program's rule)"},
    {RevisionSite::Punching, "{qup}", "qup", "{qcup}", "qcup", "t/m2",
     "punching at dm / 2 round the column, the section clipped to the pad (this program's "
     "rule); qcup reduced by the shorter column side over the longer, whichever is given "
     "first (as IS 456:2000 cl. 31.6.3.1)"},
    {RevisionSite::Anchorage, "72", "La needed", "{La}", "La", "cm",
     "anchorage: 60 φ of the φ 12 bars, 5 cm covers (this program's rule)"},
}};

// Each check has its row, in its place: a check added without one does not build, rather
// than being stated with empty terms.
constexpr bool EveryCheckHasItsTerms() {
    for (std::size_t i = 0; i < kDesignChecks.size(); ++i) {
        if (kCheckTerms[i].site != kDesignChecks[i].site || kCheckTerms[i].rule.empty()) {
            return false;
        }
    }
    return true;
}
static_assert(EveryCheckHasItsTerms());

// A term's value: a constant, or the one operand it names in braces.
std::optional<double> TermValue(const SheetScope& scope, std::string_view term) {
    if (term.starts_with('{')) {
        term = term.substr(1, term.size() - 2);
    }
    return scope.Number(term);
}

std::string Stated(std::string_view name, const std::string& figure, std::string_view unit) {
    const std::string value = WithUnit(figure, unit);
    return name.empty() ? value : std::string(name) + " = " + value;
}

void AddChecks(SheetDocument& doc, const DesignPass& pass, const SheetScope& scope) {
    std::optional<double> highest;
    std::size_t governing = 0;
    for (std::size_t i = 0; i < kDesignChecks.size(); ++i) {
        const DesignCheck& check = kDesignChecks[i];
        const CheckTerms& terms = kCheckTerms[i];
        const CheckResult& result = pass.Check(check.site);
        const bool reached = result.outcome != CheckOutcome::NotReached;
        const bool failed = result.outcome == CheckOutcome::Failed;
        const std::string demandSymbols = scope.Symbols(terms.demand);
        SheetCheck line{.name = std::string(check.name),
                        .condition = (terms.demandName.empty() ? demandSymbols
                                                               : std::string(terms.demandName)) +
                                     " ≤ " + scope.Symbols(terms.capacity),
                        .numbers = {},
                        .utilisation = {},
                        .verdict = !reached ? "not reached"
                                   : failed ? "fails"
                                            : "passes",
                        .failed = failed,
                        .governing = false,
                        .demand = {},
                        .capacity = {},
                        .rule = std::string(terms.rule)};
        // The demand of the over-reinforcement test is 28 / C1² = 6.25 − Δ, as the pass has Δ.
        const bool overReinforcement = check.site == RevisionSite::OverReinforcement;
        std::optional<double> demand;
        std::optional<double> capacity;
        if (reached) {
            demand = TermValue(scope, overReinforcement ? "C1 test" : terms.demand);
            if (overReinforcement && demand) {
                demand = 6.25 - *demand;
            }
            capacity = TermValue(scope, terms.capacity);
        }
        if (demand && capacity) {
            const std::string figure = SheetNumber(*demand);
            const std::string worked =
                overReinforcement ? scope.Numbers(terms.demand) + " = " + figure : figure;
            line.demand = overReinforcement ? demandSymbols + " = " + worked
                                            : Stated(terms.demandName, figure, terms.unit);
            line.capacity = Stated(terms.capacityName, SheetNumber(*capacity), terms.unit);
            line.numbers = WithUnit(worked, terms.unit) + (failed ? " > " : " ≤ ") +
                           WithUnit(SheetNumber(*capacity), terms.unit);
        }
        std::optional<double> ratio = reached ? result.Utilisation() : std::nullopt;
        if (!ratio && demand && capacity && *capacity != 0) {
            ratio = *demand / *capacity;
        }
        if (ratio) {
            line.utilisation = SheetNumber(*ratio);
            if (!highest || *ratio > *highest) {
                highest = ratio;
                governing = doc.checks.size();
            }
        }
        doc.checks.push_back(std::move(line));
    }
    if (highest) {
        doc.checks[governing].governing = true;
    }
}

void AddRevisions(SheetDocument& doc, const DesignRecord& record) {
    int number = 0;
    for (const DesignPass& pass : record.passes) {
        ++number;
        if (!pass.question) {
            continue;
        }
        const SheetScope scope(record, &pass);
        const DesignCheck& check = CheckOf(pass.question->site);
        doc.revisions.push_back(
            {.pass = number,
             .thickness = pass.thickness.Shown(),
             .check = std::string(check.name),
             .prompt = std::string(pass.question->prompt),
             .figures = scope.Symbols(check.failsWhen) + ": " + scope.Numbers(check.failsWhen),
             .reply =
                 pass.question->reply.empty() ? "cancelled" : "\"" + pass.question->reply + "\""});
    }
}

std::string Subject(const DesignRecord& record) {
    const auto bc = record.setup.Number("bc");
    const auto tc = record.setup.Number("tc");
    const auto load = record.setup.Number("P");
    if (!bc || !tc || !load) {
        return {};
    }
    return "Column " + NumberText(*bc) + " × " + NumberText(*tc) + " cm, working load " +
           NumberText(*load) + " t";
}

// A bar diameter as the sheet writes it: "φ 16".
std::string Phi(int diameter) {
    return "φ " + std::to_string(diameter);
}

// The re-spacing after the design, figures as the bar change delivered them.
void AddBarChange(SheetDocument& doc, const BarChange& change) {
    const BarRow& bar = BarTable[static_cast<std::size_t>(change.row)];
    const std::string area = NumberText(bar.area);
    const std::string phi = Phi(bar.diameter);
    const std::string each = phi + " bars of " + area + " cm2 per metre after the one correction";
    const std::string counted = phi + " bars of " + area + " cm2, rounded half to even";
    const std::string rounded = "round({As read} / " + area + ")";
    const std::string corrected =
        "{nbar rounded} + 1 if {nbar rounded} × " + area + " < {As read}, otherwise {nbar rounded}";
    const std::string arrangement = "{nbar used} " + phi + " /m'";
    const std::string anchorage =
        NumberText(limits::kAnchorageDiameters) + " × " + std::to_string(bar.diameter) + " / 10";
    const std::string fewest = NumberText(limits::kFewestBarsPerMetre);
    const std::string used = phi + " bars per metre, never fewer than " + fewest;
    const std::string larger = "Larger({nbar}, " + fewest + ")";
    const std::string needed = NumberText(limits::kAnchorageDiameters) + " φ, in cm";
    const std::array<FormulaLine, 7> lines = {{
        {"As read", "steel as the window shows it, read back", "", "cm2/m"},
        {"nbar rounded", counted, rounded, "bars/m"},
        {"nbar", each, corrected, "bars/m"},
        {"nbar used", used, larger, "bars/m"},
        {"La", "anchorage length of the design's last pass", "", "cm"},
        {"La needed", needed, anchorage, "cm"},
        {"bars", "the arrangement the window and the drawing show", arrangement, ""},
    }};
    // The change's figures as a stage of their own, read as a pass's are.
    const DesignRecord none{};
    DesignPass figures;
    figures.values.Set("As read", change.arrangement.steel);
    figures.values.Set("nbar rounded", change.arrangement.rounded);
    figures.values.Set("nbar", change.arrangement.count);
    figures.values.Set("nbar used", change.arrangement.used);
    if (change.anchorage) {
        figures.values.Set("La", change.anchorage->La);
        figures.values.Set("La needed", change.anchorage->needed);
    }
    const SheetScope scope(none, &figures);
    SheetTable table{.title = "Bar change: " + phi + " bars", .rows = {}, .rules = {}};
    for (const FormulaLine& line : lines) {
        if (line.symbol == "bars") {
            SheetRow row = Row(line, scope, true);
            row.result = scope.Numbers(arrangement);
            table.rows.push_back(std::move(row));
        } else if (scope.Delivered(line.symbol)) {
            table.rows.push_back(Row(line, scope, true));
        }
    }
    doc.barChange = std::move(table);
    if (change.arrangement.FewBars()) {
        doc.barChangeNote = "Fewer than " + fewest + " bars per metre: the window notes \"" +
                            std::string(texts::kFewBarsPrompt) + "\", and " + fewest +
                            " are arranged.";
    }
    if (!change.Anchored()) {
        doc.barChangeNote +=
            std::string(doc.barChangeNote.empty() ? "" : " ") + "Anchorage fails for " + phi +
            " bars: La " + SheetNumber(change.anchorage->La) + " cm < " +
            SheetNumber(change.anchorage->needed) + " cm needed; the window warns \"" +
            std::string(texts::kBarBondUnsafe) + "\".";
    }
}

std::string Passes(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " pass" : " passes");
}

std::string PassPrefix(const DesignRecord& record) {
    const std::string count = std::to_string(record.passes.size());
    return "Pass " + count + " of " + count + ", t = " + record.passes.back().thickness.Shown() +
           " cm: ";
}

// The inputs as the boxes gave them, then the loads: the working load, its combination and
// the moments, so that a checker reads what the footing carries before what it is made of.
void GroupTheLoads(SheetDocument& doc, std::size_t inputsAt, RunKind run) {
    if (inputsAt >= doc.tables.size()) {
        return;
    }
    SheetTable& inputs = doc.tables[inputsAt];
    inputs.title = "Inputs and materials";
    std::vector<SheetRow> loads;
    std::erase_if(inputs.rows, [&](const SheetRow& row) {
        const bool load = row.name == "P" || row.name == "Pu";
        if (load) {
            loads.push_back(row);
        }
        return load;
    });
    if (loads.empty()) {
        return;
    }
    std::erase_if(inputs.rules,
                  [](const std::string& rule) { return rule.starts_with("ultimate"); });
    const std::size_t next = inputsAt + 1;
    if (next < doc.tables.size() && doc.tables[next].title == "Loads and moments") {
        // After the dead and live loads they add up.
        std::vector<SheetRow>& rows = doc.tables[next].rows;
        const auto at = std::find_if(rows.begin(), rows.end(), [](const SheetRow& row) {
            return row.name != "PD" && row.name != "PL";
        });
        rows.insert(at, loads.begin(), loads.end());
        AddRules(doc.tables[next], "Pu", run);
        return;
    }
    SheetTable combination{
        .title = "Loads and their combination", .rows = std::move(loads), .rules = {}};
    AddRules(combination, "Pu", run);
    // The weight the sizing adds, stated where the loads are.
    AddRules(combination, "A", run);
    combination.rules.resize(2);
    // The insertion may move the tables: the inputs are found again by their place, which
    // stands before it.
    doc.tables.insert(doc.tables.begin() + static_cast<std::ptrdiff_t>(next),
                      std::move(combination));
    if (doc.tables[inputsAt].rows.empty()) {
        doc.tables.erase(doc.tables.begin() + static_cast<std::ptrdiff_t>(inputsAt));
    }
}

// A design with moments: its loads, base and pressures, then each direction of the last
// pass on its own, then its punching.
void AddMomentTables(SheetDocument& doc, const DesignRecord& record) {
    AddTables(doc, MomentSetupGroups(record.loads.SplitLoad()), SheetScope(record, nullptr),
              RunKind::Moments, "", false);
    GroupTheLoads(doc, 0, RunKind::Moments);
    if (record.pressure) {
        doc.pressure = record.pressure;
        doc.columnB = record.setup.At("bc");
        doc.columnL = record.setup.At("tc");
        doc.pressureAfter = doc.tables.size();
    }
    if (record.passes.empty()) {
        return;
    }
    const DesignPass& last = record.passes.back();
    const std::string prefix = PassPrefix(record);
    for (std::size_t i = 0; i < last.directions.size(); ++i) {
        AddTables(doc, DirectionGroups(i), SheetScope(record, &last.directions[i]),
                  RunKind::Moments, prefix, false);
    }
    AddTables(doc, MomentPunchingGroups(), SheetScope(record, &last), RunKind::Moments, prefix,
              false);
}

void AddDesign(SheetDocument& doc, const DesignRecord& record) {
    doc.designRun = true;
    doc.completed = record.completed;
    doc.subject = Subject(record);

    const auto& passes = record.passes;
    const bool failed = !record.completed;
    // A run that ends at a question has delivered everything its last pass reached.
    const bool endedAtQuestion = failed && !passes.empty() && passes.back().question;
    // An input no footing can have ends the run before any step: no step failed.
    const bool stepFailed = failed && record.failureKind != FailureKind::InvalidInput;
    const RunKind run = KindOf(record);
    if (run == RunKind::Moments) {
        AddMomentTables(doc, record);
    } else {
        AddTables(doc, SetupGroups(), SheetScope(record, nullptr), run, "",
                  stepFailed && passes.empty());
        GroupTheLoads(doc, 0, run);
    }
    if (!passes.empty()) {
        const SheetScope last(record, &passes.back());
        if (run == RunKind::Classic) {
            AddTables(doc, PassGroups(), last, run, PassPrefix(record),
                      stepFailed && !endedAtQuestion);
        }
        doc.checksTitle = "Checks of pass " + std::to_string(passes.size());
        AddChecks(doc, passes.back(), last);
    }
    AddRevisions(doc, record);

    if (record.completed) {
        doc.ending = "Design completed after " + Passes(passes.size()) +
                     ": every check passes with t = " + passes.back().thickness.Shown() + " cm.";
    } else if (endedAtQuestion) {
        doc.ending = "The design ended early at the thickness question of pass " +
                     std::to_string(passes.size()) + " (" +
                     std::string(CheckOf(passes.back().question->site).name) +
                     " check): " + record.failure + ".";
    } else {
        doc.ending = "The design ended early: " + record.FailureReason() + ".";
    }
}

// The arrangement a flexure table ends with, written as the sheet writes bars.
void AddBars(SheetTable& table, const BarArrangement& bars) {
    const std::string each = " " + Phi(bars.diameter) + " /m'";
    table.rows.push_back({.name = "bars",
                          .meaning = "the bars arranged per metre",
                          .formula = "nbar used" + each,
                          .numbers = NumberText(bars.used) + each,
                          .result = NumberText(bars.used) + each,
                          .stoppedHere = false});
}

// The flexure table of each pass or direction that arranged its bars.
void AddPassBars(SheetDocument& doc, const DesignRecord& record) {
    if (record.passes.empty()) {
        return;
    }
    const DesignPass& last = record.passes.back();
    const auto flexure = [&](std::string_view title, const DesignPass& pass) {
        if (!pass.bars) {
            return;
        }
        for (SheetTable& table : doc.tables) {
            if (table.title.ends_with(title)) {
                AddBars(table, *pass.bars);
                return;
            }
        }
    };
    if (record.WithMoments()) {
        for (std::size_t i = 0; i < last.directions.size(); ++i) {
            flexure(i == DesignPass::kLong ? "Long direction: flexure and bars"
                                           : "Short direction: flexure and bars",
                    last.directions[i]);
        }
    } else {
        flexure(": Flexure and bars", last);
    }
}

// The room the sketch is fitted in, mm on paper: within the printable width of A4 and Letter,
// and with the title block, less than a page high.
constexpr double kSketchWidth = 178;
constexpr double kSketchHeight = 170;

// The window's fields of what the sheet shows: the input boxes, and the labels a run writes.
std::vector<SheetField> WindowFields() {
    std::vector<SheetField> fields;
    const auto field = [&](std::string_view symbol, std::string_view quantity,
                           std::initializer_list<Slot> slots) {
        std::string names;
        for (Slot slot : slots) {
            names += (names.empty() ? "" : ", ") + std::string(SlotName(slot));
        }
        fields.push_back({std::string(symbol), std::string(quantity), names});
    };
    for (const InputBox& box : kInputBoxes) {
        const std::string quantity = std::string(box.meaning) + ", " + std::string(box.unit);
        if (box.symbol == "bc") {
            field(box.symbol, quantity, {box.slot, Slot::Label20});
        } else if (box.symbol == "tc") {
            field(box.symbol, quantity, {box.slot, Slot::Label21});
        } else if (box.symbol == "t") {
            field(box.symbol, quantity, {box.slot, Slot::Label22});
        } else if (box.symbol == "tpc") {
            field(box.symbol, quantity, {box.slot, Slot::Label23});
        } else {
            field(box.symbol, quantity, {box.slot});
        }
    }
    field("BP", "short side of the plain base, whole cm", {Slot::Label16});
    field("BR", "short side of the pad, whole cm", {Slot::Label17});
    field("LR", "long side of the pad, whole cm", {Slot::Label18});
    field("LP", "long side of the plain base, whole cm", {Slot::Label19});
    field("As shown", "steel per metre as shown, cm2/m", {Slot::Label14});
    field("bars", "the bars arranged per metre",
          {Slot::jjj, Slot::Label24, Slot::Label25, Slot::Label29, Slot::Label32});
    field("Shear", "the shear check's verdict", {Slot::Label10});
    field("Punching", "the punching check's verdict", {Slot::Label11});
    field("Anchorage", "the anchorage check's verdict", {Slot::Label12});
    return fields;
}

}  // namespace

SheetDocument BuildSheet(const std::optional<DesignRecord>& design,
                         const std::optional<BarChange>& barChange, const SiteOptions& site) {
    SheetDocument doc;
    if (!design) {
        doc.ending = "No design was run.";
        return doc;
    }
    AddDesign(doc, *design);
    AddPassBars(doc, *design);
    doc.windowFields = WindowFields();
    if (barChange) {
        AddBarChange(doc, *barChange);
    }
    // Of the footing as it will be built: after any bar change, so the last section.
    doc.quantities = QuantitiesSection(*design, barChange, site);
    if (design->completed) {
        sketch::DrawnFooting drawn = sketch::DrawnFootingOf(*design, barChange);
        // Its marks and starters as the quantities' bar schedule has them.
        if (const std::optional<FootingTakeOff> takeOff = TakeOffOf(*design, barChange, site)) {
            sketch::TakeBarSchedule(drawn, takeOff->bbs);
        }
        sketch::SketchOptions options{.foundingDepth = site.foundingDepth};
        options.scale = sketch::FittingScale(drawn, options, kSketchWidth, kSketchHeight);
        doc.sketch = sketch::SketchOf(drawn, options);
    }
    return doc;
}

}  // namespace footing::sheet
