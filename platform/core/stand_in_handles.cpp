// The module, icon and cursor handles of the layers on hosts without Windows (SDL2, the web
// page): stand-ins the program only passes back, since each layer's windows show their own icon
// and cursor. The cursor's show count is cursor.cpp's.
#include "platform/win32.h"

namespace {
char s_module;
char s_logoIcon;
char s_arrowCursor;
}  // namespace

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) {
    return moduleName ? nullptr : reinterpret_cast<HMODULE>(&s_module);
}

HICON WINAPI LoadIconA(HINSTANCE, LPCSTR) { return reinterpret_cast<HICON>(&s_logoIcon); }

HCURSOR WINAPI LoadCursorA(HINSTANCE, LPCSTR) { return reinterpret_cast<HCURSOR>(&s_arrowCursor); }
