// The program's own start, ended at the window's first paint (see first_paint_report.h).
#include "bench/first_paint_report.h"
#include "runtime/form.h"
#include "ui/form1.h"

namespace {

void WatchFirstPaint() {
    qApp->installEventFilter(new bench::FirstPaint<footing::runtime::Form>);
}
Q_COREAPP_STARTUP_FUNCTION(WatchFirstPaint)

}  // namespace

int main(int argc, char** argv) {
    return footing::runtime::Run(argc, argv, footing::ui::Form1());
}
