#pragma once

// The shared core of the two layers that implement the Win32 subset on hosts without Windows
// (platform/sdl/ over SDL2, platform/web/ over a web page): every call whose rules do not depend
// on the host, once. One line each; the reasons are beside the code in the file named.
// It implements:
// - window classes and their registry, CreateWindowExA, ShowWindow and the rest (windows.cpp)
// - the message queue: PeekMessageA, DispatchMessageA, PostQuitMessage (messages.cpp)
// - device contexts and pixel formats: GetDC, ChoosePixelFormat and the rest (device_context.cpp)
// - display-mode requests, ChangeDisplaySettingsA (display_settings.cpp)
// - the cursor's show count (cursor.cpp)
// - the ANSI code page and the stand-in handles (ansi_code_page.cpp, stand_in_handles.cpp)
// A layer implements the hooks below, the GL contexts (SwapBuffers, the wgl calls) and the boxes.
// It lacks what the program does not call:
// - messages other than those below, child windows, message filters
// - character messages: TranslateMessage does nothing (messages.cpp)
// - default processing: DefWindowProcA returns 0 (messages.cpp)
// - the window frame: AdjustWindowRectEx adds none, the host draws it (windows.cpp)
#include "platform/core/rules.h"
#include "platform/win32.h"

// A window; its handle points at one, and its device context is the window itself (CS_OWNDC).
struct CoreWindow {
    WNDPROC proc;
    DWORD style;
    int clientWidth, clientHeight;  // as the host last told them
    CoreShowState shown;
    intptr_t host;  // the layer's own window
};

CoreWindow* CoreWindowOf(HWND window);  // null for what is not a live window
CoreWindow* CoreWindowOfDc(HDC dc);
HWND CoreHandleOf(CoreWindow* window);
CoreWindow* CoreFirstWindow();                // the oldest live window, or null
CoreWindow* CoreWindowOfHost(intptr_t host);  // null when no live window has it
LRESULT CoreSend(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void CoreDropMessagesOf(CoreWindow* window);  // the queued messages of a window destroyed
// Tells why a call failed, through LayerReportFailure, formatted as by printf.
void CoreReportFailure(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The live window of a handle; null, with the reason told for `call`, for what is not one.
CoreWindow* CoreLiveWindow(HWND window, const char* call);

// What the host tells a layer, queued as the messages Windows would queue for the window.
void CoreHostKey(CoreWindow* window, WPARAM virtualKey, bool down, bool repeat, bool altHeld);
void CoreHostMinimised(CoreWindow* window);  // the user's minimise
void CoreHostRestored(CoreWindow* window);
void CoreHostFocus(CoreWindow* window, bool gained);
void CoreHostResized(CoreWindow* window, int clientWidth, int clientHeight);
void CoreHostCloses(CoreWindow* window);  // a close request: the frame's button, a signal

// The hooks, which each layer defines for its host; a hook that fails has told why.
// Why a call of the core or a hook failed: one line on the layer's own channel (standard error,
// the page's console).
void LayerReportFailure(const char* reason);
// Makes the host's window for `window` (its style and client size filled in); false when the
// host gives none.
bool LayerCreateWindow(CoreWindow* window, LPCSTR title, int x, int y);
void LayerDestroyWindow(CoreWindow* window);
// Shows, minimises or restores the host's window; the client size is updated if the host
// changed it.
void LayerShowWindow(CoreWindow* window, int command);
bool LayerShowsNoWindow();  // the host shows no window now: a window shown now is minimised
void LayerRaiseWindow(CoreWindow* window);
void LayerFocusWindow(CoreWindow* window);
// Takes the host's next event, telling what it means through the CoreHost calls above; false when
// the host has none waiting.
bool LayerTakeHostEvent();
// Waits for the host once, when the queue and the host have nothing; false for a host that is
// never waited for.
bool LayerWaitForHost();
DWORD LayerMilliseconds();  // a message's time: a steady clock, from no particular moment
void LayerShowCursor(bool shown);
CoreDisplayMode LayerDisplayMode();  // the display's current mode
// Asks for a mode, temporary (CDS_FULLSCREEN or not); a DISP_CHANGE_ code.
LONG LayerChangeDisplayMode(const CoreDisplayMode& mode);
void LayerRestoreDisplayMode();
