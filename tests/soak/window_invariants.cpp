/*
 * Checks after each event that the window is sound, against a small model kept between calls. The
 * constructor records each text box's starting text. Note then updates the model from an event's
 * Outcome: typed texts, accepted thickness replies, and the forgetting of shown and safe records
 * when a design starts or a bar is picked. Check runs every check in a fixed order. The
 * responsiveness check comes first because it turns the event loop before the rest read the
 * window. The shown and safe records grow inside Check itself, so for each event Note must come
 * before Check.
 */
#include "tests/soak/window_invariants.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "engine/slot.h"
#include "runtime/form.h"
#include "tests/soak/number_form.h"
#include "ui/form1.h"

namespace footing::testing {

namespace {

// Only this exact pure green, on an opaque back, counts as a label marked safe.
constexpr footing::runtime::Rgb kSafeGreen{0, 255, 0};
constexpr const char* kStatusLabels[] = {"Label10", "Label11", "Label12"};
constexpr const char* kButtons[] = {"Command1", "Command2", "Command3"};

}  // namespace

WindowInvariants::WindowInvariants(footing::runtime::Form& form, std::chrono::milliseconds responseLimit)
    : form_(form), responseLimit_(responseLimit) {
    // Every text box starts in the model with the text it holds now, so a box no event touched
    // must keep that text.
    for (const footing::runtime::Control& control : footing::ui::Form1Controls()) {
        if (control.kind == footing::runtime::ControlKind::TextBox) {
            const std::string name(control.name);
            boxTexts_[name] = form_.text(name);
        }
    }
}

const std::vector<std::string>& WindowInvariants::ResultControls() {
    static const std::vector<std::string> controls = [] {
        std::vector<std::string> names;
        for (footing::Slot slot : footing::kFinalDisplaySlots) {
            names.emplace_back(footing::SlotName(slot));
        }
        return names;
    }();
    return controls;
}

void WindowInvariants::Note(const WindowDriver::Outcome& outcome, bool designed, bool picked) {
    boxes_ = outcome.boxes;
    for (const auto& [box, text] : outcome.typed) {
        boxTexts_[box] = text;
    }
    // A reply becomes the thickness only when it converts to a pad thicker than 5 cm; the
    // last one that did stays.
    for (const BoxReplier::Box& box : outcome.boxes) {
        // Example: replies "35", " 40.0 ", "abc" give Text6 " 40.0 ", untrimmed, because both
        // numbers exceed 5 and the later one wins. Replies "5", "-20" or "55 cm" leave Text6 as it
        // was.
        if (box.reply && ConvertsToFiniteNumber(*box.reply) && box.reply->trimmed().toDouble() > 5) {
            boxTexts_["Text6"] = *box.reply;
        }
    }
    // A design starts over, so the shown and safe records are rebuilt by the next Check from what
    // the window then shows.
    if (designed) {
        shown_.clear();
        safe_.clear();
    }
    // A pick forgets only the anchorage label, so the other two status labels still must keep
    // their green and text.
    if (picked) {
        safe_.erase("Label12");
    }
}

std::vector<std::string> WindowInvariants::Check() {
    std::vector<std::string> faults;
    checkResponsive(faults);
    checkNoBoxOpen(faults);
    checkButtons(faults);
    checkFiniteTexts(faults);
    checkSteelArea(faults);
    checkTextBoxes(faults);
    checkShownStayShown(faults);
    checkSafeStaysSafe(faults);
    checkBoxTexts(faults);
    return faults;
}

// A zero timer posted now must fire soon: the window still turns its event loop.
void WindowInvariants::checkResponsive(std::vector<std::string>& faults) {
    bool fired = false;
    // The form is the timer's context, so the lambda runs on the window's own event loop; it sets
    // the flag only if that loop turns.
    QTimer::singleShot(0, &form_, [&fired] { fired = true; });
    if (!QTest::qWaitFor([&fired] { return fired; }, static_cast<int>(responseLimit_.count()))) {
        faults.push_back("the window did not turn its event loop within " +
                         std::to_string(responseLimit_.count()) + " ms");
    }
}

void WindowInvariants::checkNoBoxOpen(std::vector<std::string>& faults) const {
    // A box the replier never answered stays open as a modal widget, and a bar list left dropped
    // stays as an active popup.
    if (const QWidget* box = QApplication::activeModalWidget(); box != nullptr) {
        faults.push_back("a modal box is still open: " + Quoted(box->windowTitle()));
    }
    if (const QWidget* popup = QApplication::activePopupWidget(); popup != nullptr) {
        faults.push_back("a popup is still open");
    }
}

void WindowInvariants::checkButtons(std::vector<std::string>& faults) const {
    for (const char* button : kButtons) {
        if (!form_.isShown(button)) {
            faults.push_back(std::string(button) + " is hidden");
        }
    }
}

void WindowInvariants::checkFiniteTexts(std::vector<std::string>& faults) const {
    for (const footing::runtime::Control& control : footing::ui::Form1Controls()) {
        QString text;
        if (control.kind == footing::runtime::ControlKind::Label) {
            text = form_.caption(control.name);
        } else if (control.kind == footing::runtime::ControlKind::TextBox) {
            text = form_.text(control.name);
        } else if (control.kind == footing::runtime::ControlKind::ComboBox) {
            text = form_.editText(control.name);
        } else {
            continue;
        }
        if (ShowsNonFinite(text)) {
            faults.push_back(std::string(control.name) + " shows " + Quoted(text));
        }
    }
}

// The bar list reads the steel area back from Label14, so it must stay a finite number.
void WindowInvariants::checkSteelArea(std::vector<std::string>& faults) const {
    const QString area = form_.caption("Label14");
    // An empty caption passes, since the steel area may not have been worked out yet.
    if (!area.isEmpty() && !ConvertsToFiniteNumber(area)) {
        faults.push_back("Label14 shows " + Quoted(area) + ", which is no finite number");
    }
}

void WindowInvariants::checkTextBoxes(std::vector<std::string>& faults) const {
    // Every box in the model is compared, both those recorded at the start and those that Note has
    // since set from typing or replies.
    for (const auto& [box, expected] : boxTexts_) {
        const QString actual = form_.text(box);
        if (actual != expected) {
            faults.push_back(box + " holds " + Quoted(actual) + " where " + Quoted(expected) +
                             " was expected");
        }
    }
}

void WindowInvariants::checkShownStayShown(std::vector<std::string>& faults) {
    for (const std::string& control : ResultControls()) {
        // A result control is remembered the first time it is seen shown. Hiding it later is a
        // fault until Note's design flag clears the record, while one never shown may stay hidden.
        if (form_.isShown(control)) {
            shown_.insert(control);
        } else if (shown_.contains(control)) {
            faults.push_back(control + " was shown and is hidden again");
        }
    }
}

// A check marked safe keeps its text and its green back until the next design starts (or,
// for anchorage, the next bar pick).
void WindowInvariants::checkSafeStaysSafe(std::vector<std::string>& faults) {
    for (const char* label : kStatusLabels) {
        const bool green = form_.backStyle(label) == footing::runtime::BackStyle::Opaque &&
                           form_.backColor(label) == kSafeGreen;
        const QString caption = form_.caption(label);
        const auto marked = safe_.find(label);
        if (marked == safe_.end()) {
            if (green) {
                // The caption at the moment the label first turns green becomes the text it must
                // keep; losing the green or changing that text is reported.
                safe_.emplace(label, caption);
            }
        } else if (!green || caption != marked->second) {
            faults.push_back(std::string(label) + " was marked safe with " +
                             Quoted(marked->second) + " and now shows " + Quoted(caption) +
                             (green ? "" : " without green"));
        }
    }
}

// The thickness box offers a number it worked out: never an infinity either.
void WindowInvariants::checkBoxTexts(std::vector<std::string>& faults) const {
    for (const BoxReplier::Box& box : boxes_) {
        // The title, the prompt and the default text of each box are all checked, so a non-finite
        // value anywhere in a box is caught.
        for (const QString& text : {box.title, box.prompt, box.defaultText}) {
            if (ShowsNonFinite(text)) {
                faults.push_back("a box " + Quoted(box.title) + " showed " + Quoted(text));
            }
        }
    }
}

}  // namespace footing::testing
