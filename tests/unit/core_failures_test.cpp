// Every failure of the shared core of the layers (platform/core/) tells its reason, once, on the
// layer's channel, here the null layer's; and calls that succeed tell nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/layer.h"
#include "tests/doubles/null_layer.h"

namespace {
const char ClassName[] = "Chart";

// The structure only borrows `name`, so the caller's string must live at least until the class has
// been registered.
WNDCLASSA ClassNamed(LPCSTR name) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = name;
    return wc;
}

// Null when the core or the host refuses. The class "Chart" must be registered, which the fixture
// sees to.
HWND NewWindow() {
    return CreateWindowExA(0, ClassName, "Kinora", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                           nullptr, nullptr, nullptr);
}

// The handle as %p prints it, to be searched for in a reason. 32 characters are ample for a 64-bit
// pointer.
std::string Pointer(const void* p) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", p);
    return text;
}

std::string Told() {
    std::string all;
    for (const std::string& reason : g_nullHost.failures) all += reason + "\n";
    return all;
}

// The one reason told, which names each of `words`.
void ExpectOneReasonNaming(const std::vector<std::string>& words) {
    // Exactly one, so a test that provokes several failures clears the list between them. The
    // check also guards the index below.
    ASSERT_EQ(g_nullHost.failures.size(), 1u) << "told:\n" << Told();
    for (const std::string& word : words)
        EXPECT_NE(g_nullHost.failures[0].find(word), std::string::npos)
            << "\"" << word << "\" is not named in: " << g_nullHost.failures[0];
}

// Starts each test with the class "Chart" registered and cleans up the core through its own calls,
// because its tables and queue outlive a single test. Tests hand live windows to Keep and extra
// class names to `classes`, so that TearDown can release them.
class CoreFailures : public testing::Test {
protected:
    void SetUp() override {
        ResetNullHost();
        WNDCLASSA wc = ClassNamed(ClassName);
        // A fatal failure in SetUp keeps the test body from running without its class.
        ASSERT_NE(RegisterClassA(&wc), 0);
    }
    // The core left as a new process has it: no window, no class, nothing queued.
    void TearDown() override {
        // Windows go before classes, since a class that still has a window is refused. Some of
        // these calls may fail, as when a test has already unregistered "Chart"; the test's own
        // checks are over by then.
        for (HWND window : windows) DestroyWindow(window);
        for (const std::string& name : classes) UnregisterClassA(name.c_str(), nullptr);
        UnregisterClassA(ClassName, nullptr);
        MSG msg;
        // Removed without being dispatched, as their windows are gone. Messages left behind would
        // take places in the queue of the next test.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    // Records a window for TearDown and passes the handle through, so it can wrap a creation
    // inside an expression. Null is passed on but not recorded.
    HWND Keep(HWND window) {
        if (window) windows.push_back(window);
        return window;
    }
    // A window that was live and is no longer.
    HWND Gone() {
        const HWND window = NewWindow();
        EXPECT_TRUE(DestroyWindow(window));
        // Whatever was told so far is dropped, so that the test sees only the reason for its own
        // call on the dead handle.
        g_nullHost.failures.clear();
        return window;
    }

    std::vector<HWND> windows;
    std::vector<std::string> classes;
};

TEST_F(CoreFailures, AWindowsWholeLifeTellsNothing) {
    const HWND window = NewWindow();
    ASSERT_NE(window, nullptr);
    const HDC dc = GetDC(window);
    PIXELFORMATDESCRIPTOR pfd = {};
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    EXPECT_TRUE(SetPixelFormat(dc, ChoosePixelFormat(dc, &pfd), &pfd));
    ShowWindow(window, SW_SHOW);
    EXPECT_TRUE(SetForegroundWindow(window));
    EXPECT_EQ(SetFocus(window), window);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
    WCHAR wide[8];
    EXPECT_EQ(MultiByteToWideChar(936, 0, "\xC6\xF8", -1, wide, 8), 2);  // 气 and its terminator
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_TRUE(UnregisterClassA(ClassName, nullptr));
    // Checked before TearDown, whose attempt to unregister the class again is not part of the life
    // under test.
    EXPECT_TRUE(g_nullHost.failures.empty()) << "told:\n" << Told();
}

TEST_F(CoreFailures, AClassWithoutANameOrProcedure) {
    WNDCLASSA nameless = ClassNamed(nullptr);
    EXPECT_EQ(RegisterClassA(&nameless), 0);
    ExpectOneReasonNaming({"RegisterClassA", "no name"});
    // ExpectOneReasonNaming wants a single reason, so the first must go before the second call.
    g_nullHost.failures.clear();
    WNDCLASSA procedureless = ClassNamed("Other");
    procedureless.lpfnWndProc = nullptr;
    EXPECT_EQ(RegisterClassA(&procedureless), 0);
    ExpectOneReasonNaming({"RegisterClassA", "\"Other\"", "no window procedure"});
}

TEST_F(CoreFailures, AClassRegisteredTwice) {
    WNDCLASSA again = ClassNamed(ClassName);
    EXPECT_EQ(RegisterClassA(&again), 0);
    ExpectOneReasonNaming({"RegisterClassA", "\"Chart\"", "registered already"});
}

// The table has room for four classes: the fifth is refused with its name and the room there is.
TEST_F(CoreFailures, AFullClassTable) {
    // Any value but zero, to enter the loop. The fixture's class holds one place, so i = 1 to 3
    // succeed and "Class 4" gets 0, which ends it.
    WORD last = 1;
    for (int i = 1; last != 0; ++i) {
        classes.push_back("Class " + std::to_string(i));
        WNDCLASSA wc = ClassNamed(classes.back().c_str());
        last = RegisterClassA(&wc);
        // Stops the loop if registration never fails.
        ASSERT_LE(i, 10) << "the table never fills";
    }
    EXPECT_EQ(classes.size(), 4u);  // the fixture's class and three more
    // The refused name was pushed before the attempt, so back() is the one the reason must quote.
    ExpectOneReasonNaming({"RegisterClassA", "\"" + classes.back() + "\"", "all 4"});
}

TEST_F(CoreFailures, AnUnknownClass) {
    EXPECT_FALSE(UnregisterClassA("Nowhere", nullptr));
    ExpectOneReasonNaming({"UnregisterClassA", "\"Nowhere\"", "no class"});
    g_nullHost.failures.clear();
    EXPECT_EQ(CreateWindowExA(0, "Nowhere", "Kinora", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
    ExpectOneReasonNaming({"CreateWindowExA", "\"Nowhere\"", "no class"});
    g_nullHost.failures.clear();
    // A null class name must be refused with a reason as well; there is no name to quote, so only
    // the call and "no class" are looked for.
    EXPECT_EQ(CreateWindowExA(0, nullptr, "Kinora", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr,
                              nullptr, nullptr),
              nullptr);
    ExpectOneReasonNaming({"CreateWindowExA", "no class"});
}

TEST_F(CoreFailures, AClassThatStillHasAWindow) {
    // Kept, so that TearDown destroys the window and can then unregister the class.
    ASSERT_NE(Keep(NewWindow()), nullptr);
    EXPECT_FALSE(UnregisterClassA(ClassName, nullptr));
    ExpectOneReasonNaming({"UnregisterClassA", "\"Chart\"", "still has a window"});
}

// Room for four windows: the fifth is refused with the room there is, before the host is asked.
TEST_F(CoreFailures, AFifthWindow) {
    for (int i = 0; i < 4; ++i) ASSERT_NE(Keep(NewWindow()), nullptr);
    EXPECT_EQ(NewWindow(), nullptr);
    ExpectOneReasonNaming({"CreateWindowExA", "all 4"});
    EXPECT_EQ(g_nullHost.windows.size(), 4u);
}

// The host's refusal is told by the layer, with its reason, and not again by the core.
TEST_F(CoreFailures, AWindowTheHostRefuses) {
    g_nullHost.refusesWindows = true;
    EXPECT_EQ(NewWindow(), nullptr);
    ExpectOneReasonNaming({"the host gives no window"});
}

// One call to try on a dead window. The lambdas in the table capture nothing, which lets them
// convert to a plain function pointer.
struct WindowCall {
    const char* name;
    bool (*fails)(HWND window);  // the call on `window`, true when it failed
};

void PrintTo(const WindowCall& call, std::ostream* out) { *out << call.name; }

// Each row turns the call's zero, false or null result into true. Rows that need a device context
// pass the window's own handle value as one, so the reason can be searched for the same pointer in
// every row.
const WindowCall WindowCalls[] = {
    {"DestroyWindow", [](HWND w) { return !DestroyWindow(w); }},
    {"ShowWindow", [](HWND w) { return !ShowWindow(w, SW_SHOW); }},
    {"SetForegroundWindow", [](HWND w) { return !SetForegroundWindow(w); }},
    {"SetFocus", [](HWND w) { return !SetFocus(w); }},
    {"GetDC", [](HWND w) { return !GetDC(w); }},
    {"ReleaseDC", [](HWND w) { return !ReleaseDC(w, reinterpret_cast<HDC>(w)); }},
    {"ChoosePixelFormat",
     [](HWND w) {
         // A request for RGBA with OpenGL, so that the dead window and not the format is the cause
         // of the failure.
         PIXELFORMATDESCRIPTOR pfd = {};
         pfd.dwFlags = PFD_SUPPORT_OPENGL;
         pfd.iPixelType = PFD_TYPE_RGBA;
         return !ChoosePixelFormat(reinterpret_cast<HDC>(w), &pfd);
     }},
    {"SetPixelFormat",
     [](HWND w) { return !SetPixelFormat(reinterpret_cast<HDC>(w), 1, nullptr); }},
};

// Takes SetUp, TearDown and Gone from CoreFailures and adds the parameter; the tests of the plain
// fixture are not repeated for each row.
class CallOnAWindowGone : public CoreFailures, public testing::WithParamInterface<WindowCall> {};

TEST_P(CallOnAWindowGone, NamesTheCallAndTheHandle) {
    const HWND window = Gone();
    EXPECT_TRUE(GetParam().fails(window));
    ExpectOneReasonNaming({GetParam().name, Pointer(window), "not a live window"});
}

INSTANTIATE_TEST_SUITE_P(Calls, CallOnAWindowGone, testing::ValuesIn(WindowCalls),
                         [](const testing::TestParamInfo<WindowCall>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CoreFailures, AnotherWindowsDeviceContext) {
    const HWND window = Keep(NewWindow()), other = Keep(NewWindow());
    EXPECT_EQ(ReleaseDC(window, GetDC(other)), 0);
    // Both handles must appear: the one the context belongs to and the one it was released for.
    ExpectOneReasonNaming({"ReleaseDC", Pointer(other), Pointer(window)});
}

TEST_F(CoreFailures, APixelFormatTheHostHasNot) {
    const HDC dc = GetDC(Keep(NewWindow()));
    PIXELFORMATDESCRIPTOR pfd = {};
    pfd.dwFlags = PFD_DRAW_TO_WINDOW;  // not for OpenGL
    pfd.iPixelType = PFD_TYPE_RGBA;
    EXPECT_EQ(ChoosePixelFormat(dc, &pfd), 0);
    ExpectOneReasonNaming({"ChoosePixelFormat", "RGBA for OpenGL"});
    g_nullHost.failures.clear();
    EXPECT_FALSE(SetPixelFormat(dc, 2, &pfd));
    ExpectOneReasonNaming({"SetPixelFormat", "format 2"});
}

TEST_F(CoreFailures, ADisplayModeWithoutPixels) {
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = 640;
    // Both size fields are flagged as set while the height is still the zero of the initialiser,
    // hence "640 x 0" in the reason.
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    EXPECT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_BADMODE);
    ExpectOneReasonNaming({"ChangeDisplaySettingsA", "640 x 0"});
    g_nullHost.failures.clear();
    mode.dmPelsHeight = 480;  // a mode the display does not offer: the layer tells why
    EXPECT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_BADMODE);
    // The size is valid now, so the core hands the request on, and the single reason is the
    // layer's own.
    ExpectOneReasonNaming({"no such mode"});
}

// The queue holds eight messages: the ninth is lost, and said to be, with what it was; the
// eight before it still arrive.
TEST_F(CoreFailures, AFullMessageQueue) {
    const HWND window = Keep(NewWindow());
    CoreWindow* w = CoreWindowOf(window);
    // 'A' to 'I' are nine key presses; the first eight fill the queue and 'I' is the one lost.
    for (WPARAM key = 'A'; key <= 'I'; ++key) CoreHostKey(w, key, true, false, false);
    // 0x0100 is WM_KEYDOWN, the message that found no room.
    ExpectOneReasonNaming({"message queue is full", "0x0100", Pointer(window)});
    std::string keys;
    MSG msg;
    // Other kinds of message are taken out but not counted. The string shows that the order is
    // kept and that the oldest messages stay when the queue is full.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.message == WM_KEYDOWN) keys += static_cast<char>(msg.wParam);
    EXPECT_EQ(keys, "ABCDEFGH");
}

TEST_F(CoreFailures, AMessageForAWindowGone) {
    MSG msg = {};
    msg.hwnd = Gone();
    // The reason gives the message as a number: WM_SIZE is 0x0005.
    msg.message = WM_SIZE;
    DispatchMessageA(&msg);
    ExpectOneReasonNaming({"DispatchMessageA", "0x0005", Pointer(msg.hwnd)});
}

TEST_F(CoreFailures, TextsNotOfTheCodePage) {
    WCHAR wide[4];
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "Kinora", -1, wide, 4), 0);
    ExpectOneReasonNaming({"MultiByteToWideChar", "code page 1252", "only 936"});
    g_nullHost.failures.clear();
    EXPECT_EQ(MultiByteToWideChar(936, 0, "Kinora", -1, wide, 4), 0);  // 7 units, room for 4
    // The text itself is valid, but six letters and the terminator exceed the four units; one
    // reason covers both possible causes, a bad text and too little room.
    ExpectOneReasonNaming({"MultiByteToWideChar", "not GBK", "4 units"});
    g_nullHost.failures.clear();
    // The terminator follows where the second byte of the character should be, so the pair is
    // incomplete.
    EXPECT_EQ(MultiByteToWideChar(936, 0, "\xC6", -1, wide, 4), 0);  // a lead byte alone
    ExpectOneReasonNaming({"MultiByteToWideChar", "not GBK"});
}

TEST_F(CoreFailures, AModuleThatIsNotTheProgram) {
    // Only the null name, used in the test of a window's whole life, stands for the program
    // itself; another module's name gives null and a reason quoting it.
    EXPECT_EQ(GetModuleHandleA("user32.dll"), nullptr);
    ExpectOneReasonNaming({"GetModuleHandleA", "\"user32.dll\""});
}
}  // namespace
