// The layer's helper programs are found from where the program itself is, never on PATH.
#include <limits.h>
#include <unistd.h>

#include <cstring>

#include "platform/sdl/sdl_platform.h"

std::string SdlHelperPath(const char* name) {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "";
    self[n] = 0;
    const std::string dir(self, std::strrchr(self, '/') - self);
    for (const std::string& path : {dir + "/" + name, dir + "/../libexec/kinora/" + name})
        if (access(path.c_str(), X_OK) == 0) return path;
    return "";
}
