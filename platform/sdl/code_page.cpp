// The ANSI code page of this layer is 936: ANSI texts are GBK, whatever the process's locale.
#include "platform/sdl/sdl_platform.h"
#include "platform/utf16.h"

namespace {
const UINT AnsiCodePage = 936;
}

UINT WINAPI GetACP() { return AnsiCodePage; }

// Only code page 936 is installed here; any other fails, as an absent code page does.
int WINAPI MultiByteToWideChar(UINT codePage, DWORD, LPCSTR multiByte, int multiByteLength,
                               LPWSTR wide, int wideLength) {
    if (codePage != AnsiCodePage) return 0;
    return Cp936ToUtf16(multiByte, multiByteLength, wide, wideLength);
}

int WINAPI MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
    return SdlMessageBox(Utf16ToUtf8(text).c_str(), Utf16ToUtf8(caption).c_str(), type);
}
