// Windows behaviours the program relies on, held by every implementation of our Win32 subset:
// the same suite runs against the scripted double, the SDL2 layer on Xvfb and the web layer in
// headless Chromium.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "tests/contract/contract_platform.h"
#include "tests/support/pixel_format_request.h"

namespace {
// The display is 640 x 400: it has no 640 x 480 mode to offer.
const int DisplayWidth = 640;
const int DisplayHeight = 400;
const int ClientWidth = 320;
const int ClientHeight = 200;
const char ClassName[] = "Contract";

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Received& o) const {
        return message == o.message && wParam == o.wParam && lParam == o.lParam;
    }
};

void PrintTo(const Received& r, std::ostream* out) {
    *out << "{message 0x" << std::hex << r.message << ", wParam 0x" << r.wParam << ", lParam 0x"
         << r.lParam << std::dec << "}";
}

std::vector<Received> s_received;
HWND s_createdWindow;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) s_createdWindow = window;
    s_received.push_back({message, wParam, lParam});
    return DefWindowProcA(window, message, wParam, lParam);
}

std::vector<Received> ReceivedOf(UINT message) {
    std::vector<Received> of;
    for (const Received& r : s_received)
        if (r.message == message) of.push_back(r);
    return of;
}

class Win32Contract : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(OpenContractDisplay(DisplayWidth, DisplayHeight)) << "no display";
    }
    static void TearDownTestSuite() { CloseContractDisplay(); }

    void SetUp() override {
        ResetContractPlatform();
        s_received.clear();
        s_createdWindow = nullptr;
        instance = GetModuleHandleA(nullptr);
        WNDCLASSA wc = {};
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = instance;
        wc.lpszClassName = ClassName;
        ASSERT_NE(RegisterClassA(&wc), 0);
    }
    void TearDown() override {
        if (window) DestroyWindow(window);
        UnregisterClassA(ClassName, instance);
    }

    // An overlapped window with a 320 x 200 client area, framed as the program frames its own.
    HWND Create() {
        RECT rect = {0, 0, ClientWidth, ClientHeight};
        const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        AdjustWindowRectEx(&rect, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_APPWINDOW);
        window = CreateWindowExA(WS_EX_APPWINDOW, ClassName, "Contract", style, 0, 0,
                                 rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                                 instance, nullptr);
        return window;
    }

    // Retrieves and dispatches messages until one of them satisfies `until` or the time is up,
    // or nothing is left of what a host that tells at once has.
    template <typename Until>
    bool PumpUntil(Until until, std::chrono::milliseconds limit = std::chrono::seconds(1)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            MSG msg;
            if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (ContractHostTellsAtOnce()) return false;
                continue;
            }
            DispatchMessageA(&msg);
            if (until(msg)) return true;
        }
        return false;
    }
    // Takes whatever the window system has queued so far.
    void Drain() {
        PumpUntil([](const MSG&) { return false; }, std::chrono::milliseconds(200));
        s_received.clear();
    }

    HINSTANCE instance = nullptr;
    HWND window = nullptr;
};

TEST_F(Win32Contract, CreatingAWindowSendsWmCreateBeforeCreateWindowReturns) {
    ASSERT_NE(Create(), nullptr);
    ASSERT_FALSE(s_received.empty());
    EXPECT_EQ(s_received[0].message, UINT(WM_CREATE));
    EXPECT_EQ(s_createdWindow, window);
}

TEST_F(Win32Contract, ShowingSendsTheActivationThenTheClientSizeInTheLowAndHighWords) {
    ASSERT_NE(Create(), nullptr);
    s_received.clear();
    ShowWindow(window, SW_SHOW);
    ASSERT_EQ(s_received.size(), 2u);
    EXPECT_EQ(s_received[0].message, UINT(WM_ACTIVATE));
    EXPECT_EQ(s_received[0].wParam, MAKEWPARAM(WA_ACTIVE, 0));
    EXPECT_EQ(s_received[1],
              (Received{WM_SIZE, SIZE_RESTORED, MAKELPARAM(ClientWidth, ClientHeight)}));
}

TEST_F(Win32Contract, ShowingTellsWhetherTheWindowWasVisibleBefore) {
    ASSERT_NE(Create(), nullptr);
    EXPECT_FALSE(ShowWindow(window, SW_SHOW)) << "a new window is hidden";
    EXPECT_TRUE(ShowWindow(window, SW_SHOW));
    EXPECT_TRUE(ShowWindow(window, SW_MINIMIZE));
    EXPECT_TRUE(ShowWindow(window, SW_RESTORE)) << "a minimised window is visible";
}

TEST_F(Win32Contract, MinimisingSendsAnInactiveActivationFlaggedMinimisedThenASizeOfNothing) {
    ASSERT_NE(Create(), nullptr);
    ShowWindow(window, SW_SHOW);
    s_received.clear();
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_EQ(s_received.size(), 2u);
    EXPECT_EQ(s_received[0].message, UINT(WM_ACTIVATE));
    EXPECT_EQ(LOWORD(s_received[0].wParam), WA_INACTIVE);
    EXPECT_NE(HIWORD(s_received[0].wParam), 0);
    EXPECT_EQ(s_received[1], (Received{WM_SIZE, SIZE_MINIMIZED, 0}));
}

bool MinimisedActivationReceived(const MSG& = MSG{}) {
    for (const Received& r : ReceivedOf(WM_ACTIVATE))
        if (HIWORD(r.wParam) != 0) return true;
    return false;
}

// The focus goes first, as when the user clicks another program before minimising this one, so
// the minimised flag must come with the minimise itself and not with the loss of focus.
TEST_F(Win32Contract, TheUsersMinimiseAndRestoreArriveAsActivationsWithTheMinimisedFlag) {
    ASSERT_NE(Create(), nullptr);
    ShowWindow(window, SW_SHOW);
    Drain();
    UserFocusesElsewhere(window);
    UserMinimises(window);
    ASSERT_TRUE(MinimisedActivationReceived() || PumpUntil(MinimisedActivationReceived))
        << "no WM_ACTIVATE with the minimised flag";
    for (const Received& r : s_received) {  // the activation first, then any minimised size
        if (r.message == WM_ACTIVATE && HIWORD(r.wParam) != 0) break;
        EXPECT_FALSE(r.message == WM_SIZE && r.wParam == SIZE_MINIMIZED)
            << "WM_SIZE minimised came before the minimised WM_ACTIVATE";
    }
    for (const Received& r : ReceivedOf(WM_ACTIVATE)) {
        if (HIWORD(r.wParam) != 0) {
            EXPECT_EQ(LOWORD(r.wParam), WA_INACTIVE);
        }
    }

    s_received.clear();
    const auto restoredActivation = [](const MSG&) {
        for (const Received& r : ReceivedOf(WM_ACTIVATE))
            if (HIWORD(r.wParam) == 0 && LOWORD(r.wParam) != WA_INACTIVE) return true;
        return false;
    };
    UserRestores(window);
    ASSERT_TRUE(restoredActivation(MSG{}) || PumpUntil(restoredActivation))
        << "no active WM_ACTIVATE without the minimised flag";
}

// The other order: the window is minimised while it has the focus, which then goes elsewhere.
// Until it is restored, the program still sees itself minimised in every activation.
TEST_F(Win32Contract, AMinimisedWindowStaysMinimisedWhenTheFocusGoesElsewhere) {
    ASSERT_NE(Create(), nullptr);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(window);
    Drain();
    UserMinimises(window);
    ASSERT_TRUE(MinimisedActivationReceived() || PumpUntil(MinimisedActivationReceived))
        << "no WM_ACTIVATE with the minimised flag";
    UserFocusesElsewhere(window);
    UserRestores(window);
    const auto restoredAfterTheMinimise = [](const MSG&) {
        bool minimised = false;
        for (const Received& r : ReceivedOf(WM_ACTIVATE)) {
            if (HIWORD(r.wParam) != 0)
                minimised = true;
            else if (minimised && LOWORD(r.wParam) != WA_INACTIVE)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(restoredAfterTheMinimise(MSG{}) || PumpUntil(restoredAfterTheMinimise))
        << "no active WM_ACTIVATE after the minimise";
    bool minimised = false;
    for (const Received& r : ReceivedOf(WM_ACTIVATE)) {
        if (HIWORD(r.wParam) != 0) {
            minimised = true;
        } else if (minimised) {
            EXPECT_NE(LOWORD(r.wParam), WA_INACTIVE) << "a loss of focus after the minimise, "
                                                        "without the minimised flag";
            break;  // the restore
        }
    }
}

// What the user's restore queued for a window goes with it when it is destroyed: none of it
// reaches the window made next, which may have its handle.
TEST_F(Win32Contract, ADestroyedWindowsQueuedMessagesGoWithIt) {
    ASSERT_NE(Create(), nullptr);
    ShowWindow(window, SW_SHOW);
    Drain();
    UserMinimises(window);
    ASSERT_TRUE(MinimisedActivationReceived() || PumpUntil(MinimisedActivationReceived))
        << "no WM_ACTIVATE with the minimised flag";
    s_received.clear();
    const auto restoredActivation = [](const MSG&) {
        for (const Received& r : ReceivedOf(WM_ACTIVATE))
            if (HIWORD(r.wParam) == 0 && LOWORD(r.wParam) != WA_INACTIVE) return true;
        return false;
    };
    UserRestores(window);
    ASSERT_TRUE(restoredActivation(MSG{}) || PumpUntil(restoredActivation))
        << "no active WM_ACTIVATE without the minimised flag";
    ASSERT_TRUE(DestroyWindow(window));  // before the restore's WM_SIZE is taken
    ASSERT_NE(Create(), nullptr);
    s_received.clear();
    PumpUntil([](const MSG&) { return false; }, std::chrono::milliseconds(200));
    EXPECT_TRUE(ReceivedOf(WM_SIZE).empty()) << "the destroyed window's WM_SIZE";
}

TEST_F(Win32Contract, TheQuitMessageComesOnlyOnceTheQueueIsEmptyAndOnlyOnce) {
    ASSERT_NE(Create(), nullptr);
    ShowWindow(window, SW_SHOW);
    Drain();
    UserPressesKey(window, VK_F1);
    UserReleasesKey(window, VK_F1);
    PostQuitMessage(5);
    std::vector<UINT> retrieved;
    MSG quit = {};
    ASSERT_TRUE(PumpUntil([&](const MSG& msg) {
        retrieved.push_back(msg.message);
        if (msg.message == WM_QUIT) quit = msg;
        return msg.message == WM_QUIT;
    }));
    EXPECT_EQ(quit.wParam, WPARAM(5));
    EXPECT_EQ(quit.hwnd, nullptr);
    const std::vector<Received> keys = ReceivedOf(WM_KEYDOWN);
    ASSERT_EQ(keys.size(), 1u) << "the key came after the quit message";
    EXPECT_EQ(keys[0].wParam, WPARAM(VK_F1));
    EXPECT_FALSE(PumpUntil([](const MSG& msg) { return msg.message == WM_QUIT; }))
        << "a second WM_QUIT";
}

// A key's messages carry a repeat count of 1, its scan code (bit 24 for an extended key), whether
// it was down before and whether it is being released (bits 30 and 31). F10 is a system key.
TEST_F(Win32Contract, AKeysPressAndReleaseCarryItsScanCodeAndItsStateBeforeAndAfter) {
    struct KeyCase {
        WPARAM key;
        DWORD scanCode;  // with bit 24 shifted down to 8
    };
    const KeyCase cases[] = {
        {VK_ESCAPE, 0x01},   // the program's keys
        {VK_F1, 0x3B},       // F1 to F10 in a row
        {VK_F10, 0x44},      // a system key
        {VK_F10 + 1, 0x57},  // F11, apart from the row
        {VK_F10 + 2, 0x58},  // F12
        {'Q', 0x10},         // the letters' rows, each from its first key
        {'P', 0x19},         // to the top row's last
        {'A', 0x1E},
        {'Z', 0x2C},
        {'7', 0x08},         // a digit
        {VK_LEFT, 0x14B},    // the arrows, extended keys
        {VK_UP, 0x148},
        {VK_RIGHT, 0x14D},
        {VK_DOWN, 0x150},
    };
    ASSERT_NE(Create(), nullptr);
    ShowWindow(window, SW_SHOW);
    Drain();
    for (const KeyCase& c : cases) {
        const UINT down = c.key == VK_F10 ? WM_SYSKEYDOWN : WM_KEYDOWN;
        const UINT up = c.key == VK_F10 ? WM_SYSKEYUP : WM_KEYUP;
        s_received.clear();
        UserPressesKey(window, c.key);
        UserReleasesKey(window, c.key);
        ASSERT_TRUE(PumpUntil([&](const MSG& msg) { return msg.message == up; }))
            << "no key-up message for key 0x" << std::hex << c.key;
        const std::vector<Received> downs = ReceivedOf(down);
        const std::vector<Received> ups = ReceivedOf(up);
        ASSERT_EQ(downs.size(), 1u) << "key 0x" << std::hex << c.key;
        ASSERT_EQ(ups.size(), 1u) << "key 0x" << std::hex << c.key;
        EXPECT_EQ(downs[0].wParam, c.key);
        EXPECT_EQ(ups[0].wParam, c.key);
        EXPECT_EQ(DWORD(downs[0].lParam), 0x00000001u | c.scanCode << 16)
            << "key 0x" << std::hex << c.key << ": up before, going down";
        EXPECT_EQ(DWORD(ups[0].lParam), 0xC0000001u | c.scanCode << 16)
            << "key 0x" << std::hex << c.key << ": down before, going up";
    }
}

TEST_F(Win32Contract, TheCursorsShowCountGoesDownAndUpByOne) {
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(ShowCursor(FALSE), -2);
    EXPECT_EQ(ShowCursor(TRUE), -1);
    EXPECT_EQ(ShowCursor(TRUE), 0);
}

TEST_F(Win32Contract, AClassStaysWhileAWindowOfItLivesAndIsRegisteredOnce) {
    WNDCLASSA again = {};
    again.lpfnWndProc = RecordingProc;
    again.hInstance = instance;
    again.lpszClassName = ClassName;
    EXPECT_EQ(RegisterClassA(&again), 0);
    ASSERT_NE(Create(), nullptr);
    EXPECT_FALSE(UnregisterClassA(ClassName, instance));
    s_received.clear();
    EXPECT_TRUE(DestroyWindow(window));
    window = nullptr;
    EXPECT_EQ(ReceivedOf(WM_DESTROY).size(), 1u);
    EXPECT_TRUE(UnregisterClassA(ClassName, instance));
    EXPECT_FALSE(UnregisterClassA(ClassName, instance));
}

TEST_F(Win32Contract, OnlyTheModesTheDisplayOffersAreGranted) {
    if (!ContractDisplayOffersModes()) GTEST_SKIP() << "the display has no modes of its own";
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmBitsPerPel = 32;
    mode.dmPelsWidth = 640;
    mode.dmPelsHeight = 480;
    EXPECT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_BADMODE);
    mode.dmPelsWidth = DisplayWidth;
    mode.dmPelsHeight = DisplayHeight;
    EXPECT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
}

// A mode is read by the fields dmFields flags: an unflagged field keeps the display's current
// value, a flagged one is what is asked, even a size of nothing.
TEST_F(Win32Contract, AModeIsReadByTheFieldsItFlagsAndNoOthers) {
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    mode.dmBitsPerPel = 32;  // the sizes are left at nothing
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    EXPECT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_BADMODE);
    mode.dmFields = DM_BITSPERPEL;
    const LONG depthAlone = ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN);
    EXPECT_NE(depthAlone, DISP_CHANGE_BADMODE) << "the unflagged sizes were read";
    if (ContractDisplayOffersModes()) {
        EXPECT_EQ(depthAlone, DISP_CHANGE_SUCCESSFUL) << "the display's own size is offered";
    }
    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
}

// A request gets the nearest format on offer, not a refusal over the depth it names: one for 32
// depth bits gets 24 where that is the most there is.
TEST_F(Win32Contract, AFormatIsChosenWhateverDepthIsAsked) {
    ASSERT_NE(Create(), nullptr);
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    for (const BYTE depthBits : {16, 24, 32}) {
        const PIXELFORMATDESCRIPTOR pfd = PixelFormatRequest(depthBits);
        EXPECT_GT(ChoosePixelFormat(dc, &pfd), 0) << static_cast<int>(depthBits) << " depth bits";
    }
    EXPECT_EQ(ReleaseDC(window, dc), 1);
}

// The layers' ANSI code page is 936: its bytes read as GBK. Under another code page they are not
// those characters: Windows reads them as that page's, a host without it converts nothing.
TEST_F(Win32Contract, GbkBytesAreTheirCharactersOnlyUnderCodePage936) {
    const char caption[] = "\xC8\xAB\xC6\xC1?";  // 全屏? in GBK
    WCHAR wide[8] = {};
    ASSERT_EQ(MultiByteToWideChar(936, 0, caption, -1, wide, 8), 4);
    EXPECT_TRUE(std::u16string(wide) == u"全屏?");
    for (const UINT codePage : {1252u, 65001u}) {
        WCHAR other[8] = {};
        const int count = MultiByteToWideChar(codePage, 0, caption, -1, other, 8);
        EXPECT_FALSE(count > 0 && std::u16string(other) == u"全屏?") << "code page " << codePage;
    }
}

TEST_F(Win32Contract, AGlContextIsMadeForTheWindowMadeCurrentAndReleased) {
    ASSERT_NE(Create(), nullptr);
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    const PIXELFORMATDESCRIPTOR pfd = PixelFormatRequest(16);
    const int format = ChoosePixelFormat(dc, &pfd);
    ASSERT_GT(format, 0);
    EXPECT_TRUE(SetPixelFormat(dc, format, &pfd));
    HGLRC context = wglCreateContext(dc);
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(wglMakeCurrent(dc, context));
    EXPECT_TRUE(SwapBuffers(dc));
    EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
    EXPECT_TRUE(wglDeleteContext(context));
    EXPECT_EQ(ReleaseDC(window, dc), 1);
}

// Code page 936 converts by the same rules (platform/core/utf16.h) whoever holds its table: the C
// library's over SDL2, the browser's on the page.
TEST_F(Win32Contract, CodePage936ConvertsByTheRulesOfMultiByteToWideChar) {
    const char caption[] = "\xC8\xAB\xC6\xC1?";  // 全屏? and its terminator
    const struct {
        const char* bytes;
        int byteLength, wideLength, result;
        const char16_t* wide;  // what lands in the buffer, when anything does
    } cases[] = {
        {caption, -1, 0, 4, nullptr},      // the count needed, terminator included
        {caption, -1, 16, 4, u"全屏?"},    // up to and including the terminator
        {caption, -1, 3, 0, nullptr},      // too small
        {caption, 4, 2, 2, u"全屏"},       // a counted length, without a terminator
        {caption, 0, 16, 0, nullptr},      // nothing to convert
        {"\xC8", -1, 16, 0, nullptr},      // half a character
        {"ESC\xCD\xCB", -1, 16, 5, u"ESC退"},  // ASCII and GBK mixed
    };
    for (const auto& c : cases) {
        WCHAR wide[16] = {};
        EXPECT_EQ(MultiByteToWideChar(936, 0, c.bytes, c.byteLength,
                                      c.wideLength ? wide : nullptr, c.wideLength),
                  c.result)
            << c.byteLength << " bytes into " << c.wideLength;
        if (c.wide) {
            EXPECT_EQ(std::u16string(wide), c.wide) << c.byteLength << " bytes";
        }
    }
}
}  // namespace
