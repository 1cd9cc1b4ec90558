#include "platform/core/utf16.h"

#include <iconv.h>

#include <cstring>

namespace {
// The hosts are little-endian, so UTF-16LE bytes are WCHAR units as they lie in memory.
bool Convert(const char* to, const char* from, const char* in, size_t inBytes, char* out,
             size_t outBytes, size_t* written) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    char* src = const_cast<char*>(in);
    char* dst = out;
    size_t srcLeft = inBytes, dstLeft = outBytes;
    const bool converted = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    *written = outBytes - dstLeft;
    return converted && srcLeft == 0;
}
}  // namespace

// Bytes that are not GBK fail the conversion: the program passes only its own texts.
int Cp936ToUtf16(LPCSTR bytes, int byteLength, LPWSTR wide, int wideLength) {
    if (!bytes || byteLength == 0 || byteLength < -1 || wideLength < 0) return 0;
    const size_t length = byteLength < 0 ? std::strlen(bytes) + 1 : static_cast<size_t>(byteLength);
    // Every GBK character takes at least one byte and gives one UTF-16 unit.
    std::u16string units(length, u'\0');
    size_t written = 0;
    if (!Convert("UTF-16LE", "GBK", bytes, length, reinterpret_cast<char*>(&units[0]),
                 units.size() * sizeof(char16_t), &written))
        return 0;
    const int count = static_cast<int>(written / sizeof(char16_t));
    if (wideLength == 0) return count;
    if (count > wideLength) return 0;
    std::memcpy(wide, units.data(), written);
    return count;
}

// Text that is not UTF-16 (a lone surrogate) shows up to that unit.
std::string Utf16ToUtf8(LPCWSTR wide) {
    if (!wide) return "";
    const size_t units = std::char_traits<char16_t>::length(wide);
    std::string bytes(units * 3, '\0');  // at most three bytes per unit
    size_t written = 0;
    Convert("UTF-8", "UTF-16LE", reinterpret_cast<const char*>(wide), units * sizeof(char16_t),
            &bytes[0], bytes.size(), &written);
    bytes.resize(written);
    return bytes;
}

bool GbkToUtf8(const char* gbk, std::string* utf8) {
    const size_t length = gbk ? std::strlen(gbk) : 0;
    std::string bytes(length * 3, '\0');  // at most three UTF-8 bytes per GBK byte
    size_t written = 0;
    if (!Convert("UTF-8", "GBK", gbk ? gbk : "", length, &bytes[0], bytes.size(), &written))
        return false;
    bytes.resize(written);
    *utf8 = bytes;
    return true;
}
