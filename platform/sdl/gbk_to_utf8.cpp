/*
 * Converts GBK with one iconv call; the variant for showing falls back to the input bytes when
 * that fails.
 */
#include "platform/sdl/gbk_to_utf8.h"

#include <iconv.h>

bool GbkToUtf8(const char* gbk, std::string* utf8) {
    iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    // Three output bytes per input byte suffice: a two-byte character gets 6 and needs at most 3.
    std::string in(gbk ? gbk : ""), out(in.size() * 3, '\0');
    char* src = &in[0];
    char* dst = &out[0];
    size_t srcLeft = in.size(), dstLeft = out.size();
    const size_t result = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (result == static_cast<size_t>(-1) || srcLeft) return false;
    out.resize(out.size() - dstLeft);
    *utf8 = out;
    return true;
}

std::string SdlGbkToUtf8(const char* text) {
    std::string utf8;
    return GbkToUtf8(text, &utf8) ? utf8 : std::string(text ? text : "");
}
