#pragma once

#include <string>
#include <vector>

// A GL and GLU that link in place of the real ones and journal every call with its arguments.
struct GlCall {
    std::string name;
    std::vector<double> args;
};

extern std::vector<GlCall> g_glJournal;
