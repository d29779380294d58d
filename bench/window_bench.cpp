// From a click on "Design" to the window's repaint, default inputs, offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include "runtime/form.h"
#include "ui/form1.h"

namespace {

void DesignClickToRepaint(benchmark::State& state) {
    forms::Form form(ui::Form1());
    form.show();
    QWidget* design = form.windowedControl("Command1");
    for (auto _ : state) {
        QTest::mouseClick(design, Qt::LeftButton);
        QApplication::processEvents();  // delivers the repaint the click asked for
    }
}
BENCHMARK(DesignClickToRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
