/*
 * Turns each SoakEvent into real key presses and mouse clicks on the form's widgets through QTest,
 * and gathers what happened into an Outcome. Each event that can open a box holds a BoxReplier for
 * the length of the action. That replier answers the boxes with the event's replies, or with none,
 * and the boxes it met are copied into the outcome. Every typing is recorded in order as a box and
 * its text. WindowInvariants later treats these as the texts the boxes must hold.
 */
#include "tests/soak/window_driver.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "engine/input_boxes.h"
#include "runtime/form.h"
#include "tests/soak/starting_text.h"

namespace footing::testing {

WindowDriver::WindowDriver(footing::runtime::Form& form) : form_(form) {}

WindowDriver::Outcome WindowDriver::Perform(const SoakEvent& event) {
    Outcome outcome;
    switch (event.kind) {
        case SoakEvent::Kind::Type:
            type(event.box, event.text, outcome);
            break;
        // Types each input box's starting text from Form1's definition, so the boxes go back to
        // how the window began and each one is recorded as typed.
        case SoakEvent::Kind::ResetBoxes:
            for (const InputBox& box : kInputBoxes) {
                const std::string name(SlotName(box.slot));
                type(name, StartingText(name), outcome);
            }
            break;
        // Types the pad thickness into Text6 and then falls through to the design click, so the
        // typed text and the boxes of Command1 land in one outcome.
        case SoakEvent::Kind::ThinPad:
            type("Text6", event.text, outcome);
            [[fallthrough]];
        case SoakEvent::Kind::DesignClick: {
            BoxReplier replier(event.replies);
            click("Command1");
            outcome.boxes = replier.boxes();
            break;
        }
        case SoakEvent::Kind::DesignEnter: {
            BoxReplier replier(event.replies);
            pressEnter(event.box);
            outcome.boxes = replier.boxes();
            break;
        }
        case SoakEvent::Kind::PickRow: {
            // A bar pick and a print get no replies to give.
            BoxReplier replier({});
            outcome.skipped = !pickRow(event.row);
            outcome.boxes = replier.boxes();
            break;
        }
        case SoakEvent::Kind::Print: {
            BoxReplier replier({});
            click("Command3");
            outcome.boxes = replier.boxes();
            break;
        }
    }
    return outcome;
}

void WindowDriver::type(const std::string& box, const QString& text, Outcome& outcome) {
    auto* edit = qobject_cast<QLineEdit*>(form_.windowedControl(box));
    if (edit == nullptr) {
        // A name that is not a windowed line edit is a broken event, not a window fault, so it
        // stops the run instead of being reported.
        throw std::logic_error("no text box " + box);
    }
    edit->setFocus();
    // Selecting all and pressing Backspace empties the box first, because keyClicks only adds
    // keys; the box then holds exactly the given text.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    outcome.typed.emplace_back(box, text);
}

void WindowDriver::click(const char* button) {
    QTest::mouseClick(form_.windowedControl(button), Qt::LeftButton);
}

void WindowDriver::pressEnter(const std::string& box) {
    QWidget* edit = form_.windowedControl(box);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
}

// Picks a row through the list's popup, as a user does; false while the list is hidden.
bool WindowDriver::pickRow(int row) {
    auto* combo = qobject_cast<QComboBox*>(form_.windowedControl("bars"));
    if (combo == nullptr || !combo->isVisible()) {
        return false;
    }
    // The popup is opened so its view lays out its rows, then the row's centre is clicked inside
    // the viewport, the way a user chooses.
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    const QRect item = view->visualRect(combo->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    return true;
}

}  // namespace footing::testing
