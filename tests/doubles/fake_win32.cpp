/*
 * Acts out a subset of Win32 in memory: an API function journals its call, learns from the script
 * whether to fail, and otherwise reads or changes the state in g_fake. Messages reach a window
 * procedure by two roads: creating, showing and destroying a window use Send directly, while
 * posted messages wait in g_fake.queue until PeekMessageA hands them out and DispatchMessageA
 * sends them on. A test resets the fake, scripts failures and answers, runs the program code, then
 * reads the journal and what is left.
 */
#include "tests/doubles/fake_win32.h"

#include <cstring>

#include "window/chart_window.h"
#include "window/input_state.h"

FakeWin32 g_fake;
void (*g_fakeGlContextHook)(intptr_t context) = nullptr;

namespace {
// Window frame that the fake's AdjustWindowRectEx adds to an overlapped window.
const int FrameSide = 8;
// The sides and the bottom are 8 each, the top is 31: a 320 x 200 client area makes a 336 x 239
// window.
const int FrameTop = 31;

template <typename T>
intptr_t H(T handle) {
    return reinterpret_cast<intptr_t>(handle);
}

// Windows, device contexts and rendering contexts draw on one counter, so handles of different
// kinds do not share a value until a reset.
template <typename T>
T NewHandle() {
    return reinterpret_cast<T>(g_fake.nextHandle++);
}

// Journals a call and tells whether it is scripted to fail.
bool Call(const char* name, std::vector<intptr_t> args = {}, const char* text = nullptr,
          const char* caption = nullptr) {
    FakeCall call{name, std::move(args), text ? text : "", caption ? caption : ""};
    g_fake.journal.push_back(call);
    // Calls are counted by name from 1, failed ones included: after FailCall("GetDC", 2) the first
    // GetDC goes through, the second fails and the third goes through again.
    const int nth = ++g_fake.calls[name];
    auto it = g_fake.failures.find(name);
    const bool fails = it != g_fake.failures.end() && it->second.count(nth);
    if (fails) g_fake.failedCalls.push_back(call);
    return fails;
}

// WS_OVERLAPPED is 0 and has no bit to test, so a style counts as overlapped when WS_POPUP is
// absent.
bool IsOverlapped(DWORD style) { return (style & WS_POPUP) == 0; }

// Calls the window's procedure at once, past the queue. A null or destroyed window is not in the
// map and gets 0.
LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto it = g_fake.windows.find(window);
    if (it == g_fake.windows.end()) return 0;
    return it->second.proc(window, message, wParam, lParam);
}

HWND ChartWindowOfTheMoment() { return LiveWindow() ? LiveWindow()->handle : nullptr; }

void TellGlContext(HGLRC context) {
    if (g_fakeGlContextHook) g_fakeGlContextHook(H(context));
}

// Answers from the script; an OK box needs none, an unscripted question is declined.
int AnswerBox(UINT type) {
    if (!g_fake.boxAnswers.empty()) {
        // Scripted answers are used up in order, by OK boxes as well as questions, so a script
        // needs an entry for each box that comes before the one it is meant for.
        const int answer = g_fake.boxAnswers.front();
        g_fake.boxAnswers.pop_front();
        return answer;
    }
    // The low four bits hold the button set; the icon bits above are masked off, so MB_YESNO |
    // MB_ICONQUESTION (0x24) still compares as 4.
    if ((type & 0xF) != MB_YESNO) return IDOK;
    ++g_fake.unscriptedBoxes;
    return IDNO;
}
}  // namespace

void ResetFakeWin32() {
    // Drops the state, the scripts and the onIdle and afterSwap callbacks together.
    // g_fakeGlContextHook is outside g_fake and stays installed, so it is told that no context is
    // current any more.
    g_fake = FakeWin32{};
    TellGlContext(nullptr);
    std::memset(g_keyDown, 0, sizeof g_keyDown);
    g_isActive = true;
    g_instance = nullptr;
    g_window = nullptr;
    g_deviceContext = nullptr;
    g_renderContext = nullptr;
    g_isFullScreen = true;
}

// Failures add up, so several calls of one name can be scripted. nth counts from the last reset,
// not from here.
void FailCall(const std::string& name, int nth) { g_fake.failures[name].insert(nth); }

// The message carries no window: PeekMessageA fills in the one that lives when the message is
// taken.
void PostToChartWindow(UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg = {};
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    g_fake.queue.push_back(msg);
}

void MinimiseChartWindow() { ShowWindow(ChartWindowOfTheMoment(), SW_MINIMIZE); }
void RestoreChartWindow() { ShowWindow(ChartWindowOfTheMoment(), SW_RESTORE); }

// The pointer leads into g_fake.windows, so it must not be kept past DestroyWindow or a reset.
const FakeWindow* LiveWindow() {
    return g_fake.windows.empty() ? nullptr : &g_fake.windows.begin()->second;
}

std::vector<std::string> JournalNames() {
    std::vector<std::string> names;
    for (const FakeCall& call : g_fake.journal) names.push_back(call.name);
    return names;
}

int CountCalls(const std::string& name) {
    // Looks the name up with find, since operator[] would add an entry for a call that was not
    // made.
    auto it = g_fake.calls.find(name);
    return it == g_fake.calls.end() ? 0 : it->second;
}

std::vector<std::string> WhatIsLeft() {
    std::vector<std::string> left;
    if (!g_fake.windows.empty()) left.push_back("a window");
    if (!g_fake.deviceContexts.empty()) left.push_back("a device context");
    if (!g_fake.renderContexts.empty()) left.push_back("a rendering context");
    if (g_fake.currentContext) left.push_back("a current context");
    if (!g_fake.classes.empty()) left.push_back("the window class");
    // Modes are compared by value, so asking for the desktop's own mode counts as restoring it.
    if (!(g_fake.currentMode == g_fake.desktopMode)) left.push_back("the display mode");
    if (g_fake.cursorCount != 0) left.push_back("the cursor's show count");
    return left;
}

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) {
    if (Call("GetModuleHandleA", {H(moduleName)})) return nullptr;
    return reinterpret_cast<HMODULE>(0x400000);
}

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) {
    if (Call("LoadIconA", {H(instance), H(name)})) return nullptr;
    return reinterpret_cast<HICON>(0x7000);
}

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) {
    if (Call("LoadCursorA", {H(instance), H(name)})) return nullptr;
    return reinterpret_cast<HCURSOR>(0x7100);
}

WORD WINAPI RegisterClassA(const WNDCLASSA* windowClass) {
    if (Call("RegisterClassA", {}, windowClass->lpszClassName)) return 0;
    if (g_fake.classes.count(windowClass->lpszClassName)) return 0;  // already registered
    g_fake.classes[windowClass->lpszClassName] = *windowClass;
    // This list keeps the class after UnregisterClassA has erased it from classes, for tests that
    // look afterwards.
    g_fake.registeredClasses.push_back(*windowClass);
    return 0xC000;
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance) {
    if (Call("UnregisterClassA", {H(instance)}, className)) return FALSE;
    auto it = g_fake.classes.find(className);
    if (it == g_fake.classes.end() || it->second.hInstance != instance) return FALSE;
    for (const auto& window : g_fake.windows)
        if (window.second.className == className) return FALSE;  // still in use
    g_fake.classes.erase(it);
    return TRUE;
}

BOOL WINAPI AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (Call("AdjustWindowRectEx",
             {rect->left, rect->top, rect->right, rect->bottom, style, menu, exStyle}))
        return FALSE;
    if (IsOverlapped(style)) {
        rect->left -= FrameSide;
        rect->top -= FrameTop;
        rect->right += FrameSide;
        rect->bottom += FrameSide;
    }
    return TRUE;
}

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, void* param) {
    if (Call("CreateWindowExA",
             {exStyle, style, x, y, width, height, H(parent), H(menu), H(instance), H(param)},
             className, windowName))
        return nullptr;
    auto it = g_fake.classes.find(className);
    if (it == g_fake.classes.end()) return nullptr;
    FakeWindow window{NewHandle<HWND>(),
                      exStyle,
                      style,
                      className,
                      windowName,
                      x,
                      y,
                      width,
                      height,
                      width,
                      height,
                      it->second.lpfnWndProc,
                      {false, false}};
    // The fields start out with the outer size; taking the frame off undoes AdjustWindowRectEx, so
    // 336 x 239 gives a 320 x 200 client area again.
    if (IsOverlapped(style)) {
        window.clientWidth -= 2 * FrameSide;
        window.clientHeight -= FrameTop + FrameSide;
    }
    // The window must be in the map before WM_CREATE goes out, because Send finds the procedure
    // there.
    g_fake.windows[window.handle] = window;
    g_fake.createdWindows.push_back(window);
    // lParam is 0, so a procedure cannot read a CREATESTRUCT from it, and its answer does not stop
    // the creation.
    Send(window.handle, WM_CREATE, 0, 0);
    return window.handle;
}

BOOL WINAPI DestroyWindow(HWND window) {
    if (Call("DestroyWindow", {H(window)})) return FALSE;
    if (!g_fake.windows.count(window)) return FALSE;
    // Sent while the window is still in the map; after the erase, Send would find no procedure to
    // call.
    Send(window, WM_DESTROY, 0, 0);
    g_fake.windows.erase(window);
    return TRUE;
}

BOOL WINAPI ShowWindow(HWND window, int command) {
    // The result tells whether the window was visible before, not whether the call worked, so a
    // scripted failure is journalled but changes nothing here.
    Call("ShowWindow", {H(window), command});
    auto it = g_fake.windows.find(window);
    if (it == g_fake.windows.end()) return FALSE;
    FakeWindow& w = it->second;
    // Send is passed along as the way to deliver messages, so they arrive inside this call and not
    // through the queue.
    return CoreShowWindow(window, &w.shown, command, false, w.clientWidth, w.clientHeight, Send);
}

BOOL WINAPI SetForegroundWindow(HWND window) {
    if (Call("SetForegroundWindow", {H(window)})) return FALSE;
    return g_fake.windows.count(window) ? TRUE : FALSE;
}

HWND WINAPI SetFocus(HWND window) {
    if (Call("SetFocus", {H(window)})) return nullptr;
    return window;
}

HDC WINAPI GetDC(HWND window) {
    if (Call("GetDC", {H(window)})) return nullptr;
    if (!g_fake.windows.count(window)) return nullptr;
    HDC dc = NewHandle<HDC>();
    g_fake.deviceContexts.insert(dc);
    return dc;
}

int WINAPI ReleaseDC(HWND window, HDC dc) {
    if (Call("ReleaseDC", {H(window), H(dc)})) return 0;
    // The window must still live: a device context not released before DestroyWindow stays in the
    // set, and WhatIsLeft reports it.
    if (!g_fake.windows.count(window)) return 0;
    return g_fake.deviceContexts.erase(dc) ? 1 : 0;
}

LONG WINAPI ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags) {
    // A null mode returns to the desktop's mode and leaves no entry in modeRequests.
    if (!mode) {
        if (Call("ChangeDisplaySettingsA", {0, flags})) return DISP_CHANGE_FAILED;
        g_fake.currentMode = g_fake.desktopMode;
        return DISP_CHANGE_SUCCESSFUL;
    }
    // The current mode is passed in to supply the fields that dmFields does not flag.
    const CoreDisplayMode asked = CoreRequestedMode(
        *mode, {g_fake.currentMode.width, g_fake.currentMode.height, g_fake.currentMode.bits});
    const FakeDisplayMode wanted{asked.width, asked.height, asked.bits};
    // Recorded before the script is asked, so a request that is made to fail can be examined too.
    g_fake.modeRequests.push_back(wanted);
    if (Call("ChangeDisplaySettingsA",
             {mode->dmSize, static_cast<intptr_t>(mode->dmFields), mode->dmPelsWidth,
              mode->dmPelsHeight, mode->dmBitsPerPel, flags}))
        return DISP_CHANGE_FAILED;
    // The wanted mode must equal an offered one; otherwise the current mode stays and the answer
    // is DISP_CHANGE_BADMODE, distinct from the scripted DISP_CHANGE_FAILED.
    for (const FakeDisplayMode& offered : g_fake.offeredModes) {
        if (offered == wanted) {
            g_fake.currentMode = wanted;
            return DISP_CHANGE_SUCCESSFUL;
        }
    }
    return DISP_CHANGE_BADMODE;
}

int WINAPI ShowCursor(BOOL show) {
    Call("ShowCursor", {show});
    g_fake.cursorCount += show ? 1 : -1;
    return g_fake.cursorCount;
}

UINT WINAPI GetACP() {
    Call("GetACP");
    return g_fake.codePage;
}

int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int multiByteLength,
                               LPWSTR wide, int wideLength) {
    if (Call("MultiByteToWideChar",
             {intptr_t(codePage), intptr_t(flags), multiByteLength, wideLength}, multiByte))
        return 0;
    return CoreMultiByteToWideChar(codePage, multiByte, multiByteLength, wide, wideLength);
}

// A box that fails is not shown and answers 0, as on Windows.
int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    // A failed box also leaves boxAnswers untouched, so the scripted answer goes to the next box
    // shown.
    if (Call("MessageBoxA", {H(owner), type}, text, caption)) return 0;
    g_fake.boxes.push_back({text, caption, type, owner});
    return AnswerBox(type);
}

int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    if (Call("MessageBoxW", {H(owner), type})) return 0;
    // The journal's text is narrow, so the wide text and caption are kept here alone.
    g_fake.boxes.push_back({"", "", type, owner, true, text, caption});
    return AnswerBox(type);
}

BOOL WINAPI PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
    Call("PeekMessageA", {H(window), filterMin, filterMax, remove});
    // Ends a message loop that would otherwise run on: with a peekLimit of 100, the 101st call
    // empties the queue and posts a quit with code -1, which this same call then returns. The
    // runaway flag makes it happen once and lets a test see it.
    if (static_cast<int>(g_fake.calls["PeekMessageA"]) > g_fake.peekLimit && !g_fake.runaway) {
        g_fake.runaway = true;
        g_fake.queue.clear();
        PostQuitMessage(-1);
    }
    if (!g_fake.queue.empty()) {
        *msg = g_fake.queue.front();
        g_fake.queue.pop_front();
        if (!msg->hwnd) msg->hwnd = ChartWindowOfTheMoment();
        return TRUE;
    }
    if (g_fake.quitPosted) {  // like Windows: after the posted messages
        // Clearing the flag makes one post yield one WM_QUIT.
        g_fake.quitPosted = false;
        *msg = MSG{};
        msg->message = WM_QUIT;
        msg->wParam = static_cast<WPARAM>(g_fake.quitCode);
        return TRUE;
    }
    ++g_fake.idlePasses;
    // Runs when nothing was waiting. What the callback posts is seen by the next call, as this one
    // still returns FALSE.
    if (g_fake.onIdle) g_fake.onIdle(g_fake.idlePasses);
    return FALSE;
}

BOOL WINAPI TranslateMessage(const MSG* msg) {
    Call("TranslateMessage", {msg->message});
    return FALSE;
}

LRESULT WINAPI DispatchMessageA(const MSG* msg) {
    Call("DispatchMessageA",
         {H(msg->hwnd), msg->message, static_cast<intptr_t>(msg->wParam), msg->lParam});
    return Send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Call("DefWindowProcA", {H(window), message, static_cast<intptr_t>(wParam), lParam});
    // No default action is taken: WM_CLOSE, for one, does not destroy the window here.
    return 0;
}

void WINAPI PostQuitMessage(int exitCode) {
    Call("PostQuitMessage", {exitCode});
    // A flag and not a queue entry, so two posts before the next retrieval give one WM_QUIT, with
    // the later code.
    g_fake.quitPosted = true;
    g_fake.quitCode = exitCode;
}

int WINAPI ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request) {
    g_fake.pixelFormatRequests.push_back(*request);
    if (Call("ChoosePixelFormat", {H(dc)})) return 0;
    // Needs a device context that GetDC gave out and ReleaseDC has not taken back; 0 means no
    // format.
    return g_fake.deviceContexts.count(dc) && CoreChoosePixelFormat(request) ? 7 : 0;
}

BOOL WINAPI SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* request) {
    if (Call("SetPixelFormat", {H(dc), format, H(request)})) return FALSE;
    return g_fake.deviceContexts.count(dc) ? TRUE : FALSE;
}

BOOL WINAPI SwapBuffers(HDC dc) {
    if (Call("SwapBuffers", {H(dc)})) return FALSE;
    // A failed swap returns before this, so it neither counts as a frame nor runs afterSwap.
    ++g_fake.frames;
    if (g_fake.afterSwap) g_fake.afterSwap(g_fake.frames);
    return TRUE;
}

HGLRC WINAPI wglCreateContext(HDC dc) {
    if (Call("wglCreateContext", {H(dc)})) return nullptr;
    if (!g_fake.deviceContexts.count(dc)) return nullptr;
    HGLRC context = NewHandle<HGLRC>();
    g_fake.renderContexts.insert(context);
    return context;
}

BOOL WINAPI wglMakeCurrent(HDC dc, HGLRC context) {
    if (Call("wglMakeCurrent", {H(dc), H(context)})) return FALSE;
    // A null context is accepted and leaves none current; any other must have been created and not
    // yet deleted.
    if (context && !g_fake.renderContexts.count(context)) return FALSE;
    g_fake.currentContext = context;
    TellGlContext(context);
    return TRUE;
}

BOOL WINAPI wglDeleteContext(HGLRC context) {
    if (Call("wglDeleteContext", {H(context)})) return FALSE;
    if (!g_fake.renderContexts.erase(context)) return FALSE;
    // Deleting the current context also ends its being current, and the hook must hear of it as it
    // does from wglMakeCurrent.
    if (g_fake.currentContext == context) {
        g_fake.currentContext = nullptr;
        TellGlContext(nullptr);
    }
    return TRUE;
}
