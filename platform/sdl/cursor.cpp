/*
 * Passes the wanted visibility straight to SDL and keeps no count.
 */
#include "platform/sdl/sdl_platform.h"

void LayerShowCursor(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }
