#include "platform/sdl/gtk_dialog.h"

#include <errno.h>
#include <glib-unix.h>
#include <locale.h>

#include "platform/sdl/sdl_platform.h"

namespace {
enum class Toolkit { Untried, Ready, Unavailable };
Toolkit s_toolkit = Toolkit::Untried;

// GTK opens its own connection to the display when the first box is shown, not before: a run
// that is never asked anything never pays for it. The dialogs carry the program's name as their
// class (WM_CLASS, the Wayland app id), as its chart window does. Their buttons are GTK's own,
// in the words of GTK's translation for the environment's language (LC_MESSAGES) and drawn in the
// script of its character set (LC_CTYPE); GTK would take every category from the environment,
// numbers and collation too, which the rest of the program keeps as C.
bool ToolkitReady() {
    if (s_toolkit == Toolkit::Untried) {
        gtk_disable_setlocale();
        setlocale(LC_CTYPE, "");
        setlocale(LC_MESSAGES, "");
        g_set_prgname(program_invocation_short_name);
        s_toolkit = gtk_init_check(nullptr, nullptr) ? Toolkit::Ready : Toolkit::Unavailable;
        if (s_toolkit == Toolkit::Ready) {
            gdk_set_program_class(program_invocation_short_name);  // GTK's own is capitalised
            SdlWatchXDisplay();  // GTK's handler ends the program without a word
            SdlWatchGdkDisplay();
        }
    }
    return s_toolkit == Toolkit::Ready;
}

void ShowProgramIcon(GtkWindow* window) {
    const SdlIconImage* icon = SdlProgramIcon();
    if (!icon) return;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(icon->rgba, GDK_COLORSPACE_RGB, TRUE, 8,
                                                 icon->width, icon->height, icon->width * 4,
                                                 nullptr, nullptr);
    gtk_window_set_icon(window, pixbuf);
    g_object_unref(pixbuf);
}

// Without a font for one of its characters a text comes out as boxes, or, with no font at all,
// as nothing in a window tens of thousands of pixels tall: such a box cannot be read.
bool HasFontFor(GtkWidget* widget, const char* utf8Text) {
    PangoLayout* layout = gtk_widget_create_pango_layout(widget, utf8Text);
    const bool drawn = pango_layout_get_unknown_glyphs_count(layout) == 0;
    g_object_unref(layout);
    return drawn;
}

struct EndWatch {
    GtkDialog* dialog;
    bool closed;
};

// A request to end closes the dialog as its close button would.
gboolean CloseOnEndRequest(gint, GIOCondition, gpointer data) {
    EndWatch* watch = static_cast<EndWatch*>(data);
    watch->closed = true;
    gtk_dialog_response(watch->dialog, GTK_RESPONSE_DELETE_EVENT);
    return G_SOURCE_REMOVE;
}
}  // namespace

GtkDialogShown ShowGtkDialog(const char* utf8Text, const char* utf8Caption, UINT type,
                             int* answer) {
    if (!ToolkitReady()) return GtkDialogShown::NoDisplay;
    const bool asksYesNo = (type & 0xF) == MB_YESNO;
    // No parent and no flags: modal to nothing, as a box without an owner. GTK puts the buttons
    // in the desktop's order.
    GtkWidget* dialog =
        gtk_message_dialog_new(nullptr, GtkDialogFlags(0), GtkMessageKind(type),
                               asksYesNo ? GTK_BUTTONS_YES_NO : GTK_BUTTONS_OK, "%s", utf8Text);
    if (!HasFontFor(dialog, utf8Text) || !HasFontFor(dialog, utf8Caption)) {
        gtk_widget_destroy(dialog);
        return GtkDialogShown::NoFontForText;
    }
    GtkWindow* window = GTK_WINDOW(dialog);
    gtk_window_set_title(window, utf8Caption);
    // A screen reader names the dialog by its caption, as the title bar does, not by its kind.
    atk_object_set_name(gtk_widget_get_accessible(dialog), utf8Caption);
    gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    ShowProgramIcon(window);
    // Return answers Yes, or OK, wherever the desktop puts it: the focus starts on the default
    // button. Escape and the window manager's close answer No, or OK.
    gtk_dialog_set_default_response(GTK_DIALOG(dialog),
                                    asksYesNo ? GTK_RESPONSE_YES : GTK_RESPONSE_OK);
    EndWatch watch = {GTK_DIALOG(dialog), false};
    const guint source =
        g_unix_fd_add(SdlEndRequestDescriptor(), G_IO_IN, CloseOnEndRequest, &watch);
    const int response = gtk_dialog_run(GTK_DIALOG(dialog));
    if (!watch.closed) g_source_remove(source);
    gtk_widget_destroy(dialog);
    // The dialog leaves the screen now, not at the next box.
    while (gtk_events_pending()) gtk_main_iteration();
    gdk_display_flush(gdk_display_get_default());
    *answer = !asksYesNo ? IDOK : response == GTK_RESPONSE_YES ? IDYES : IDNO;
    return GtkDialogShown::Answered;
}
