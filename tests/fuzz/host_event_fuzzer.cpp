// Feeds the shared core of the layers (platform/core/) streams of its host's events through the
// null layer: keys, minimise, restore, focus, resize and close, for any window the host has had,
// in any order and at any time, interleaved with the program's own calls (windows made, shown
// and destroyed, messages taken and dispatched, quit posted, display modes, the cursor). It checks
// the contract's invariants as it goes and aborts at the first that breaks: WM_QUIT comes only
// once the queue is empty, and once for each PostQuitMessage; no message is for a window
// destroyed since its event; the cursor's show count; the minimised flag of WM_ACTIVATE, and
// WM_SIZE, as the host's state says.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "tests/doubles/null_layer.h"

namespace {
const char ClassName[] = "Fuzz";
const CoreDisplayMode Desktop = {1024, 768, 32};
const WPARAM Keys[] = {VK_ESCAPE, VK_F1, VK_F10, 'A', '7', VK_LEFT};
const int Commands[] = {SW_SHOW, SW_MINIMIZE, SW_RESTORE};

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// What the program and the user know of a run.
struct Run {
    std::map<HWND, bool> live;          // the windows alive, and whether each is visible
    std::vector<HWND> handles;          // every handle given, stale ones too
    std::vector<intptr_t> hostWindows;  // every window the host has made, gone ones too
    int cursorCount = 0;
    bool quitPosted = false;
    int quitCode = 0;
};
Run s_run;

// Which of the program's calls the window procedure is being called from.
enum class Phase { None, Creating, Destroying, Showing, Dispatching };
Phase s_phase = Phase::None;
HWND s_subject = nullptr;  // the window of the call
std::vector<MSG> s_sent;   // what the procedure received during the call

LRESULT CALLBACK FuzzProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (s_phase == Phase::None) Broken("a message sent outside every call that sends one");
    if (s_phase != Phase::Creating && window != s_subject)
        Broken("a message sent to another window than the call's");
    MSG msg = {};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    s_sent.push_back(msg);
    return 0;
}

const NullWindow& HostWindow(intptr_t host) {
    auto it = g_nullHost.windows.find(host);
    if (it == g_nullHost.windows.end()) Broken("a live window without its host's");
    return it->second;
}

// WM_ACTIVATE and WM_SIZE for a window the host shows minimised or not.
void CheckActivation(const MSG& msg, bool minimised) {
    if ((HIWORD(msg.wParam) != 0) != minimised)
        Broken("WM_ACTIVATE's minimised flag is not the host's state");
}

void CheckSize(const MSG& msg, bool minimised, const NullWindow& host) {
    if (minimised ? msg.wParam != SIZE_MINIMIZED || msg.lParam != 0
                  : msg.wParam != SIZE_RESTORED ||
                        msg.lParam != MAKELPARAM(host.clientWidth, host.clientHeight))
        Broken("WM_SIZE is not the host's state");
}

// ShowWindow sends the activation, then the size, as the host now shows the window.
void CheckShown(HWND window) {
    if (s_run.live.count(window) == 0) {
        if (!s_sent.empty()) Broken("ShowWindow sent a message for a window not alive");
        return;
    }
    const NullWindow& host = HostWindow(NullHostWindowOf(window));
    if (s_sent.size() != 2 || s_sent[0].message != WM_ACTIVATE || s_sent[1].message != WM_SIZE)
        Broken("ShowWindow sent other than WM_ACTIVATE then WM_SIZE");
    CheckActivation(s_sent[0], host.minimised);
    if (LOWORD(s_sent[0].wParam) != (host.minimised ? WA_INACTIVE : WA_ACTIVE))
        Broken("ShowWindow's activation is not the host's state");
    CheckSize(s_sent[1], host.minimised, host);
}

// The core takes the host's next event only once its queue is empty, so a message taken is one
// of the event the host told last, for the window it was told for, while that window lives.
void CheckQueued(const MSG& msg) {
    if (s_run.live.count(msg.hwnd) == 0) Broken("a message for a window not alive");
    const NullEvent& told = g_nullHost.lastTold;
    if (NullHostWindowOf(msg.hwnd) != told.window)
        Broken("a message for a window destroyed since its event");
    const NullWindow& host = HostWindow(told.window);
    const bool minimised = g_nullHost.lastToldMinimised;
    switch (told.kind) {
        case NullEventKind::KeyDown:
        case NullEventKind::KeyUp: {
            const bool down = told.kind == NullEventKind::KeyDown;
            if (msg.message != (down ? WM_KEYDOWN : WM_KEYUP) &&
                msg.message != (down ? WM_SYSKEYDOWN : WM_SYSKEYUP))
                Broken("a key's event taken as another message");
            if (msg.wParam != told.key) Broken("a key message for another key");
            return;
        }
        case NullEventKind::Minimised:
        case NullEventKind::Restored:
        case NullEventKind::FocusGained:
        case NullEventKind::FocusLost:
        case NullEventKind::Resized:
            if (msg.message == WM_ACTIVATE && told.kind != NullEventKind::Resized) {
                CheckActivation(msg, minimised);
                return;
            }
            if (msg.message == WM_SIZE && told.kind != NullEventKind::FocusGained &&
                told.kind != NullEventKind::FocusLost) {
                CheckSize(msg, told.kind == NullEventKind::Minimised, host);
                return;
            }
            Broken("a window's event taken as another message");
        case NullEventKind::Closes:
            if (msg.message != WM_CLOSE) Broken("a close request taken as another message");
            return;
    }
}

// WM_QUIT comes once for what was posted, and only once nothing else waits: nothing is left
// after it.
void CheckQuit(const MSG& msg) {
    if (!s_run.quitPosted) Broken("a WM_QUIT that no PostQuitMessage asked for");
    if (msg.wParam != WPARAM(s_run.quitCode) || msg.hwnd) Broken("WM_QUIT is not what was posted");
    if (!g_nullHost.events.empty()) Broken("WM_QUIT while the host had events");
    s_run.quitPosted = false;
    const auto onWait = g_nullHost.onWait;
    g_nullHost.onWait = nullptr;
    MSG after;
    if (PeekMessageA(&after, nullptr, 0, 0, PM_REMOVE))
        Broken(after.message == WM_QUIT ? "a second WM_QUIT"
                                        : "WM_QUIT before the queue was empty");
    g_nullHost.onWait = onWait;
}

// Takes one message, or finds none, and dispatches what it takes if the stream says so.
void Take(bool dispatch) {
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (s_run.quitPosted) Broken("no WM_QUIT though it was posted and nothing waits");
        if (!g_nullHost.events.empty()) Broken("nothing taken though the host had events");
        return;
    }
    if (msg.message == WM_QUIT) {
        CheckQuit(msg);
        return;
    }
    CheckQueued(msg);
    if (!dispatch) return;
    s_phase = Phase::Dispatching;
    s_subject = msg.hwnd;
    s_sent.clear();
    DispatchMessageA(&msg);
    s_phase = Phase::None;
    if (s_sent.size() != 1 || s_sent[0].message != msg.message)
        Broken("DispatchMessageA did not pass the message on");
}

HWND AnyHandle(FuzzedDataProvider& in) {
    if (s_run.handles.empty() || in.ConsumeBool()) return nullptr;
    return s_run.handles[in.ConsumeIntegralInRange<size_t>(0, s_run.handles.size() - 1)];
}

void Create(FuzzedDataProvider& in) {
    const DWORD style = in.ConsumeBool() ? WS_POPUP : WS_OVERLAPPEDWINDOW;
    const int width = in.ConsumeIntegralInRange<int>(0, 2000);
    const int height = in.ConsumeIntegralInRange<int>(0, 2000);
    g_nullHost.refusesWindows = in.ConsumeIntegralInRange<int>(0, 7) == 0;
    const intptr_t nextHost = g_nullHost.nextWindow;
    s_phase = Phase::Creating;
    s_sent.clear();
    const HWND window = CreateWindowExA(0, ClassName, "Fuzz", style, 0, 0, width, height, nullptr,
                                        nullptr, nullptr, nullptr);
    s_phase = Phase::None;
    const bool refused = g_nullHost.refusesWindows;
    g_nullHost.refusesWindows = false;
    if (g_nullHost.nextWindow != nextHost) s_run.hostWindows.push_back(nextHost);
    if (!window) {
        if (!s_sent.empty()) Broken("a window not made was sent messages");
        return;
    }
    if (refused) Broken("a window the host refused");
    if (s_run.live.count(window)) Broken("a new window with a live window's handle");
    if (s_sent.size() != 1 || s_sent[0].message != WM_CREATE || s_sent[0].hwnd != window)
        Broken("a new window not sent WM_CREATE alone before CreateWindowExA returned");
    s_run.live[window] = false;
    s_run.handles.push_back(window);
}

void Destroy(HWND window) {
    const bool live = s_run.live.count(window) != 0;
    const intptr_t host = NullHostWindowOf(window);
    s_phase = Phase::Destroying;
    s_subject = window;
    s_sent.clear();
    const BOOL destroyed = DestroyWindow(window);
    s_phase = Phase::None;
    if (bool(destroyed) != live) Broken("DestroyWindow's result is not whether the window lived");
    if (!live) return;
    if (s_sent.size() != 1 || s_sent[0].message != WM_DESTROY) Broken("no WM_DESTROY alone");
    if (g_nullHost.windows.count(host)) Broken("a destroyed window still on the host");
    s_run.live.erase(window);
}

void Show(HWND window, int command) {
    const auto it = s_run.live.find(window);
    const bool wasVisible = it != s_run.live.end() && it->second;
    s_phase = Phase::Showing;
    s_subject = window;
    s_sent.clear();
    const BOOL result = ShowWindow(window, command);
    s_phase = Phase::None;
    if (bool(result) != wasVisible) Broken("ShowWindow's result is not whether it was visible");
    CheckShown(window);
    if (it != s_run.live.end()) it->second = true;
}

void ShowCursorOnce(bool show) {
    s_run.cursorCount += show ? 1 : -1;
    if (ShowCursor(show) != s_run.cursorCount) Broken("the cursor's show count");
    if (g_nullHost.cursorShown != (s_run.cursorCount >= 0))
        Broken("the cursor shown is not what its count says");
}

void ChangeMode(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) {
        ChangeDisplaySettingsA(nullptr, 0);
        const CoreDisplayMode& now = g_nullHost.currentMode;
        if (now.width != Desktop.width || now.height != Desktop.height || now.bits != Desktop.bits)
            Broken("the display was not restored");
        return;
    }
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    if (in.ConsumeBool()) mode.dmFields |= DM_BITSPERPEL;
    if (in.ConsumeBool()) mode.dmFields |= DM_PELSWIDTH;
    if (in.ConsumeBool()) mode.dmFields |= DM_PELSHEIGHT;
    mode.dmPelsWidth = in.ConsumeBool() ? 640 : in.ConsumeIntegral<uint16_t>();
    mode.dmPelsHeight = in.ConsumeBool() ? 480 : in.ConsumeIntegral<uint16_t>();
    mode.dmBitsPerPel = in.ConsumeBool() ? 16 : 32;
    ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN);
}

NullEvent HostEvent(FuzzedDataProvider& in) {
    NullEvent event = {static_cast<NullEventKind>(in.ConsumeIntegralInRange<int>(0, 7)), 0};
    event.window =
        s_run.hostWindows[in.ConsumeIntegralInRange<size_t>(0, s_run.hostWindows.size() - 1)];
    event.key = in.ConsumeBool() ? in.PickValueInArray(Keys) : in.ConsumeIntegral<uint8_t>();
    event.repeat = in.ConsumeBool();
    event.altHeld = in.ConsumeBool();
    event.width = in.ConsumeIntegralInRange<int>(0, 2000);
    event.height = in.ConsumeIntegralInRange<int>(0, 2000);
    return event;
}

// The user acts, now or while the core waits for the host.
void UserActs(FuzzedDataProvider& in) {
    if (!s_run.hostWindows.empty()) g_nullHost.events.push_back(HostEvent(in));
}

void Step(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange<int>(0, 11)) {
        case 0:
            Create(in);
            break;
        case 1:
            Show(AnyHandle(in), in.PickValueInArray(Commands));
            break;
        case 2:
            Destroy(AnyHandle(in));
            break;
        case 3:
            for (int n = in.ConsumeIntegralInRange<int>(1, 4); n > 0; --n) Take(in.ConsumeBool());
            break;
        case 4:
            s_run.quitPosted = true;
            s_run.quitCode = in.ConsumeIntegralInRange<int>(-2, 2);
            PostQuitMessage(s_run.quitCode);
            break;
        case 5:
            ChangeMode(in);
            break;
        case 6:
            ShowCursorOnce(in.ConsumeBool());
            break;
        case 7:
            SetFocus(AnyHandle(in));
            break;
        case 8:
            SetForegroundWindow(AnyHandle(in));
            break;
        case 9:
            g_nullHost.showsNoWindow = in.ConsumeBool();
            break;
        default:
            UserActs(in);
            break;
    }
}

// Ends every window and takes what is left, so that the next run finds the core as new.
void EndRun() {
    g_nullHost.onWait = nullptr;
    while (!s_run.live.empty()) Destroy(s_run.live.begin()->first);
    Take(false);  // a WM_QUIT at most: no window is left for any other message
    while (s_run.cursorCount != 0) ShowCursorOnce(s_run.cursorCount < 0);
    ChangeDisplaySettingsA(nullptr, 0);
    if (!g_nullHost.windows.empty()) Broken("a window left on the host");
    if (!UnregisterClassA(ClassName, nullptr)) Broken("the class stays with no window of it");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    ResetNullHost();
    s_run = Run{};
    g_nullHost.desktopMode = g_nullHost.currentMode = Desktop;
    g_nullHost.offeredModes = {Desktop, {640, 480, 32}, {640, 480, 16}};
    WNDCLASSA wc = {};
    wc.lpfnWndProc = FuzzProc;
    wc.lpszClassName = ClassName;
    if (!RegisterClassA(&wc)) Broken("the class of a run before is still registered");
    if (in.ConsumeBool())  // a host that is waited for, as the page is: the user acts meanwhile
        g_nullHost.onWait = [&in](int) {
            if (in.ConsumeBool()) UserActs(in);
        };
    while (in.remaining_bytes()) Step(in);
    EndRun();
    return 0;
}
