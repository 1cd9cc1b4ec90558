// The native programs end cleanly whatever happens around them: standard streams closed at
// start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e_linux/x_session.h"
#include "tests/support/chart_projection.h"
#include "tests/support/programs.h"

namespace {
const unsigned long Yellow = 0xFFFF00;

std::string PathOf(const char* program) { return std::string(KINORA_PROGRAM_DIR "/") + program; }

// GTK told to use a backend it does not have, and no zenity on PATH: SDL's own boxes.
std::vector<std::string> SdlBoxesOnly() {
    return {"GDK_BACKEND=none", "PATH=" + RunFilePath("no-programs")};
}

class Ending : public testing::Test {
protected:
    void TearDown() override {
        KillIfRunning(pid);
        StopXSession(x);
    }
    // The chart window, once it is the only one, has the focus and shows its yellow axes.
    Window WaitForChart(Window old = 0) {
        const Pixel axis = ProjectChartPoint(0, 3, 640, 480);
        for (int tries = 0; tries < 1000; ++tries) {
            const std::vector<Window> windows = TopLevelWindows(x, "Kinora");
            if (windows.size() == 1 && windows[0] != old && HasFocus(x, windows[0])) {
                const WindowGeometry g = GeometryOf(x, windows[0]);
                if (ScreenColorNear(x, g.x + axis.column, g.y + axis.row, Yellow))
                    return windows[0];
            }
            Pause(0.01);
        }
        return 0;
    }

    XSession x;
    pid_t pid = 0;
};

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
