#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/sdl/sdl_platform.h"

namespace {
// SDL's X11 box takes its character set from the locale the environment names (it calls
// setlocale(LC_ALL, "") around the box): under C it draws none of the text, under GBK garbage.
bool EnvironmentNamesUtf8Locale() {
    locale_t named = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (!named) return false;
    const bool utf8 = std::strcmp(nl_langinfo_l(CODESET, named), "UTF-8") == 0;
    freelocale(named);
    return utf8;
}
}  // namespace

// Where the environment names no UTF-8 locale, the box is shown under C.UTF-8, which every
// system has; the environment is as it was afterwards.
int SdlShowBoxInUtf8Locale(const SDL_MessageBoxData& box, int* button) {
    if (EnvironmentNamesUtf8Locale()) return SDL_ShowMessageBox(&box, button);
    const char* previous = std::getenv("LC_ALL");
    const std::string saved = previous ? previous : "";
    setenv("LC_ALL", "C.UTF-8", 1);
    const int result = SDL_ShowMessageBox(&box, button);
    if (previous)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
    return result;
}
