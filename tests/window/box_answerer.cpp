/*
 * Polls every 5 ms for an open modal box and records its title, prompt, screen position, edit
 * field, default text and the observe callback's result. It then answers the box with keystrokes,
 * using the answer at the index of the box's arrival order. An input box past the end of the
 * answer list is cancelled.
 */
#include "tests/window/box_answerer.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "tests/support/modal_box.h"

namespace footing::testing {

BoxAnswerer::BoxAnswerer(std::vector<std::optional<QString>> answers,
                         std::function<QString()> observe)
    : answers_(std::move(answers)), observe_(std::move(observe)) {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &BoxAnswerer::poll);
    timer_.start();
}

void BoxAnswerer::poll() {
    const std::optional<ModalBox> box = TakeOpenModalBox();
    if (!box) {
        return;
    }
    Box seen;
    seen.title = box->title;
    seen.prompt = box->prompt;
    seen.position = box->widget->pos();
    seen.hasEditField = box->edit != nullptr;
    if (box->edit != nullptr) {
        seen.defaultText = box->edit->text();
    }
    if (observe_) {
        seen.observed = observe_();
    }
    // The index is taken before the push, so the third box to arrive reads answers_[2].
    const std::size_t index = boxes_.size();
    boxes_.push_back(seen);

    const std::optional<QString> answer =
        index < answers_.size() ? answers_[index] : std::optional<QString>();
    if (box->edit == nullptr) {
        QTest::keyClick(box->widget, Qt::Key_Return);
    } else if (answer && answer->isNull()) {
        QTest::keyClick(box->edit, Qt::Key_Return);
    } else if (answer) {
        // Select-all then Backspace empties the field, so the typed answer replaces the default
        // text instead of being appended to it.
        box->edit->selectAll();
        QTest::keyClick(box->edit, Qt::Key_Backspace);
        QTest::keyClicks(box->edit, *answer);
        QTest::keyClick(box->edit, Qt::Key_Return);
    } else {
        QTest::keyClick(box->edit, Qt::Key_Escape);
    }
}

}  // namespace footing::testing
