#include "app/startup_question.h"

#include <gtest/gtest.h>

#include "tests/support/gbk_text.h"
#include "tests/support/programs.h"

namespace {
// The program holds the question in GBK; the program table holds it as a person reads it. Each
// program's binding of one of the two is checked by its main-loop test.
TEST(StartupQuestion, IsStoredAsGbkForTheTableCharacters) {
    EXPECT_EQ(Utf8FromGbk(StartupCaption), StartupCaptionText);
    EXPECT_EQ(Utf8FromGbk(LongStartupQuestion), LongQuestionText);
    EXPECT_EQ(Utf8FromGbk(ShortStartupQuestion), ShortQuestionText);
}
}  // namespace
