// GBK to UTF-16 on the page (Cp936ToUtf16 of platform/core/utf16.h, by the same rules): the
// browser's own decoder, TextDecoder("gbk"), holds the code page's table, so the program carries
// none. The page converts nothing else.
#include <emscripten.h>

#include <cstring>

#include "platform/core/utf16.h"

// The decoded units go to `wide` when it has room for them all; the count either way, or -1 when
// the bytes are not GBK.
EM_JS(int, web_decode_gbk, (const char* bytes, int length, char16_t* wide, int wideLength), {
    var text;
    try {
        text = new TextDecoder("gbk", {fatal : true}).decode(HEAPU8.subarray(bytes, bytes + length));
    } catch (notGbk) {
        return -1;
    }
    if (text.length <= wideLength)
        for (var i = 0; i < text.length; ++i) HEAPU16[(wide >> 1) + i] = text.charCodeAt(i);
    return text.length;
});

// Bytes that are not GBK fail the conversion: the program passes only its own texts.
int Cp936ToUtf16(LPCSTR bytes, int byteLength, LPWSTR wide, int wideLength) {
    if (!bytes || byteLength == 0 || byteLength < -1 || wideLength < 0) return 0;
    const int length = byteLength < 0 ? static_cast<int>(std::strlen(bytes)) + 1 : byteLength;
    const int count = web_decode_gbk(bytes, length, wide, wideLength);
    if (count < 0 || (wideLength > 0 && count > wideLength)) return 0;
    return count;
}
