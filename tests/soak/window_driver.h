#pragma once

#include <string>
#include <vector>

#include "tests/soak/box_replier.h"
#include "tests/soak/soak_event.h"

namespace footing::runtime {
class Form;
}

namespace footing::testing {

/// Performs one event on the real window with real clicks and keys, answering the boxes
/// it opens, and returns when the event's handler has returned.
class WindowDriver {
public:
    struct Outcome {
        bool skipped = false;  ///< a bar row picked while the list was hidden
        std::vector<BoxReplier::Box> boxes;
        /// Texts typed into the text boxes, in order (box, text).
        std::vector<std::pair<std::string, QString>> typed;
    };

    explicit WindowDriver(footing::runtime::Form& form);

    Outcome Perform(const SoakEvent& event);

private:
    void type(const std::string& box, const QString& text, Outcome& outcome);
    void click(const char* button);
    void pressEnter(const std::string& box);
    bool pickRow(int row);

    footing::runtime::Form& form_;
};

}  // namespace footing::testing
