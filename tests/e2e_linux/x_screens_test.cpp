// An X server with two screens and DISPLAY naming the second (":N.1"): every window of the
// program, its dialogs and its chart, comes on that screen, and neither screen's mode changes
// under a request for one that SDL cannot make there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e_linux/x_session.h"
#include "tests/support/chart_projection.h"
#include "tests/support/programs.h"

namespace {
bool SameMode(DisplayModeSize a, DisplayModeSize b) {
    return a.width == b.width && a.height == b.height;
}

class SecondScreen : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartXSession(first, 1024, 768, {"-screen", "1", "800x600x24"}));
        second = first;
        second.display = first.display + ".1";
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
    // The chart window on the second screen, once it has the focus and shows its yellow axes.
    Window WaitForChart() {
        const Pixel axis = ProjectChartPoint(0, 3, 640, 480);
        for (int tries = 0; tries < 1000; ++tries) {
            const std::vector<Window> windows = ChartWindows(second, pid);
            if (windows.size() == 1 && HasFocus(second, windows[0])) {
                const WindowGeometry g = GeometryOf(second, windows[0]);
                if (ScreenColorNear(second, g.x + axis.column, g.y + axis.row, 0xFFFF00))
                    return windows[0];
            }
            Pause(0.01);
        }
        return 0;
    }
    bool NothingOnTheFirstScreen() {
        return ChartWindows(first, pid).empty() &&
               TopLevelWindows(first, StartupCaptionText).empty() &&
               TopLevelWindows(first, " GL").empty();
    }
    XSession first, second;
    pid_t pid = 0;
};

TEST_F(SecondScreen, TheQuestionTheFallbackAndTheChartComeOnTheNamedScreen) {
    ASSERT_TRUE(OfferDisplayMode(second, 640, 480));
    Start();
    const Window question = WaitForWindow(second, StartupCaptionText);
    ASSERT_NE(question, 0u) << "no question on screen 1";
    EXPECT_TRUE(NothingOnTheFirstScreen());
    PressKey(second, question, "Return");  // Yes: 640 x 480, which SDL cannot set on screen 1
    const Window fallback = WaitForWindow(second, " GL");
    ASSERT_NE(fallback, 0u) << "no fallback question on screen 1";
    EXPECT_TRUE(NothingOnTheFirstScreen());
    PressKey(second, fallback, "Return");  // Yes: a window
    const Window chart = WaitForChart();
    ASSERT_NE(chart, 0u) << "no chart on screen 1";
    EXPECT_TRUE(NothingOnTheFirstScreen());
    EXPECT_TRUE(SameMode(CurrentDisplayMode(first), {1024, 768}));
    EXPECT_TRUE(SameMode(CurrentDisplayMode(second), {800, 600}));
    PressKey(second, chart, "Escape");
    EXPECT_EQ(WaitForExit(pid, 10), 0);
}
}  // namespace
