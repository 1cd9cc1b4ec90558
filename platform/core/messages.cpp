// The message queue, by Windows' rules: the host's events become the messages Windows would have
// queued, and WM_QUIT comes only once nothing else is waiting, and only once.
#include "platform/core/layer.h"

namespace {
// The host's one event queues two messages at most, and the queue is empty before the next is
// taken.
const int QueueSize = 8;
MSG s_queue[QueueSize];
int s_first = 0;
int s_count = 0;
bool s_quitPosted = false;
int s_quitCode = 0;

void Post(CoreWindow* window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (s_count == QueueSize) {
        CoreReportFailure("the message queue is full: message 0x%04x for window %p is lost",
                          message, static_cast<void*>(CoreHandleOf(window)));
        return;
    }
    MSG& msg = s_queue[(s_first + s_count++) % QueueSize];
    msg = MSG{};
    msg.hwnd = CoreHandleOf(window);
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = LayerMilliseconds();
}

bool TakeQueued(MSG* msg) {
    if (s_count == 0) return false;
    *msg = s_queue[s_first];
    s_first = (s_first + 1) % QueueSize;
    --s_count;
    return true;
}
}  // namespace

// As on Windows, a destroyed window's messages go with it: none reaches a window made later with
// its handle.
void CoreDropMessagesOf(CoreWindow* window) {
    const HWND handle = CoreHandleOf(window);
    int kept = 0;
    for (int i = 0; i < s_count; ++i) {
        const MSG& msg = s_queue[(s_first + i) % QueueSize];
        if (msg.hwnd != handle) s_queue[(s_first + kept++) % QueueSize] = msg;
    }
    s_count = kept;
}

void CoreHostKey(CoreWindow* window, WPARAM key, bool down, bool repeat, bool altHeld) {
    Post(window, CoreKeyMessage(key, down, altHeld), key, CoreKeyParam(key, down, repeat));
}

void CoreHostMinimised(CoreWindow* window) {
    window->shown.minimised = true;
    Post(window, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, TRUE), 0);
    Post(window, WM_SIZE, SIZE_MINIMIZED, 0);
}

void CoreHostRestored(CoreWindow* window) {
    window->shown.minimised = false;
    Post(window, WM_ACTIVATE, WA_ACTIVE, 0);
    Post(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(window->clientWidth, window->clientHeight));
}

void CoreHostFocus(CoreWindow* window, bool gained) {
    Post(window, WM_ACTIVATE, MAKEWPARAM(gained ? WA_ACTIVE : WA_INACTIVE, window->shown.minimised),
         0);
}

void CoreHostResized(CoreWindow* window, int clientWidth, int clientHeight) {
    window->clientWidth = clientWidth;
    window->clientHeight = clientHeight;
    Post(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(clientWidth, clientHeight));
}

void CoreHostCloses(CoreWindow* window) { Post(window, WM_CLOSE, 0, 0); }

// Never waits for a message: when none is waiting, it lets the layer wait for its host once.
BOOL WINAPI PeekMessageA(MSG* msg, HWND, UINT, UINT, UINT) {
    bool waited = false;
    for (;;) {
        if (TakeQueued(msg)) return TRUE;
        if (LayerTakeHostEvent()) continue;
        if (s_quitPosted) {
            s_quitPosted = false;
            *msg = MSG{};
            msg->message = WM_QUIT;
            msg->wParam = static_cast<WPARAM>(s_quitCode);
            msg->time = LayerMilliseconds();
            return TRUE;
        }
        if (waited || !LayerWaitForHost()) return FALSE;
        waited = true;
    }
}

// Character messages are never used, so there is nothing to translate.
BOOL WINAPI TranslateMessage(const MSG*) { return FALSE; }

// A message of no window (WM_QUIT) goes nowhere, as on Windows; one of a window that is not
// live is a fault.
LRESULT WINAPI DispatchMessageA(const MSG* msg) {
    if (msg->hwnd && !CoreWindowOf(msg->hwnd))
        CoreReportFailure("DispatchMessageA: message 0x%04x is for %p, which is not a live window",
                          msg->message, static_cast<void*>(msg->hwnd));
    return CoreSend(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// The hosts have no default processing to offer: every message the program passes on is one it
// does not need handled.
LRESULT WINAPI DefWindowProcA(HWND, UINT, WPARAM, LPARAM) { return 0; }

void WINAPI PostQuitMessage(int exitCode) {
    s_quitPosted = true;
    s_quitCode = exitCode;
}
