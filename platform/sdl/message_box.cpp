#include <cstdio>

#include "platform/core/utf16.h"
#include "platform/sdl/gtk_dialog.h"
#include "platform/sdl/sdl_platform.h"

namespace {
// Nobody saw the question, so nobody agreed to anything.
int AnsweredUnseen(const char* utf8Text, const char* utf8Caption, bool asksYesNo, const char* why) {
    std::fprintf(stderr, "%s\n%s\n(this message box could not be shown: %s; answered %s)\n",
                 utf8Caption, utf8Text, why, asksYesNo ? "No" : "OK");
    return asksYesNo ? IDNO : IDOK;
}

// The box was up, but whatever the user chose there never reached the program.
int AnsweredUnheard(const char* utf8Text, const char* utf8Caption, bool asksYesNo,
                    const char* how) {
    std::fprintf(stderr, "%s\n%s\n(this message box was taken down: %s; answered %s)\n",
                 utf8Caption, utf8Text, how, asksYesNo ? "No" : "OK");
    return asksYesNo ? IDNO : IDOK;
}
}  // namespace

// SDL's box, where GTK cannot open the display: Yes is the Return key's button and No the Escape
// key's, as in a Windows box. Once the program is asked to end it asks nothing more, and a
// request while a box waits ends it at once: with 0 as after ESC at a question, with 1 at a
// notice, which tells of a failure that the request does not undo.
int SdlMessageBox(const char* utf8Text, const char* utf8Caption, UINT type) {
    const bool asksYesNo = (type & 0xF) == MB_YESNO;
    const int endedWith = asksYesNo ? 0 : 1;
    if (SdlEndRequested()) SdlEndNow(endedWith);
    int answer = 0;
    switch (ShowGtkDialog(utf8Text, utf8Caption, type, &answer)) {
        case GtkDialogShown::Answered:
            if (SdlEndRequested()) SdlEndNow(endedWith);
            return answer;
        case GtkDialogShown::NoFontForText:
            return AnsweredUnseen(utf8Text, utf8Caption, asksYesNo,
                                  "no font has every character of its text");
        case GtkDialogShown::NoDisplay:
            break;
    }
    const SDL_MessageBoxButtonData yesNo[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"},
    };
    const SDL_MessageBoxButtonData ok[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK,
         "OK"},
    };
    SDL_MessageBoxData box = {};
    box.flags = SdlMessageBoxKind(type);
    box.title = utf8Caption;
    box.message = utf8Text;
    box.numbuttons = asksYesNo ? 2 : 1;
    box.buttons = asksYesNo ? yesNo : ok;
    int button = 0;
    std::string why;
    const SdlBoxEnd shown = SdlShowBoxInOwnProcess(box, endedWith, &button, &why);
    if (SdlEndRequested()) SdlEndNow(endedWith);
    if (shown == SdlBoxEnd::NotShown)
        return AnsweredUnseen(utf8Text, utf8Caption, asksYesNo, why.c_str());
    if (shown == SdlBoxEnd::ProcessEnded)
        return AnsweredUnheard(utf8Text, utf8Caption, asksYesNo, why.c_str());
    // Closing the box without a button counts as its Escape button.
    if (button < 0) button = asksYesNo ? IDNO : IDOK;
    return button;
}

namespace {
// Bytes that are not GBK are shown as they are rather than lost.
std::string ShownText(const char* text) {
    std::string utf8;
    if (GbkToUtf8(text, &utf8)) return utf8;
    CoreReportFailure("MessageBoxA: a text is not GBK; it is shown as its bytes stand");
    return std::string(text ? text : "");
}
}  // namespace

int WINAPI MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type) {
    return SdlMessageBox(ShownText(text).c_str(), ShownText(caption).c_str(), type);
}
