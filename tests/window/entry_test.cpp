// The program's own entry in a child process: the window centred on the screen, the focus
// in Text1, Enter designs; on an X display, chosen by the program when the user chose no
// platform, even on a Wayland desktop.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStringList>
#include <map>
#include <optional>

#include "tests/support/needs_tool.h"

namespace footing::ui {
namespace {

using Report = std::map<QString, QString>;

// Runs the entry probe with the given environment and waits up to 60 s. Each stdout line of the
// form "key value" becomes a map entry, split at the first space. On timeout the child is killed
// and an empty report comes back, which callers assert against before reading keys.
Report RunProbe(const QProcessEnvironment& environment) {
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(ENTRY_PROBE_PATH, {});
    if (!probe.waitForFinished(60000)) {
        probe.kill();
        ADD_FAILURE() << "the program did not end";
        return {};
    }
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    // Stderr is attached to the exit-code check so a failing probe shows what it printed there.
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    Report report;
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
        const qsizetype blank = line.indexOf(' ');
        // Lines with no space, or starting with one, carry no key and are dropped.
        if (blank > 0) {
            report[QString::fromUtf8(line.left(blank))] = QString::fromUtf8(line.mid(blank + 1));
        }
    }
    return report;
}

// Parses "x y width height" as the probe writes it; any other number of parts yields a null QRect,
// which counts as empty.
QRect ToRect(const QString& text) {
    const QStringList parts = text.split(' ');
    if (parts.size() != 4) {
        return {};
    }
    return {parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()};
}

void ExpectCentredFocusedAndDesigned(const Report& report) {
    // A missing key yields an empty string and so an empty rectangle. The assertion below then
    // fails instead of at() throwing.
    const QRect screen = ToRect(report.count("screen") ? report.at("screen") : QString());
    const QRect window = ToRect(report.count("window") ? report.at("window") : QString());
    ASSERT_FALSE(screen.isEmpty());
    ASSERT_EQ(window.size(), QSize(707, 525)) << "frameless, 10605 x 7875 twips";
    // A one-pixel tolerance allows for QRect::center rounding down when a width or height is even.
    EXPECT_LE(std::abs(window.center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(window.center().y() - screen.center().y()), 1);
    EXPECT_EQ(report.at("focus"), "Text1");
    EXPECT_EQ(report.at("Label14"), "7.65") << "Enter did not design";
    const QStringList green = report.at("green").split(' ');
    ASSERT_EQ(green.size(), 2);
    // More than three quarters of the status labels' pixels must be pure green; with an area of
    // 1000, 751 green pixels pass and 750 do not.
    EXPECT_GT(green[0].toInt(), green[1].toInt() * 3 / 4) << "the checks are not green on screen";
}

QProcessEnvironment BaseEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("CUPS_SERVER", "/nonexistent/cups.sock");
    // With the platform, scale and display choices removed, the program picks its own platform
    // unless a test inserts one back.
    for (const char* chosen :
         {"QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "DISPLAY", "WAYLAND_DISPLAY"}) {
        environment.remove(chosen);
    }
    return environment;
}

TEST(EntryPoint, OffscreenWindowIsCentredWithTheFocusInText1AndEnterDesigns) {
    QProcessEnvironment environment = BaseEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    const Report report = RunProbe(environment);
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report.at("platform"), "offscreen") << "the user's choice of platform stands";
    ExpectCentredFocusedAndDesigned(report);
}

/// An X server of our own on a display it picks itself, gone when this ends.
class PrivateXServer {
public:
    std::optional<QString> start() {
        // Without Xvfb at this path, start returns nothing, and the caller hands that to
        // FOOTING_NEEDS_TOOL.
        if (!QFileInfo::exists("/usr/bin/Xvfb")) {
            return std::nullopt;
        }
        // -displayfd 1 makes Xvfb pick a free display itself and write its number to stdout;
        // -nolisten tcp limits it to local connections.
        server_.start("/usr/bin/Xvfb",
                      {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        // Xvfb writes its display number once it takes connections.
        QByteArray number;
        // Reads until a newline arrives, each wait lasting up to 60 s. A timeout or an exited
        // server ends the loop with no newline. Output "99\n" gives ":99".
        while (!number.contains('\n') && server_.waitForReadyRead(60000)) {
            number += server_.readAllStandardOutput();
        }
        if (!number.contains('\n')) {
            return std::nullopt;
        }
        return ":" + QString::fromLatin1(number.trimmed());
    }

    // Terminates a still-running server and waits up to 5 s for it, so no X server outlives the
    // test.
    ~PrivateXServer() {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            server_.waitForFinished(5000);
        }
    }

private:
    QProcess server_;
};

TEST(EntryPoint, OnAWaylandDesktopWithAnXDisplayTheProgramRunsOnX11) {
    PrivateXServer x;
    const std::optional<QString> display = x.start();
    FOOTING_NEEDS_TOOL(display.has_value(), "an X server of the test's own (Xvfb)");
    QProcessEnvironment environment = BaseEnvironment();
    environment.insert("DISPLAY", *display);
    // The Wayland display name and session type make the environment look like a Wayland desktop.
    // The probe must still report xcb and the Xvfb screen of 1280 x 1024.
    environment.insert("WAYLAND_DISPLAY", "wayland-footing-test");
    environment.insert("XDG_SESSION_TYPE", "wayland");
    const Report report = RunProbe(environment);
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report.at("platform"), "xcb");
    EXPECT_EQ(ToRect(report.at("screen")), QRect(0, 0, 1280, 1024));
    ExpectCentredFocusedAndDesigned(report);
}

}  // namespace
}  // namespace footing::ui
