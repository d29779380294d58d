// The main of every window test: an application object before any widget, headless unless
// told otherwise (listing the tests at build time has no display either).
#include <gtest/gtest.h>

#include <QApplication>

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
    return RUN_ALL_TESTS();
}
