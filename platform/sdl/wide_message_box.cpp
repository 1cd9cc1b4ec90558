// MessageBoxW: the wide box of this layer, its texts shown as UTF-8.
#include "platform/core/utf16.h"
#include "platform/sdl/sdl_platform.h"

int WINAPI MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
    return SdlMessageBox(Utf16ToUtf8(text).c_str(), Utf16ToUtf8(caption).c_str(), type);
}
