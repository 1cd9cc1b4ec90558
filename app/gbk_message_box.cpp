#include "app/gbk_message_box.h"

namespace {
const UINT GbkCodePage = 936;
const int MaxTextLength = 256;  // UTF-16 units, the terminator included
}  // namespace

// Where the ANSI code page is 936 the bytes read as they are; elsewhere the ANSI box would show
// them as characters of that code page, so the wide box gets them converted.
int GbkMessageBox(LPCSTR text, LPCSTR caption, UINT type) {
    if (GetACP() == GbkCodePage) return MessageBoxA(nullptr, text, caption, type);
    WCHAR wideText[MaxTextLength];
    WCHAR wideCaption[MaxTextLength];
    if (!MultiByteToWideChar(GbkCodePage, 0, text, -1, wideText, MaxTextLength) ||
        !MultiByteToWideChar(GbkCodePage, 0, caption, -1, wideCaption, MaxTextLength))
        return MessageBoxA(nullptr, text, caption, type);  // garbled, but still asked
    return MessageBoxW(nullptr, wideText, wideCaption, type);
}
