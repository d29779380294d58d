#pragma once

// What both startup probes print at their window's first paint, in one line: the monotonic
// clock then (nanoseconds; the same clock the benchmark read before it started the
// process), the process's peak memory in kB and the platform plugin.
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>

namespace bench {

inline long PeakMemoryKb() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').front().toLong();
        }
    }
    return -1;
}

/// Reports the first paint of a top-level widget of type Window and ends the program.
template <typename Window>
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Paint && qobject_cast<Window*>(watched)) {
            done_ = true;
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            // After the paint has gone to the screen.
            QTimer::singleShot(0, qApp, [now] {
                std::printf("%lld %ld %s\n",
                            static_cast<long long>(
                                std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                            PeakMemoryKb(), qPrintable(QGuiApplication::platformName()));
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool done_ = false;
};

}  // namespace bench
