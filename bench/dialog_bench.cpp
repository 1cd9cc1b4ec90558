// What the start-up question costs a person: from starting the program on a private Xvfb (with
// its session bus) to the question drawn on the screen, as the desktop's GTK dialog and as
// SDL's box (where GTK cannot open the display). Both include the program's own start and
// SDL's; the difference is the dialog's.
#include <benchmark/benchmark.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/recording_reporter.h"
#include "tests/e2e_linux/x_session.h"
#include "tests/support/programs.h"

namespace {
XSession s_session;

// The question's window, mapped and no longer of one colour: its words are on the screen.
bool QuestionDrawn() {
    for (const Window window : TopLevelWindows(s_session, StartupCaptionText)) {
        const std::vector<unsigned long> pixels = WindowPixels(s_session, window);
        for (const unsigned long pixel : pixels)
            if (pixel != pixels[0]) return true;
    }
    return false;
}

void TimeTheQuestion(benchmark::State& state, const std::vector<std::string>& environment) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid =
            StartProgram(s_session, KINORA_PROGRAM_DIR "/kinora", environment, "/dev/null");
        bool drawn = false;
        while (!(drawn = QuestionDrawn()) &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
            Pause(0.001);
        const auto end = std::chrono::steady_clock::now();
        // Answered No, then ended: SDL shows its box from a process of its own, which a killed
        // program would leave behind.
        for (const Window window : TopLevelWindows(s_session, StartupCaptionText))
            PressKey(s_session, window, "Escape");
        while (!TopLevelWindows(s_session, StartupCaptionText).empty()) Pause(0.001);
        kill(pid, SIGKILL);
        WaitForExit(pid, 5);
        if (!drawn) {
            state.SkipWithError("no question drawn");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

void BM_QuestionAsGtkDialog(benchmark::State& state) { TimeTheQuestion(state, {}); }
BENCHMARK(BM_QuestionAsGtkDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_QuestionAsSdlBox(benchmark::State& state) {
    TimeTheQuestion(state, {"GDK_BACKEND=none", "PATH=" + RunFilePath("no-programs")});
}
BENCHMARK(BM_QuestionAsSdlBox)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!StartXSession(s_session, 1024, 768)) {
        std::fprintf(stderr, "dialog_bench: Xvfb did not start\n");
        return 1;
    }
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double gtk = reporter.runs["BM_QuestionAsGtkDialog"].nanoseconds / 1e6;
    const double sdl = reporter.runs["BM_QuestionAsSdlBox"].nanoseconds / 1e6;
    if (gtk > 0 && sdl > 0)
        std::printf("\nthe question drawn: GTK's dialog %.0f ms, SDL's box %.0f ms: %+.0f ms\n", gtk,
                    sdl, gtk - sdl);
    StopXSession(s_session);
    benchmark::Shutdown();
    return 0;
}
