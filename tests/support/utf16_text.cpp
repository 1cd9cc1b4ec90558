/*
 * Converts UTF-16 to UTF-8 with iconv, returning a bracketed marker when that fails.
 */
#include "tests/support/utf16_text.h"

#include <iconv.h>

std::string Utf16ToUtf8(const std::u16string& text) {
    iconv_t cd = iconv_open("UTF-8", "UTF-16LE");  // the hosts are little-endian
    if (cd == reinterpret_cast<iconv_t>(-1)) return "<no UTF-16 converter>";
    std::u16string in(text);
    // A single unit takes at most 3 bytes and a surrogate pair 4 of its 6; the extra byte keeps
    // the buffer non-empty for empty text.
    std::string out(in.size() * 3 + 1, '\0');
    char* src = reinterpret_cast<char*>(&in[0]);
    char* dst = &out[0];
    size_t srcLeft = in.size() * sizeof(char16_t), dstLeft = out.size();
    const size_t result = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (result == size_t(-1) || srcLeft) return "<not UTF-16>";
    out.resize(out.size() - dstLeft);
    return out;
}
