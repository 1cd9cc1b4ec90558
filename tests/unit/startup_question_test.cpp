/*
 * Decodes the stored GBK caption and questions to UTF-8 and compares them with literals, then ties
 * the shared UTF-8 expectations to the same texts, so a change to either side alone fails here.
 */
#include "app/startup_question.h"

#include <gtest/gtest.h>

#include "tests/support/gbk_text.h"
#include "tests/support/programs.h"

namespace {
TEST(StartupQuestion, IsStoredAsGbkForTheQuotedCharacters) {
    EXPECT_EQ(Utf8FromGbk(StartupCaption), "全屏?");
    EXPECT_EQ(Utf8FromGbk(LongStartupQuestion),
              "请问是否以全屏方式运行?(按F1可以切换全屏/非全屏，ESC退出全屏。)");
    EXPECT_EQ(Utf8FromGbk(ShortStartupQuestion), "请问是否以全屏方式运行?");
    // The texts every test level reads back are these.
    EXPECT_STREQ(StartupCaptionText, "全屏?");
    EXPECT_EQ(Utf8FromGbk(LongStartupQuestion), LongQuestionText);
    EXPECT_EQ(Utf8FromGbk(ShortStartupQuestion), ShortQuestionText);
}
}  // namespace
