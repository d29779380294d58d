#pragma once

#include <QString>
#include <string>
#include <vector>

namespace footing::testing {

/// How the user answers one input box. Message boxes take no reply: they are closed.
struct Reply {
    enum class Kind {
        Type,           ///< clear the field, type `text` (perhaps nothing) and press Enter
        AcceptDefault,  ///< press Enter on the default the box offers
        Cancel,         ///< press Escape
    };
    Kind kind = Kind::Cancel;
    QString text;
};

/// One thing a user does to the window. Events are drawn before they run and never depend
/// on what the window shows, so a seed replays the same events whatever the window does.
struct SoakEvent {
    enum class Kind {
        Type,         ///< type `text` into the text box `box`
        DesignClick,  ///< click "Design", answering the boxes with `replies`
        DesignEnter,  ///< press Enter in the text box `box`, answering with `replies`
        PickRow,      ///< pick `row` of the bar list through its popup, once the list shows
        Print,        ///< click the print button
        ThinPad,      ///< type `text` into Text6, then click "Design" with `replies`
        ResetBoxes,   ///< type each text box's starting text back into it
    };
    Kind kind = Kind::Print;
    std::string box;
    QString text;
    int row = -1;
    std::vector<Reply> replies;

    /// One readable line, such as: type "1,5" into Text8.
    std::string Describe() const;
};

/// A text in quotes with its control characters escaped; long texts are cut short.
std::string Quoted(const QString& text);

}  // namespace footing::testing
