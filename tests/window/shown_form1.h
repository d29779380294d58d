#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <memory>

#include "runtime/form.h"
#include "ui/form1.h"

namespace footing::testing {

/// The main window, shown on the screen, for tests that drive it as a user does. A test
/// that leaves a modal box open fails.
class ShownForm1Test : public ::testing::Test {
protected:
    void SetUp() override {
        form_ = std::make_unique<footing::runtime::Form>(footing::ui::Form1());
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    }

    void TearDown() override { EXPECT_EQ(QApplication::activeModalWidget(), nullptr); }

    footing::runtime::Form& form() { return *form_; }

    /// Replaces a text box's text by typing, as a user does: select all, erase, type.
    void type(const char* box, const QString& text) {
        auto* edit = qobject_cast<QLineEdit*>(form_->windowedControl(box));
        ASSERT_NE(edit, nullptr) << box;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    std::unique_ptr<footing::runtime::Form> form_;
};

}  // namespace footing::testing
