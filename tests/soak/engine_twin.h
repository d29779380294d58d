#pragma once

#include <QString>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/slot.h"
#include "tests/soak/soak_event.h"
#include "tests/soak/window_driver.h"

namespace footing::runtime {
class Form;
}

namespace footing::testing {

/// The display the engine says the window must show: every design and bar pick of the
/// soak runs once more through a RecordingView, with the texts the boxes held and the
/// replies the user gave, and every slot's text, shown state and green mark is then
/// compared with the window. A design starts from the window's first look, with a box for
/// each input that is not wholly a number, and a failure other than Cancel ends with a box
/// giving its reason; a bar pick after a completed design shows the bar's anchorage.
///
///     EngineTwin twin;
///     twin.Follow(event, outcome);              // after each event
///     for (const std::string& fault : twin.Compare(form)) { ... }
class EngineTwin {
public:
    /// The display as the window starts.
    EngineTwin();

    /// Takes in what an event did to the window, running the engine where it ran.
    void Follow(const SoakEvent& event, const WindowDriver::Outcome& outcome);

    /// Where the window differs from the engine's display, and where the boxes the window
    /// opened differ from the questions and warnings the engine asked for; none when alike.
    std::vector<std::string> Compare(const footing::runtime::Form& form);

private:
    struct SlotShown {
        QString text;
        bool shown = true;
        bool safe = false;
    };

    /// What the engine asked the user, in order, as the boxes showed it.
    struct Asked {
        bool input = false;
        QString title;
        QString prompt;
        QString defaultText;
    };

    void runEngine(const SoakEvent& event, const WindowDriver::Outcome& outcome);
    /// The window's own part of a design: each slot as the window first showed it, and a
    /// box for each input whose text is not wholly a number.
    void startDesign(std::vector<Asked>& asked);

    std::array<SlotShown, footing::kSlotCount> slots_;
    std::array<SlotShown, footing::kSlotCount> firstLook_;
    /// La of the last design run, while it completed: a bar pick checks its bar against it.
    std::optional<double> anchorageLength_;
    std::vector<std::string> boxFaults_;
};

}  // namespace footing::testing
