#include "sheet/sheet_html.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/pressure_picture.h"
#include "sheet/sketch_svg.h"

namespace footing::sheet {

namespace {

// The page's size and margins come from the paper; the rest of the style is the same on any.
constexpr std::string_view kStyle = R"(@page { margin: 12mm 14mm 16mm 14mm;
  @bottom-right { content: "Page " counter(page) " of " counter(pages); font-size: 7.5pt;
    font-family: "DejaVu Sans", "Liberation Sans", Arial, sans-serif; } }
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
p.rules { font-size: 7.5pt; color: #333; }
p.warning { border: 1pt solid #a00000; background-color: #fde2e2; color: #a00000;
  font-weight: bold; padding: 4pt 6pt; break-inside: avoid; }
/* The frame: its head, the title block, is repeated on every printed page. */
table.page { margin: 0; }
table.page > thead > tr > td, table.page > tbody > tr > td { border: 0; padding: 0; }
table.title td { border: 0.75pt solid #000; padding: 1.5pt 4pt; height: 18pt; }
table.title .sheet { font-size: 11pt; font-weight: bold; vertical-align: middle; }
table.title .label { display: block; font-size: 6pt; color: #444; }
table.title { margin-bottom: 8pt; }
table.signatures { margin-top: 14pt; }
table.signatures td { height: 26pt; }
.sketch svg { max-width: 100%; height: auto; }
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

void CloseSection(std::ostream& out, const std::vector<std::string>& rules = {}) {
    out << "</tbody>\n</table>\n";
    if (!rules.empty()) {
        // Under the table and kept with it: the rules are the table's.
        std::string text = "Rules: ";
        for (std::size_t i = 0; i < rules.size(); ++i) {
            text += (i == 0 ? "" : "; ") + rules[i];
        }
        out << "<p class=\"rules\">" << Escaped(text + ".") << "</p>\n";
    }
    out << "</section>\n";
}

void WriteTable(std::ostream& out, const SheetTable& table, std::string_view heading = "h2") {
    OpenSection(out, table.title, table.rows.size(), heading);
    Columns(out, {10, 22, 25, 25, 18});
    Head(out, {"Quantity", "Meaning", "Formula", "With the numbers", "Result"});
    for (const SheetRow& row : table.rows) {
        Row(out, row.stoppedHere ? "stopped" : "",
            {{row.name, "name"},
             {row.meaning},
             {row.formula},
             {row.numbers},
             {row.result, "figure"}});
    }
    CloseSection(out, table.rules);
}

void WriteChecks(std::ostream& out, const SheetDocument& doc) {
    if (doc.checks.empty()) {
        return;
    }
    OpenSection(out, doc.checksTitle, doc.checks.size());
    Columns(out, {18, 13, 22, 12, 12, 23});
    Head(out, {"Check", "Demand ≤ capacity", "With the numbers", "Utilisation", "Verdict", "Rule"});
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
             {verdict},
             {check.rule}});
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

// The footing as it will be built, before what it takes to build it. A reader without SVG
// gets an image it paints itself from the same sketch.
void WriteSketch(std::ostream& out, const sketch::FootingSketch& sketch, PictureForm form) {
    out << "<section class=\"small-table sketch\">\n<h2>Sketch: plan and section A-A (1:"
        << sketch.scale << ")</h2>\n<p>";
    if (form == PictureForm::Svg) {
        out << SketchSvg(sketch);
    } else {
        // Its size on paper, in CSS pixels of 1/96 inch.
        const auto pixels = [&](double model) {
            return static_cast<int>(model / sketch.scale * 96 / 25.4 + 0.5);
        };
        out << "<img src=\"" << kFootingSketch << "\" width=\"" << pixels(sketch.extent.Width())
            << "\" height=\"" << pixels(sketch.extent.Height()) << "\" alt=\"plan and section\">";
    }
    out << "</p>\n</section>\n";
}

// The title block: what the sheet is, of which footing, and the project's fields, each
// under its label; a field not given is left blank for the pen.
void WriteTitleBlock(std::ostream& out, const SheetDocument& doc) {
    constexpr std::size_t kPerRow = 4;
    out << "<table class=\"title\">\n<tbody>\n<tr><td class=\"sheet\" rowspan=\"2\">"
        << "Footing calculation sheet";
    if (!doc.footingId.empty()) {
        out << "<br>Footing " << Escaped(doc.footingId);
    }
    out << "</td>";
    for (std::size_t i = 0; i < project::kProjectFields.size(); ++i) {
        const project::ProjectField& field = project::kProjectFields[i];
        if (i == kPerRow) {
            out << "</tr>\n<tr>";
        }
        out << "<td><span class=\"label\">" << Escaped(field.label) << "</span>"
            << Escaped(doc.project.*field.member) << "</td>";
    }
    out << "</tr>\n</tbody>\n</table>\n";
}

// The one place the window's controls are named: where each symbol shows in the window.
void WriteWindowFields(std::ostream& out, const SheetDocument& doc) {
    if (doc.windowFields.empty()) {
        return;
    }
    OpenSection(out, "Appendix: window fields", doc.windowFields.size());
    Columns(out, {12, 50, 38});
    Head(out, {"Symbol", "Quantity", "Window field"});
    for (const SheetField& field : doc.windowFields) {
        Row(out, "", {{field.symbol, "name"}, {field.quantity}, {field.field}});
    }
    CloseSection(out);
}

// Names, signatures and dates of who designed, checked and approved the sheet, the names
// and date filled in where the project gives them.
void WriteSignatures(std::ostream& out, const SheetDocument& doc) {
    out << "<section class=\"small-table\">\n<table class=\"signatures\">\n";
    Columns(out, {16, 34, 30, 20});
    Head(out, {"", "Name", "Signature", "Date"});
    const std::string& date = doc.project.date;
    Row(out, "", {{"Designed", "name"}, {doc.project.engineer}, {""}, {date}});
    Row(out, "", {{"Checked", "name"}, {doc.project.checker}, {""}, {""}});
    Row(out, "", {{"Approved", "name"}, {""}, {""}, {""}});
    out << "</tbody>\n</table>\n</section>\n";
}

}  // namespace

void WriteSheetHtml(std::ostream& out, const SheetDocument& doc, PictureForm pictures,
                    const project::Paper& paper) {
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        << "<title>Footing calculation sheet</title>\n<style>\n@page { size: " << paper.width
        << "mm " << paper.height << "mm; }\n"
        << kStyle << "</style>\n</head>\n<body>\n";
    // One frame round the whole sheet, so that its head, the title block, heads every page.
    // A reader that lays out its own pages draws its own title block and signatures.
    const bool paged = pictures == PictureForm::Svg;
    if (paged) {
        out << "<table class=\"page\">\n<thead><tr><td>\n";
        WriteTitleBlock(out, doc);
        out << "</td></tr></thead>\n<tbody><tr><td>\n";
    }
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
    out << "<section class=\"small-table\">\n<h2>Outcome</h2>\n<p class=\"ending\">"
        << Escaped(doc.ending) << "</p>\n</section>\n";
    if (doc.barChange) {
        WriteTable(out, *doc.barChange);
        if (!doc.barChangeNote.empty()) {
            out << "<p class=\"note\">" << Escaped(doc.barChangeNote) << "</p>\n";
        }
    }
    if (doc.sketch) {
        WriteSketch(out, *doc.sketch, pictures);
    }
    if (doc.quantities) {
        WriteQuantities(out, *doc.quantities);
    }
    WriteWindowFields(out, doc);
    if (paged) {
        WriteSignatures(out, doc);
        out << "</td></tr></tbody>\n</table>\n";
    }
    out << "</body>\n</html>\n";
}

}  // namespace footing::sheet
