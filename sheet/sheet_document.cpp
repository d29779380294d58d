#include "sheet/sheet_document.h"

#include <array>
#include <cstdio>
#include <span>

#include "engine/bar_table.h"
#include "engine/design_checks.h"
#include "engine/design_steps.h"
#include "engine/number_rules.h"
#include "engine/texts.h"
#include "sheet/sheet_quantities.h"
#include "sheet/sheet_scope.h"

namespace footing::sheet {

namespace {

std::string WithUnit(std::string figure, std::string_view unit) {
    return unit.empty() ? figure : figure + " " + std::string(unit);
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
            row.result = WithUnit(SheetNumber(scope.Number(line.symbol).value_or(0)), line.unit);
        }
    }
    return row;
}

// Adds a table for each group, with the lines the design delivered. The first line that
// should have come and did not ends the walk; when the run failed there, its row is shown
// as not computed.
void AddTables(SheetDocument& doc, std::span<const FormulaGroup> groups, const SheetScope& scope,
               const std::string& titlePrefix, bool failedHere) {
    for (const FormulaGroup& group : groups) {
        SheetTable table{.title = titlePrefix + std::string(group.title), .rows = {}};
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
        }
        if (!table.rows.empty()) {
            doc.tables.push_back(std::move(table));
        }
        if (missing) {
            return;
        }
    }
}

std::string Ratio(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

void AddChecks(SheetDocument& doc, const DesignPass& pass, const SheetScope& scope) {
    std::optional<double> highest;
    std::size_t governing = 0;
    for (const DesignCheck& check : kDesignChecks) {
        const CheckResult& result = pass.Check(check.site);
        const bool reached = result.outcome != CheckOutcome::NotReached;
        const bool failed = result.outcome == CheckOutcome::Failed;
        const std::string_view condition = failed ? check.failsWhen : check.condition;
        SheetCheck line{.name = std::string(check.name),
                        .condition = scope.Symbols(check.condition),
                        .numbers = reached ? scope.Numbers(condition) : std::string(),
                        .utilisation = {},
                        .verdict = !reached ? "not reached"
                                   : failed ? "fails"
                                            : "passes",
                        .failed = failed,
                        .governing = false};
        if (const auto ratio = reached ? result.Utilisation() : std::nullopt) {
            line.utilisation = Ratio(*ratio);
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
    return "Column " + SheetNumber(*bc) + " × " + SheetNumber(*tc) + " cm, working load " +
           SheetNumber(*load) + " t";
}

// The re-spacing after the design, figures as the bar change delivered them.
void AddBarChange(SheetDocument& doc, const BarChange& change) {
    const BarRow& bar = BarTable[static_cast<std::size_t>(change.row)];
    const std::string area = NumberText(bar.area);
    const std::string each = std::to_string(bar.diameter) + " mm bars of " + area +
                             " cm2 per metre after the one correction";
    const std::string counted = "bars of " + area + " cm2, rounded half to even";
    const std::string rounded = "round({As read} / " + area + ")";
    const std::string corrected =
        "{nbar rounded} + 1 if {nbar rounded} × " + area + " < {As read}, otherwise {nbar rounded}";
    const std::string arrangement = "{nbar used}#" + std::to_string(bar.diameter) + "/m'";
    const std::string anchorage =
        NumberText(limits::kAnchorageDiameters) + " × " + std::to_string(bar.diameter) + " / 10";
    const std::string fewest = NumberText(limits::kFewestBarsPerMetre);
    const std::string used = "bars per metre, never fewer than " + fewest + " (program's rule)";
    const std::string larger = "Larger({nbar}, " + fewest + ")";
    const std::string needed =
        NumberText(limits::kAnchorageDiameters) + " bar diameters (program's rule)";
    const std::array<FormulaLine, 7> lines = {{
        {"As read", "steel read back from Label14", "", "cm2/m"},
        {"nbar rounded", counted, rounded, "bars/m"},
        {"nbar", each, corrected, "bars/m"},
        {"nbar used", used, larger, "bars/m"},
        {"La", "anchorage length of the design's last pass", "", "cm"},
        {"La needed", needed, anchorage, "cm"},
        {"bars", "the arrangement written to jjj and the drawing", arrangement, ""},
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
    SheetTable table{.title = "Bar change: " + std::string(bar.itemText), .rows = {}};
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
            std::string(doc.barChangeNote.empty() ? "" : " ") + "Anchorage fails for " +
            std::to_string(bar.diameter) + " mm bars: La " + SheetNumber(change.anchorage->La) +
            " cm < " + SheetNumber(change.anchorage->needed) + " cm needed; the window warns \"" +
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

// A design with moments: its loads, base and pressures, then each direction of the last
// pass on its own, then its punching.
void AddMomentTables(SheetDocument& doc, const DesignRecord& record) {
    AddTables(doc, MomentSetupGroups(record.loads.SplitLoad()), SheetScope(record, nullptr), "",
              false);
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
        AddTables(doc, DirectionGroups(i), SheetScope(record, &last.directions[i]), prefix, false);
    }
    AddTables(doc, MomentPunchingGroups(), SheetScope(record, &last), prefix, false);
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
    if (record.WithMoments()) {
        AddMomentTables(doc, record);
    } else {
        AddTables(doc, SetupGroups(), SheetScope(record, nullptr), "",
                  stepFailed && passes.empty());
    }
    if (!passes.empty()) {
        const SheetScope last(record, &passes.back());
        if (!record.WithMoments()) {
            AddTables(doc, PassGroups(), last, PassPrefix(record), stepFailed && !endedAtQuestion);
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

}  // namespace

SheetDocument BuildSheet(const std::optional<DesignRecord>& design,
                         const std::optional<BarChange>& barChange, const SiteOptions& site) {
    SheetDocument doc;
    if (!design) {
        doc.ending = "No design was run.";
        return doc;
    }
    AddDesign(doc, *design);
    if (barChange) {
        AddBarChange(doc, *barChange);
    }
    // Of the footing as it will be built: after any bar change, so the last section.
    doc.quantities = QuantitiesSection(*design, barChange, site);
    return doc;
}

}  // namespace footing::sheet
