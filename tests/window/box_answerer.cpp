#include "tests/window/box_answerer.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

BoxAnswerer::BoxAnswerer(std::vector<std::optional<QString>> answers,
                         std::function<QString()> observe)
    : answers_(std::move(answers)), observe_(std::move(observe)) {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &BoxAnswerer::poll);
    timer_.start();
}

void BoxAnswerer::poll() {
    QWidget* box = QApplication::activeModalWidget();
    // A mark on the box itself: a later box may be built at the address of a closed one.
    if (box == nullptr || box->property("answered").toBool() || !box->isVisible()) {
        return;
    }
    box->setProperty("answered", true);
    Box seen;
    seen.title = box->windowTitle();
    seen.position = box->pos();
    QStringList labels;
    for (const QLabel* label : box->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            labels << label->text();
        }
    }
    seen.prompt = labels.join('\n');
    auto* edit = box->findChild<QLineEdit*>();
    seen.hasEditField = edit != nullptr;
    if (edit != nullptr) {
        seen.defaultText = edit->text();
    }
    if (observe_) {
        seen.observed = observe_();
    }
    const std::size_t index = boxes_.size();
    boxes_.push_back(seen);

    const std::optional<QString> answer =
        index < answers_.size() ? answers_[index] : std::optional<QString>();
    if (edit == nullptr) {
        QTest::keyClick(box, Qt::Key_Return);
    } else if (answer) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, *answer);
        QTest::keyClick(edit, Qt::Key_Return);
    } else {
        QTest::keyClick(edit, Qt::Key_Escape);
    }
}
