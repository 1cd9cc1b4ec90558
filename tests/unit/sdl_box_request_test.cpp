// The box as the program hands it to kinora-box, read back there: every flag, text and button,
// and nothing from a request cut short.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "platform/sdl/box_request.h"

namespace {
const SDL_MessageBoxButtonData Buttons[] = {
    {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 7, "No"},
    {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 6, "Yes"},
};

SDL_MessageBoxData Question() {
    SDL_MessageBoxData box = {};
    box.flags = SDL_MESSAGEBOX_WARNING;
    box.title = "Start FullScreen?";
    box.message = "Would You Like To Run In Fullscreen Mode?\n";
    box.numbuttons = 2;
    box.buttons = Buttons;
    return box;
}

// The request as written, `cut` bytes short, ready to be read from its start.
int Written(const SDL_MessageBoxData& box, off_t cut) {
    const int file = memfd_create("request", 0);
    EXPECT_TRUE(SdlWriteBoxRequest(file, box));
    const off_t length = lseek(file, 0, SEEK_CUR);
    EXPECT_EQ(ftruncate(file, length - cut), 0);
    lseek(file, 0, SEEK_SET);
    return file;
}

TEST(SdlBoxRequest, ReadsBackEveryFlagTextAndButton) {
    const SDL_MessageBoxData box = Question();
    const int file = Written(box, 0);
    SdlBoxRequest read;
    ASSERT_TRUE(SdlReadBoxRequest(file, &read));
    close(file);
    EXPECT_EQ(read.box.flags, box.flags);
    EXPECT_STREQ(read.box.title, box.title);
    EXPECT_STREQ(read.box.message, box.message);
    EXPECT_EQ(read.box.window, nullptr);
    EXPECT_EQ(read.box.colorScheme, nullptr);
    ASSERT_EQ(read.box.numbuttons, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(read.box.buttons[i].flags, Buttons[i].flags) << i;
        EXPECT_EQ(read.box.buttons[i].buttonid, Buttons[i].buttonid) << i;
        EXPECT_STREQ(read.box.buttons[i].text, Buttons[i].text) << i;
    }
}

TEST(SdlBoxRequest, ARequestCutShortIsNone) {
    for (const off_t cut : {1, 4, 40}) {
        const int file = Written(Question(), cut);
        SdlBoxRequest read;
        EXPECT_FALSE(SdlReadBoxRequest(file, &read)) << cut << " bytes short";
        close(file);
    }
}
}  // namespace
