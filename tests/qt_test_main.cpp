// The main of every window test: an application object before any widget, headless unless
// told otherwise (listing the tests at build time has no display either), and a guard that
// no test can hang on a modal box that nobody answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// A modal box left open this long was opened by a test that does not answer it: the test
// fails at once and the box is closed, instead of the run hanging until ctest's timeout.
constexpr qint64 kUnansweredBoxMilliseconds = 20'000;

class UnansweredBoxGuard : public QObject {
public:
    UnansweredBoxGuard() {
        timer_.setInterval(250);
        connect(&timer_, &QTimer::timeout, this, &UnansweredBoxGuard::Check);
        timer_.start();
    }

private:
    void Check() {
        QWidget* box = QApplication::activeModalWidget();
        if (box != open_) {
            open_ = box;
            since_.start();
            return;
        }
        if (box == nullptr || since_.elapsed() < kUnansweredBoxMilliseconds) {
            return;
        }
        ADD_FAILURE() << "a modal box (\"" << box->windowTitle().toStdString()
                      << "\") stayed open " << kUnansweredBoxMilliseconds / 1000
                      << " s without an answer; closed it";
        if (auto* dialog = qobject_cast<QDialog*>(box)) {
            dialog->reject();
        } else {
            box->close();
        }
        open_ = nullptr;
    }

    QTimer timer_;
    QPointer<QWidget> open_;
    QElapsedTimer since_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The print button takes its no-printer path when a test is run by hand too; the one
    // test that prints starts a scheduler of its own.
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER")) {
        qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    }
    QApplication app(argc, argv);
    // Each test closes its own forms; the application lives on for the next one.
    QApplication::setQuitOnLastWindowClosed(false);
    const UnansweredBoxGuard guard;
    return RUN_ALL_TESTS();
}
