/*
 * Opens and closes the chart window against fakes of Win32 and GL, then compares what the fakes
 * recorded with what should have happened. Calls land in g_fake.journal, and the helpers below
 * read it by name, position or last occurrence; boxes, windows, modes and GL calls have records of
 * their own. A test first scripts the fake (offered modes, box answers, a call to fail), then
 * opens, and often clears the journal before closing so that its checks see the close alone. The
 * two parameterized suites run each failing creation or release step both windowed and full
 * screen.
 */
#include "window/chart_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/gl.h"
#include "tests/doubles/fake_win32.h"
#include "tests/doubles/recording_gl.h"
#include "tests/support/scripted_doubles.h"
#include "window/chart_window_proc.h"
#include "window/window_texts.h"

namespace {
const UINT ErrorBox = MB_OK | MB_ICONEXCLAMATION;
const UINT ShutdownBox = MB_OK | MB_ICONINFORMATION;
// The five releases of a close. ReleaseFails counts each one and does not look at their order,
// which the windowed test checks.
const char* const Releases[] = {"wglMakeCurrent", "wglDeleteContext", "ReleaseDC", "DestroyWindow",
                                "UnregisterClassA"};

class ChartWindow : public testing::Test {
protected:
    // The modes are set after the reset, so that they hold whatever the reset leaves in the fake.
    // Mode16 is there for the test that asks for full screen in 16 bits.
    void SetUp() override {
        ResetScriptedDoubles();
        g_fake.offeredModes = {Mode32, Mode16, {800, 600, 32}};
    }
};

// The platform calls of the journal in order, without the default message processing.
std::vector<std::string> PlatformCalls() {
    std::vector<std::string> names = JournalNames();
    // std::remove only moves the kept names forward and returns the new end; erase then cuts off
    // the rest. Without this, the expected lists would depend on how many messages the window
    // procedure passed on.
    names.erase(std::remove(names.begin(), names.end(), "DefWindowProcA"), names.end());
    return names;
}

// The position of the first call of that name at or after `from`. A name that is absent gives the
// journal's size, so it compares as later than every recorded call and must not be used as an
// index. `from` may not exceed the journal's size.
size_t IndexOf(const std::string& name, size_t from = 0) {
    const std::vector<std::string> names = JournalNames();
    return std::find(names.begin() + from, names.end(), name) - names.begin();
}

// Searches from the back, so the latest of several calls wins. The reference points into the
// journal: take it again once the journal has been cleared or has grown.
const FakeCall& LastCall(const std::string& name) {
    for (auto it = g_fake.journal.rbegin(); it != g_fake.journal.rend(); ++it)
        if (it->name == name) return *it;
    // Static, so that the returned reference outlives the function. ADD_FAILURE marks the test as
    // failed but lets it run on with this empty call.
    static FakeCall none;
    ADD_FAILURE() << "no call of " << name;
    return none;
}

void ExpectBoxes(const std::vector<FakeBox>& expected) {
    // Guards the indexing below. A failed ASSERT leaves only this helper, and the calling test
    // goes on.
    ASSERT_EQ(g_fake.boxes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(g_fake.boxes[i].text, expected[i].text);
        EXPECT_EQ(g_fake.boxes[i].caption, expected[i].caption);
        EXPECT_EQ(g_fake.boxes[i].type, expected[i].type);
        // The owner is compared with null and not with expected[i].owner, so the owner given in an
        // expected box has no effect.
        EXPECT_EQ(g_fake.boxes[i].owner, nullptr);
    }
}

TEST_F(ChartWindow, WindowedBuildsEveryResourceInOrderAndReleasesThemAll) {
    // ASSERT rather than EXPECT: the checks below index records that exist only after a successful
    // open.
    ASSERT_TRUE(OpenChartWindow("Kinora", 640, 480, 32, false));
    // The whole sequence is compared, so an extra or missing call fails too. The class must exist
    // before the window, the window before its DC, and the pixel format must be set before the
    // context is created; the window is shown only once the context is current.
    EXPECT_EQ(
        PlatformCalls(),
        (std::vector<std::string>{
            "GetModuleHandleA", "LoadIconA", "LoadCursorA", "RegisterClassA", "AdjustWindowRectEx",
            "CreateWindowExA", "GetDC", "ChoosePixelFormat", "SetPixelFormat", "wglCreateContext",
            "wglMakeCurrent", "ShowWindow", "SetForegroundWindow", "SetFocus"}));
    EXPECT_TRUE(g_fake.boxes.empty());
    EXPECT_FALSE(g_isFullScreen);
    EXPECT_EQ(g_instance, reinterpret_cast<HINSTANCE>(0x400000));

    ASSERT_EQ(g_fake.registeredClasses.size(), 1u);
    const WNDCLASSA& wc = g_fake.registeredClasses[0];
    EXPECT_STREQ(wc.lpszClassName, "OpenGL");
    // CS_OWNDC gives the window a DC of its own, which keeps its pixel format for as long as the
    // window lives.
    EXPECT_EQ(wc.style, UINT(CS_HREDRAW | CS_VREDRAW | CS_OWNDC));
    EXPECT_EQ(wc.lpfnWndProc, &ChartWindowProc);
    EXPECT_EQ(wc.cbClsExtra, 0);
    EXPECT_EQ(wc.cbWndExtra, 0);
    EXPECT_EQ(wc.hInstance, g_instance);
    // A null instance asks for one of the system's predefined icons, not for a resource of the
    // program; the cursor below is loaded in the same way.
    EXPECT_EQ(LastCall("LoadIconA").args, (std::vector<intptr_t>{0, 32517}));
    EXPECT_EQ(wc.hIcon, reinterpret_cast<HICON>(0x7000));
    EXPECT_EQ(LastCall("LoadCursorA").args, (std::vector<intptr_t>{0, 32512}));
    EXPECT_EQ(wc.hCursor, reinterpret_cast<HCURSOR>(0x7100));
    EXPECT_EQ(wc.hbrBackground, nullptr);
    EXPECT_EQ(wc.lpszMenuName, nullptr);

    const FakeCall& create = LastCall("CreateWindowExA");
    EXPECT_EQ(create.text, "OpenGL");
    EXPECT_EQ(create.caption, "Kinora");
    ASSERT_EQ(g_fake.createdWindows.size(), 1u);
    const FakeWindow& window = g_fake.createdWindows[0];
    EXPECT_EQ(window.exStyle, DWORD(WS_EX_APPWINDOW | WS_EX_WINDOWEDGE));
    EXPECT_EQ(window.style, DWORD(WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    EXPECT_EQ(window.x, 0);
    EXPECT_EQ(window.y, 0);
    EXPECT_EQ(window.clientWidth, 640);  // the frame comes on top of the client area
    EXPECT_EQ(window.clientHeight, 480);
    EXPECT_GT(window.width, 640);
    EXPECT_GT(window.height, 480);
    EXPECT_EQ(create.args[6], 0);  // no parent
    EXPECT_EQ(create.args[7], 0);  // no menu
    EXPECT_EQ(create.args[8], reinterpret_cast<intptr_t>(g_instance));
    EXPECT_EQ(create.args[9], 0);
    // The rectangle is the one passed in, before the frame was added. The clip styles are absent
    // here, yet present in the style the window is created with.
    EXPECT_EQ(LastCall("AdjustWindowRectEx").args,
              (std::vector<intptr_t>{0, 0, 640, 480, WS_OVERLAPPEDWINDOW, FALSE,
                                     WS_EX_APPWINDOW | WS_EX_WINDOWEDGE}));
    EXPECT_EQ(LastCall("ShowWindow").args[1], SW_SHOW);
    // Creating the window called its procedure before CreateWindowExA returned.
    EXPECT_EQ(g_fake.journal[IndexOf("CreateWindowExA") + 1].name, "DefWindowProcA");
    EXPECT_EQ(g_fake.journal[IndexOf("CreateWindowExA") + 1].args[1], WM_CREATE);

    ASSERT_EQ(g_fake.pixelFormatRequests.size(), 1u);
    const PIXELFORMATDESCRIPTOR& pfd = g_fake.pixelFormatRequests[0];
    // Zeroed first, so the comparison below also demands zero in each field not set here.
    PIXELFORMATDESCRIPTOR expected = {};
    expected.nSize = 40;
    expected.nVersion = 1;
    expected.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    expected.iPixelType = PFD_TYPE_RGBA;
    expected.cColorBits = 32;
    expected.cDepthBits = 16;
    expected.iLayerType = PFD_MAIN_PLANE;
    // A byte comparison works because the structure has no padding: 8 bytes up to dwFlags, 20
    // single-byte fields and three DWORDs make the 40 of nSize.
    EXPECT_EQ(std::memcmp(&pfd, &expected, sizeof pfd), 0);
    EXPECT_EQ(LastCall("SetPixelFormat").args[1], 7);  // the index ChoosePixelFormat gave

    // The new context gets the viewport, projection and render state; nothing goes to no context.
    const intptr_t context = reinterpret_cast<intptr_t>(g_renderContext);
    // back() and the offsets from the end need a journal that is not empty.
    ASSERT_FALSE(g_glJournal.empty());
    for (const GlCall& call : g_glJournal) EXPECT_EQ(call.context, context) << call.name;
    EXPECT_EQ(g_glJournal.back().name, "glHint");
    // Positions count from the end, so GL calls made earlier do not shift them. With glHint last,
    // glLoadIdentity is the seventh from the end and the viewport the twelfth; a call added to the
    // setup after either of them moves its offset.
    EXPECT_EQ(g_glJournal[g_glJournal.size() - 7].name, "glLoadIdentity");
    EXPECT_EQ(g_glJournal[g_glJournal.size() - 12].args, (std::vector<double>{0, 0, 640, 480}));

    // From here the journal holds the close alone, which makes journal[0] its first call.
    g_fake.journal.clear();
    CloseChartWindow();
    EXPECT_EQ(PlatformCalls(),
              (std::vector<std::string>{"wglMakeCurrent", "wglDeleteContext", "ReleaseDC",
                                        "DestroyWindow", "UnregisterClassA"}));
    // Null DC and null context: the context is made not current before it is deleted.
    EXPECT_EQ(g_fake.journal[0].args, (std::vector<intptr_t>{0, 0}));
    EXPECT_EQ(LastCall("UnregisterClassA").text, "OpenGL");
    EXPECT_TRUE(g_fake.boxes.empty());
    EXPECT_EQ(CountCalls("ChangeDisplaySettingsA"), 0);  // a window leaves the display alone
    EXPECT_EQ(CountCalls("ShowCursor"), 0);
    ExpectNothingLeft();
}

TEST_F(ChartWindow, FullScreenTakesA640By480By32ModeAndGivesItBack) {
    ASSERT_TRUE(OpenChartWindow("Kinora", 640, 480, 32, true));
    EXPECT_TRUE(g_isFullScreen);
    EXPECT_EQ(g_fake.currentMode, Mode32);
    EXPECT_EQ(LastCall("ChangeDisplaySettingsA").args,
              (std::vector<intptr_t>{156, DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT, 640, 480,
                                     32, CDS_FULLSCREEN}));
    // The mode changes between these two steps: a class that fails to register leaves the display
    // untouched, and the window is created in the new mode.
    EXPECT_LT(IndexOf("RegisterClassA"), IndexOf("ChangeDisplaySettingsA"));
    EXPECT_LT(IndexOf("ChangeDisplaySettingsA"), IndexOf("CreateWindowExA"));
    // ShowCursor moves a counter, and the cursor is hidden while it is below zero. One hide takes
    // it from 0 to -1, so the close has to show it exactly once.
    EXPECT_EQ(g_fake.cursorCount, -1);
    const FakeWindow& window = g_fake.createdWindows[0];
    EXPECT_EQ(window.exStyle, DWORD(WS_EX_APPWINDOW));
    EXPECT_EQ(window.style, DWORD(WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    // A popup has no frame, so its outer size equals the client size asked for, unlike in the
    // windowed test.
    EXPECT_EQ(window.width, 640);
    EXPECT_EQ(window.height, 480);

    g_fake.journal.clear();
    CloseChartWindow();
    EXPECT_EQ(PlatformCalls()[0], "ChangeDisplaySettingsA");
    // A null mode with no flags returns the display to the desktop's own mode. It comes first in
    // the close, ahead of the releases.
    EXPECT_EQ(g_fake.journal[0].args, (std::vector<intptr_t>{0, 0}));
    EXPECT_EQ(PlatformCalls()[1], "ShowCursor");
    ExpectNothingLeft();
}

struct CreationFailure {
    const char* call;
    const char* text;
};

// Each parameter pairs a failing call with full screen or not. Mode32 is offered so that the
// full-screen runs get past the mode change and reach the step meant to fail.
class CreationFails : public testing::TestWithParam<std::tuple<CreationFailure, bool>> {
protected:
    void SetUp() override {
        ResetScriptedDoubles();
        g_fake.offeredModes = {Mode32};
    }
};

TEST_P(CreationFails, ReportsItsTextAfterTearingDownAndLeavesNothing) {
    const CreationFailure& failure = std::get<0>(GetParam());
    const bool fullScreen = std::get<1>(GetParam());
    FailCall(failure.call);
    EXPECT_FALSE(OpenChartWindow("Kinora", 640, 480, 32, fullScreen));
    // Exactly one box: teardown after a partial creation must not report resources that were never
    // made.
    ExpectBoxes({{failure.text, "ERROR", ErrorBox, nullptr}});
    const bool registered = std::string(failure.call) != "RegisterClassA";
    // Teardown first, then the box; a class that was never registered has no teardown.
    EXPECT_EQ(CountCalls("UnregisterClassA"), registered ? 1 : 0);
    if (registered) {
        EXPECT_LT(IndexOf("UnregisterClassA"), IndexOf("MessageBoxA"));
    }
    EXPECT_EQ(JournalNames().back(), "MessageBoxA");
    ExpectNothingLeft();
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it, failures would show the parameter as raw bytes.
void PrintTo(const CreationFailure& f, std::ostream* out) { *out << f.call; }

// Seven calls times two modes make 14 tests.
INSTANTIATE_TEST_SUITE_P(
    EachStep, CreationFails,
    testing::Combine(
        testing::Values(CreationFailure{"RegisterClassA", "Failed To Register The Window Class."},
                        CreationFailure{"CreateWindowExA", "Window Creation Error."},
                        CreationFailure{"GetDC", "Can't Create A GL Device Context."},
                        CreationFailure{"ChoosePixelFormat", "Can't Find A Suitable PixelFormat."},
                        CreationFailure{"SetPixelFormat", "Can't Set The PixelFormat."},
                        CreationFailure{"wglCreateContext", "Can't Create A GL Rendering Context."},
                        CreationFailure{"wglMakeCurrent",
                                        "Can't Activate The GL Rendering Context."}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<CreationFailure, bool>>& info) {
        // Test names must be unique and may hold only letters and digits here, as in
        // "GetDCFullScreen" and "GetDCWindow".
        return std::string(std::get<0>(info.param).call) +
               (std::get<1>(info.param) ? "FullScreen" : "Window");
    });

TEST_F(ChartWindow, RefusedModeAndYesGoesOnAsAWindow) {
    // 640 x 480 is not among the offered modes, so the request is refused and the question comes
    // up.
    g_fake.offeredModes = {{1024, 768, 32}};
    g_fake.boxAnswers = {IDYES};
    ASSERT_TRUE(OpenChartWindow("Kinora", 640, 480, 32, true));
    ExpectBoxes({{FallbackQuestion, FallbackCaption, MB_YESNO | MB_ICONEXCLAMATION, nullptr}});
    // The flag has to drop with the fallback: the close must not give back a mode that was never
    // taken, as the count of one request after it confirms.
    EXPECT_FALSE(g_isFullScreen);
    const FakeWindow& window = g_fake.createdWindows[0];
    EXPECT_EQ(window.style & WS_POPUP, 0u);
    EXPECT_EQ(window.clientWidth, 640);
    EXPECT_EQ(window.clientHeight, 480);
    EXPECT_EQ(g_fake.cursorCount, 0);
    CloseChartWindow();
    EXPECT_EQ(CountCalls("ChangeDisplaySettingsA"), 1);  // only the refused request
    ExpectNothingLeft();
}

TEST_F(ChartWindow, RefusedModeAndNoOrAFailedBoxClosesWithTheClassStillRegistered) {
    for (int answer : {IDNO, 0}) {  // 0: the question could not be shown, nobody said Yes
        SCOPED_TRACE(answer);
        // Needed on each pass, since the first leaves its class registered and its two boxes
        // recorded; SetUp resets only once for the whole loop.
        ResetFakeWin32();
        g_fake.offeredModes = {};
        g_fake.boxAnswers = {answer};
        EXPECT_FALSE(OpenChartWindow("Kinora", 640, 480, 32, true));
        ExpectBoxes({{FallbackQuestion, FallbackCaption, MB_YESNO | MB_ICONEXCLAMATION, nullptr},
                     {ClosingNotice, "ERROR", MB_OK | MB_ICONSTOP, nullptr}});
        EXPECT_TRUE(g_fake.windows.empty());
        EXPECT_EQ(CountCalls("CreateWindowExA"), 0);
        // This path ends before any window is made and runs no teardown, so the class stays
        // registered. That is why ExpectNothingLeft is not called here.
        EXPECT_EQ(CountCalls("UnregisterClassA"), 0);
        EXPECT_EQ(g_fake.classes.count("OpenGL"), 1u);
        EXPECT_EQ(g_fake.currentMode, g_fake.desktopMode);
        EXPECT_EQ(g_fake.cursorCount, 0);
    }
}

// One release to fail and the boxes it leads to. `consequence` is null when the failure brings no
// second report.
struct ReleaseFailure {
    const char* call;
    int nth;  // wglMakeCurrent's first call is the creation's
    const char* text;
    const char* consequence;  // a window left alive keeps its class in use
};

class ReleaseFails : public testing::TestWithParam<std::tuple<ReleaseFailure, bool>> {
protected:
    void SetUp() override {
        ResetScriptedDoubles();
        g_fake.offeredModes = {Mode32};
    }
};

TEST_P(ReleaseFails, IsReportedAndTeardownCarriesOn) {
    const ReleaseFailure& failure = std::get<0>(GetParam());
    const bool fullScreen = std::get<1>(GetParam());
    // Scripted before the open, so `nth` has to count the calls creation makes: with 1,
    // wglMakeCurrent would fail the open and not the close.
    FailCall(failure.call, failure.nth);
    ASSERT_TRUE(OpenChartWindow("Kinora", 640, 480, 32, fullScreen));
    g_fake.journal.clear();
    CloseChartWindow();
    // Reports come in the order of the teardown. A failed DestroyWindow gives two: its own, then
    // the one for the class that the living window keeps in use.
    std::vector<FakeBox> reports = {{failure.text, "SHUTDOWN ERROR", ShutdownBox, nullptr}};
    if (failure.consequence)
        reports.push_back({failure.consequence, "SHUTDOWN ERROR", ShutdownBox, nullptr});
    ExpectBoxes(reports);
    const std::vector<std::string> names = JournalNames();
    // Once each: a failed release is neither retried nor allowed to skip those after it.
    for (const char* release : Releases)
        EXPECT_EQ(std::count(names.begin(), names.end(), release), 1) << release;
    EXPECT_EQ(g_fake.currentMode, g_fake.desktopMode);
    EXPECT_EQ(g_fake.cursorCount, 0);
    // The handle is cleared even when wglDeleteContext failed, so a later close does not try the
    // same context again.
    EXPECT_EQ(g_renderContext, nullptr);
}

void PrintTo(const ReleaseFailure& f, std::ostream* out) { *out << f.call; }

// Five releases times two modes make 10 tests.
INSTANTIATE_TEST_SUITE_P(
    EachRelease, ReleaseFails,
    testing::Combine(
        testing::Values(
            ReleaseFailure{"wglMakeCurrent", 2, "Release Of DC And RC Failed.", nullptr},
            ReleaseFailure{"wglDeleteContext", 1, "Release Rendering Context Failed.", nullptr},
            ReleaseFailure{"ReleaseDC", 1, "Release Device Context Failed.", nullptr},
            ReleaseFailure{"DestroyWindow", 1, "Could Not Release hWnd.",
                           "Could Not Unregister Class."},
            ReleaseFailure{"UnregisterClassA", 1, "Could Not Unregister Class.", nullptr}),
        testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<ReleaseFailure, bool>>& info) {
        return std::string(std::get<0>(info.param).call) +
               (std::get<1>(info.param) ? "FullScreen" : "Window");
    });

TEST_F(ChartWindow, EveryLaterCreationStillAsksFor32ColorBitsWhileTheModeHas16) {
    ASSERT_TRUE(OpenChartWindow("Kinora", 640, 480, 32, false));
    CloseChartWindow();
    ASSERT_TRUE(OpenChartWindow("Kinora", 640, 480, 16, true));
    // Comparing the whole list shows that the windowed open before it requested no mode.
    EXPECT_EQ(g_fake.modeRequests, (std::vector<FakeDisplayMode>{Mode16}));
    EXPECT_EQ(g_fake.currentMode, Mode16);
    CloseChartWindow();
    ASSERT_TRUE(OpenChartWindow("Kinora", 640, 480, 16, false));
    EXPECT_EQ(g_fake.modeRequests.size(), 1u);  // a window changes no display mode
    CloseChartWindow();
    // Three opens, three requests. The 16 passed to the last two opens reaches the display mode at
    // most, never the pixel format.
    ASSERT_EQ(g_fake.pixelFormatRequests.size(), 3u);
    for (const PIXELFORMATDESCRIPTOR& pfd : g_fake.pixelFormatRequests)
        EXPECT_EQ(pfd.cColorBits, 32);
    ExpectNothingLeft();
}

TEST_F(ChartWindow, AFailedRebuildReportsOnlyItsOwnFailure) {
    ASSERT_TRUE(OpenChartWindow("Kinora", 640, 480, 32, false));
    CloseChartWindow();
    // The first open has already made call 1, so the second open's CreateWindowExA is the one that
    // fails.
    FailCall("CreateWindowExA", 2);
    EXPECT_FALSE(OpenChartWindow("Kinora", 640, 480, 16, false));
    // The released window and DC of the first build are not released a second time.
    ExpectBoxes({{"Window Creation Error.", "ERROR", ErrorBox, nullptr}});
    // The journal was not cleared, so these single calls are those of the first close; the failed
    // rebuild adds none.
    EXPECT_EQ(CountCalls("ReleaseDC"), 1);
    EXPECT_EQ(CountCalls("DestroyWindow"), 1);
    ExpectNothingLeft();
}
}  // namespace
