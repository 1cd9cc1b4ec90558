// The installed programs, each started from its installed desktop entry's Exec line as a menu
// starts it, on Xvfb: the question, No, the chart, ESC, exit 0. The package test runs this
// between installing the package and purging it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e_linux/dialog_reader.h"
#include "tests/e2e_linux/x_session.h"
#include "tests/support/chart_projection.h"
#include "tests/support/picture_landmarks.h"
#include "tests/support/programs.h"

namespace {
const char* const Applications = "/usr/share/applications";

// The program an entry's Exec line starts: the first word, unescaped as the key file says, then
// unquoted as the Exec line says; empty when there is none.
std::string ExecProgram(const std::string& entry) {
    const std::string text = ReadFile(entry);
    const size_t at = text.find("\nExec=");
    if (at == std::string::npos) return "";
    const std::string line = text.substr(at + 6, text.find('\n', at + 6) - (at + 6));
    std::string value;
    for (size_t i = 0; i < line.size(); ++i) value += line[i] == '\\' && i + 1 < line.size() ? line[++i] : line[i];
    if (value.empty() || value[0] != '"') return value.substr(0, value.find(' '));
    std::string program;
    for (size_t i = 1; i < value.size() && value[i] != '"'; ++i)
        program += value[i] == '\\' && i + 1 < value.size() ? value[++i] : value[i];
    return program;
}

class InstalledProgram : public testing::TestWithParam<TestProgram> {
protected:
    void TearDown() override {
        KillIfRunning(pid);
        StopXSession(x);
    }
    XSession x;
    pid_t pid = 0;
};

TEST_P(InstalledProgram, StartedFromItsDesktopEntryItAsksNoGivesTheChartAndEscapeEndsWithZero) {
    const TestProgram& program = GetParam();
    const std::string path = ExecProgram(std::string(Applications) + "/" + program.name + ".desktop");
    ASSERT_EQ(path, std::string("/usr/bin/") + program.name);
    ASSERT_TRUE(StartXSession(x, 1024, 768));
    pid = StartProgram(x, path);
    const Window question = WaitForWindow(x, StartupCaptionText);
    ASSERT_NE(question, 0u) << "no question";
    EXPECT_EQ(ReadDialog(x, program.name),
              (std::vector<std::string>{StartupCaptionText, program.question}));
    PressKey(x, question, "Escape");  // No

    // The chart window, once it has the focus and its axis is drawn.
    const Pixel axis = ProjectChartPoint(0, 3, 640, 480);
    Window chart = 0;
    for (int tries = 0; tries < 1000 && !chart; ++tries) {
        const std::vector<Window> windows = ChartWindows(x, pid);
        if (windows.size() == 1 && HasFocus(x, windows[0])) {
            const WindowGeometry g = GeometryOf(x, windows[0]);
            if (ScreenColorNear(x, g.x + axis.column, g.y + axis.row, 0xFFFF00)) chart = windows[0];
        }
        Pause(0.01);
    }
    ASSERT_NE(chart, 0u) << "no chart window";
    EXPECT_EQ(WindowTitle(x, chart), ChartTitleText);
    const WindowGeometry g = GeometryOf(x, chart);
    EXPECT_EQ(g.width, 640);
    EXPECT_EQ(g.height, 480);
    Pause(0.3);
    const std::vector<uint8_t> rgb = ScreenPicture(x, g.x, g.y, 640, 480);
    ASSERT_FALSE(rgb.empty()) << "the screen cannot be read";
    EXPECT_EQ(PictureFaults(*program.variant, {rgb.data(), 640, 480, 3}, PictureColor::Yellow),
              std::vector<std::string>{});
    PressKey(x, chart, "Escape");
    EXPECT_EQ(WaitForExit(pid, 10), 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, InstalledProgram, testing::ValuesIn(TestPrograms), CaseNames());
}  // namespace
