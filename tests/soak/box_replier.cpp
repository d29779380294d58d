#include "tests/soak/box_replier.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "tests/support/modal_box.h"

namespace footing::testing {

BoxReplier::BoxReplier(std::vector<Reply> replies) : replies_(std::move(replies)) {
    // Interval 0: a box is answered on the first turn of its own loop, which keeps thousands
    // of boxes cheap. The timer only runs inside a box's loop or the checks' short waits.
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &BoxReplier::poll);
    timer_.start();
}

void BoxReplier::poll() {
    const std::optional<ModalBox> box = TakeOpenModalBox();
    if (!box) {
        return;
    }
    Box seen;
    seen.title = box->title;
    seen.prompt = box->prompt;
    if (box->edit != nullptr) {
        answerInput(*box->edit, seen);
    } else {
        QTest::keyClick(box->widget, Qt::Key_Return);
    }
    boxes_.push_back(seen);
}

void BoxReplier::answerInput(QLineEdit& field, Box& seen) {
    QLineEdit* edit = &field;
    seen.input = true;
    seen.defaultText = edit->text();
    const Reply reply = nextReply_ < replies_.size() ? replies_[nextReply_++] : Reply{};
    switch (reply.kind) {
        case Reply::Kind::Cancel:
            QTest::keyClick(edit, Qt::Key_Escape);
            return;
        case Reply::Kind::Type:
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, reply.text);
            break;
        case Reply::Kind::AcceptDefault:
            break;
    }
    seen.reply = edit->text();
    QTest::keyClick(edit, Qt::Key_Return);
}

}  // namespace footing::testing
