#pragma once

// The WebGL side of the GL subset: contexts, and the frames the subset hands over.
// A frame's vertices, 7 floats each (x, y, z, r, g, b, a), are uploaded from `vertices`; a draw
// takes `count` of them from `first` as lines, each pair one line, transformed by the 16 floats
// (column-major) at `matrix`. Both stay where they are for the context's life.
// The page's functions themselves (EM_JS) are called only in webgl.cpp, where they are declared
// as the page's imports: under link-time optimisation a call from another file, whose plain
// declaration names no import, leaves the linker a symbol it cannot find (Emscripten 3.1.69).
void WebGlStart();  // once, before the first context
int WebGlCreate(int canvas, const float* matrix, const float* vertices, int maxVertices);
bool WebGlMakeCurrent(int handle);  // 0 releases the current context
bool WebGlDelete(int handle);
void WebGlUpload(int count);  // a frame's vertices, as its first call
void WebGlDrawLines(int first, int count);
void WebGlClear(int mask);
// Whether the current context's canvas still shows the frame uploaded last: not lost since.
bool WebGlShowsLast();

// Plain state, passed on as it is: the enum values are WebGL's as well. True when the value
// differs from the one the context had.
enum WebGlSetting {
    WebGlClearColor = 0,
    WebGlClearDepth = 1,
    WebGlEnable = 2,
    WebGlDepthFunc = 3,
    WebGlViewport = 4,
};
bool WebGlSet(int what, double a, double b, double c, double d);
