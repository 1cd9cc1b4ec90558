// The kind of GTK dialog and of SDL message box each icon flag of the program's boxes is shown as.
#include <gtest/gtest.h>

#include "platform/sdl/gtk_dialog.h"
#include "platform/sdl/sdl_platform.h"

namespace {
struct BoxKind {
    UINT type;
    Uint32 kind;
};

struct DialogKind {
    UINT type;
    GtkMessageType kind;
};

TEST(GtkMessageKind, FollowsTheIconFlagWhateverTheButtons) {
    const DialogKind cases[] = {
        {MB_OK | MB_ICONSTOP, GTK_MESSAGE_ERROR},
        {MB_OK | MB_ICONEXCLAMATION, GTK_MESSAGE_WARNING},
        {MB_YESNO | MB_ICONEXCLAMATION, GTK_MESSAGE_WARNING},
        {MB_OK | MB_ICONINFORMATION, GTK_MESSAGE_INFO},
        {MB_YESNO | MB_ICONQUESTION, GTK_MESSAGE_QUESTION},  // the start-up question
        {MB_OK, GTK_MESSAGE_OTHER},
        {MB_YESNO, GTK_MESSAGE_OTHER},
    };
    for (const DialogKind& c : cases) EXPECT_EQ(GtkMessageKind(c.type), c.kind) << c.type;
}

TEST(SdlMessageBoxKind, FollowsTheIconFlagWhateverTheButtons) {
    const BoxKind cases[] = {
        {MB_OK | MB_ICONSTOP, SDL_MESSAGEBOX_ERROR},  // "Program Will Now Close."
        {MB_OK | MB_ICONEXCLAMATION, SDL_MESSAGEBOX_WARNING},
        {MB_YESNO | MB_ICONEXCLAMATION, SDL_MESSAGEBOX_WARNING},  // the fallback question
        {MB_OK | MB_ICONINFORMATION, SDL_MESSAGEBOX_INFORMATION},
        {MB_YESNO | MB_ICONQUESTION, SDL_MESSAGEBOX_INFORMATION},  // SDL has no question kind
        {MB_OK, 0},
        {MB_YESNO, 0},
    };
    for (const BoxKind& c : cases) EXPECT_EQ(SdlMessageBoxKind(c.type), c.kind) << c.type;
}
}  // namespace
