// Frames per second on real Mesa (llvmpipe, single-threaded) offscreen at 640 x 480: a full
// kinora frame against a frame that only clears.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/recording_reporter.h"
#include "chart/renderer.h"
#include "chart/variants.h"
#include "platform/gl.h"
#include "tests/doubles/offscreen_gl.h"

namespace {
// The context has to be current before the GL calls that follow; on failure none of them run.
bool Open() {
    if (!OpenOffscreenContext(640, 480)) return false;
    ResizeViewport(640, 480);
    InitRenderState();
    return true;
}

void BM_MesaKinoraFrame(benchmark::State& state) {
    if (!Open()) {
        state.SkipWithError("no offscreen Mesa context");
        return;
    }
    for (auto _ : state) {
        RenderFrame(FourOxygenIsotherms);
        // Waits until the frame is drawn; without it the timing could stop with work still queued.
        glFinish();
    }
    // kIsRate divides the iterations by the elapsed time, which is wall time because of
    // UseRealTime.
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    CloseOffscreenContext();
}
BENCHMARK(BM_MesaKinoraFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Has the same set-up and the same clear as RenderFrame, so what a full frame costs beyond this is
// its transform and drawing.
void BM_MesaClearOnlyFrame(benchmark::State& state) {
    if (!Open()) {
        state.SkipWithError("no offscreen Mesa context");
        return;
    }
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    CloseOffscreenContext();
}
BENCHMARK(BM_MesaClearOnlyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A run that was skipped or filtered out leaves no counter; operator[] then yields 0 and the
    // ratio is not printed.
    const double full = reporter.runs["BM_MesaKinoraFrame"].counters["fps"];
    const double clear = reporter.runs["BM_MesaClearOnlyFrame"].counters["fps"];
    // Cost is the inverse of the rate: 1000 fps clearing and 250 fps full give 4.00 x.
    if (full > 0 && clear > 0)
        std::printf(
            "\nMesa llvmpipe 640x480: full kinora frame %.0f fps, clear-only frame %.0f fps"
            " (a full frame costs %.2f x a clear)\n",
            full, clear, clear / full);
    benchmark::Shutdown();
    return 0;
}
