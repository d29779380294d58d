#include "sheet/sheet_markdown.h"

#include <cctype>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

namespace footing::sheet {

namespace {

// Whether '<' at this place could open an HTML tag, which Markdown would pass through.
bool OpensTag(std::string_view text, std::size_t at) {
    if (at + 1 >= text.size()) {
        return false;
    }
    const char next = text[at + 1];
    return std::isalpha(static_cast<unsigned char>(next)) != 0 || next == '/' || next == '!' ||
           next == '?';
}

// A text with Markdown's own characters escaped, so that a typed reply shows as typed;
// a line break would end a table row. The "≤ < >" of the formulas stay as they are.
std::string Cell(std::string_view text) {
    std::string cell;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            cell += ' ';
            continue;
        }
        if (std::string_view("\\|`*_[]").find(c) != std::string_view::npos ||
            (c == '<' && OpensTag(text, i))) {
            cell += '\\';
        }
        cell += c;
    }
    return cell;
}

// A row of any range of texts: a braced list, or a table's own row.
template <typename Texts>
void Row(std::ostream& out, const Texts& cells) {
    out << '|';
    for (std::string_view cell : cells) {
        out << ' ' << Cell(cell) << " |";
    }
    out << '\n';
}

void Row(std::ostream& out, std::initializer_list<std::string_view> cells) {
    Row<std::initializer_list<std::string_view>>(out, cells);
}

template <typename Texts>
void Header(std::ostream& out, const Texts& names) {
    Row(out, names);
    out << '|';
    for (std::size_t i = 0; i < std::size(names); ++i) {
        out << "---|";
    }
    out << '\n';
}

void Header(std::ostream& out, std::initializer_list<std::string_view> names) {
    Header<std::initializer_list<std::string_view>>(out, names);
}

// The rules a table follows, as the paragraph under it.
void WriteRules(std::ostream& out, const std::vector<std::string>& rules) {
    if (rules.empty()) {
        return;
    }
    std::string text = "Rules: ";
    for (std::size_t i = 0; i < rules.size(); ++i) {
        text += (i == 0 ? "" : "; ") + rules[i];
    }
    out << Cell(text + ".") << "\n\n";
}

void WriteTable(std::ostream& out, const SheetTable& table, std::string_view level = "##") {
    out << level << ' ' << Cell(table.title) << "\n\n";
    Header(out, {"Quantity", "Meaning", "Formula", "With the numbers", "Result"});
    for (const SheetRow& row : table.rows) {
        out << '|';
        for (std::string_view cell :
             {std::string_view(row.name), std::string_view(row.meaning),
              std::string_view(row.formula), std::string_view(row.numbers)}) {
            out << ' ' << Cell(cell) << " |";
        }
        // The emphasis of a step not computed is the writer's own Markdown.
        out << ' ' << (row.stoppedHere ? "**" + Cell(row.result) + "**" : Cell(row.result))
            << " |\n";
    }
    out << '\n';
    WriteRules(out, table.rules);
}

std::string Verdict(const SheetCheck& check) {
    return check.governing ? check.verdict + ", governing" : check.verdict;
}

void WriteChecks(std::ostream& out, const SheetDocument& doc) {
    if (doc.checks.empty()) {
        return;
    }
    out << "## " << Cell(doc.checksTitle) << "\n\n";
    Header(out,
           {"Check", "Demand ≤ capacity", "With the numbers", "Utilisation", "Verdict", "Rule"});
    for (const SheetCheck& check : doc.checks) {
        Row(out, {check.name, check.condition, check.numbers, check.utilisation, Verdict(check),
                  check.rule});
    }
    out << '\n';
}

// Who gave the footing and its project, when the sheet has them.
void WriteTitle(std::ostream& out, const SheetDocument& doc) {
    std::string line;
    const auto add = [&](std::string_view label, const std::string& value) {
        if (!value.empty()) {
            line += (line.empty() ? "" : "; ") + std::string(label) + ": " + value;
        }
    };
    add("Footing", doc.footingId);
    for (const project::ProjectField& field : project::kProjectFields) {
        add(field.label, doc.project.*field.member);
    }
    if (!line.empty()) {
        out << Cell(line) << "\n\n";
    }
}

// The one place the window's controls are named: where each symbol shows in the window.
void WriteWindowFields(std::ostream& out, const SheetDocument& doc) {
    if (doc.windowFields.empty()) {
        return;
    }
    out << "\n## Appendix: window fields\n\n";
    Header(out, {"Symbol", "Quantity", "Window field"});
    for (const SheetField& field : doc.windowFields) {
        Row(out, {field.symbol, field.quantity, field.field});
    }
}

void WriteRevisions(std::ostream& out, const SheetDocument& doc) {
    out << "## Thickness revisions\n\n";
    if (doc.revisions.empty()) {
        out << "None: the design asked for no thicker pad.\n\n";
        return;
    }
    Header(out, {"Pass", "t (cm)", "Asked by", "Figures", "Prompt", "Reply"});
    for (const SheetRevision& revision : doc.revisions) {
        Row(out, {std::to_string(revision.pass), revision.thickness, revision.check,
                  revision.figures, "\"" + revision.prompt + "\"", revision.reply});
    }
    out << '\n';
}

// The last section: its tables one level below it, so that a reader of the headings sees
// them as its parts.
void WriteQuantities(std::ostream& out, const SheetQuantities& section) {
    out << "## Quantities and bar schedule\n\n" << Cell(section.built) << "\n\n";
    WriteTable(out, section.quantities, "###");
    out << Cell(section.site) << "\n\n### Bar bending schedule\n\n";
    Header(out, kBarScheduleHeads);
    for (const auto& bar : section.bars) {
        Row(out, bar);
    }
    out << '\n'
        << Cell(section.shapes) << "\n\n"
        << Cell(section.steelByDiameter) << "\n\n"
        << Cell(section.steel) << '\n';
    if (!section.starters.empty()) {
        out << '\n' << Cell(section.starters) << '\n';
    }
    if (!section.startersFailure.empty()) {
        // Strong, as the one thing in the section that makes the footing unbuildable.
        out << "\n**" << Cell(section.startersFailure) << "**\n";
    }
}

}  // namespace

void WriteSheetMarkdown(std::ostream& out, const SheetDocument& doc) {
    out << "# Footing calculation sheet\n\n";
    WriteTitle(out, doc);
    if (!doc.subject.empty()) {
        out << Cell(doc.subject) << "\n\n";
    }
    for (const SheetTable& table : doc.tables) {
        WriteTable(out, table);
    }
    WriteChecks(out, doc);
    if (doc.designRun) {
        WriteRevisions(out, doc);
    }
    out << "## Outcome\n\n" << Cell(doc.ending) << '\n';
    if (doc.barChange) {
        out << '\n';
        WriteTable(out, *doc.barChange);
        if (!doc.barChangeNote.empty()) {
            out << Cell(doc.barChangeNote) << '\n';
        }
    }
    if (doc.quantities) {
        out << '\n';
        WriteQuantities(out, *doc.quantities);
    }
    WriteWindowFields(out, doc);
}

}  // namespace footing::sheet
