// Window classes and windows, by Windows' rules; the host's windows are the layer's.
#include <string>

#include "platform/core/layer.h"

namespace {
// The program keeps one class and one window at a time; the room is for a rebuild that makes the
// next before the last has gone, and for tests.
const int MaxClasses = 4;
const int MaxWindows = 4;

// An entry is free when its flag is false. Its old name and record stay until RegisterClassA
// writes over them, so the flag has to be tested before either is read.
struct WindowClass {
    bool registered;
    // A copy of the name, which the lookups compare against, so they do not depend on how long the
    // caller keeps the text behind the record's lpszClassName.
    std::string name;
    WNDCLASSA record;
};

// A window's handle is the address of the window member, so the slots sit in a fixed array and
// must not move while a handle is out. The next window made in the same slot gets the same handle.
struct Slot {
    bool live;
    // Index into s_classes. It stays valid because UnregisterClassA refuses a class that a live
    // slot names.
    int windowClass;
    CoreWindow window;
};

WindowClass s_classes[MaxClasses];
Slot s_windows[MaxWindows];

int FindClass(LPCSTR name) {
    if (!name) return -1;
    for (int i = 0; i < MaxClasses; ++i)
        if (s_classes[i].registered && s_classes[i].name == name) return i;
    return -1;
}

// Compares addresses and does not read through the handle, so null or an unrelated value is simply
// not found.
Slot* SlotOf(HWND window) {
    for (Slot& slot : s_windows)
        if (slot.live && CoreHandleOf(&slot.window) == window) return &slot;
    return nullptr;
}

// For the failure reports: a null name must not reach the %s of a printf format.
const char* NameOf(LPCSTR className) { return className ? className : "(none)"; }
}  // namespace

CoreWindow* CoreWindowOf(HWND window) {
    Slot* slot = SlotOf(window);
    return slot ? &slot->window : nullptr;
}

CoreWindow* CoreLiveWindow(HWND window, const char* call) {
    CoreWindow* w = CoreWindowOf(window);
    if (!w) CoreReportFailure("%s: %p is not a live window", call, static_cast<void*>(window));
    return w;
}

// A device context has the same value as its window's handle, so the same lookup serves both.
CoreWindow* CoreWindowOfDc(HDC dc) { return CoreWindowOf(reinterpret_cast<HWND>(dc)); }

HWND CoreHandleOf(CoreWindow* window) { return reinterpret_cast<HWND>(window); }

CoreWindow* CoreFirstWindow() {
    for (Slot& slot : s_windows)
        if (slot.live) return &slot.window;
    return nullptr;
}

CoreWindow* CoreWindowOfHost(intptr_t host) {
    // A free slot can still hold the host value of its last window, so only live slots may match.
    for (Slot& slot : s_windows)
        if (slot.live && slot.window.host == host) return &slot.window;
    return nullptr;
}

// Calls the window procedure directly, past the queue, and returns its result. The handle is
// looked up on each call, so a message of no window, such as the WM_QUIT that DispatchMessageA
// passes on, gives 0.
LRESULT CoreSend(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CoreWindow* w = CoreWindowOf(window);
    return w ? w->proc(window, message, wParam, lParam) : 0;
}

WORD WINAPI RegisterClassA(const WNDCLASSA* windowClass) {
    const LPCSTR name = windowClass->lpszClassName;
    if (!name) {
        CoreReportFailure("RegisterClassA: the class has no name");
        return 0;
    }
    if (!windowClass->lpfnWndProc) {
        CoreReportFailure("RegisterClassA: the class \"%s\" has no window procedure", name);
        return 0;
    }
    if (FindClass(name) >= 0) {
        CoreReportFailure("RegisterClassA: the class \"%s\" is registered already", name);
        return 0;
    }
    for (int i = 0; i < MaxClasses; ++i) {
        WindowClass& c = s_classes[i];
        if (c.registered) continue;
        c = WindowClass{true, name, *windowClass};
        // Nonzero for each index, since 0 means failure: the entry at index 2 gives 0xC002.
        return static_cast<WORD>(0xC000 + i);
    }
    CoreReportFailure("RegisterClassA: no room for the class \"%s\": all %d are taken", name,
                      MaxClasses);
    return 0;
}

// A class stays registered while a window of it lives.
BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE) {
    const int found = FindClass(className);
    if (found < 0) {
        CoreReportFailure("UnregisterClassA: no class \"%s\" is registered", NameOf(className));
        return FALSE;
    }
    for (const Slot& slot : s_windows) {
        if (slot.live && slot.windowClass == found) {
            CoreReportFailure("UnregisterClassA: the class \"%s\" still has a window", className);
            return FALSE;
        }
    }
    s_classes[found].registered = false;
    return TRUE;
}

// The host draws the frame outside the window it gives, so the frame adds nothing and the size
// asked of CreateWindowExA is the client area.
BOOL WINAPI AdjustWindowRectEx(RECT*, DWORD, BOOL, DWORD) { return TRUE; }

// WM_CREATE reaches the window procedure before CreateWindowExA returns.
HWND WINAPI CreateWindowExA(DWORD, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND, HMENU, HINSTANCE, void*) {
    const int found = FindClass(className);
    if (found < 0) {
        CoreReportFailure("CreateWindowExA: no class \"%s\" is registered", NameOf(className));
        return nullptr;
    }
    for (Slot& slot : s_windows) {
        if (slot.live) continue;
        // Clears what the slot's last window left behind. Otherwise the first ShowWindow would
        // start from the old window's visible and minimised flags.
        slot.window = CoreWindow{};
        slot.window.proc = s_classes[found].record.lpfnWndProc;
        slot.window.style = style;
        slot.window.clientWidth = width;
        slot.window.clientHeight = height;
        // The slot is not live yet, so a failure needs no undoing and the next call can take the
        // slot. The hook cannot find the window by its handle at this point and has to work from
        // the pointer it is given.
        if (!LayerCreateWindow(&slot.window, windowName ? windowName : "", x, y)) return nullptr;
        // Must come before WM_CREATE, which CoreSend delivers only to a live window.
        slot.live = true;
        slot.windowClass = found;
        const HWND window = CoreHandleOf(&slot.window);
        CoreSend(window, WM_CREATE, 0, 0);
        return window;
    }
    CoreReportFailure("CreateWindowExA: no room for another window: all %d are live", MaxWindows);
    return nullptr;
}

BOOL WINAPI DestroyWindow(HWND window) {
    Slot* slot = SlotOf(window);
    if (!slot) {
        CoreReportFailure("DestroyWindow: %p is not a live window", static_cast<void*>(window));
        return FALSE;
    }
    // Sent while the slot is live and the host's window still exists, so the procedure can still
    // use its handle.
    CoreSend(window, WM_DESTROY, 0, 0);
    LayerDestroyWindow(&slot->window);
    // Comes after the layer's call, so that messages queued during the teardown go as well.
    CoreDropMessagesOf(&slot->window);
    slot->live = false;
    return TRUE;
}

BOOL WINAPI ShowWindow(HWND window, int command) {
    CoreWindow* w = CoreLiveWindow(window, "ShowWindow");
    if (!w) return FALSE;
    // The layer goes first because the host may change the client size, which is read for WM_SIZE
    // below. If a window of 800 by 600 becomes 1920 by 1080 here, the message carries 1920 by
    // 1080.
    LayerShowWindow(w, command);
    return CoreShowWindow(window, &w->shown, command, LayerShowsNoWindow(), w->clientWidth,
                          w->clientHeight, CoreSend);
}

BOOL WINAPI SetForegroundWindow(HWND window) {
    CoreWindow* w = CoreLiveWindow(window, "SetForegroundWindow");
    if (!w) return FALSE;
    LayerRaiseWindow(w);
    return TRUE;
}

HWND WINAPI SetFocus(HWND window) {
    CoreWindow* w = CoreLiveWindow(window, "SetFocus");
    if (!w) return nullptr;
    LayerFocusWindow(w);
    return window;
}
