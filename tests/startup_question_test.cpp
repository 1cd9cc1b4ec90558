/*
 * Converts the stored startup texts from GBK to UTF-8 and compares them with literals, so a wrong
 * byte in a stored text shows up as a readable difference.
 */
#include "app/startup_question.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace {
std::string GbkToUtf8(const char* gbk) {
    iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1)) return "<no GBK converter>";
    // Three output bytes per input byte are enough: a two-byte GBK character takes at most 3 in
    // UTF-8.
    std::string in(gbk), out(in.size() * 3, '\0');
    char* src = &in[0];
    char* dst = &out[0];
    size_t srcLeft = in.size(), dstLeft = out.size();
    const size_t result = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (result == size_t(-1) || srcLeft) return "<not GBK>";
    out.resize(out.size() - dstLeft);
    return out;
}

TEST(StartupQuestion, IsStoredAsGbkForTheQuotedCharacters) {
    EXPECT_EQ(GbkToUtf8(StartupCaption), "全屏?");
    EXPECT_EQ(GbkToUtf8(LongStartupQuestion),
              "请问是否以全屏方式运行?(按F1可以切换全屏/非全屏，ESC退出全屏。)");
    EXPECT_EQ(GbkToUtf8(ShortStartupQuestion), "请问是否以全屏方式运行?");
}
}  // namespace
