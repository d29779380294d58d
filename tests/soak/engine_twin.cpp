/*
 * Mirrors the window in a test. Follow applies each soak event's typed texts to a per-slot copy of
 * the display. For designs and bar picks it also replays the engine through a RecordingView,
 * preset with those texts and fed the user's input-box replies. The engine's recorded questions
 * and warnings are lined up against the boxes the window opened, and a completed design has its
 * plan sizes checked against formulas worked out here; faults from both gather in boxFaults_.
 * Compare hands those faults out along with every slot whose text, visibility or green mark
 * differs from the window, and firstLook_ holds the starting display that designs and failed
 * anchorage picks restore.
 */
#include "tests/soak/engine_twin.h"

#include <cmath>

#include "engine/bar_change.h"
#include "engine/number_rules.h"
#include "engine/design_run.h"
#include "engine/input_boxes.h"
#include "engine/input_reading.h"
#include "engine/recording_view.h"
#include "engine/texts.h"
#include "runtime/form.h"
#include "ui/form1.h"

namespace footing::testing {

namespace {

using footing::RecordingView;
using footing::Slot;

// Compare counts a label as green only when its back style is opaque and its back colour equals
// this exactly.
constexpr footing::runtime::Rgb kSafeGreen{0, 255, 0};

QString ToQt(const std::string& text) {
    return QString::fromStdString(text);
}

// Treats every slot ordered at or before Text8 as a text box, so this holds only while the text
// boxes come first in Slot.
bool IsTextBox(Slot slot) {
    return footing::SlotIndex(slot) <= footing::SlotIndex(Slot::Text8);
}

// Builds the same line for an engine request and for a box the window showed, so the two compare
// as plain strings; the default is part of it only for input boxes, so a message box's default
// text never counts.
std::string Describe(bool input, const QString& title, const QString& prompt,
                     const QString& defaultText) {
    return std::string(input ? "input box " : "message box ") + Quoted(title) + " " +
           Quoted(prompt) + (input ? " default " + Quoted(defaultText) : std::string());
}

// The plan sizes, cm, worked out here with the footing's own formulas, not the engine's
// code: the plain footing takes the working load plus 10 % at qa, with sides differing as the
// column's do, and the pad is 30 cm in from it on every side.
std::array<double, 4> IndependentPlanSizes(double bc, double tc, double P, double qa) {
    // The two 1.5 factors cancel: with P = 100 and qa = 20 the area is 100 * 1.1 / 200 = 0.55 m2.
    const double area = (P * 1.5 * 1.1) / (1.5 * qa * 10);  // m2
    const double difference = tc - bc;                        // cm
    // B solves B * (B + difference) = area in cm2, so L - B equals tc - bc; with bc = 30, tc = 40
    // and the area above, B = (-10 + sqrt(22100)) / 2, about 69.33, and L is about 79.33.
    const double B = (-difference + std::sqrt(difference * difference + 4 * area * 1e4)) / 2;
    const double L = area * 1e4 / B;
    // The order is matched by index to Label16, Label19, Label18 and Label17 in runEngine.
    return {B, L, L - 60, B - 60};  // BP, LP, LR, BR
}

}  // namespace

// Slots with no form control keep the default SlotShown: empty text, shown, not green.
EngineTwin::EngineTwin() {
    // The starting display is the window's description, not what the window shows.
    for (std::size_t i = 0; i < footing::kSlotCount; ++i) {
        const footing::runtime::Control* control = footing::ui::FindForm1Control(footing::kSlotNames[i]);
        if (control != nullptr) {
            slots_[i].text = QString::fromUtf8(control->caption.data(),
                                               static_cast<qsizetype>(control->caption.size()));
            slots_[i].shown = control->visible;
        }
    }
    // Kept for startDesign, which restores every non-text slot from it, and for a bar pick whose
    // anchorage does not hold, which restores Label12 from it.
    firstLook_ = slots_;
}

void EngineTwin::startDesign(std::vector<Asked>& asked) {
    for (std::size_t i = 0; i < footing::kSlotCount; ++i) {
        // Text boxes keep what the user typed; everything else returns to the first look, so the
        // results and marks of an earlier design do not carry over.
        if (!IsTextBox(static_cast<Slot>(i))) {
            slots_[i] = firstLook_[i];
        }
    }
    // Each input that fails the reading check queues a message box titled "Input" ahead of the
    // engine's own boxes, which runEngine appends after these.
    for (const footing::InputBox& box : footing::kInputBoxes) {
        const std::string text = slots_[footing::SlotIndex(box.slot)].text.toStdString();
        if (const std::string warning = footing::ReadingWarning(box.symbol.name(), text);
            !warning.empty()) {
            asked.push_back({false, "Input", ToQt(warning), {}});
        }
    }
}

void EngineTwin::Follow(const SoakEvent& event, const WindowDriver::Outcome& outcome) {
    // Typed names that match no slot are skipped.
    for (const auto& [box, text] : outcome.typed) {
        if (const auto slot = footing::SlotFromName(box)) {
            slots_[footing::SlotIndex(*slot)].text = text;
        }
    }
    const bool design = event.kind == SoakEvent::Kind::DesignClick ||
                        event.kind == SoakEvent::Kind::DesignEnter ||
                        event.kind == SoakEvent::Kind::ThinPad;
    // A skipped pick changed nothing in the window, so neither the list text nor the engine is
    // touched.
    const bool pick = event.kind == SoakEvent::Kind::PickRow && !outcome.skipped;
    if (pick) {
        // The list itself shows the row picked, before its Click runs.
        const auto items = footing::ui::FindForm1Control("bars")->items;
        // An out-of-range row leaves the list text as it was, though the engine still runs with
        // that row.
        if (event.row >= 0 && static_cast<std::size_t>(event.row) < items.size()) {
            const std::string_view item = items[static_cast<std::size_t>(event.row)];
            slots_[footing::SlotIndex(Slot::bars)].text =
                QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size()));
        }
    }
    if (design || pick) {
        runEngine(event, outcome);
    }
}

void EngineTwin::runEngine(const SoakEvent& event, const WindowDriver::Outcome& outcome) {
    // A pick skips startDesign: it neither resets the display nor expects any input warnings.
    const bool pick = event.kind == SoakEvent::Kind::PickRow;
    std::vector<Asked> asked;
    if (!pick) {
        startDesign(asked);
    }
    RecordingView view;
    for (std::size_t i = 0; i < footing::kSlotCount; ++i) {
        view.Preset(static_cast<Slot>(i), slots_[i].text.toStdString());
    }
    // The replies the user gave, in order; Cancel is the empty text, as the box returns it.
    for (const BoxReplier::Box& box : outcome.boxes) {
        // Only input boxes feed the reply queue, in the order the window showed them; an absent
        // reply goes in as empty text.
        if (box.input) {
            view.QueueReply(box.reply ? box.reply->toStdString() : std::string());
        }
    }
    std::optional<footing::BarChange> change;
    std::optional<footing::DesignRecord> design;
    if (pick) {
        change = footing::ChangeBarDiameter(view, event.row, anchorageLength_);
    } else {
        design = footing::DesignRun(view);
        // Every design replaces the stored La, and one that did not complete clears it, so a pick
        // after a failed design gets none.
        anchorageLength_ = design->completed ? design->anchorageLength : std::nullopt;
    }

    for (const RecordingView::Call& call : view.Calls()) {
        // Ask calls become input boxes and Warn calls message boxes, after any warnings
        // startDesign added.
        if (call.op == RecordingView::Op::Ask || call.op == RecordingView::Op::Warn) {
            asked.push_back({call.op == RecordingView::Op::Ask, ToQt(call.title), ToQt(call.prompt),
                             ToQt(call.defaultText)});
        }
    }
    if (design && design->completed) {
        const auto number = [&](Slot box) { return footing::ReadLeadingNumber(view.State(box).text); };
        const std::array<double, 4> sizes = IndependentPlanSizes(
            number(Slot::Text1), number(Slot::Text2), number(Slot::Text3), number(Slot::Text8));
        const std::array<Slot, 4> labels = {Slot::Label16, Slot::Label19, Slot::Label18,
                                            Slot::Label17};
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const double shown = footing::ReadLeadingNumber(view.State(labels[i]).text);
            // Whole centimetres, either way of a half.
            if (!(std::fabs(shown - sizes[i]) <= 0.5 + 1e-9 * std::fabs(sizes[i]))) {
                boxFaults_.push_back(std::string(footing::SlotName(labels[i])) + " shows " +
                                     view.State(labels[i]).text + " cm where the footing's " +
                                     "formulas give " + std::to_string(sizes[i]));
            }
        }
    }
    // A failed design other than a Cancel is expected to end in one more message box, titled
    // "Design", giving the reason.
    if (design && !design->completed && design->failureKind != footing::FailureKind::Cancelled) {
        asked.push_back({false, "Design",
                         ToQt("The design ended without completing: " +
                              design->FailureReason() + "."),
                         {}});
    }
    // Runs to the longer of the two lists and writes "no box" for the side that ran out, so a
    // missing or extra box is reported at its 1-based position.
    for (std::size_t i = 0; i < std::max(asked.size(), outcome.boxes.size()); ++i) {
        const std::string want = i < asked.size() ? Describe(asked[i].input, asked[i].title,
                                                             asked[i].prompt, asked[i].defaultText)
                                                  : "no box";
        const BoxReplier::Box* box = i < outcome.boxes.size() ? &outcome.boxes[i] : nullptr;
        const std::string got =
            box != nullptr ? Describe(box->input, box->title, box->prompt, box->defaultText)
                           : "no box";
        if (want != got) {
            boxFaults_.push_back("box " + std::to_string(i + 1) + ": the window showed " + got +
                                 " where the engine asked for " + want);
        }
    }

    for (std::size_t i = 0; i < footing::kSlotCount; ++i) {
        const RecordingView::SlotState& state = view.State(static_cast<Slot>(i));
        // Within a design or a pick, the engine hides nothing and clears no green mark.
        slots_[i].text = ToQt(state.text);
        // shown and safe only gain here; startDesign's reset is what clears them again for
        // non-text slots.
        slots_[i].shown = slots_[i].shown || state.visible;
        slots_[i].safe = slots_[i].safe || state.safe;
    }
    // The window shows the picked bar's anchorage on the anchorage status.
    if (change && change->anchorage) {
        SlotShown& status = slots_[footing::SlotIndex(Slot::Label12)];
        // A holding anchorage turns Label12 green with the safe text; otherwise Label12 returns to
        // its first look, with text, visibility and colour together.
        if (change->anchorage->holds) {
            status.text = ToQt(std::string(footing::texts::kAnchorageSafe));
            status.safe = true;
        } else {
            status = firstLook_[footing::SlotIndex(Slot::Label12)];
        }
    }
}

std::vector<std::string> EngineTwin::Compare(const footing::runtime::Form& form) {
    // The box and plan-size faults of all events followed since the last Compare come first; clear
    // leaves the moved-from vector empty for the next round.
    std::vector<std::string> faults = std::move(boxFaults_);
    boxFaults_.clear();
    for (std::size_t i = 0; i < footing::kSlotCount; ++i) {
        const Slot slot = static_cast<Slot>(i);
        const std::string name(footing::SlotName(slot));
        const footing::runtime::Control* control = footing::ui::FindForm1Control(name);
        if (control == nullptr) {
            faults.push_back(name + " is no control of the window");
            continue;
        }
        const SlotShown& want = slots_[i];
        QString text;
        bool hasText = true;
        // Text boxes are read by text, the bar list by its edit text and labels by caption; other
        // controls are checked only for visibility.
        if (IsTextBox(slot)) {
            text = form.text(name);
        } else if (slot == Slot::bars) {
            text = form.editText(name);
        } else if (control->kind == footing::runtime::ControlKind::Label) {
            text = form.caption(name);
        } else {
            hasText = false;
        }
        if (hasText && text != want.text) {
            faults.push_back(name + " shows " + Quoted(text) + " where the engine shows " +
                             Quoted(want.text));
        }
        if (form.isShown(name) != want.shown) {
            faults.push_back(name + (want.shown ? " is hidden where the engine shows it"
                                                : " is shown where the engine hides it"));
        }
        // Only labels are checked for the green mark.
        if (control->kind == footing::runtime::ControlKind::Label) {
            const bool green = form.backStyle(name) == footing::runtime::BackStyle::Opaque &&
                               form.backColor(name) == kSafeGreen;
            if (green != want.safe) {
                faults.push_back(name + (want.safe ? " is not green where the engine marked it safe"
                                                   : " is green where the engine marked nothing"));
            }
        }
    }
    return faults;
}

}  // namespace footing::testing
