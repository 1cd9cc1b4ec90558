// The ANSI code page of the layers on hosts without Windows (SDL2, the web page) is 936: ANSI
// texts are GBK, whatever the process's locale.
#include "platform/utf16.h"
#include "platform/win32.h"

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
