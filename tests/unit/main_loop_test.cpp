/*
 * Runs the program's WinMain from start to end over a scripted Win32 and a recording GL, then
 * checks its boxes, windows, display modes, frames and exit code. A test first fills in g_fake:
 * the answers to questions in order, calls that are to fail, and hooks run after a buffer swap or
 * on an idle pass. RunProgram returns only when the loop has ended, so whatever must happen or be
 * read during the run sits in those hooks. The state of g_fake is shared between the tests, so
 * SetUp resets it before each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/core/utf16.h"
#include "tests/doubles/fake_win32.h"
#include "tests/doubles/recording_gl.h"
#include "tests/support/resident_memory.h"
#include "tests/support/gbk_text.h"
#include "tests/support/programs.h"
#include "tests/support/scripted_doubles.h"
#include "window/chart_window.h"

// Built once per program: KINORA_PROGRAM names the binding file linked into this test.
namespace {
// An unknown name stops the whole test binary: there is no reference to return, and gtest's ASSERT
// macros work only in functions returning void.
const TestProgram& ThisProgram() {
    const TestProgram* program = TestProgramNamed(KINORA_PROGRAM);
    if (!program) std::abort();
    return *program;
}

// White is GL's initial current colour. Yellow is what the curves leave set, so axes drawn without
// a colour of their own are white in a context's first frame and yellow after it.
const GlColor White = {1, 1, 1};
const GlColor Yellow = {1, 1, 0};

int RunProgram() { return WinMain(nullptr, nullptr, nullptr, 0); }

// The 1 is lParam's repeat count. The key is only queued here; the program sees it when its loop
// next takes messages.
void PressKey(WPARAM key) { PostToChartWindow(WM_KEYDOWN, key, 1); }

class MainLoop : public testing::Test {
protected:
    void SetUp() override {
        ResetScriptedDoubles();
        g_fake.offeredModes = {Mode32, Mode16};
    }
    void TearDown() override {
        EXPECT_FALSE(g_fake.runaway) << "the program did not end";
        // Catches a question the script gave no answer to, even in tests that do not count the
        // boxes.
        EXPECT_EQ(g_fake.unscriptedBoxes, 0);
    }
};

// glBegin/glEnd pairs of each frame, from one clear to the next.
std::vector<int> BlocksPerFrame() {
    // Clear, begin, begin, clear, begin gives {2, 1}. A block before the first clear belongs to no
    // frame and is not counted, which also keeps back() off an empty vector.
    std::vector<int> blocks;
    for (const GlCall& call : g_glJournal) {
        if (call.name == "glClear") blocks.push_back(0);
        if (call.name == "glBegin" && !blocks.empty()) ++blocks.back();
    }
    return blocks;
}

TEST_F(MainLoop, AsksItsQuestionThenDrawsInAWindowUntilEscape) {
    g_fake.boxAnswers = {IDNO};
    g_fake.afterSwap = [](int frame) {
        if (frame == 3) PressKey(VK_ESCAPE);
    };
    // ESC is the last message retrieved (wParam 27), yet the exit code is 0.
    EXPECT_EQ(RunProgram(), 0);

    ASSERT_GE(g_fake.boxes.size(), 1u);
    const FakeBox& question = g_fake.boxes[0];
    EXPECT_FALSE(question.wide);  // the double's code page is 936
    EXPECT_EQ(Utf8FromGbk(question.text.c_str()), ThisProgram().question);
    EXPECT_EQ(Utf8FromGbk(question.caption.c_str()), StartupCaptionText);
    EXPECT_EQ(question.type, UINT(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(question.owner, nullptr);
    EXPECT_EQ(g_fake.boxes.size(), 1u);

    ASSERT_EQ(g_fake.createdWindows.size(), 1u);
    EXPECT_EQ(g_fake.createdWindows[0].title, ChartTitleText);
    EXPECT_EQ(g_fake.createdWindows[0].style & WS_POPUP, 0u);
    // In a window it is the client area that must be 640 by 480, not the outer size with its
    // border and title. The full-screen test checks the outer size instead.
    EXPECT_EQ(g_fake.createdWindows[0].clientWidth, 640);
    EXPECT_EQ(g_fake.createdWindows[0].clientHeight, 480);
    EXPECT_TRUE(g_fake.modeRequests.empty());
    EXPECT_EQ(g_fake.frames, 3);
    // One block for the axes and one for each curve. The parentheses below make three elements of
    // that value, one a frame.
    const int blocks = 1 + ThisProgram().variant->curveCount;
    EXPECT_EQ(BlocksPerFrame(), std::vector<int>(3, blocks));
    ExpectNothingLeft();
}

TEST_F(MainLoop, OnAWesternCodePageTheQuestionShowsItsCharacters) {
    g_fake.codePage = 1252;
    g_fake.boxAnswers = {IDNO};
    g_fake.afterSwap = [](int frame) {
        if (frame == 1) PressKey(VK_ESCAPE);
    };
    EXPECT_EQ(RunProgram(), 0);
    ASSERT_EQ(g_fake.boxes.size(), 1u);
    const FakeBox& question = g_fake.boxes[0];
    EXPECT_TRUE(question.wide);
    EXPECT_EQ(Utf16ToUtf8(question.wideCaption.c_str()), StartupCaptionText);
    EXPECT_EQ(Utf16ToUtf8(question.wideText.c_str()), ThisProgram().question);
    EXPECT_EQ(question.type, UINT(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(question.owner, nullptr);
    ASSERT_EQ(g_fake.createdWindows.size(), 1u);
    EXPECT_EQ(g_fake.createdWindows[0].style & WS_POPUP, 0u);  // No was heard
    ExpectNothingLeft();
}

TEST_F(MainLoop, YesRunsFullScreenAndACloseRequestEndsWithZero) {
    g_fake.boxAnswers = {IDYES};
    FakeDisplayMode duringRun = {};
    g_fake.afterSwap = [&](int frame) {
        // Read while the program is still running, since the mode after RunProgram says nothing
        // about the one it ran in.
        duringRun = g_fake.currentMode;
        if (frame == 2) PostToChartWindow(WM_CLOSE);
    };
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(duringRun, Mode32);
    ASSERT_EQ(g_fake.createdWindows.size(), 1u);
    EXPECT_EQ(g_fake.createdWindows[0].style & WS_POPUP, WS_POPUP);
    EXPECT_EQ(g_fake.createdWindows[0].width, 640);
    EXPECT_EQ(g_fake.createdWindows[0].height, 480);
    EXPECT_EQ(g_fake.frames, 2);
    ExpectNothingLeft();
}

// MessageBoxA, or MessageBoxW on another code page, fails and gives 0: nobody agreed to full
// screen.
TEST_F(MainLoop, AQuestionWhoseBoxFailsOpensAWindow) {
    for (const UINT codePage : {936u, 1252u}) {
        // SetUp runs once for both passes, so the second must clear the first one's windows and
        // failed call and offer the modes again.
        ResetScriptedDoubles();
        g_fake.offeredModes = {Mode32, Mode16};
        g_fake.codePage = codePage;
        FailCall(codePage == 936 ? "MessageBoxA" : "MessageBoxW");
        g_fake.afterSwap = [](int frame) {
            if (frame == 1) PressKey(VK_ESCAPE);
        };
        EXPECT_EQ(RunProgram(), 0) << codePage;
        // Shows that the scripted failure was really met, and so that the box was asked for
        // through the function this code page calls for.
        EXPECT_EQ(g_fake.failedCalls.size(), 1u) << codePage;
        ASSERT_EQ(g_fake.createdWindows.size(), 1u) << codePage;
        EXPECT_EQ(g_fake.createdWindows[0].style & WS_POPUP, 0u) << codePage;
        EXPECT_TRUE(g_fake.modeRequests.empty()) << codePage;
        ExpectNothingLeft();
    }
}

TEST_F(MainLoop, F1AfterFrameThreeTogglesOnceAndEscapeAfterFrameSevenEnds) {
    g_fake.boxAnswers = {IDNO};
    FakeDisplayMode afterToggle = {};
    g_fake.afterSwap = [&](int frame) {
        if (frame == 3) PressKey(VK_F1);
        // Frame five is the first in the new window, so this is the mode the toggle chose.
        if (frame == 5) afterToggle = g_fake.currentMode;
        if (frame == 7) PressKey(VK_ESCAPE);
    };
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(g_fake.frames, 7);
    ASSERT_EQ(g_fake.createdWindows.size(), 2u);
    EXPECT_EQ(g_fake.createdWindows[0].style & WS_POPUP, 0u);
    EXPECT_EQ(g_fake.createdWindows[1].style & WS_POPUP, WS_POPUP);
    EXPECT_EQ(afterToggle, Mode16);
    EXPECT_EQ(g_fake.modeRequests, (std::vector<FakeDisplayMode>{Mode16}));
    // Display mode and pixel format are separate requests: the toggle asks for the 16-bit mode,
    // yet every pixel format asked for still has 32 bits.
    for (const PIXELFORMATDESCRIPTOR& pfd : g_fake.pixelFormatRequests)
        EXPECT_EQ(pfd.cColorBits, 32);
    // The toggle comes after the fourth frame; the new context's first frame has white axes.
    EXPECT_EQ(AxisColorPerFrame(),
              (std::vector<GlColor>{White, Yellow, Yellow, Yellow, White, Yellow, Yellow}));
    ExpectNothingLeft();
}

TEST_F(MainLoop, HeldF1TogglesAgainForEveryRepeatThatReachesTheNewWindow) {
    g_fake.boxAnswers = {IDYES};
    g_fake.afterSwap = [](int frame) {
        // A toggle comes one frame after its key, so these follow frames two, four and six, and
        // each later press reaches the window the toggle before it made.
        if (frame == 1 || frame == 3 || frame == 5) PressKey(VK_F1);  // down, then repeats
        if (frame == 7) PressKey(VK_ESCAPE);
    };
    EXPECT_EQ(RunProgram(), 0);
    ASSERT_EQ(g_fake.createdWindows.size(), 4u);
    const DWORD popup[] = {WS_POPUP, 0, WS_POPUP, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g_fake.createdWindows[i].style & WS_POPUP, popup[i]);
    // Only the full-screen windows ask for a mode: the first, from the answer Yes, for Mode32, and
    // the third, from a toggle, for Mode16.
    EXPECT_EQ(g_fake.modeRequests, (std::vector<FakeDisplayMode>{Mode32, Mode16}));
    ExpectNothingLeft();
}

TEST_F(MainLoop, EscapeWhileMinimisedWaitsForTheRestore) {
    g_fake.boxAnswers = {IDNO};
    int minimisedAt = 0;
    g_fake.afterSwap = [&](int frame) {
        if (frame != 2) return;
        MinimiseChartWindow();
        PressKey(VK_ESCAPE);
        minimisedAt = g_fake.idlePasses;
    };
    g_fake.onIdle = [&](int pass) {
        // minimisedAt stays 0 until the window is minimised, so earlier idle passes do nothing.
        // Minimised at pass 2, say, the window is restored at pass 52.
        if (minimisedAt && pass == minimisedAt + 50) RestoreChartWindow();
    };
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(g_fake.frames, 2);  // nothing drawn while minimised, and none after the restore
    // The loop went on idling with Escape already queued, rather than ending at once.
    EXPECT_GE(g_fake.idlePasses, minimisedAt + 50);
    ExpectNothingLeft();
}

TEST_F(MainLoop, EscapeAndF1InOnePassToggleFirstThenEnd) {
    g_fake.boxAnswers = {IDNO};
    g_fake.afterSwap = [](int frame) {
        if (frame == 2) {
            PressKey(VK_F1);
            PressKey(VK_ESCAPE);
        }
    };
    EXPECT_EQ(RunProgram(), 0);
    // The toggle needs no further frame, and the program ends before the second window draws one.
    EXPECT_EQ(g_fake.frames, 2);
    ASSERT_EQ(g_fake.createdWindows.size(), 2u);
    EXPECT_EQ(g_fake.createdWindows[1].style & WS_POPUP, WS_POPUP);
    EXPECT_EQ(g_fake.modeRequests, (std::vector<FakeDisplayMode>{Mode16}));
    ExpectNothingLeft();
}

TEST_F(MainLoop, FiveHundredTogglesLeaveNothingBehindAndStillDraw) {
    g_fake.boxAnswers = {IDNO};
    // This run is far longer than the others, so the double's limit on peeks is raised for it.
    g_fake.peekLimit = 100000;
    int toggles = 0;
    long residentAfter50 = 0;
    size_t mostAlive = 0;
    std::vector<int> lastFrame;
    g_fake.afterSwap = [&](int) {
        // Has to come before the journal is cleared at the end of this hook. That clearing also
        // leaves one frame in the journal at a time, so lastFrame holds a single count.
        lastFrame = BlocksPerFrame();
        // Taken at every swap, when the old window, its contexts and its class must already be
        // gone; one left over would make this 2.
        mostAlive = std::max({mostAlive, g_fake.windows.size(), g_fake.deviceContexts.size(),
                              g_fake.renderContexts.size(), g_fake.classes.size()});
        g_fake.journal.clear();  // the double's own record would grow otherwise
        // The baseline waits for 50 toggles so that memory taken once, early on, is not counted as
        // growth. A leak of 5 KB a toggle would add 2250 KB over the other 450 and break the limit
        // of 2048.
        if (toggles == 50 && !residentAfter50) residentAfter50 = ResidentKilobytes();
        if (toggles < 500) {
            PressKey(VK_F1);
            ++toggles;
        } else {
            PressKey(VK_ESCAPE);
        }
        g_glJournal.clear();
    };
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(toggles, 500);
    // The first window and one for each of the 500 toggles.
    EXPECT_EQ(g_fake.createdWindows.size(), 501u);
    EXPECT_EQ(mostAlive, 1u);
    // AddressSanitizer keeps freed blocks in quarantine, so resident memory says nothing there.
#ifndef __SANITIZE_ADDRESS__
    EXPECT_LT(ResidentKilobytes() - residentAfter50, 2048) << "resident memory grew";
#endif
    // The last frame, in the 501st context, drew the whole chart.
    EXPECT_EQ(g_fake.frames, 501);
    EXPECT_EQ(lastFrame, std::vector<int>{1 + ThisProgram().variant->curveCount});
    ExpectNothingLeft();
}

TEST_F(MainLoop, NoWindowAtStartEndsWithOne) {
    g_fake.boxAnswers = {IDNO};
    // The question is box 0 and the error box 1. The failure comes before any frame, and what was
    // already made must still be released.
    FailCall("GetDC");
    EXPECT_EQ(RunProgram(), 1);
    ASSERT_EQ(g_fake.boxes.size(), 2u);
    EXPECT_EQ(g_fake.boxes[1].text, "Can't Create A GL Device Context.");
    EXPECT_EQ(g_fake.frames, 0);
    ExpectNothingLeft();
}

TEST_F(MainLoop, DecliningTheWindowedFallbackEndsWithOne) {
    g_fake.offeredModes = {};
    // With no mode offered, Yes to full screen leads to a second question, whether to run in a
    // window. No to that brings the closing notice as the third box.
    g_fake.boxAnswers = {IDYES, IDNO};
    EXPECT_EQ(RunProgram(), 1);
    ASSERT_EQ(g_fake.boxes.size(), 3u);
    EXPECT_EQ(g_fake.boxes[2].text, ClosingNotice);
    EXPECT_EQ(g_fake.frames, 0);
    EXPECT_TRUE(g_fake.windows.empty());
}

TEST_F(MainLoop, AcceptingTheWindowedFallbackRunsInAWindow) {
    g_fake.offeredModes = {};
    g_fake.boxAnswers = {IDYES, IDYES};
    g_fake.afterSwap = [](int frame) {
        if (frame == 1) PostToChartWindow(WM_CLOSE);
    };
    EXPECT_EQ(RunProgram(), 0);
    ASSERT_EQ(g_fake.createdWindows.size(), 1u);
    EXPECT_EQ(g_fake.createdWindows[0].style & WS_POPUP, 0u);
    EXPECT_EQ(g_fake.createdWindows[0].clientWidth, 640);
    ExpectNothingLeft();
}

TEST_F(MainLoop, AFailedToggleEndsWithOne) {
    g_fake.boxAnswers = {IDNO};
    // The first context is the starting window's, so the program draws normally and the failure
    // falls on the toggle's context.
    FailCall("wglCreateContext", 2);
    g_fake.afterSwap = [](int frame) {
        if (frame == 2) PressKey(VK_F1);
    };
    EXPECT_EQ(RunProgram(), 1);
    ASSERT_EQ(g_fake.boxes.size(), 2u);
    EXPECT_EQ(g_fake.boxes[1].text, "Can't Create A GL Rendering Context.");
    ExpectNothingLeft();
}
}  // namespace
