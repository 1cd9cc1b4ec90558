/*
 * Converts through Cp936ToUtf16 for the one accepted code page; any other gets 0, meaning failure.
 */
#include "platform/core/rules.h"
#include "platform/core/utf16.h"

int CoreMultiByteToWideChar(UINT codePage, LPCSTR multiByte, int multiByteLength, LPWSTR wide,
                            int wideLength) {
    if (codePage != CoreAnsiCodePage) return 0;
    return Cp936ToUtf16(multiByte, multiByteLength, wide, wideLength);
}
