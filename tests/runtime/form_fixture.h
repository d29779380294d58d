#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>

#include "runtime/form.h"
#include "tests/runtime/sample_form.h"

namespace footing::runtime {

inline void PrintTo(const Rgb& c, std::ostream* out) {
    *out << "RGB(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}
}  // namespace footing::runtime

namespace footing::testing {

/// The colour at the centre of a logical pixel of an image painted at any pixel ratio.
inline footing::runtime::Rgb PixelAt(const QImage& image, int x, int y) {
    const qreal ratio = image.devicePixelRatio();
    const QColor c = image.pixelColor(static_cast<int>(std::floor((x + 0.5) * ratio)),
                                      static_cast<int>(std::floor((y + 0.5) * ratio)));
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

/// Runs action on the modal box once one is open, from inside the box's own event loop.
/// Fails the test, closing whatever is modal, if none opens within the time.
inline void WhenModalOpens(std::function<void(QWidget*)> action, int timeoutMs = 5000) {
    auto* timer = new QTimer;
    auto* elapsed = new int(0);
    QObject::connect(timer, &QTimer::timeout, [timer, elapsed, action, timeoutMs] {
        *elapsed += timer->interval();
        if (QWidget* box = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            delete elapsed;
            action(box);
        } else if (*elapsed > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            delete elapsed;
            ADD_FAILURE() << "no modal box opened";
        }
    });
    timer->start(10);
}

/// The sample form, shown and active, with its click counters cleared.
class SampleFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        SampleClicks() = {};
        form_ = std::make_unique<footing::runtime::Form>(SampleForm());
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }

    footing::runtime::Form& form() { return *form_; }

    template <class Widget>
    Widget* control(std::string_view name) {
        auto* widget = qobject_cast<Widget*>(form_->windowedControl(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    const Clicks& clicks() const { return SampleClicks(); }

    std::unique_ptr<footing::runtime::Form> form_;
};

}  // namespace footing::testing
