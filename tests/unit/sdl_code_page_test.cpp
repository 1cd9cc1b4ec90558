// The SDL layer's code page calls, without a display: its box is recorded here.
#include <gtest/gtest.h>

#include <string>

#include "app/startup_question.h"
#include "platform/sdl/sdl_platform.h"
#include "tests/support/programs.h"

namespace {
struct ShownBox {
    std::string text, caption;
    UINT type;
};
ShownBox s_shown;
}  // namespace

int SdlMessageBox(const char* utf8Text, const char* utf8Caption, UINT type) {
    s_shown = {utf8Text, utf8Caption, type};
    return IDYES;
}

namespace {
TEST(SdlCodePage, IsGbk) { EXPECT_EQ(GetACP(), 936u); }

TEST(SdlCodePage, ConvertsGbkByTheRulesOfMultiByteToWideChar) {
    WCHAR wide[16] = {};
    // Up to and including the terminator: 全, 屏, ?, and the terminator.
    EXPECT_EQ(MultiByteToWideChar(936, 0, StartupCaption, -1, nullptr, 0), 4);
    EXPECT_EQ(MultiByteToWideChar(936, 0, StartupCaption, -1, wide, 16), 4);
    EXPECT_EQ(std::u16string(wide), u"全屏?");
    EXPECT_EQ(MultiByteToWideChar(936, 0, StartupCaption, -1, wide, 3), 0);  // too small
    // A counted length converts just those bytes, without a terminator.
    WCHAR two[2] = {};
    EXPECT_EQ(MultiByteToWideChar(936, 0, StartupCaption, 4, two, 2), 2);
    EXPECT_EQ(std::u16string(two, 2), u"全屏");
    EXPECT_EQ(MultiByteToWideChar(936, 0, StartupCaption, 0, wide, 16), 0);
    EXPECT_EQ(MultiByteToWideChar(936, 0, "\xC8", -1, wide, 16), 0);     // half a character
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "Kinora", -1, wide, 16), 0);  // not installed here
}

TEST(SdlCodePage, TheWideBoxShowsItsCharactersAsUtf8) {
    WCHAR text[128] = {};
    ASSERT_GT(MultiByteToWideChar(936, 0, LongStartupQuestion, -1, text, 128), 0);
    EXPECT_EQ(MessageBoxW(nullptr, text, u"全屏?", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(s_shown.text, LongQuestionText);
    EXPECT_EQ(s_shown.caption, StartupCaptionText);
    EXPECT_EQ(s_shown.type, UINT(MB_YESNO | MB_ICONQUESTION));
}
}  // namespace
