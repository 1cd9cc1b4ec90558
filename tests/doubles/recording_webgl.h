#pragma once

// The WebGL side of the GL subset (the functions platform/web/webgl.h declares, which webgl.cpp
// passes to the page) in memory, so that the subset (platform/web/gl_subset.cpp) runs natively. Each context keeps a buffer that
// its uploads fill as WebGL's does, from the start and no further than they reach, and every draw
// is recorded with its transform and the vertices it takes from that buffer as it then holds
// them: what WebGL would draw.
#include <vector>

struct WebGlDraw {
    int first, count;
    int uploaded;                 // the vertices the context's last upload held
    float transform[16];          // as the matrix read for the draw held it
    std::vector<float> vertices;  // x, y, z, r, g, b, a each, as the buffer held them
};

struct RecordingWebGl {
    int clears = 0;
    std::vector<WebGlDraw> draws;  // of every context, in order
};

extern RecordingWebGl g_webGl;
