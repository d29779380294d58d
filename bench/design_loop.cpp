// The default design in a plain loop, with the standard library alone, so that the same
// source runs natively and in WebAssembly under Node (scripts/build-web builds it there) and
// bench/web-speed can set the two side by side. Prints the nanoseconds a design takes:
//
//     design_loop            # "default design: 2437 ns (412000 runs in 1.00 s)"
//     design_loop 3          # measure for 3 seconds instead of 1
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/design_run.h"
#include "engine/recording_view.h"

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 1.0;
    footing::RecordingView view = footing::RecordingView::WithWindowDefaults();
    view.SetLogging(false);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    long runs = 0;
    double elapsed = 0;
    int completed = 0;  // read after the loop, so the designs cannot be left out
    // Batches of a thousand, so that the clock is read rarely.
    while (elapsed < seconds) {
        for (int i = 0; i < 1000; ++i) {
            completed += footing::DesignRun(view).completed ? 1 : 0;
        }
        runs += 1000;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    if (completed != runs) {
        std::fprintf(stderr, "design_loop: the default design did not complete\n");
        return 1;
    }
    std::printf("default design: %.0f ns (%ld runs in %.2f s)\n",
                elapsed * 1e9 / static_cast<double>(runs), runs, elapsed);
    return 0;
}
