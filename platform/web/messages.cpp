#include <emscripten.h>

#include "platform/web/web_platform.h"

// The page's listeners queue events in Module.kinoraEvents and wake a PeekMessageA that waits.
EM_JS(void, web_start_queue, (), {
    Module.kinoraEvents = [];
    Module.kinoraListeners = [];  // functions that remove a listener
    Module.kinoraResume = null;
    Module.kinoraFrame = 0;
    Module.kinoraWake = function() {
        if (Module.kinoraFrame) cancelAnimationFrame(Module.kinoraFrame);
        Module.kinoraFrame = 0;
        var resume = Module.kinoraResume;
        Module.kinoraResume = null;
        if (resume) resume();
    };
});

// Fills the key's code into `code` and the repeat and Alt flags into `flags`.
EM_JS(int, web_take_event, (char* code, int codeSize, int* flags), {
    var event = Module.kinoraEvents.shift();
    if (!event) return 0;
    stringToUTF8(event[2] || "", code, codeSize);
    HEAP32[flags >> 2] = event[1];
    return event[0];
});

// The one yield of a frame: the browser presents the canvas and runs the page's events, and the
// program goes on at the next animation frame, or at once when an event arrives (a hidden page
// has no animation frames; its events still come).
EM_ASYNC_JS(void, web_wait_for_frame, (), {
    await new Promise(function(resume) {
        Module.kinoraResume = resume;
        Module.kinoraFrame = requestAnimationFrame(Module.kinoraWake);
    });
});

namespace {
const int QueueSize = 8;
MSG s_queue[QueueSize];
int s_first = 0;
int s_count = 0;
bool s_quitPosted = false;
int s_quitCode = 0;

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (s_count == QueueSize) return;  // one page event queues two messages at most
    MSG& msg = s_queue[(s_first + s_count++) % QueueSize];
    msg = MSG{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = static_cast<DWORD>(emscripten_get_now());
}

LPARAM KeyParam(bool down, bool repeat) {
    LPARAM lParam = 1;                            // repeat count; the page tells no scan code
    if (repeat) lParam |= 1 << 30;                // it was down before
    if (!down) lParam |= (1 << 30) | (1u << 31);  // it is being released
    return lParam;
}

// Turns the page's next event into the messages Windows would have queued; false when the page
// has none.
bool TakePageEvent() {
    char code[32];
    int flags = 0;
    const int kind = web_take_event(code, sizeof code, &flags);
    if (kind == WebNoEvent) return false;
    const HWND window = WebFirstWindow();
    WebWindow* w = WebWindowFromHandle(window);
    if (!w) return true;  // nothing to tell without a window
    switch (kind) {
        case WebKeyDown:
        case WebKeyUp: {
            const WPARAM key = WebVirtualKey(code);
            if (!key) break;
            const bool down = kind == WebKeyDown;
            // Alt combinations and F10 are system keys, as on Windows.
            const bool system = (flags & 2) || key == VK_F10;
            Post(window,
                 system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP),
                 key, KeyParam(down, flags & 1));
            break;
        }
        case WebPageHidden:
            w->minimised = true;
            Post(window, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, TRUE), 0);
            Post(window, WM_SIZE, SIZE_MINIMIZED, 0);
            break;
        case WebPageShown:
            w->minimised = false;
            Post(window, WM_ACTIVATE, WA_ACTIVE, 0);
            Post(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->width, w->height));
            break;
    }
    return true;
}

bool TakeQueued(MSG* msg) {
    if (s_count == 0) return false;
    *msg = s_queue[s_first];
    s_first = (s_first + 1) % QueueSize;
    --s_count;
    return true;
}
}  // namespace

EM_JS(void, web_stop_listening, (), {
    Module.kinoraListeners.forEach(function(remove) { remove(); });
    Module.kinoraListeners = [];
    Module.kinoraEvents = [];
});

void WebStartMessageQueue() { web_start_queue(); }

void WebStopListening() { web_stop_listening(); }

// Never waits for a message; when none is waiting it yields to the browser once before it says
// so, which gives the main loop one pass per animation frame.
BOOL WINAPI PeekMessageA(MSG* msg, HWND, UINT, UINT, UINT) {
    bool yielded = false;
    for (;;) {
        if (TakeQueued(msg)) return TRUE;
        if (TakePageEvent()) continue;
        if (s_quitPosted) {  // like Windows: only once nothing else is waiting
            s_quitPosted = false;
            *msg = MSG{};
            msg->message = WM_QUIT;
            msg->wParam = static_cast<WPARAM>(s_quitCode);
            return TRUE;
        }
        if (yielded) return FALSE;
        web_wait_for_frame();
        yielded = true;
    }
}

// Character messages are never used, so there is nothing to translate.
BOOL WINAPI TranslateMessage(const MSG*) { return FALSE; }

LRESULT WINAPI DispatchMessageA(const MSG* msg) {
    return WebSend(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// The page has no default processing to offer: every message the program passes on is one it
// does not need handled.
LRESULT WINAPI DefWindowProcA(HWND, UINT, WPARAM, LPARAM) { return 0; }

void WINAPI PostQuitMessage(int exitCode) {
    s_quitPosted = true;
    s_quitCode = exitCode;
}
