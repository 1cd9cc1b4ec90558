#include "platform/sdl/gtk_dialog.h"
#include "platform/sdl/sdl_platform.h"

namespace {
struct BoxKind {
    UINT icon;  // an MB_ICON... flag
    Uint32 sdl;
    GtkMessageType gtk;
};

// SDL has no question kind: a question is shown there as information.
const BoxKind Kinds[] = {
    {MB_ICONSTOP, SDL_MESSAGEBOX_ERROR, GTK_MESSAGE_ERROR},
    {MB_ICONEXCLAMATION, SDL_MESSAGEBOX_WARNING, GTK_MESSAGE_WARNING},
    {MB_ICONQUESTION, SDL_MESSAGEBOX_INFORMATION, GTK_MESSAGE_QUESTION},
    {MB_ICONINFORMATION, SDL_MESSAGEBOX_INFORMATION, GTK_MESSAGE_INFO},
};

// A box without an icon flag gets no kind.
const BoxKind NoKind = {0, 0, GTK_MESSAGE_OTHER};

const BoxKind& KindOf(UINT type) {
    for (const BoxKind& kind : Kinds)
        if ((type & MB_ICONMASK) == kind.icon) return kind;
    return NoKind;
}
}  // namespace

Uint32 SdlMessageBoxKind(UINT type) { return KindOf(type).sdl; }

GtkMessageType GtkMessageKind(UINT type) { return KindOf(type).gtk; }
