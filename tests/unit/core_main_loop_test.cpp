// kinora's WinMain over the real shared core of the layers (platform/core/), through the null
// layer: the user's answers, keys, minimise and focus as its host's events, and what the host is
// left with at the end.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/doubles/null_layer.h"
#include "window/chart_window.h"
#include "window/input_state.h"

namespace {
const CoreDisplayMode Desktop = {1024, 768, 32};
const CoreDisplayMode FullScreen16 = {640, 480, 16};

bool operator==(const CoreDisplayMode& a, const CoreDisplayMode& b) {
    return a.width == b.width && a.height == b.height && a.bits == b.bits;
}

// The window the host made last: the program's window of the moment.
intptr_t NewestHostWindow() {
    return g_nullHost.windows.empty() ? 0 : g_nullHost.windows.rbegin()->first;
}

void UserActs(NullEventKind kind, WPARAM key = 0) {
    NullEvent event = {kind, NewestHostWindow()};
    event.key = key;
    g_nullHost.events.push_back(event);
}

class CoreMainLoop : public testing::Test {
protected:
    // The program's globals as a new process has them, and a host whose display has the mode a
    // toggle asks for.
    void SetUp() override {
        std::memset(g_keyDown, 0, sizeof g_keyDown);
        g_isActive = true;
        g_isFullScreen = true;
        ResetNullHost();
        g_nullHost.desktopMode = g_nullHost.currentMode = Desktop;
        g_nullHost.offeredModes = {Desktop, FullScreen16};
    }

    // Nothing left on the host: no window, no context, the display as it was, the cursor shown;
    // nor in the core: the program's class is gone.
    void ExpectNothingLeft() {
        EXPECT_TRUE(g_nullHost.windows.empty());
        EXPECT_TRUE(g_nullHost.contexts.empty());
        EXPECT_EQ(g_nullHost.currentContext, 0);
        EXPECT_TRUE(g_nullHost.currentMode == Desktop);
        EXPECT_TRUE(g_nullHost.cursorShown);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "OpenGL";
        EXPECT_NE(RegisterClassA(&wc), 0) << "the program's class is still registered";
        UnregisterClassA("OpenGL", nullptr);
    }
};

TEST_F(CoreMainLoop, NoAsksForAWindowAndF1TogglesToFullScreenUntilEscape) {
    g_nullHost.boxAnswers = {IDNO};
    NullWindow windowed = {}, fullScreen = {};
    CoreDisplayMode modeInFullScreen = {};
    bool cursorInFullScreen = true;
    int framesWindowed = 0;
    g_nullHost.onWait = [&](int wait) {
        if (wait == 3) {
            windowed = g_nullHost.windows.at(NewestHostWindow());
            framesWindowed = g_nullHost.frames;
            UserActs(NullEventKind::KeyDown, VK_F1);
        }
        if (wait == 6) {
            fullScreen = g_nullHost.windows.at(NewestHostWindow());
            modeInFullScreen = g_nullHost.currentMode;
            cursorInFullScreen = g_nullHost.cursorShown;
            UserActs(NullEventKind::KeyDown, VK_ESCAPE);
        }
    };
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 0);

    ASSERT_EQ(g_nullHost.boxes.size(), 1u);
    EXPECT_FALSE(g_nullHost.boxes[0].wide) << "the core's ANSI code page is 936";
    EXPECT_EQ(g_nullHost.boxes[0].type, UINT(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(windowed.style & WS_POPUP, 0u);
    EXPECT_EQ(windowed.clientWidth, 640);
    EXPECT_EQ(windowed.clientHeight, 480);
    EXPECT_TRUE(windowed.shown && !windowed.minimised);
    EXPECT_EQ(framesWindowed, 2);
    EXPECT_NE(fullScreen.style & WS_POPUP, 0u);
    EXPECT_TRUE(fullScreen.shown && !fullScreen.minimised);
    EXPECT_TRUE(modeInFullScreen == FullScreen16) << "the toggle asks for 16 bits";
    EXPECT_FALSE(cursorInFullScreen);
    EXPECT_EQ(g_nullHost.frames, 4);
    EXPECT_EQ(g_nullHost.nextWindow, 3) << "two windows made";
    ExpectNothingLeft();
}

// Minimised, the program draws nothing, though the focus then goes elsewhere, and ESC waits for
// the restore.
TEST_F(CoreMainLoop, MinimisedItDrawsNothingWhenTheFocusGoesAndEscapeWaitsForTheRestore) {
    g_nullHost.boxAnswers = {IDNO};
    int framesMinimised = -1;
    g_nullHost.onWait = [&](int wait) {
        if (wait == 2) {
            UserActs(NullEventKind::Minimised);
            UserActs(NullEventKind::FocusLost);
            framesMinimised = g_nullHost.frames;
        }
        if (wait == 10) {
            EXPECT_EQ(g_nullHost.frames, framesMinimised) << "frames drawn while minimised";
            UserActs(NullEventKind::KeyDown, VK_ESCAPE);
        }
        if (wait == 12) UserActs(NullEventKind::Restored);
    };
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 0);
    EXPECT_EQ(g_nullHost.frames, framesMinimised) << "ESC, held since, ends it once restored";
    EXPECT_GE(g_nullHost.waits, 12);
    ExpectNothingLeft();
}
}  // namespace
