#include "tests/doubles/null_layer.h"

#include <chrono>

#include "platform/core/layer.h"

NullHost g_nullHost;

void ResetNullHost() { g_nullHost = NullHost{}; }

intptr_t NullHostWindowOf(HWND window) {
    const CoreWindow* w = CoreWindowOf(window);
    return w ? w->host : 0;
}

namespace {
NullWindow* HostWindowOf(const CoreWindow* w) {
    auto it = g_nullHost.windows.find(w->host);
    return it == g_nullHost.windows.end() ? nullptr : &it->second;
}

// The host's state as the event leaves it, then what the core is told.
void Tell(const NullEvent& event, CoreWindow* w, NullWindow& host) {
    switch (event.kind) {
        case NullEventKind::KeyDown:
        case NullEventKind::KeyUp:
            CoreHostKey(w, event.key, event.kind == NullEventKind::KeyDown, event.repeat,
                        event.altHeld);
            break;
        case NullEventKind::Minimised:
            host.minimised = true;
            CoreHostMinimised(w);
            break;
        case NullEventKind::Restored:
            host.minimised = false;
            CoreHostRestored(w);
            break;
        case NullEventKind::FocusGained:
        case NullEventKind::FocusLost:
            host.focused = event.kind == NullEventKind::FocusGained;
            CoreHostFocus(w, host.focused);
            break;
        case NullEventKind::Resized:
            host.clientWidth = event.width;
            host.clientHeight = event.height;
            CoreHostResized(w, event.width, event.height);
            break;
        case NullEventKind::Closes:
            CoreHostCloses(w);
            break;
    }
}
}  // namespace

void LayerReportFailure(const char* reason) { g_nullHost.failures.push_back(reason); }

// A refusal tells its reason, as a layer's does.
bool LayerCreateWindow(CoreWindow* w, LPCSTR title, int, int) {
    if (g_nullHost.refusesWindows) {
        LayerReportFailure("the host gives no window");
        return false;
    }
    w->host = g_nullHost.nextWindow++;
    g_nullHost.windows[w->host] =
        NullWindow{title, w->style, w->clientWidth, w->clientHeight, false, false, false};
    return true;
}

void LayerDestroyWindow(CoreWindow* w) { g_nullHost.windows.erase(w->host); }

// As the layers' hosts do, any show but a minimise shows the window restored, unless the host
// shows none now.
void LayerShowWindow(CoreWindow* w, int command) {
    NullWindow* host = HostWindowOf(w);
    host->shown = true;
    host->minimised = command == SW_MINIMIZE || g_nullHost.showsNoWindow;
    w->clientWidth = host->clientWidth;
    w->clientHeight = host->clientHeight;
}

bool LayerShowsNoWindow() { return g_nullHost.showsNoWindow; }

// One window shows at a time: raising it changes nothing the program can see.
void LayerRaiseWindow(CoreWindow*) {}

// The host gives the focus and tells it, as a desktop does.
void LayerFocusWindow(CoreWindow* w) {
    g_nullHost.events.push_back({NullEventKind::FocusGained, w->host});
}

// An event for a window the host no longer has is dropped, as a host drops it.
bool LayerTakeHostEvent() {
    if (g_nullHost.events.empty()) return false;
    const NullEvent event = g_nullHost.events.front();
    g_nullHost.events.pop_front();
    CoreWindow* w = CoreWindowOfHost(event.window);
    NullWindow* host = w ? HostWindowOf(w) : nullptr;
    if (!host) return true;
    Tell(event, w, *host);
    g_nullHost.lastTold = event;
    g_nullHost.lastToldMinimised = host->minimised;
    return true;
}

bool LayerWaitForHost() {
    if (!g_nullHost.onWait) return false;
    g_nullHost.onWait(++g_nullHost.waits);
    return true;
}

DWORD LayerMilliseconds() {
    static const auto start = std::chrono::steady_clock::now();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now() - start)
                                  .count());
}

void LayerShowCursor(bool shown) { g_nullHost.cursorShown = shown; }

CoreDisplayMode LayerDisplayMode() { return g_nullHost.currentMode; }

LONG LayerChangeDisplayMode(const CoreDisplayMode& mode) {
    for (const CoreDisplayMode& offered : g_nullHost.offeredModes) {
        if (offered.width == mode.width && offered.height == mode.height &&
            offered.bits == mode.bits) {
            g_nullHost.currentMode = mode;
            return DISP_CHANGE_SUCCESSFUL;
        }
    }
    LayerReportFailure("the display offers no such mode");
    return DISP_CHANGE_BADMODE;
}

void LayerRestoreDisplayMode() { g_nullHost.currentMode = g_nullHost.desktopMode; }

// The GL contexts: one for a live window's device context, current until released.

BOOL WINAPI SwapBuffers(HDC dc) {
    if (!CoreWindowOfDc(dc)) return FALSE;
    ++g_nullHost.frames;
    return TRUE;
}

HGLRC WINAPI wglCreateContext(HDC dc) {
    const CoreWindow* w = CoreWindowOfDc(dc);
    if (!w) return nullptr;
    const intptr_t context = g_nullHost.nextContext++;
    g_nullHost.contexts[context] = w->host;
    return reinterpret_cast<HGLRC>(context);
}

BOOL WINAPI wglMakeCurrent(HDC dc, HGLRC context) {
    const intptr_t c = reinterpret_cast<intptr_t>(context);
    if (c && (!CoreWindowOfDc(dc) || !g_nullHost.contexts.count(c))) return FALSE;
    g_nullHost.currentContext = c;
    return TRUE;
}

BOOL WINAPI wglDeleteContext(HGLRC context) {
    const intptr_t c = reinterpret_cast<intptr_t>(context);
    if (!g_nullHost.contexts.erase(c)) return FALSE;
    if (g_nullHost.currentContext == c) g_nullHost.currentContext = 0;
    return TRUE;
}

// The boxes, answered from the script; then as a layer answers for a box nobody saw: OK, or No.

namespace {
int Answer(UINT type) {
    if (g_nullHost.boxAnswers.empty()) return (type & 0xF) == MB_YESNO ? IDNO : IDOK;
    const int answer = g_nullHost.boxAnswers.front();
    g_nullHost.boxAnswers.pop_front();
    return answer;
}
}  // namespace

int WINAPI MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type) {
    g_nullHost.boxes.push_back({text, caption, {}, {}, type, false});
    return Answer(type);
}

int WINAPI MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
    g_nullHost.boxes.push_back({"", "", text, caption, type, true});
    return Answer(type);
}
