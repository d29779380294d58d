#pragma once

#include <QString>
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/soak/window_driver.h"

namespace footing::runtime {
class Form;
}

namespace footing::testing {

/// What must hold of the window after every event, with a small model of what the user
/// did: the texts of the eight boxes, the controls shown and the checks marked safe since
/// the last design began.
///
///     WindowInvariants invariants(form);
///     invariants.Note(outcome);                 // after each event
///     for (const std::string& fault : invariants.Check()) { ... }
class WindowInvariants {
public:
    explicit WindowInvariants(footing::runtime::Form& form,
                              std::chrono::milliseconds responseLimit = std::chrono::seconds(5));

    /// Takes in what an event did: texts typed into boxes, replies given to input boxes.
    /// A design starts from the window's first look, so what was shown and marked safe
    /// before it may go; a bar pick checks the anchorage again, so its status may too.
    void Note(const WindowDriver::Outcome& outcome, bool designed = false, bool picked = false);

    /// Every invariant that does not hold now, each as a readable line; none when sound.
    /// Lets the window handle what is pending first, and remembers what it saw.
    std::vector<std::string> Check();

    /// The controls that a completed design shows and only the next design hides again.
    static const std::vector<std::string>& ResultControls();

private:
    void checkResponsive(std::vector<std::string>& faults);
    void checkNoBoxOpen(std::vector<std::string>& faults) const;
    void checkButtons(std::vector<std::string>& faults) const;
    void checkFiniteTexts(std::vector<std::string>& faults) const;
    void checkSteelArea(std::vector<std::string>& faults) const;
    void checkTextBoxes(std::vector<std::string>& faults) const;
    void checkShownStayShown(std::vector<std::string>& faults);
    void checkSafeStaysSafe(std::vector<std::string>& faults);
    void checkBoxTexts(std::vector<std::string>& faults) const;

    footing::runtime::Form& form_;
    std::chrono::milliseconds responseLimit_;
    std::map<std::string, QString> boxTexts_;  ///< what each text box must hold
    std::set<std::string> shown_;
    std::map<std::string, QString> safe_;  ///< status labels marked safe, with their text
    std::vector<BoxReplier::Box> boxes_;   ///< the boxes the last event opened
};

}  // namespace footing::testing
