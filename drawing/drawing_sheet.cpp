#include "drawing/drawing_sheet.h"

#include <algorithm>

#include "drawing/dxf_text.h"

namespace footing::drawing {

namespace {

constexpr double kWidth = 420;
constexpr double kHeight = 297;
// The border: a binding margin on the left, 10 mm elsewhere.
constexpr Point kLow{20, 10};
constexpr Point kHigh{410, 287};
constexpr double kTitleTop = 50;    // the title block fills the border's foot up to here
constexpr double kNotesLeft = 250;  // the notes fill the border's right up to here
constexpr double kMargin = 5;       // between the model and the viewport's edges
constexpr double kPad = 2.5;        // from a cell's edge to its text
constexpr double kText = sketch::kTextHeight;
constexpr double kTitle = sketch::kTitleHeight;
constexpr double kLineStep = 1.6;  // lines of notes, as a share of the text height
// How wide a character may run, as a share of the text height: generous, as readers' fonts
// differ, so that a text cut to its cell stays in it.
constexpr double kCharWidth = 0.8;

constexpr const char* kBorderLayer = "border";
constexpr const char* kTextLayer = "text";

std::size_t CharactersFitting(double width, double height) {
    return static_cast<std::size_t>(std::max(1.0, width / (height * kCharWidth)));
}

std::size_t Characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The text cut to so many characters, ending ".." when cut; never in a UTF-8 sequence.
std::string Cut(const std::string& text, std::size_t most) {
    if (Characters(text) <= most) {
        return text;
    }
    std::size_t kept = 0;
    std::size_t end = 0;
    while (end < text.size() && kept + 2 < most) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
        ++kept;
    }
    return text.substr(0, end) + "..";
}

// The line broken at blanks into lines of at most `most` characters; the lines after the
// first indented, so that each note reads as one.
std::vector<std::string> Wrapped(const std::string& line, std::size_t most) {
    std::vector<std::string> lines;
    std::string rest = line;
    while (Characters(rest) > most) {
        std::size_t cut = rest.rfind(' ', most);
        if (cut == std::string::npos || cut < most / 3) {
            cut = most;
        }
        lines.push_back(rest.substr(0, cut));
        rest = "   " + rest.substr(rest[cut] == ' ' ? cut + 1 : cut);
    }
    lines.push_back(rest);
    return lines;
}

struct Cell {
    double x, y, width, height;
    std::string label;
    std::string value;
    double valueHeight = kText;
};

void DrawCell(DxfDocument& doc, const Cell& cell) {
    doc.Polyline(Space::Paper, kBorderLayer,
                 {{cell.x, cell.y},
                  {cell.x + cell.width, cell.y},
                  {cell.x + cell.width, cell.y + cell.height},
                  {cell.x, cell.y + cell.height}},
                 true);
    const double room = cell.width - 2 * kPad;
    doc.Text(Space::Paper, kTextLayer, {cell.x + kPad, cell.y + cell.height - kPad - kText}, kText,
             Cut(cell.label, CharactersFitting(room, kText)));
    if (!cell.value.empty()) {
        doc.Text(Space::Paper, kTextLayer, {cell.x + kPad, cell.y + kPad}, cell.valueHeight,
                 Cut(cell.value, CharactersFitting(room, cell.valueHeight)));
    }
}

}  // namespace

sketch::Box DrawingSheet::ViewportArea() {
    sketch::Box box;
    box.Add(Point{kLow.x, kTitleTop});
    box.Add(Point{kNotesLeft, kHigh.y});
    return box;
}

sketch::Box DrawingSheet::NotesArea() {
    sketch::Box box;
    box.Add(Point{kNotesLeft, kTitleTop});
    box.Add(kHigh);
    return box;
}

double DrawingSheet::FitWidth() {
    return ViewportArea().Width() - 2 * kMargin;
}

double DrawingSheet::FitHeight() {
    return ViewportArea().Height() - 2 * kMargin;
}

void DrawingSheet::Draw(DxfDocument& doc, Point modelCentre) const {
    // The trimmed sheet's edge thin, the border thick.
    doc.Polyline(Space::Paper, "sheet", {{0, 0}, {kWidth, 0}, {kWidth, kHeight}, {0, kHeight}},
                 true);
    doc.Polyline(Space::Paper, kBorderLayer, {kLow, {kHigh.x, kLow.y}, kHigh, {kLow.x, kHigh.y}},
                 true);
    doc.Line(Space::Paper, kBorderLayer, {kNotesLeft, kTitleTop}, {kNotesLeft, kHigh.y});

    const sketch::Box area = ViewportArea();
    doc.Viewport({(area.low.x + area.high.x) / 2, (area.low.y + area.high.y) / 2}, area.Width(),
                 area.Height(), modelCentre);

    // The title block: the project's fields in the first two columns, then the drawing
    // with its number, then the scale with the revision.
    const double row = (kTitleTop - kLow.y) / 3;
    const auto field = [&](std::size_t i) {
        const project::ProjectField& f = project::kProjectFields[i];
        return std::pair{std::string(f.label), project.*f.member};
    };
    std::vector<Cell> cells;
    const double columns[] = {kLow.x, 150, kNotesLeft, 330, kHigh.x};
    for (std::size_t i = 0; i < 6; ++i) {  // project, client, location, engineer, checked, date
        const auto [label, value] = field(i);
        const std::size_t column = i / 3;
        cells.push_back({columns[column], kTitleTop - row * static_cast<double>(i % 3 + 1),
                         columns[column + 1] - columns[column], row, label, value});
    }
    cells.push_back(
        {columns[2], kLow.y + row, columns[3] - columns[2], 2 * row, title, mark, kTitle});
    cells.push_back({columns[3], kLow.y + row, columns[4] - columns[3], 2 * row, "Scale (A3)",
                     "1:" + std::to_string(scale), kTitle});
    {
        const auto [label, value] = field(7);  // number
        cells.push_back({columns[2], kLow.y, columns[3] - columns[2], row, label, value});
    }
    {
        const auto [label, value] = field(6);  // revision
        cells.push_back({columns[3], kLow.y, columns[4] - columns[3], row, label, value});
    }
    for (const Cell& cell : cells) {
        DrawCell(doc, cell);
    }

    // The notes, top down, as many lines as the column holds.
    const double left = kNotesLeft + kPad * 2;
    const std::size_t most = CharactersFitting(kHigh.x - left - kPad, kText);
    double y = kHigh.y - kPad * 2 - kText;
    const double last = kTitleTop + kPad;
    std::vector<std::string> lines;
    for (const std::string& note : notes) {
        for (std::string& line : Wrapped(note, most)) {
            lines.push_back(std::move(line));
        }
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (y - kText * kLineStep < last && i + 1 < lines.size()) {
            doc.Text(Space::Paper, kTextLayer, {left, y}, kText, "(more in the calculation sheet)");
            break;
        }
        doc.Text(Space::Paper, kTextLayer, {left, y}, kText, lines[i]);
        y -= kText * kLineStep;
    }
}

}  // namespace footing::drawing
