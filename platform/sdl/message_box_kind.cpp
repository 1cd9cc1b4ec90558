#include "platform/sdl/gtk_dialog.h"
#include "platform/sdl/sdl_platform.h"

// SDL has no question kind: a question is shown as information, and a box without an icon
// flag gets none.
Uint32 SdlMessageBoxKind(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONSTOP:
            return SDL_MESSAGEBOX_ERROR;
        case MB_ICONEXCLAMATION:
            return SDL_MESSAGEBOX_WARNING;
        case MB_ICONQUESTION:
        case MB_ICONINFORMATION:
            return SDL_MESSAGEBOX_INFORMATION;
        default:
            return 0;
    }
}

GtkMessageType GtkMessageKind(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONSTOP:
            return GTK_MESSAGE_ERROR;
        case MB_ICONEXCLAMATION:
            return GTK_MESSAGE_WARNING;
        case MB_ICONQUESTION:
            return GTK_MESSAGE_QUESTION;
        case MB_ICONINFORMATION:
            return GTK_MESSAGE_INFO;
        default:
            return GTK_MESSAGE_OTHER;
    }
}
