#include <iconv.h>

#include <string>

#include "platform/sdl/sdl_platform.h"

namespace {
// This layer's ANSI code page is 936: texts arrive as GBK and SDL shows UTF-8.
std::string GbkToUtf8(const char* text) {
    std::string in(text ? text : "");
    iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1)) return in;
    std::string out(in.size() * 3 + 1, '\0');
    char* src = &in[0];
    char* dst = &out[0];
    size_t srcLeft = in.size(), dstLeft = out.size();
    const bool converted = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    if (!converted) return in;
    out.resize(out.size() - dstLeft);
    return out;
}

Uint32 IconFlags(UINT type) {
    switch (type & 0xF0) {
        case MB_ICONSTOP:
            return SDL_MESSAGEBOX_ERROR;
        case MB_ICONEXCLAMATION:
            return SDL_MESSAGEBOX_WARNING;
        default:
            return SDL_MESSAGEBOX_INFORMATION;  // information and question
    }
}
}  // namespace

// Yes is the Return key's button and No the Escape key's, as in a Windows box.
int WINAPI MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type) {
    const std::string message = GbkToUtf8(text);
    const std::string title = GbkToUtf8(caption);
    const SDL_MessageBoxButtonData yesNo[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"},
    };
    const SDL_MessageBoxButtonData ok[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK,
         "OK"},
    };
    const bool asksYesNo = (type & 0xF) == MB_YESNO;
    SDL_MessageBoxData box = {};
    box.flags = IconFlags(type);
    box.title = title.c_str();
    box.message = message.c_str();
    box.numbuttons = asksYesNo ? 2 : 1;
    box.buttons = asksYesNo ? yesNo : ok;
    int button = 0;
    if (SDL_ShowMessageBox(&box, &button) != 0) return 0;
    // Closing the box without a button counts as its Escape button.
    if (button < 0) button = asksYesNo ? IDNO : IDOK;
    return button;
}
