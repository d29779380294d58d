// From the start of a process (exec) to its window's first paint, the program against a
// bare Qt window of the same size with a dozen widgets, taken turn about in the same run.
// The platform plugin is QT_QPA_PLATFORM's, offscreen when unset; the label names it.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <optional>
#include <string>

namespace {

struct Start {
    double milliseconds = 0;
    double peakKb = 0;
    std::string platform;
};

std::optional<Start> StartAndPaint(const char* probe) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains("QT_QPA_PLATFORM")) {
        environment.insert("QT_QPA_PLATFORM", "offscreen");
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    const auto started = std::chrono::steady_clock::now().time_since_epoch();
    process.start(probe, {});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return std::nullopt;
    }
    const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() < 3) {
        return std::nullopt;
    }
    const double paintedNs = figures[0].toDouble();
    const double startedNs =
        static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(started).count());
    return Start{(paintedNs - startedNs) / 1e6, figures[1].toDouble(), figures[2].toStdString()};
}

void StartupAgainstABareWindow(benchmark::State& state) {
    double program = 0;
    double bare = 0;
    double peakKb = 0;
    std::string platform;
    for (auto _ : state) {
        const std::optional<Start> yardstick = StartAndPaint(BARE_WINDOW_PROBE_PATH);
        const std::optional<Start> own = StartAndPaint(STARTUP_PROBE_PATH);
        if (!yardstick || !own) {
            state.SkipWithError("a probe failed");
            return;
        }
        state.SetIterationTime(own->milliseconds / 1000.0);
        program += own->milliseconds;
        bare += yardstick->milliseconds;
        peakKb = std::max(peakKb, own->peakKb);
        platform = own->platform;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bare / n;
    state.counters["ratio"] = program / bare;
    state.counters["peak_MB"] = peakKb / 1024.0;
    state.SetLabel("platform " + platform);
}
BENCHMARK(StartupAgainstABareWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
