// The program started as main starts it, watched from inside: once the window has painted,
// the probe reports the platform, where the screen and the window stand and where the
// focus is, then presses Enter where the focus is and reports what the screen then shows.
// entry_test reads the report; the probe itself decides nothing.
#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/form.h"
#include "tests/support/shown_image.h"
#include "ui/form1.h"

namespace {

void Say(const char* key, const QString& value) {
    std::printf("%s %s\n", key, value.toUtf8().constData());
    std::fflush(stdout);
}

QString Rect(const QRect& r) {
    return QString("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString ControlName(const footing::runtime::Form& form, const QWidget* widget) {
    for (const footing::runtime::Control& control : footing::ui::Form1Controls()) {
        if (widget != nullptr && form.windowedControl(control.name) == widget) {
            return QString::fromUtf8(control.name.data(),
                                     static_cast<qsizetype>(control.name.size()));
        }
    }
    return widget == nullptr ? "(none)" : "(another widget)";
}

void Report(footing::runtime::Form& form) {
    Say("platform", QGuiApplication::platformName());
    Say("screen", Rect(form.screen()->geometry()));
    Say("window", Rect(form.frameGeometry()));
    Say("active", form.isActiveWindow() ? "yes" : "no");
    QWidget* focus = QApplication::focusWidget();
    Say("focus", ControlName(form, focus));
    if (focus != nullptr) {
        QTest::keyClick(focus, Qt::Key_Return);
    }
    Say("Label14", form.caption("Label14"));
    const QImage shown = footing::testing::ShownImage(form);
    int green = 0;
    int area = 0;
    for (const char* status : {"Label10", "Label11", "Label12"}) {
        const QRect box = footing::testing::DeviceBox(shown, footing::ui::FindForm1Control(status)->place);
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                green += footing::testing::ColourAt(shown, QPoint(x, y)) == footing::runtime::Rgb{0, 255, 0};
                ++area;
            }
        }
    }
    Say("green", QString("%1 %2").arg(green).arg(area));
    form.endProgram();
}

class FirstPaint : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint) {
            if (auto* form = qobject_cast<footing::runtime::Form*>(watched)) {
                seen_ = true;
                // Let the window system settle the window's place and the focus first.
                QTimer::singleShot(300, form, [form] { Report(*form); });
            }
        }
        return false;
    }

private:
    bool seen_ = false;
};

void Watch() {
    // Owned by the application, so that it goes with it when the program ends.
    qApp->installEventFilter(new FirstPaint(qApp));
    QTimer::singleShot(30000, [] { std::_Exit(3); });  // never hang
}
Q_COREAPP_STARTUP_FUNCTION(Watch)

}  // namespace

int main(int argc, char** argv) {
    return footing::runtime::Run(argc, argv, footing::ui::Form1());
}
