// An X server with two screens and DISPLAY naming the second (":N.1"): every window of the
// program, its dialogs and its chart, comes on that screen, and so does the mode change: the
// second screen switches to 640 x 480 where it offers that mode and gets its own back at F1, ESC
// and a death, while the first keeps its own throughout. Where the second does not offer it, the
// fallback question comes there and no mode changes.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e_linux/x_session.h"
#include "tests/support/chart_projection.h"
#include "tests/support/programs.h"

namespace {
const DisplayModeSize FirstOwn = {1024, 768}, SecondOwn = {800, 600}, Lent = {640, 480};

bool SameMode(DisplayModeSize a, DisplayModeSize b) {
    return a.width == b.width && a.height == b.height;
}

std::string Text(DisplayModeSize m) {
    return std::to_string(m.width) + " x " + std::to_string(m.height);
}

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class SecondScreen : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            StartXSession(first, FirstOwn.width, FirstOwn.height, {"-screen", "1", "800x600x24"}));
        second = first;
        second.display = first.display + ".1";
        second.width = SecondOwn.width;
        second.height = SecondOwn.height;
        second.connection = XOpenDisplay(second.display.c_str());
        ASSERT_NE(second.connection, nullptr);
        ASSERT_EQ(DefaultScreen(second.connection), 1);
    }
    void TearDown() override {
        KillIfRunning(pid);
        if (second.connection) XCloseDisplay(second.connection);
        second = XSession{};
        StopXSession(first);
    }
    // Started on the second screen, and known by name on the first too.
    void Start() {
        pid = StartProgram(second, KINORA_PROGRAM_DIR "/kinora");
        first.programs = second.programs;
    }
    // The chart window on the second screen other than `old`, once it has the focus and shows
    // its yellow axes.
    Window WaitForChart(Window old = 0) {
        return ::WaitForChart(second, pid, old);
    }
    // Yes answered to the question on the second screen, nothing of it on the first.
    void AnswerYes() {
        const Window question = WaitForWindow(second, StartupCaptionText);
        ASSERT_NE(question, 0u) << "no question on screen 1";
        EXPECT_TRUE(NothingOnTheFirstScreen());
        PressKey(second, question, "Return");
    }
    // The chart covering the second screen in 640 x 480, the first screen as it was.
    Window WaitForFullScreenChart(Window old = 0) {
        const double end = Now() + 10;
        while (Now() < end && !SameMode(CurrentDisplayMode(second), Lent)) Pause(0.01);
        EXPECT_TRUE(SameMode(CurrentDisplayMode(second), Lent))
            << "screen 1 shows " << Text(CurrentDisplayMode(second));
        second.width = Lent.width;
        second.height = Lent.height;
        const Window chart = WaitForChart(old);
        EXPECT_NE(chart, 0u) << "no chart on screen 1";
        if (chart) {
            const WindowGeometry g = GeometryOf(second, chart);
            EXPECT_TRUE(IsFullScreen(second, chart))
                << "the chart is " << g.width << " x " << g.height << " at " << g.x << ", " << g.y
                << (CursorVisibleOver(second, chart) ? ", the cursor over it" : "");
        }
        EXPECT_TRUE(SameMode(CurrentDisplayMode(first), FirstOwn))
            << "screen 0 shows " << Text(CurrentDisplayMode(first));
        EXPECT_TRUE(NothingOnTheFirstScreen());
        return chart;
    }
    // Seconds from `from` until the second screen shows its own mode, or -1 with what it showed.
    double WaitForOwnMode(double from, double timeoutSeconds) {
        while (Now() < from + timeoutSeconds && !SameMode(CurrentDisplayMode(second), SecondOwn))
            Pause(0.001);
        second.width = SecondOwn.width;
        second.height = SecondOwn.height;
        if (SameMode(CurrentDisplayMode(second), SecondOwn)) return Now() - from;
        ADD_FAILURE() << "after " << timeoutSeconds << " s screen 1 shows "
                      << Text(CurrentDisplayMode(second));
        return -1;
    }
    bool NothingOnTheFirstScreen() {
        return ChartWindows(first, pid).empty() &&
               TopLevelWindows(first, StartupCaptionText).empty() &&
               TopLevelWindows(first, FallbackCaption).empty();
    }
    XSession first, second;
    pid_t pid = 0;
};

TEST_F(SecondScreen, YesSwitchesTheNamedScreenAndF1AndEscGiveItsModeBack) {
    ASSERT_TRUE(OfferDisplayMode(second, Lent.width, Lent.height));
    Start();
    AnswerYes();
    const Window full = WaitForFullScreenChart();
    ASSERT_NE(full, 0u);

    PressKey(second, full, "F1");  // a window, in the screen's own mode
    const double toWindow = Now();
    const Window window = WaitForChart(full);
    ASSERT_NE(window, 0u) << "no chart window after F1";
    WaitForOwnMode(toWindow, 1);
    EXPECT_FALSE(IsFullScreen(second, window));
    EXPECT_TRUE(SameMode(CurrentDisplayMode(first), FirstOwn));

    PressKey(second, window, "F1");  // full screen again, with no question
    const Window again = WaitForFullScreenChart(window);
    ASSERT_NE(again, 0u);
    PressKey(second, again, "Escape");
    const double escaped = Now();
    EXPECT_EQ(WaitForExit(pid, 10), 0);
    WaitForOwnMode(escaped, 1);
    EXPECT_TRUE(SameMode(CurrentDisplayMode(first), FirstOwn));
}

TEST_F(SecondScreen, ADeathInFullScreenGivesTheNamedScreenItsModeBack) {
    ASSERT_TRUE(OfferDisplayMode(second, Lent.width, Lent.height));
    Start();
    AnswerYes();
    ASSERT_NE(WaitForFullScreenChart(), 0u);
    const double killed = Now();
    kill(pid, SIGKILL);
    ASSERT_EQ(WaitForExit(pid, 10), 128 + SIGKILL);
    const double back = WaitForOwnMode(killed, 1);
    if (back >= 0) std::printf("screen 1's mode back %.0f ms after the kill\n", back * 1000);
    EXPECT_TRUE(SameMode(CurrentDisplayMode(first), FirstOwn));
}

// The first screen offers 640 x 480, the named one does not: its modes are the ones asked.
TEST_F(SecondScreen, WithoutTheModeOnTheNamedScreenTheFallbackAndTheChartComeThere) {
    ASSERT_TRUE(OfferDisplayMode(first, Lent.width, Lent.height));
    Start();
    AnswerYes();
    const Window fallback = WaitForWindow(second, FallbackCaption);
    ASSERT_NE(fallback, 0u) << "no fallback question on screen 1";
    EXPECT_TRUE(NothingOnTheFirstScreen());
    PressKey(second, fallback, "Return");  // Yes: a window
    const Window chart = WaitForChart();
    ASSERT_NE(chart, 0u) << "no chart on screen 1";
    EXPECT_TRUE(NothingOnTheFirstScreen());
    EXPECT_TRUE(SameMode(CurrentDisplayMode(first), FirstOwn));
    EXPECT_TRUE(SameMode(CurrentDisplayMode(second), SecondOwn));
    PressKey(second, chart, "Escape");
    EXPECT_EQ(WaitForExit(pid, 10), 0);
}
}  // namespace
