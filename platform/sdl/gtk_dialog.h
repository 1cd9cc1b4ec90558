#pragma once

// The desktop's own message dialog (GTK 3) for the SDL layer's boxes.
// The subset's TRUE and FALSE first: GLib defines its own only where none are.
#include "platform/win32.h"
// clang-format off
#include <gtk/gtk.h>
// clang-format on

// The GTK message type (error, warning, question, information, none) of a box's MB_ICON... flags.
GtkMessageType GtkMessageKind(UINT type);

enum class GtkDialogShown {
    Answered,      // the answer is given, or the wait was ended by a request to end
    NoDisplay,     // GTK cannot open the display: nothing was shown
    NoFontForText  // no font has a glyph for every character of it: nothing was shown
};

// Shows a box whose caption and text are UTF-8, with MB_YESNO or MB_OK buttons, and waits for the
// answer (IDYES, IDNO or IDOK in `answer`) or for a request to end, which closes it.
GtkDialogShown ShowGtkDialog(const char* utf8Text, const char* utf8Caption, UINT type, int* answer);
