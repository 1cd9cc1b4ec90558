#include "platform/sdl/sdl_platform.h"

namespace {
const SdlIconImage* s_icon = nullptr;
}  // namespace

void SdlUseProgramIcon(const SdlIconImage& icon) { s_icon = &icon; }
const SdlIconImage* SdlProgramIcon() { return s_icon; }

// SDL copies the pixels into the window's icon, so the surface only lends them.
void SdlShowProgramIcon(SDL_Window* window) {
    if (!s_icon) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(s_icon->rgba), s_icon->width, s_icon->height, 32,
        s_icon->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}
