// The ANSI code page of the layers on hosts without Windows is 936 (rules.h): ANSI texts are GBK,
// whatever the process's locale.
#include "platform/core/rules.h"

UINT WINAPI GetACP() { return CoreAnsiCodePage; }

int WINAPI MultiByteToWideChar(UINT codePage, DWORD, LPCSTR multiByte, int multiByteLength,
                               LPWSTR wide, int wideLength) {
    return CoreMultiByteToWideChar(codePage, multiByte, multiByteLength, wide, wideLength);
}
