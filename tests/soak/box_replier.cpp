#include "tests/soak/box_replier.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace soak {

BoxReplier::BoxReplier(std::vector<Reply> replies) : replies_(std::move(replies)) {
    // Interval 0: a box is answered on the first turn of its own loop, which keeps thousands
    // of boxes cheap. The timer only runs inside a box's loop or the checks' short waits.
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &BoxReplier::poll);
    timer_.start();
}

void BoxReplier::poll() {
    QWidget* box = QApplication::activeModalWidget();
    // A mark on the box itself: a later box may be built at the address of a closed one.
    if (box == nullptr || box->property("soakAnswered").toBool() || !box->isVisible()) {
        return;
    }
    box->setProperty("soakAnswered", true);
    Box seen;
    seen.title = box->windowTitle();
    QStringList labels;
    for (const QLabel* label : box->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            labels << label->text();
        }
    }
    seen.prompt = labels.join('\n');
    if (box->findChild<QLineEdit*>() != nullptr) {
        answerInput(box, seen);
    } else {
        QTest::keyClick(box, Qt::Key_Return);
    }
    boxes_.push_back(seen);
}

void BoxReplier::answerInput(QWidget* box, Box& seen) {
    auto* edit = box->findChild<QLineEdit*>();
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

}  // namespace soak
