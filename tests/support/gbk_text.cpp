/*
 * Converts a zero-terminated GBK string to UTF-8 with iconv, returning a bracketed marker in place
 * of the text on failure.
 */
#include "tests/support/gbk_text.h"

#include <iconv.h>

std::string GbkToUtf8(const char* gbk) {
    iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1)) return "<no GBK converter>";
    std::string in(gbk), out(in.size() * 3, '\0');
    char* src = &in[0];
    char* dst = &out[0];
    size_t srcLeft = in.size(), dstLeft = out.size();
    const size_t result = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    // Text ending halfway through a two-byte character fails here too.
    if (result == size_t(-1) || srcLeft) return "<not GBK>";
    out.resize(out.size() - dstLeft);
    return out;
}
