/*
 * Sends messages straight to ChartWindowProc, without a message loop, and checks what each leaves
 * behind: a journalled DefWindowProcA or PostQuitMessage call, a changed g_keyDown or g_isActive,
 * or a glViewport call. The table-driven suite covers routing, one message per case, while the
 * InputState tests cover state that builds up over several messages. Both work on global fakes and
 * globals of the program, so each SetUp resets them first.
 */
#include "window/chart_window_proc.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/gl.h"
#include "tests/doubles/fake_win32.h"
#include "tests/doubles/recording_gl.h"
#include "tests/support/scripted_doubles.h"
#include "window/input_state.h"

namespace {
// An arbitrary handle value that belongs to no created window; the routing test looks for it again
// among the arguments of DefWindowProcA.
HWND const Window = reinterpret_cast<HWND>(0x4242);

struct ProcCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool defaultProcessing;  // passed on to DefWindowProcA
    // Close sets this without defaultProcessing and Destroy the reverse: quitting follows the
    // close request, not the destruction, so a window can be destroyed and rebuilt while the
    // program runs.
    bool postsQuit;
};

class WindowProcedure : public testing::TestWithParam<ProcCase> {
protected:
    void SetUp() override { ResetScriptedDoubles(); }
};

TEST_P(WindowProcedure, HandlesOrPassesOnEachMessage) {
    const ProcCase& c = GetParam();
    EXPECT_EQ(ChartWindowProc(Window, c.message, c.wParam, c.lParam), 0);
    EXPECT_EQ(CountCalls("DefWindowProcA"), c.defaultProcessing ? 1 : 0);
    if (c.defaultProcessing) {
        // The passed-on call must be the newest in the journal and carry the original parameters:
        // OtherCommandPlusTwo has to arrive as 0xF022, not as the masked 0xF020.
        const FakeCall& call = g_fake.journal.back();
        EXPECT_EQ(call.args, (std::vector<intptr_t>{intptr_t(Window), intptr_t(c.message),
                                                    intptr_t(c.wParam), c.lParam}));
    }
    EXPECT_EQ(CountCalls("PostQuitMessage"), c.postsQuit ? 1 : 0);
    if (c.postsQuit) {
        EXPECT_EQ(g_fake.quitCode, 0);
    }
}

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of ProcCase;
// without it a failure would print the struct's raw bytes.
void PrintTo(const ProcCase& c, std::ostream* out) { *out << c.name; }

// Masked with 0xFFF0, 0xF14F becomes 0xF140, which is SC_SCREENSAVE and is swallowed, while 0xF150
// stays a different command and is passed on. In Size, 0x01E00280 packs height 480 above width
// 640.
INSTANTIATE_TEST_SUITE_P(
    Messages, WindowProcedure,
    testing::Values(ProcCase{"ScreenSaver", WM_SYSCOMMAND, SC_SCREENSAVE, 0, false, false},
                    ProcCase{"MonitorPower", WM_SYSCOMMAND, SC_MONITORPOWER, 2, false, false},
                    // The four low bits are the system's: set, they leave the command as it is.
                    ProcCase{"ScreenSaverPlusOne", WM_SYSCOMMAND, 0xF141, 0, false, false},
                    ProcCase{"ScreenSaverPlusTwo", WM_SYSCOMMAND, 0xF142, 0, false, false},
                    ProcCase{"ScreenSaverPlusFifteen", WM_SYSCOMMAND, 0xF14F, 0, false, false},
                    ProcCase{"MonitorPowerPlusTwo", WM_SYSCOMMAND, 0xF172, 0, false, false},
                    ProcCase{"NextCommandAfterScreenSaver", WM_SYSCOMMAND, 0xF150, 0, true, false},
                    ProcCase{"OtherCommand", WM_SYSCOMMAND, 0xF020, 0, true, false},
                    ProcCase{"OtherCommandPlusTwo", WM_SYSCOMMAND, 0xF022, 0, true, false},
                    ProcCase{"Close", WM_CLOSE, 0, 0, false, true},
                    ProcCase{"Destroy", WM_DESTROY, 0, 0, true, false},
                    ProcCase{"SystemKeyDown", WM_SYSKEYDOWN, VK_F10, 0, true, false},
                    ProcCase{"SystemKeyUp", WM_SYSKEYUP, VK_F10, 0, true, false},
                    ProcCase{"KeyDown", WM_KEYDOWN, VK_F1, 0, false, false},
                    ProcCase{"KeyUp", WM_KEYUP, VK_F1, 0, false, false},
                    ProcCase{"Activate", WM_ACTIVATE, WA_ACTIVE, 0, false, false},
                    ProcCase{"Size", WM_SIZE, 0, 0x01E00280, false, false},
                    ProcCase{"Paint", 0x000F, 0, 0, true, false}),
    [](const testing::TestParamInfo<ProcCase>& info) { return std::string(info.param.name); });

class InputState : public testing::Test {
protected:
    void SetUp() override { ResetScriptedDoubles(); }
};

TEST_F(InputState, KeysAreHeldFromDownToUpAndRepeatsKeepThemSet) {
    ChartWindowProc(Window, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(g_keyDown[VK_ESCAPE]);
    // Bit 30 of lParam says the key was already down.
    ChartWindowProc(Window, WM_KEYDOWN, VK_ESCAPE, 0x40000000);  // auto-repeat
    EXPECT_TRUE(g_keyDown[VK_ESCAPE]);
    ChartWindowProc(Window, WM_KEYDOWN, 255, 0);
    EXPECT_TRUE(g_keyDown[255]);
    ChartWindowProc(Window, WM_KEYUP, VK_ESCAPE, 0);
    EXPECT_FALSE(g_keyDown[VK_ESCAPE]);
    EXPECT_TRUE(g_keyDown[255]);
    for (int key = 0; key < 255; ++key) EXPECT_FALSE(g_keyDown[key]) << key;
}

TEST_F(InputState, SystemKeysAreNotRecorded) {
    ChartWindowProc(Window, WM_SYSKEYDOWN, VK_F10, 0);
    // Recorded, this would look like a plain F1, the key that toggles full screen.
    ChartWindowProc(Window, WM_SYSKEYDOWN, VK_F1, 1 << 29);  // Alt+F1
    for (int key = 0; key < KeyCount; ++key) EXPECT_FALSE(g_keyDown[key]) << key;
}

TEST_F(InputState, KeyCodesBeyondTheTableChangeNothing) {
    bool before[KeyCount];
    // With one key held the snapshot is not all false, so an entry cleared by the loop would show.
    g_keyDown[VK_F1] = true;
    std::memcpy(before, g_keyDown, sizeof before);
    // 256 is the first code past the end; cut to a byte, 256 and 0x1FF would become 0 and 255, and
    // ~WPARAM(0) would be -1 as a signed index.
    for (WPARAM wParam : {WPARAM(256), WPARAM(0x1FF), WPARAM(0x10000), ~WPARAM(0)}) {
        ChartWindowProc(Window, WM_KEYDOWN, wParam, 0);
        ChartWindowProc(Window, WM_KEYUP, wParam, 0);
    }
    EXPECT_EQ(std::memcmp(before, g_keyDown, sizeof before), 0);
    EXPECT_TRUE(g_isActive);
    // Such codes still count as handled: they are dropped, not passed on.
    EXPECT_EQ(CountCalls("DefWindowProcA"), 0);
}

// The low word of wParam holds the kind of activation and the high word the minimised flag, and
// only the high word decides: 0x00010002 is an activation by click yet gives false, while plain
// WA_INACTIVE, 0, gives true.
TEST_F(InputState, OnlyMinimisingMakesTheWindowInactive) {
    struct {
        WPARAM wParam;
        bool active;
    } const rows[] = {
        {MAKEWPARAM(WA_INACTIVE, TRUE), false},     // minimised
        {WA_ACTIVE, true},                          // restored
        {WA_INACTIVE, true},                        // another program took the focus
        {MAKEWPARAM(WA_CLICKACTIVE, TRUE), false},  // clicked while minimised
        {WA_CLICKACTIVE, true},
    };
    for (const auto& row : rows) {
        ChartWindowProc(Window, WM_ACTIVATE, row.wParam, 0);
        EXPECT_EQ(g_isActive, row.active) << std::hex << row.wParam;
    }
}

TEST_F(InputState, SizeChangesReachTheViewport) {
    SetRecordingGlContext(1);
    ChartWindowProc(Window, WM_SIZE, 0, MAKELPARAM(800, 600));
    ASSERT_FALSE(g_glJournal.empty());
    EXPECT_EQ(g_glJournal[0].name, "glViewport");
    EXPECT_EQ(g_glJournal[0].args, (std::vector<double>{0, 0, 800, 600}));
    // Emptied so that index 0 below is the second message's viewport.
    g_glJournal.clear();
    ChartWindowProc(Window, WM_SIZE, SIZE_MINIMIZED, 0);
    // The height of 0 is raised to 1, which keeps a width-to-height ratio finite.
    EXPECT_EQ(g_glJournal[0].args, (std::vector<double>{0, 0, 0, 1}));
}
}  // namespace
