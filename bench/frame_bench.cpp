// The program's own cost against the irreducible work of its picture: density evaluations
// and curve sampling; one kinora frame against a GL that does nothing (linked in place of the
// real one), against a bare loop of the frame's 800 exp evaluations; heap allocations per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/recording_reporter.h"
#include "chart/renderer.h"
#include "chart/speed_curve.h"
#include "chart/variants.h"
#include "model/physical_constants.h"
#include "model/speed_density.h"
#include "platform/gl.h"
#include "tests/doubles/allocation_counter.h"

namespace {
void BM_MaxwellSpeedDensity(benchmark::State& state) {
    float v = 5.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MaxwellSpeedDensity(373.0f, 0.032f, v));
        v = v < 1990.0f ? v + 10.0f : 5.0f;
    }
}
BENCHMARK(BM_MaxwellSpeedDensity);

void BM_SpeedCurveSegments(benchmark::State& state) {
    SpeedCurve curve;
    for (auto _ : state) {
        SpeedCurveSegments(Oxygen373K.curves[0], Oxygen373K.firstSpeed, curve);
        benchmark::DoNotOptimize(curve.segments[199].to.y);
    }
}
BENCHMARK(BM_SpeedCurveSegments);

// The floor: the exponentials of one kinora frame, with nothing else around them.
void BM_Floor800Exp(benchmark::State& state) {
    std::vector<double> exponents;
    for (const CurveSpec& c : FourOxygenIsotherms.curves) {
        const float m = c.molarMassKgPerMol / AvogadroNumber;
        for (float v = FourOxygenIsotherms.firstSpeed; v < 2000.0f; v += 10.0f)
            exponents.push_back((v * v * -m) / (2.0f * BoltzmannConstant * c.temperatureK));
    }
    for (auto _ : state) {
        double sum = 0;
        for (double e : exponents) sum += std::exp(e);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Floor800Exp);

// What the GL calls of one kinora frame's axes and curves cost by themselves: 2,414 calls, the
// axes' 4 vertices and 800 curve segments of a colour and two vertices each, in 5 line blocks.
void BM_FrameGlCallsAlone(benchmark::State& state) {
    for (auto _ : state) {
        for (int block = 0; block < 5; ++block) {
            glBegin(GL_LINES);
            const int segments = block == 0 ? 2 : SpeedCurveSegmentCount;
            for (int s = 0; s < segments; ++s) {
                if (block) glColor3f(1.0f, 1.0f, 0.0f);
                glVertex3f(0.0f, 0.0f, 0.0f);
                glVertex3f(float(s), 1.0f, 0.0f);
            }
            glEnd();
        }
    }
}
BENCHMARK(BM_FrameGlCallsAlone);

void BM_KinoraFrameNullGl(benchmark::State& state) {
    RenderFrame(FourOxygenIsotherms);
    const size_t before = HeapAllocations();
    for (auto _ : state) RenderFrame(FourOxygenIsotherms);
    state.counters["allocations_per_frame"] =
        double(HeapAllocations() - before) / double(state.iterations());
}
BENCHMARK(BM_KinoraFrameNullGl);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double frame = reporter.runs["BM_KinoraFrameNullGl"].nanoseconds;
    const double floor = reporter.runs["BM_Floor800Exp"].nanoseconds;
    if (frame > 0 && floor > 0) {
        std::printf(
            "\nown cost of a kinora frame: %.0f ns = %.2f x the floor of 800 exp (%.0f ns)"
            "; target at most 1.5 x\n",
            frame, frame / floor, floor);
        std::printf("heap allocations per frame: %g (target 0)\n",
                    reporter.runs["BM_KinoraFrameNullGl"].counters["allocations_per_frame"]);
    }
    benchmark::Shutdown();
    return 0;
}
