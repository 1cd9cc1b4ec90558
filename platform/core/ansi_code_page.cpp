// The ANSI code page of the layers on hosts without Windows is 936 (rules.h): ANSI texts are GBK,
// whatever the process's locale.
#include "platform/core/layer.h"

UINT WINAPI GetACP() { return CoreAnsiCodePage; }

int WINAPI MultiByteToWideChar(UINT codePage, DWORD, LPCSTR multiByte, int multiByteLength,
                               LPWSTR wide, int wideLength) {
    const int units =
        CoreMultiByteToWideChar(codePage, multiByte, multiByteLength, wide, wideLength);
    if (units) return units;
    if (codePage != CoreAnsiCodePage)
        CoreReportFailure("MultiByteToWideChar: code page %u is not installed, only %u", codePage,
                          CoreAnsiCodePage);
    else
        CoreReportFailure(
            "MultiByteToWideChar: the bytes given are not GBK text, or their "
            "text does not fit in the %d units given",
            wideLength);
    return 0;
}
