#include <iconv.h>

#include "platform/sdl/sdl_platform.h"

// Bytes that are not GBK are passed on unchanged rather than lost.
std::string SdlGbkToUtf8(const char* text) {
    std::string in(text ? text : "");
    iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1)) return in;
    std::string out(in.size() * 3 + 1, '\0');
    char* src = &in[0];
    char* dst = &out[0];
    size_t srcLeft = in.size(), dstLeft = out.size();
    const bool converted = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    if (!converted) return in;
    out.resize(out.size() - dstLeft);
    return out;
}
