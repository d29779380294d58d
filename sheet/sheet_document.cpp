#include "sheet/sheet_document.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>

#include "engine/bar_table.h"
#include "engine/number_rules.h"
#include "engine/texts.h"
#include "sheet/sheet_checks.h"
#include "sheet/sheet_formulas.h"
#include "sheet/sheet_scope.h"

namespace footing::sheet {

namespace {

std::string WithUnit(std::string figure, std::string_view unit) {
    return unit.empty() ? figure : figure + " " + std::string(unit);
}

SheetRow Row(const FormulaLine& line, const SheetScope& scope, const SheetEntry* entry) {
    SheetRow row{.name = std::string(DisplayName(line.symbol)),
                 .meaning = std::string(line.meaning),
                 .formula = scope.Symbols(line.formula),
                 .numbers = scope.Numbers(line.formula),
                 .result = "not computed",
                 .stoppedHere = entry == nullptr};
    if (entry != nullptr) {
        row.result = entry->text ? *entry->text : WithUnit(SheetNumber(entry->value), line.unit);
    }
    return row;
}

// Adds a table for each group, with the lines the design delivered. The first line that
// should have come and did not ends the walk; when the run failed there, its row is shown
// as not computed and the line is returned.
const FormulaLine* AddTables(SheetDocument& doc, std::span<const FormulaGroup> groups,
                             const SheetScope& scope, const std::string& titlePrefix,
                             bool failedHere) {
    for (const FormulaGroup& group : groups) {
        SheetTable table{.title = titlePrefix + std::string(group.title), .rows = {}};
        const FormulaLine* missing = nullptr;
        for (const FormulaLine& line : group.lines) {
            const SheetEntry* entry = scope.Entry(line.symbol);
            if (entry == nullptr && line.conditional) {
                continue;
            }
            if (entry == nullptr) {
                missing = &line;
                if (failedHere) {
                    table.rows.push_back(Row(line, scope, nullptr));
                }
                break;
            }
            table.rows.push_back(Row(line, scope, entry));
        }
        if (!table.rows.empty()) {
            doc.tables.push_back(std::move(table));
        }
        if (missing != nullptr) {
            return failedHere ? missing : nullptr;
        }
    }
    return nullptr;
}

// The check whose question ended a pass: the one at the site the design named.
std::optional<CheckLine> AskingCheck(const SheetPass& pass) {
    if (!pass.question) {
        return std::nullopt;
    }
    for (const CheckLine& check : PassChecks()) {
        if (check.site == pass.question->site) {
            return check;
        }
    }
    return std::nullopt;
}

std::optional<double> Utilisation(const CheckLine& check, const SheetScope& scope) {
    if (check.demand.empty()) {
        return std::nullopt;
    }
    const std::optional<double> demand = scope.Number(check.demand);
    const std::optional<double> capacity = scope.Number(check.capacity);
    if (!demand || !capacity || *capacity == 0) {
        return std::nullopt;
    }
    return *demand / *capacity;
}

std::string Ratio(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

void AddChecks(SheetDocument& doc, const SheetPass& pass, const SheetScope& scope) {
    const std::optional<CheckLine> asking = AskingCheck(pass);
    std::optional<double> highest;
    std::size_t governing = 0;
    for (const CheckLine& check : PassChecks()) {
        const bool reached = scope.Entry(check.decidedAt) != nullptr;
        const bool failed = asking && asking->site == check.site;
        const std::string& condition = failed ? check.failsWhen : check.condition;
        SheetCheck line{.name = std::string(check.name),
                        .condition = scope.Symbols(check.condition),
                        .numbers = reached ? scope.Numbers(condition) : std::string(),
                        .utilisation = {},
                        .verdict = !reached ? "not reached"
                                   : failed ? "fails"
                                            : "passes",
                        .failed = failed,
                        .governing = false};
        if (const auto ratio = reached ? Utilisation(check, scope) : std::nullopt) {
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

void AddRevisions(SheetDocument& doc, const CalcSheet& sheet) {
    const auto& passes = sheet.Passes();
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const SheetPass& pass = passes[i];
        if (!pass.question) {
            continue;
        }
        const SheetScope scope(sheet, &pass);
        const std::optional<CheckLine> check = AskingCheck(pass);
        SheetRevision revision{.pass = static_cast<int>(i + 1),
                               .thickness = pass.thickness,
                               .check = check ? check->name : "",
                               .prompt = pass.question->prompt,
                               .figures = {},
                               .reply = pass.question->reply.empty()
                                            ? "cancelled"
                                            : "\"" + pass.question->reply + "\""};
        if (check) {
            revision.figures =
                scope.Symbols(check->failsWhen) + ": " + scope.Numbers(check->failsWhen);
        }
        doc.revisions.push_back(std::move(revision));
    }
}

// "because qa is 0": the operands of the failing step that explain the failure.
std::string Because(const FormulaLine& line, const SheetScope& scope, FailureKind failure) {
    const bool byZero = failure == FailureKind::DivisionByZero;
    const bool negative = failure == FailureKind::NegativePower;
    std::string text;
    for (std::string_view operand : SheetScope::Operands(line.formula)) {
        const std::optional<double> value = scope.Number(operand);
        if (value && ((byZero && *value == 0) || (negative && *value < 0))) {
            text += (text.empty() ? " because " : " and ") +
                    std::string(DisplayName(SheetScope::Alternatives(operand).front())) + " is " +
                    SheetNumber(*value);
        }
    }
    return text;
}

std::string Subject(const CalcSheet& sheet) {
    const SheetEntry* bc = sheet.FindSetup("bc");
    const SheetEntry* tc = sheet.FindSetup("tc");
    const SheetEntry* load = sheet.FindSetup("P");
    if (bc == nullptr || tc == nullptr || load == nullptr) {
        return {};
    }
    return "Column " + SheetNumber(bc->value) + " × " + SheetNumber(tc->value) +
           " cm, working load " + SheetNumber(load->value) + " t";
}

// The re-spacing after the design, figures as the bar change delivered them.
void AddBarChange(SheetDocument& doc, const CalcSheet& sheet) {
    const std::optional<SheetBarChange>& change = sheet.BarChange();
    if (!change || change->row < 0 || change->row >= static_cast<int>(BarTable.size())) {
        return;
    }
    const BarRow& bar = BarTable[static_cast<std::size_t>(change->row)];
    const std::string area = NumberText(bar.area);
    const std::string each = std::to_string(bar.diameter) + " mm bars of " + area +
                             " cm2 per metre after the one correction";
    const std::string counted = "bars of " + area + " cm2, rounded half to even";
    const std::string rounded = "round({As read} / " + area + ")";
    const std::string corrected =
        "{nbar rounded} + 1 if {nbar rounded} × " + area + " < {As read}, otherwise {nbar rounded}";
    const std::string arrangement = "{nbar used}#" + std::to_string(bar.diameter) + "/m'";
    const std::string anchorage = "60 × " + std::to_string(bar.diameter) + " / 10";
    const std::array<FormulaLine, 7> lines = {{
        {"As read", "steel read back from Label14", "", "cm2/m"},
        {"nbar rounded", counted, rounded, "bars/m"},
        {"nbar", each, corrected, "bars/m"},
        {"nbar used", "bars per metre, never fewer than 5 (program's rule)", "Larger({nbar}, 5)",
         "bars/m"},
        {"La", "anchorage length of the design's last pass", "", "cm"},
        {"La needed", "60 bar diameters (program's rule)", anchorage, "cm"},
        {"bars", "the arrangement written to jjj and the drawing", arrangement, ""},
    }};
    const SheetScope scope(sheet, &change->pass);
    SheetTable table{.title = "Bar change: " + std::string(bar.itemText), .rows = {}};
    for (const FormulaLine& line : lines) {
        const SheetEntry* entry = scope.Entry(line.symbol);
        if ((line.symbol == "La" || line.symbol == "La needed") && entry == nullptr) {
            continue;  // no completed design to check the bar's anchorage against
        }
        if (line.symbol == "bars") {
            const SheetEntry* count = scope.Entry("nbar used");
            SheetRow row = Row(line, scope, count);
            row.result = count != nullptr ? scope.Numbers(arrangement) : row.result;
            table.rows.push_back(std::move(row));
            continue;
        }
        table.rows.push_back(Row(line, scope, entry));
    }
    doc.barChange = std::move(table);
    if (const SheetEntry* count = scope.Entry("nbar"); count != nullptr && count->value < 5) {
        doc.barChangeNote = "Fewer than 5 bars per metre: the window notes \"" +
                            std::string(texts::kFewBarsPrompt) + "\", and 5 are arranged.";
    }
    const SheetEntry* La = scope.Entry("La");
    const SheetEntry* needed = scope.Entry("La needed");
    if (La != nullptr && needed != nullptr && !(La->value >= needed->value)) {
        doc.barChangeNote += std::string(doc.barChangeNote.empty() ? "" : " ") +
                             "Anchorage fails for " + std::to_string(bar.diameter) +
                             " mm bars: La " + SheetNumber(La->value) + " cm < " +
                             SheetNumber(needed->value) + " cm needed; the window warns \"" +
                             std::string(texts::kBarBondUnsafe) + "\".";
    }
}

std::string Passes(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " pass" : " passes");
}

}  // namespace

SheetDocument BuildSheet(const CalcSheet& sheet, const std::optional<DesignOutcome>& outcome) {
    SheetDocument doc;
    if (!outcome) {
        doc.ending = "No design was run.";
        return doc;
    }
    doc.designRun = true;
    doc.completed = outcome->completed;
    doc.subject = Subject(sheet);

    const auto& passes = sheet.Passes();
    const bool failed = !outcome->completed;
    // A run that ends at a question has delivered everything its last pass reached.
    const bool endedAtQuestion = failed && !passes.empty() && passes.back().question;
    const SheetScope setup(sheet, nullptr);
    // An input no footing can have ends the run before any step: no step failed.
    const bool stepFailed = failed && outcome->failureKind != FailureKind::InvalidInput;
    const FormulaLine* stop =
        AddTables(doc, SetupGroups(), setup, "", stepFailed && passes.empty());
    const SheetScope* stopScope = &setup;

    std::optional<SheetScope> last;
    if (!passes.empty()) {
        last.emplace(sheet, &passes.back());
        const std::string prefix = "Pass " + std::to_string(passes.size()) + " of " +
                                   std::to_string(passes.size()) +
                                   ", t = " + passes.back().thickness + " cm: ";
        stop = AddTables(doc, PassGroups(), *last, prefix, stepFailed && !endedAtQuestion);
        stopScope = &*last;
        doc.checksTitle = "Checks of pass " + std::to_string(passes.size());
        AddChecks(doc, passes.back(), *last);
    }
    AddRevisions(doc, sheet);

    if (outcome->completed) {
        doc.ending = "Design completed after " + Passes(passes.size()) +
                     ": every check passes with t = " + passes.back().thickness + " cm.";
    } else if (endedAtQuestion) {
        const std::optional<CheckLine> asking = AskingCheck(passes.back());
        doc.ending = "The design ended early at the thickness question of pass " +
                     std::to_string(passes.size()) +
                     (asking ? " (" + asking->name + " check)" : "") + ": " + outcome->failure +
                     ".";
    } else if (stop != nullptr) {
        doc.failurePlace =
            " at " + std::string(DisplayName(stop->symbol)) +
            Because(*stop, *stopScope, outcome->failureKind.value_or(FailureKind::ViewFailure));
        doc.ending = "The design ended early: " + outcome->failure + doc.failurePlace + ".";
    } else {
        doc.ending = "The design ended early: " + outcome->failure + ".";
    }
    AddBarChange(doc, sheet);
    return doc;
}

std::string FailureReason(const CalcSheet& sheet, const DesignOutcome& outcome) {
    return outcome.failure + BuildSheet(sheet, outcome).failurePlace;
}

}  // namespace footing::sheet
