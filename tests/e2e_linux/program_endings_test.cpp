// The native programs end cleanly whatever happens around them: a termination signal in full
// screen or while a box waits for its answer, standard streams closed at start.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "tests/e2e_linux/x_session.h"
#include "tests/support/chart_projection.h"
#include "tests/support/programs.h"

namespace {
const char* const Question = StartupCaptionText;
const int ScreenWidth = 1024, ScreenHeight = 768;

std::string PathOf(const char* program) { return std::string(KINORA_PROGRAM_DIR "/") + program; }

// GTK told to use a backend it does not have, and no zenity on PATH: SDL's own boxes.
std::vector<std::string> SdlBoxesOnly() {
    return {"GDK_BACKEND=none", "PATH=" + RunFilePath("no-programs")};
}

bool SameMode(DisplayModeSize a, DisplayModeSize b) {
    return a.width == b.width && a.height == b.height;
}

class Ending : public testing::Test {
protected:
    void TearDown() override {
        KillIfRunning(pid);
        StopXSession(x);
    }
    // The chart window, once it is the only one, has the focus and shows its yellow axes.
    Window WaitForChart(Window old = 0) {
        return ::WaitForChart(x, pid, old);
    }
    // From now on every window made on the display is counted.
    void CountNewWindows() {
        XSelectInput(x.connection, DefaultRootWindow(x.connection), SubstructureNotifyMask);
        XSync(x.connection, False);
    }
    int NewWindows() {
        XSync(x.connection, False);
        int made = 0;
        XEvent event;
        while (XCheckTypedEvent(x.connection, CreateNotify, &event)) ++made;
        return made;
    }

    XSession x;
    pid_t pid = 0;
};

struct Request {
    const char* name;
    int signal;
};

void PrintTo(const Request& r, std::ostream* out) { *out << r.name; }

const Request Requests[] = {
    {"hangup", SIGHUP}, {"terminate", SIGTERM}, {"interrupt", SIGINT}, {"quit", SIGQUIT}};

class EveryRequestToEnd : public Ending, public testing::WithParamInterface<Request> {};

// A display that offers 640 x 480 besides its own mode: Yes switches it, and the end gives it
// back, as ESC does.
TEST_P(EveryRequestToEnd, InFullScreenEndsWithZeroAndGivesTheModeBack) {
    ASSERT_TRUE(StartXSession(x, ScreenWidth, ScreenHeight));
    ASSERT_TRUE(OfferDisplayMode(x, 640, 480));
    const DisplayModeSize own = CurrentDisplayMode(x);
    ASSERT_TRUE(SameMode(own, {ScreenWidth, ScreenHeight}));
    pid = StartProgram(x, PathOf("kinora"));
    const Window question = WaitForWindow(x, Question);
    ASSERT_NE(question, 0u);
    PressKey(x, question, "Return");  // Yes
    ASSERT_NE(WaitForChart(), 0u);
    ASSERT_TRUE(SameMode(CurrentDisplayMode(x), {640, 480})) << "the mode was not switched";
    const double signalled = MonotonicSeconds();
    kill(pid, GetParam().signal);
    // 3 s: ten times the longest of 700 ends after a signal measured on a machine at a load
    // average of 70 (15 cores): 0.31 s.
    EXPECT_EQ(WaitForExit(pid, 3), 0);
    std::printf("ended %.0f ms after the signal\n", (MonotonicSeconds() - signalled) * 1000);
    EXPECT_TRUE(ChartWindows(x, pid).empty());
    const DisplayModeSize after = CurrentDisplayMode(x);
    EXPECT_TRUE(SameMode(after, own)) << after.width << " x " << after.height;
}

INSTANTIATE_TEST_SUITE_P(Signals, EveryRequestToEnd, testing::ValuesIn(Requests),
                         [](const testing::TestParamInfo<Request>& info) {
                             return std::string(info.param.name);
                         });

// Each box the program may wait at, the desktop's dialog and SDL's box, each with one of the
// requests: the box goes, no window is made, the mode stays, and the program ends at once, with
// 0 at a question as after ESC, with 1 at the notice of a failure.
enum class Box { Question, Fallback, Notice };

struct WaitingBox {
    const char* name;
    Box box;
    bool sdlBoxes;
    int signal;
};

void PrintTo(const WaitingBox& w, std::ostream* out) { *out << w.name; }

class EveryWaitingBox : public Ending, public testing::WithParamInterface<WaitingBox> {
protected:
    // The box the case waits at, once it is up.
    Window ShowBox() {
        const WaitingBox& w = GetParam();
        const std::vector<std::string> environment =
            w.sdlBoxes ? SdlBoxesOnly() : std::vector<std::string>{};
        pid = StartProgram(x, PathOf("kinora"), environment);
        const Window question = WaitForWindow(x, Question);
        if (w.box == Box::Question || !question) return question;
        PressKey(x, question, "Escape");  // No: a window
        const Window chart = WaitForChart();
        if (!chart) return 0;
        PressKey(x, chart, "F1");  // no 640 x 480 mode here: the fallback question
        const Window fallback = WaitForWindow(x, FallbackCaption);
        if (w.box == Box::Fallback || !fallback) return fallback;
        PressKey(x, fallback, "Escape");  // No: the notice
        return WaitForWindow(x, "ERROR");
    }
};

TEST_P(EveryWaitingBox, ClosesAndEndsAtOnceWithNoWindowMade) {
    ASSERT_TRUE(StartXSession(x, ScreenWidth, ScreenHeight));
    // At the question a Yes would switch to this mode.
    if (GetParam().box == Box::Question) {
        ASSERT_TRUE(OfferDisplayMode(x, 640, 480));
    }
    const Window box = ShowBox();
    ASSERT_NE(box, 0u) << "the box did not come";
    Pause(0.3);  // the box waits for its answer
    CountNewWindows();
    const double signalled = MonotonicSeconds();
    kill(pid, GetParam().signal);
    // 3 s: ten times the longest of 700 ends after a signal measured on a machine at a load
    // average of 70 (15 cores): 0.31 s.
    EXPECT_EQ(WaitForExit(pid, 3), GetParam().box == Box::Notice ? 1 : 0);
    std::printf("ended %.0f ms after the signal\n", (MonotonicSeconds() - signalled) * 1000);
    EXPECT_FALSE(WindowExists(x, box)) << "the box stayed";
    EXPECT_EQ(NewWindows(), 0);
    EXPECT_TRUE(ChartWindows(x, pid).empty());
    EXPECT_TRUE(SameMode(CurrentDisplayMode(x), {ScreenWidth, ScreenHeight}));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, EveryWaitingBox,
    testing::Values(WaitingBox{"desktop_question_hangup", Box::Question, false, SIGHUP},
                    WaitingBox{"sdl_question_terminate", Box::Question, true, SIGTERM},
                    WaitingBox{"desktop_fallback_interrupt", Box::Fallback, false, SIGINT},
                    WaitingBox{"sdl_fallback_quit", Box::Fallback, true, SIGQUIT},
                    WaitingBox{"desktop_notice_terminate", Box::Notice, false, SIGTERM},
                    WaitingBox{"sdl_notice_hangup", Box::Notice, true, SIGHUP}),
    [](const testing::TestParamInfo<WaitingBox>& info) { return std::string(info.param.name); });

// Started with standard input, output and error closed, the program writes its question to
// standard error (SDL's box, and an X server with no fonts for it): it shows its chart and ESC
// still ends it with 0.
TEST_F(Ending, StartedWithoutStandardStreamsItShowsTheChartAndEscapeEndsWithZero) {
    ASSERT_TRUE(StartXSession(x, 640, 480, {"-fp", "built-ins"}));
    pid = StartProgramWithoutStandardStreams(x, PathOf("kinora"), SdlBoxesOnly());
    const Window chart = WaitForChart();
    ASSERT_NE(chart, 0u);
    PressKey(x, chart, "Escape");
    EXPECT_EQ(WaitForExit(pid, 10), 0);
}
}  // namespace
