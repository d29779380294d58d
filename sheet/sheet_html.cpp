#include "sheet/sheet_html.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/pressure_picture.h"

namespace footing::sheet {

namespace {

constexpr std::string_view kStyle = R"(@page { size: A4; margin: 16mm 14mm 18mm 14mm; }
html { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
body { font-family: "DejaVu Sans", "Liberation Sans", Arial, sans-serif; font-size: 8.5pt;
  color: #000; background: #fff; margin: 0; }
h1 { font-size: 14pt; margin: 0 0 2pt; }
h2 { font-size: 10.5pt; margin: 12pt 0 4pt; break-after: avoid; page-break-after: avoid; }
h3 { font-size: 9.5pt; margin: 8pt 0 3pt; break-after: avoid; page-break-after: avoid; }
p { margin: 0 0 6pt; padding: 0 4pt; }  /* in line with the texts of the tables */
.subject { font-size: 10pt; margin-bottom: 8pt; padding: 0; }
table { width: 100%; border-collapse: collapse; margin: 0 0 4pt; table-layout: fixed; }
thead { display: table-header-group; }
tr, th, td { break-inside: avoid; page-break-inside: avoid; }
th, td { border: 0.5pt solid #777; padding: 2pt 4pt; text-align: left; vertical-align: top;
  overflow-wrap: anywhere; }
th { background: #e8e8e8; font-weight: bold; }
td.name { font-weight: bold; }
td.figure { text-align: right; }
.small-table { break-inside: avoid; page-break-inside: avoid; }
tr.stopped td, tr.fails td { background: #fde2e2; }
tr.governing td { font-weight: bold; }
.ending { border: 0.75pt solid #000; padding: 4pt 6pt; break-inside: avoid; }
p.warning { border: 1pt solid #a00000; background-color: #fde2e2; color: #a00000;
  font-weight: bold; padding: 4pt 6pt; break-inside: avoid; }
)";

// Tables of up to this many rows are kept on one page with their heading.
constexpr std::size_t kKeepTogetherRows = 16;

std::string Escaped(std::string_view text) {
    std::string html;
    for (char c : text) {
        switch (c) {
            case '&':
                html += "&amp;";
                break;
            case '<':
                html += "&lt;";
                break;
            case '>':
                html += "&gt;";
                break;
            case '"':
                html += "&quot;";
                break;
            default:
                html += c;
        }
    }
    return html;
}

struct Cell {
    std::string_view text;
    std::string_view cssClass = {};
};

// A row of any range of cells: a braced list, or cells made from a table's own row.
template <typename Cells>
void Row(std::ostream& out, std::string_view rowClass, const Cells& cells) {
    out << (rowClass.empty() ? "<tr>" : "<tr class=\"" + std::string(rowClass) + "\">");
    for (const Cell& cell : cells) {
        out << (cell.cssClass.empty() ? "<td>"
                                      : "<td class=\"" + std::string(cell.cssClass) + "\">")
            << Escaped(cell.text) << "</td>";
    }
    out << "</tr>\n";
}

void Row(std::ostream& out, std::string_view rowClass, std::initializer_list<Cell> cells) {
    Row<std::initializer_list<Cell>>(out, rowClass, cells);
}

// Column widths in per cent, so that every table of a kind lines up with the others.
void Columns(std::ostream& out, std::initializer_list<int> widths) {
    out << "<colgroup>";
    for (int width : widths) {
        out << "<col style=\"width:" << width << "%\">";
    }
    out << "</colgroup>\n";
}

template <typename Texts>
void Head(std::ostream& out, const Texts& names) {
    out << "<thead><tr>";
    for (std::string_view name : names) {
        out << "<th>" << Escaped(name) << "</th>";
    }
    out << "</tr></thead>\n<tbody>\n";
}

void Head(std::ostream& out, std::initializer_list<std::string_view> names) {
    Head<std::initializer_list<std::string_view>>(out, names);
}

void OpenSection(std::ostream& out, std::string_view title, std::size_t rows,
                 std::string_view heading = "h2") {
    out << (rows <= kKeepTogetherRows ? "<section class=\"small-table\">\n" : "<section>\n") << '<'
        << heading << '>' << Escaped(title) << "</" << heading << ">\n<table>\n";
}

void CloseSection(std::ostream& out) {
    out << "</tbody>\n</table>\n</section>\n";
}

void WriteTable(std::ostream& out, const SheetTable& table, std::string_view heading = "h2") {
    OpenSection(out, table.title, table.rows.size(), heading);
    Columns(out, {10, 20, 27, 27, 16});
    Head(out, {"Quantity", "Meaning", "Formula", "With the numbers", "Result"});
    for (const SheetRow& row : table.rows) {
        Row(out, row.stoppedHere ? "stopped" : "",
            {{row.name, "name"},
             {row.meaning},
             {row.formula},
             {row.numbers},
             {row.result, "figure"}});
    }
    CloseSection(out);
}

void WriteChecks(std::ostream& out, const SheetDocument& doc) {
    if (doc.checks.empty()) {
        return;
    }
    OpenSection(out, doc.checksTitle, doc.checks.size());
    Columns(out, {18, 16, 30, 12, 24});
    Head(out, {"Check", "Condition", "With the numbers", "Utilisation", "Verdict"});
    for (const SheetCheck& check : doc.checks) {
        const std::string verdict = check.governing ? check.verdict + ", governing" : check.verdict;
        Row(out,
            check.failed      ? "fails"
            : check.governing ? "governing"
                              : "",
            {{check.name, "name"},
             {check.condition},
             {check.numbers},
             {check.utilisation, "figure"},
             {verdict}});
    }
    CloseSection(out);
}

void WriteRevisions(std::ostream& out, const SheetDocument& doc) {
    if (doc.revisions.empty()) {
        out << "<h2>Thickness revisions</h2>\n<p>None: the design asked for no thicker pad.</p>\n";
        return;
    }
    OpenSection(out, "Thickness revisions", doc.revisions.size());
    Columns(out, {6, 8, 16, 28, 30, 12});
    Head(out, {"Pass", "t (cm)", "Asked by", "Figures", "Prompt", "Reply"});
    for (const SheetRevision& revision : doc.revisions) {
        const std::string prompt = "\"" + revision.prompt + "\"";
        Row(out, "",
            {{std::to_string(revision.pass), "figure"},
             {revision.thickness, "figure"},
             {revision.check},
             {revision.figures},
             {prompt},
             {revision.reply}});
    }
    CloseSection(out);
}

void WritePressurePicture(std::ostream& out, const SheetDocument& doc, PictureForm form) {
    const Picture picture = PressurePicture(*doc.pressure, doc.columnB, doc.columnL);
    out << "<section class=\"small-table\">\n<h2>Soil pressure under the base</h2>\n<p>";
    if (form == PictureForm::Svg) {
        out << PictureSvg(picture);
    } else {
        out << "<img src=\"" << kPressurePicture << "\" width=\"" << picture.width << "\" height=\""
            << picture.height << "\" alt=\"soil pressure\">";
    }
    out << "</p>\n</section>\n";
}

void Paragraph(std::ostream& out, std::string_view text, std::string_view cssClass = {}) {
    out << (cssClass.empty() ? "<p>" : "<p class=\"" + std::string(cssClass) + "\">")
        << Escaped(text) << "</p>\n";
}

// The last section: its two tables under headings of their own, one level below it. Its
// heading and the sizes it is of keep to the page of the first table.
void WriteQuantities(std::ostream& out, const SheetQuantities& section) {
    out << "<section class=\"small-table\">\n<h2>Quantities and bar schedule</h2>\n";
    Paragraph(out, section.built);
    WriteTable(out, section.quantities, "h3");
    out << "</section>\n";
    Paragraph(out, section.site);
    OpenSection(out, "Bar bending schedule", section.bars.size(), "h3");
    Columns(out, {7, 17, 7, 9, 7, 7, 7, 9, 8, 10, 12});
    Head(out, kBarScheduleHeads);
    for (const auto& bar : section.bars) {
        // Mark, member and shape code are names; every other column a figure.
        constexpr std::size_t kShape = 3;
        std::vector<Cell> cells;
        for (std::size_t i = 0; i < bar.size(); ++i) {
            cells.push_back({bar[i], i == 0 ? "name" : i == 1 || i == kShape ? "" : "figure"});
        }
        Row(out, "", cells);
    }
    CloseSection(out);
    Paragraph(out, section.shapes);
    Paragraph(out, section.steelByDiameter);
    Paragraph(out, section.steel);
    if (!section.starters.empty()) {
        Paragraph(out, section.starters);
    }
    if (!section.startersFailure.empty()) {
        Paragraph(out, section.startersFailure, "warning");
    }
}

}  // namespace

void WriteSheetHtml(std::ostream& out, const SheetDocument& doc, PictureForm pictures) {
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        << "<title>Footing calculation sheet</title>\n<style>\n"
        << kStyle << "</style>\n</head>\n<body>\n<h1>Footing calculation sheet</h1>\n";
    if (!doc.subject.empty()) {
        out << "<p class=\"subject\">" << Escaped(doc.subject) << "</p>\n";
    }
    for (std::size_t i = 0; i < doc.tables.size(); ++i) {
        if (doc.pressure && i == doc.pressureAfter) {
            WritePressurePicture(out, doc, pictures);
        }
        WriteTable(out, doc.tables[i]);
    }
    WriteChecks(out, doc);
    if (doc.designRun) {
        WriteRevisions(out, doc);
    }
    out << "<h2>Outcome</h2>\n<p class=\"ending\">" << Escaped(doc.ending) << "</p>\n";
    if (doc.barChange) {
        WriteTable(out, *doc.barChange);
        if (!doc.barChangeNote.empty()) {
            out << "<p class=\"note\">" << Escaped(doc.barChangeNote) << "</p>\n";
        }
    }
    if (doc.quantities) {
        WriteQuantities(out, *doc.quantities);
    }
    out << "</body>\n</html>\n";
}

}  // namespace footing::sheet
