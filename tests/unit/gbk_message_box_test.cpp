/*
 * Checks how GbkMessageBox chooses a box by the system's ANSI code page: under 936 the bytes go
 * straight to MessageBoxA, elsewhere they become UTF-16 for the wide box, and a failed conversion
 * falls back to the bytes. The user's answer must come back on each path. Code page and answer are
 * scripted on the fake before the call.
 */
#include "app/gbk_message_box.h"

#include <gtest/gtest.h>

#include "app/startup_question.h"
#include "platform/core/utf16.h"
#include "tests/doubles/fake_win32.h"
#include "tests/support/programs.h"

namespace {
const UINT Question = MB_YESNO | MB_ICONQUESTION;

// The TEST_F cases share this fixture but must not call GetParam, which has a value only in
// TEST_P.
class GbkBox : public testing::TestWithParam<UINT> {
protected:
    void SetUp() override { ResetFakeWin32(); }
};

TEST_F(GbkBox, UnderCodePage936TheBytesGoToTheAnsiBoxUnchanged) {
    g_fake.codePage = 936;
    g_fake.boxAnswers = {IDYES};
    EXPECT_EQ(GbkMessageBox(ShortStartupQuestion, StartupCaption, Question), IDYES);
    EXPECT_EQ(JournalNames(), (std::vector<std::string>{"GetACP", "MessageBoxA"}));
    ASSERT_EQ(g_fake.boxes.size(), 1u);
    EXPECT_FALSE(g_fake.boxes[0].wide);
    EXPECT_EQ(g_fake.boxes[0].text, ShortStartupQuestion);
    EXPECT_EQ(g_fake.boxes[0].caption, StartupCaption);
    EXPECT_EQ(g_fake.boxes[0].type, Question);
    EXPECT_EQ(g_fake.boxes[0].owner, nullptr);
}

TEST_P(GbkBox, ElsewhereTheWideBoxShowsTheCharacters) {
    g_fake.codePage = GetParam();
    g_fake.boxAnswers = {IDNO};
    EXPECT_EQ(GbkMessageBox(LongStartupQuestion, StartupCaption, Question), IDNO);
    EXPECT_EQ(CountCalls("MessageBoxA"), 0);
    ASSERT_EQ(g_fake.boxes.size(), 1u);
    const FakeBox& box = g_fake.boxes[0];
    EXPECT_TRUE(box.wide);
    EXPECT_EQ(Utf16ToUtf8(box.wideCaption.c_str()), StartupCaptionText);
    EXPECT_EQ(Utf16ToUtf8(box.wideText.c_str()), LongQuestionText);
    EXPECT_EQ(box.type, Question);
    EXPECT_EQ(box.owner, nullptr);
    // Converted from code page 936, whatever the system's own is.
    for (const FakeCall& call : g_fake.journal) {
        if (call.name == "MultiByteToWideChar") {
            EXPECT_EQ(call.args[0], 936);
        }
    }
    // One call for the text and one for the caption, so no separate call asks for a length.
    EXPECT_EQ(CountCalls("MultiByteToWideChar"), 2);
}

// 65001 is UTF-8: even there the GBK bytes need converting.
INSTANTIATE_TEST_SUITE_P(CodePages, GbkBox, testing::Values(1252u, 437u, 65001u),
                         [](const testing::TestParamInfo<UINT>& info) {
                             return "CodePage" + std::to_string(info.param);
                         });

TEST_F(GbkBox, AFailedConversionStillAsksWithTheBytes) {
    for (int nth : {1, 2}) {  // the text's conversion, then the caption's
        SCOPED_TRACE(nth);
        ResetFakeWin32();
        g_fake.codePage = 1252;
        // With nth 2 the text has already been converted when the caption fails; that result must
        // be dropped, so that both strings are shown as bytes.
        FailCall("MultiByteToWideChar", nth);
        g_fake.boxAnswers = {IDYES};
        EXPECT_EQ(GbkMessageBox(ShortStartupQuestion, StartupCaption, Question), IDYES);
        ASSERT_EQ(g_fake.boxes.size(), 1u);
        EXPECT_FALSE(g_fake.boxes[0].wide);
        EXPECT_EQ(g_fake.boxes[0].text, ShortStartupQuestion);
        EXPECT_EQ(g_fake.boxes[0].caption, StartupCaption);
    }
}
}  // namespace
