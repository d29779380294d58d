#include "tests/support/modal_box.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

namespace footing::testing {

std::optional<ModalBox> TakeOpenModalBox() {
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr || box->property("taken").toBool() || !box->isVisible()) {
        return std::nullopt;
    }
    box->setProperty("taken", true);
    QStringList labels;
    for (const QLabel* label : box->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            labels << label->text();
        }
    }
    return ModalBox{.widget = box,
                    .title = box->windowTitle(),
                    .prompt = labels.join('\n'),
                    .edit = box->findChild<QLineEdit*>()};
}

}  // namespace footing::testing
