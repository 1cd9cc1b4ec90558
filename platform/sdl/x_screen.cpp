// An X display name may name a screen of the server ("host:1.1"). SDL 2.26 lists the outputs of
// every screen through RandR, but makes its windows on screen 0 whatever display they are asked
// for, while the desktop's dialogs go to the screen the name gives. Without RandR, SDL lists the
// named screen alone and makes its windows there; its modes then come from XVidMode, where the
// server has it, so the layer sets that screen's modes through RandR itself (x_screen_mode.cpp).
#include <cstdlib>
#include <cstring>

#include "platform/sdl/sdl_platform.h"

namespace {
// The screen number after the display number; 0 where the name gives none.
long NamedScreen(const char* name) {
    const char* colon = std::strrchr(name, ':');
    const char* dot = colon ? std::strchr(colon, '.') : nullptr;
    return dot ? std::strtol(dot + 1, nullptr, 10) : 0;
}

bool NamesOtherScreen() {
    const char* name = std::getenv("DISPLAY");
    return name && NamedScreen(name) != 0;
}
}  // namespace

void SdlUseNamedXScreen() {
    if (NamesOtherScreen()) SDL_SetHint(SDL_HINT_VIDEO_X11_XRANDR, "0");
}

bool SdlOnNamedXScreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "x11") == 0 && NamesOtherScreen();
}
