// The window's own speed, offscreen: a click on "Design" to the window's repaint, and the
// page image rendered at the printer's resolution.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QPrinter>
#include <QTest>

#include "runtime/form.h"
#include "runtime/print_image.h"
#include "ui/form1.h"

namespace {

/// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// One iteration: the click, the design it runs, and the turns of the event loop until the
// window has painted. An iteration that ends without a paint is an error, not a figure.
void DesignClickToRepaint(benchmark::State& state) {
    footing::runtime::Form form(footing::ui::Form1());
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        state.SkipWithError("the window was never shown");
        return;
    }
    PaintCounter counter;
    form.installEventFilter(&counter);
    QWidget* design = form.windowedControl("Command1");
    for (auto _ : state) {
        const int before = counter.paints;
        QTest::mouseClick(design, Qt::LeftButton);
        for (int turn = 0; turn < 100 && counter.paints == before; ++turn) {
            QApplication::processEvents();
        }
        if (counter.paints == before) {
            state.SkipWithError("the window did not repaint after the click");
            return;
        }
    }
    state.SetLabel("platform " + QGuiApplication::platformName().toStdString());
}
BENCHMARK(DesignClickToRepaint)->Unit(benchmark::kMicrosecond);

// The page image of a designed window for an A4 sheet at the page resolution.
void PageImageAt300Dpi(benchmark::State& state) {
    footing::runtime::Form form(footing::ui::Form1());
    form.show();
    QTest::mouseClick(form.windowedControl("Command1"), Qt::LeftButton);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    footing::runtime::LayOutPage(printer, form.size());
    const footing::runtime::PagePlacement place =
        footing::runtime::PlaceOnPage(printer, form.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(form.windowImage(place.ratio));
    }
    const QImage image = form.windowImage(place.ratio);
    state.counters["width_px"] = image.width();
    state.counters["height_px"] = image.height();
}
BENCHMARK(PageImageAt300Dpi)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
