// A window's device context is the window itself (CS_OWNDC), with the one pixel format its host
// has (rules.h).
#include "platform/core/layer.h"

HDC WINAPI GetDC(HWND window) {
    return CoreWindowOf(window) ? reinterpret_cast<HDC>(window) : nullptr;
}

int WINAPI ReleaseDC(HWND window, HDC dc) {
    return CoreWindowOf(window) && reinterpret_cast<HWND>(dc) == window ? 1 : 0;
}

int WINAPI ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request) {
    return CoreWindowOfDc(dc) ? CoreChoosePixelFormat(request) : 0;
}

BOOL WINAPI SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
    return CoreWindowOfDc(dc) && format == CoreWindowPixelFormat ? TRUE : FALSE;
}
