// main() to the first paint of the window, offscreen, in a fresh process each time.
#include <benchmark/benchmark.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

void WindowStartup(benchmark::State& state) {
    double peakKb = 0;
    for (auto _ : state) {
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        probe.setProcessEnvironment(environment);
        probe.start(STARTUP_PROBE_PATH, {});
        if (!probe.waitForFinished(30000) || probe.exitCode() != 0) {
            state.SkipWithError("the startup probe failed");
            return;
        }
        const QList<QByteArray> figures = probe.readAllStandardOutput().trimmed().split(' ');
        state.SetIterationTime(figures.value(0).toDouble() / 1000.0);
        peakKb = std::max(peakKb, figures.value(1).toDouble());
    }
    state.counters["peak_MB"] = peakKb / 1024.0;
}
BENCHMARK(WindowStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
