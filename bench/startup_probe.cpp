// The program's own start, ended at the window's first paint: prints the milliseconds from
// main() to that paint and the process's peak memory in kB.
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "runtime/form.h"
#include "ui/form1.h"

namespace {

std::chrono::steady_clock::time_point gMainStarted;

long PeakMemoryKb() {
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

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Paint && qobject_cast<forms::Form*>(watched)) {
            done_ = true;
            QTimer::singleShot(0, qApp, [] {
                const double ms = std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - gMainStarted)
                                      .count();
                std::printf("%.3f %ld\n", ms, PeakMemoryKb());
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool done_ = false;
};

void WatchFirstPaint() {
    qApp->installEventFilter(new FirstPaint);
}
Q_COREAPP_STARTUP_FUNCTION(WatchFirstPaint)

}  // namespace

int main(int argc, char** argv) {
    gMainStarted = std::chrono::steady_clock::now();
    return forms::Run(argc, argv, ui::Form1());
}
