#include "sheetpdf/building_pdf.h"

#include <QFont>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <memory>
#include <sstream>
#include <string_view>

#include "sheetpdf/pdf_book.h"
#include "sheetpdf/sheet_pdf.h"

namespace footing::sheetpdf {

namespace {

constexpr const char* kCoverId = "Schedule";

std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A heading cell a word to a line and never broken inside a word: in a tight column Qt would
// otherwise cut "cm2/m" after its slash, or a long word anywhere.
std::string HeadingCell(const std::string& cell) {
    std::string html = "<th style=\"white-space: nowrap\">";
    std::istringstream words(cell);
    bool first = true;
    for (std::string word; words >> word; first = false) {
        html += (first ? "" : "<br/>") + Escaped(word);
    }
    return html + "</th>";
}

// The schedule's table in HTML, its first row the heading row.
std::string TableHtml(const std::vector<std::vector<std::string>>& rows) {
    std::string html = "<table width=\"100%\">\n";
    bool heading = true;
    for (const std::vector<std::string>& row : rows) {
        html += "<tr>";
        for (const std::string& cell : row) {
            html += heading ? HeadingCell(cell) : "<td>" + Escaped(cell) + "</td>";
        }
        html += "</tr>\n";
        heading = false;
    }
    return html + "</table>\n";
}

std::unique_ptr<QTextDocument> Document(const std::string& html, double points) {
    auto document = std::make_unique<QTextDocument>();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setStyleStrategy(QFont::PreferNoShaping);
    document->setDefaultFont(font);
    // Lines break between words only: a heading such as "excavation m3" never loses its
    // last letters to the next line; a column too narrow for its words sets the table smaller.
    QTextOption wrap = document->defaultTextOption();
    wrap.setWrapMode(QTextOption::WordWrap);
    document->setDefaultTextOption(wrap);
    document->setDefaultStyleSheet(QStringLiteral(
        "table { border-collapse: collapse; } th, td { border: 0.5px solid black; padding: 2px; }"
        "th { background-color: #eeeeee; }"));
    document->setHtml(QString::fromStdString(html));
    // Each table's heading row again at the top of each page it runs onto.
    for (QTextFrame* frame : document->rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            QTextTableFormat format = table->format();
            format.setHeaderRowCount(1);
            format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
            table->setFormat(format);
        }
    }
    return document;
}

std::string CoverHtml(const Building& building) {
    std::string html = "<h1>Footing calculation sheets</h1>\n<table width=\"100%\">\n";
    for (const project::ProjectField& field : project::kProjectFields) {
        html += "<tr><th align=\"left\" width=\"25%\">" + Escaped(field.label) + "</th><td>" +
                Escaped(building.project.*field.member) + "</td></tr>\n";
    }
    html += "</table>\n<h2>Footings</h2>\n";
    for (const std::string* line : {&building.tally, &building.sizes}) {
        if (!line->empty()) {
            html += "<p>" + Escaped(*line) + "</p>\n";
        }
    }
    html +=
        "<table width=\"100%\">\n"
        "<tr><th>Footing</th><th>Columns</th><th>Status</th></tr>\n";
    for (const BuildingFooting& footing : building.footings) {
        html += "<tr><td>" + Escaped(footing.id) + "</td><td>" + Escaped(footing.columns) +
                "</td><td>" + Escaped(footing.status) + "</td></tr>\n";
    }
    return html + "</table>\n";
}

}  // namespace

files::WriteError WriteBuildingPdf(const Building& building, const QString& path,
                                   const project::Paper& paper) {
    PdfBook book(building.project, paper);
    book.Add(Document(CoverHtml(building), 9), kCoverId);
    // The schedule's many columns across the paper.
    book.Add(Document("<h2>Schedule</h2>\n" + TableHtml(building.scheduleTable), 5.5), kCoverId,
             QPageLayout::Landscape);
    for (const sheet::SheetDocument& doc : building.sheets) {
        book.Add(SheetText(doc), doc.footingId);
    }
    return book.Write(path, QStringLiteral("Footing calculation sheets"));
}

}  // namespace footing::sheetpdf
