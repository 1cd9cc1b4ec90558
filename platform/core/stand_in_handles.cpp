// The module, icon and cursor handles of the layers on hosts without Windows (SDL2, the web
// page): stand-ins the program only passes back, since each layer's windows show their own icon
// and cursor. The cursor's show count is cursor.cpp's.
#include "platform/core/layer.h"

namespace {
char s_module;
char s_logoIcon;
char s_arrowCursor;
}  // namespace

// The program is its one module.
HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) {
    if (!moduleName) return reinterpret_cast<HMODULE>(&s_module);
    CoreReportFailure("GetModuleHandleA: no module \"%s\" is loaded", moduleName);
    return nullptr;
}

HICON WINAPI LoadIconA(HINSTANCE, LPCSTR) { return reinterpret_cast<HICON>(&s_logoIcon); }

HCURSOR WINAPI LoadCursorA(HINSTANCE, LPCSTR) { return reinterpret_cast<HCURSOR>(&s_arrowCursor); }
