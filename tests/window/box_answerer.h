#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

namespace footing::testing {

/// Answers the modal boxes a command opens, as a user would, and records what each showed.
/// Each answer is the text to type and confirm with Enter, a null QString() to confirm the
/// text the box offers as it stands, or nothing for Cancel (Escape);
/// a message box is closed with Enter whatever its answer says.
class BoxAnswerer : public QObject {
public:
    struct Box {
        QString title;
        QString prompt;       ///< the texts of the box's labels, joined by new lines
        QString defaultText;  ///< the edit field's text as the box opened (input boxes)
        bool hasEditField = false;
        QPoint position;   ///< top-left corner on the screen
        QString observed;  ///< what the `observe` callback returned while the box was open
    };

    explicit BoxAnswerer(std::vector<std::optional<QString>> answers,
                         std::function<QString()> observe = {});

    const std::vector<Box>& boxes() const { return boxes_; }

private:
    void poll();

    std::vector<std::optional<QString>> answers_;
    std::function<QString()> observe_;
    std::vector<Box> boxes_;
    QTimer timer_;
};

}  // namespace footing::testing
