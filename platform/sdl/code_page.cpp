// The wide box of this layer; its ANSI code page is platform/ansi_code_page.cpp's.
#include "platform/sdl/sdl_platform.h"
#include "platform/utf16.h"

int WINAPI MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
    return SdlMessageBox(Utf16ToUtf8(text).c_str(), Utf16ToUtf8(caption).c_str(), type);
}
