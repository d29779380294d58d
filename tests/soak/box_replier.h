#pragma once

#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>
#include <vector>

#include "tests/soak/soak_event.h"

namespace footing::testing {

/// Answers the modal boxes that one event opens, as a user would: input boxes with the
/// event's replies in order and Cancel once they run out, so every run ends; message
/// boxes closed with Enter. Polls on every turn of the event loop while it lives.
class BoxReplier : public QObject {
public:
    struct Box {
        QString title;
        QString prompt;       ///< the box's label texts, joined by new lines
        QString defaultText;  ///< the field's text as the box opened (input boxes)
        bool input = false;   ///< an input box, as opposed to a message box
        /// What the field held when OK was pressed; nothing after Cancel or for a message.
        std::optional<QString> reply;
    };

    explicit BoxReplier(std::vector<Reply> replies);

    const std::vector<Box>& boxes() const { return boxes_; }

private:
    void poll();
    void answerInput(QLineEdit& edit, Box& seen);

    std::vector<Reply> replies_;
    std::size_t nextReply_ = 0;
    std::vector<Box> boxes_;
    QTimer timer_;
};

}  // namespace footing::testing
