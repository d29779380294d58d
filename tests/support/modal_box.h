#pragma once

#include <QString>
#include <optional>

class QLineEdit;
class QWidget;

namespace footing::testing {

/// A modal box as a user sees it when it opens.
struct ModalBox {
    QWidget* widget = nullptr;
    QString title;
    QString prompt;             ///< the texts of the box's labels, joined by new lines
    QLineEdit* edit = nullptr;  ///< the edit field of an input box; none in a message box
};

/// The modal box open now that no one has taken yet, marked as taken; nothing when there
/// is none. The mark sits on the box itself, since a later box may be built at the address
/// of a closed one.
std::optional<ModalBox> TakeOpenModalBox();

}  // namespace footing::testing
