// The SDL layer's wide box, without a display: its box is recorded here.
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
// The code page's own rules are the contract's (tests/contract/win32_contract_test.cpp).
TEST(SdlWideBox, ShowsItsCharactersAsUtf8) {
    WCHAR text[128] = {};
    WCHAR caption[16] = {};
    ASSERT_GT(MultiByteToWideChar(936, 0, LongStartupQuestion, -1, text, 128), 0);
    ASSERT_GT(MultiByteToWideChar(936, 0, StartupCaption, -1, caption, 16), 0);
    EXPECT_EQ(MessageBoxW(nullptr, text, caption, MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(s_shown.text, LongQuestionText);
    EXPECT_EQ(s_shown.caption, StartupCaptionText);
    EXPECT_EQ(s_shown.type, UINT(MB_YESNO | MB_ICONQUESTION));
}
}  // namespace
