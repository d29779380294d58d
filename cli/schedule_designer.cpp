/*
 * Designs one row of a footing schedule. Its eight input texts start from the defaults, and the
 * row's own values replace them. The design then runs against a recording view that accepts every
 * thicker pad it proposes. The shown result labels are copied back into the footing. ReadRow must
 * succeed before Design reads texts_, and a rejected row or an unfinished design leaves the
 * footing not completed, with "line N: " and the reason in its status.
 */
#include "cli/schedule_designer.h"

#include "engine/number_rules.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "drawing/drawing_figures.h"
#include "engine/design_run.h"
#include "engine/recording_view.h"

namespace footing::cli {

namespace {

// Whether the window would read a number from the text rather than take it as 0: after
// its blanks, an optional sign, then a digit, or a point and a digit.
bool HasLeadingNumber(std::string_view text) {
    // next() skips spaces, tabs and newlines before each character it returns, so blanks may also
    // sit between the sign, point and digit; at the end it returns '\0', which is no digit, so ""
    // and "-" read false while "-.5" and " 7x" read true.
    std::string_view::size_type at = 0;
    const auto next = [&]() -> char {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n')) {
            ++at;
        }
        return at < text.size() ? text[at++] : '\0';
    };
    char c = next();
    if (c == '+' || c == '-') {
        c = next();
    }
    if (c == '.') {
        c = next();
    }
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A size label, written by the design itself, in metres; read as the window reads its
// labels, so a text rounded beyond the range of a number still reads as the largest one.
double Metres(const std::string& centimetres) {
    // A label "225" gives 2.25 m.
    return ReadLeadingNumber(centimetres) / 100;
}

// Design can return early, so every text and figure is reset first; a footing reused across rows
// then keeps nothing of the previous one.
void Clear(ScheduledFooting& footing) {
    for (std::string* text : {&footing.id, &footing.bc, &footing.tc, &footing.load, &footing.BP,
                              &footing.LP, &footing.BR, &footing.LR, &footing.t, &footing.tpc,
                              &footing.As, &footing.bars, &footing.status}) {
        text->clear();
    }
    footing.revisions = 0;
    footing.plainVolume = footing.reinforcedVolume = 0;
    footing.completed = false;
    footing.drawing.reset();
}

void TakeResults(const RecordingView& view, ScheduledFooting& footing) {
    footing.BP = view.State(Slot::Label16).text;
    footing.LP = view.State(Slot::Label19).text;
    footing.LR = view.State(Slot::Label18).text;
    footing.BR = view.State(Slot::Label17).text;
    footing.t = view.State(Slot::Label22).text;
    footing.tpc = view.State(Slot::Label23).text;
    footing.As = view.State(Slot::Label14).text;
    footing.bars = view.State(Slot::jjj).text;
    // The concrete as it will be built: the sizes as shown, in whole centimetres.
    footing.plainVolume = Metres(footing.BP) * Metres(footing.LP) * Metres(footing.tpc);
    // Labels "165", "200" and "50" give 1.65 × 2.0 × 0.5 = 1.65 m3.
    footing.reinforcedVolume = Metres(footing.BR) * Metres(footing.LR) * Metres(footing.t);
}

}  // namespace

ScheduleDesigner::ScheduleDesigner(const ScheduleColumns& columns,
                                   const std::array<std::string, 8>& defaults, bool draw)
    : columns_(columns), defaults_(defaults), draw_(draw) {}

std::string ScheduleDesigner::ReadRow(const CsvRecord& record, ScheduledFooting& footing) {
    const std::size_t width = columns_.Width();
    // A row of 7 fields against 9 columns gives "too few fields (7 of 9)".
    if (record.fields.size() != width) {
        return std::string(record.fields.size() < width ? "too few" : "too many") + " fields (" +
               std::to_string(record.fields.size()) + " of " + std::to_string(width) + ")";
    }
    // Starting from the defaults on each row keeps a value of one row from carrying into the next.
    texts_ = defaults_;
    for (std::size_t i = 0; i < kScheduleColumns.size(); ++i) {
        const ScheduleColumn& column = kScheduleColumns[i];
        const std::optional<std::size_t> field = columns_.Field(i);
        // A column the file does not have keeps its default.
        if (!field) {
            continue;
        }
        const std::string& text = record.fields[*field];
        if (text.empty()) {
            if (column.required) {
                return "no " + std::string(column.name);
            }
            continue;  // an empty optional value takes the default
        }
        // The one column without an input box is the footing's identifier, stored as it is.
        if (!column.box) {
            footing.id = text;
        } else if (!HasLeadingNumber(text)) {
            return std::string(column.name) + " " + Quoted(text) + " is not a number";
        } else {
            texts_[SlotIndex(*column.box)] = text;
        }
    }
    return {};
}

void ScheduleDesigner::Design(const CsvRecord& record, ScheduledFooting& footing) {
    Clear(footing);
    const auto line = [&record] { return "line " + std::to_string(record.line) + ": "; };
    if (const std::string problem = ReadRow(record, footing); !problem.empty()) {
        // The row may have failed before its identifier was read; if that field exists it is taken
        // anyway, so the status still names the footing.
        if (footing.id.empty() && columns_.Field(0) && *columns_.Field(0) < record.fields.size()) {
            footing.id = record.fields[*columns_.Field(0)];
        }
        footing.status = line() + problem;
        return;
    }
    footing.bc = texts_[SlotIndex(Slot::Text1)];
    footing.tc = texts_[SlotIndex(Slot::Text2)];
    footing.load = texts_[SlotIndex(Slot::Text3)];

    RecordingView view;
    view.SetLogging(false);
    view.SetAutoAccept(true);
    // texts_ is in box order: its entry i goes to the slot i places after Text1. The texts are
    // moved out, and ReadRow refills texts_ on the next row.
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        view.Preset(static_cast<Slot>(SlotIndex(Slot::Text1) + i), std::move(texts_[i]));
    }
    // Only a drawing needs the design's exact sizes; without one nothing listens.
    drawing::DrawingFigures figures;
    const DesignOutcome outcome = DesignRun(view, draw_ ? &figures : nullptr);
    footing.revisions = view.QuestionsAsked();
    if (!outcome.completed) {
        // More questions than the limit means auto-accept gave up, so that limit is reported
        // instead of the design's own failure.
        footing.status =
            line() + (view.QuestionsAsked() > RecordingView::kAutoAcceptLimit
                          ? "no thickness passes within " +
                                std::to_string(RecordingView::kAutoAcceptLimit) + " thicker pads"
                          : outcome.failure);
        return;
    }
    TakeResults(view, footing);
    if (draw_) {
        footing.drawing = drawing::DrawnFootingFrom(
            [&figures](std::string_view symbol) { return figures.Get(symbol); },
            [&view](Slot slot) { return view.State(slot).text; }, footing.id);
    }
    footing.completed = true;
    footing.status = "completed";
}

}  // namespace footing::cli
