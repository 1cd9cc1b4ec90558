#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A GL and GLU that link in place of the real ones and journal every call with its arguments.
struct GlCall {
    std::string name;
    std::vector<double> args;
    intptr_t context;  // the rendering context current at the call; 0 for none
};

extern std::vector<GlCall> g_glJournal;

// The window-system double tells which context is current.
void SetRecordingGlContext(intptr_t context);

// For every frame (from one glClear to the next), the colour its axes were drawn in: each
// context starts with white, and a colour call stays current in its context.
struct GlColor {
    double r, g, b;
    bool operator==(const GlColor& o) const { return r == o.r && g == o.g && b == o.b; }
};
std::vector<GlColor> AxisColorPerFrame();
