// A window's device context is the window itself (CS_OWNDC), with the one pixel format its host
// has (rules.h).
#include "platform/core/layer.h"

namespace {
// Null means the failure has already been reported under the name in `call`, so callers only
// return their own failure value.
CoreWindow* LiveWindowOfDc(HDC dc, const char* call) {
    CoreWindow* w = CoreWindowOfDc(dc);
    if (!w)
        CoreReportFailure("%s: %p is not a live window's device context", call,
                          static_cast<void*>(dc));
    return w;
}
}  // namespace

HDC WINAPI GetDC(HWND window) {
    // The handle is the window's own value recast: repeated calls for a live window return the
    // same one, and no separate context is created.
    return CoreLiveWindow(window, "GetDC") ? reinterpret_cast<HDC>(window) : nullptr;
}

int WINAPI ReleaseDC(HWND window, HDC dc) {
    if (!CoreLiveWindow(window, "ReleaseDC")) return 0;
    // Nothing is freed here, so the handle stays usable for as long as the window lives.
    if (reinterpret_cast<HWND>(dc) == window) return 1;
    CoreReportFailure("ReleaseDC: %p is not the device context of window %p",
                      static_cast<void*>(dc), static_cast<void*>(window));
    return 0;
}

int WINAPI ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request) {
    if (!LiveWindowOfDc(dc, "ChoosePixelFormat")) return 0;
    const int format = CoreChoosePixelFormat(request);
    if (!format)
        CoreReportFailure(
            "ChoosePixelFormat: the host's one pixel format, RGBA for OpenGL, is "
            "not of the kind asked for");
    return format;
}

BOOL WINAPI SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
    if (!LiveWindowOfDc(dc, "SetPixelFormat")) return FALSE;
    // There is one format to accept and nothing to store, so setting it again succeeds too. The
    // descriptor is ignored.
    if (format == CoreWindowPixelFormat) return TRUE;
    CoreReportFailure("SetPixelFormat: the host has no pixel format %d, only %d", format,
                      CoreWindowPixelFormat);
    return FALSE;
}
