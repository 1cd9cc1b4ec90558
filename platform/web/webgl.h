#pragma once

// The WebGL side of the GL subset: contexts, and the frames the subset hands over.
// A frame's vertices, 7 floats each (x, y, z, r, g, b, a), are uploaded from `vertices`; a draw
// takes `count` of them from `first` as lines, each pair one line, transformed by the 16 floats
// (column-major) at `matrix`. Both stay where they are for the context's life.
extern "C" {
void web_gl_start();  // once, before the first context
int web_gl_create(int canvas, const float* matrix, const float* vertices, int maxVertices);
int web_gl_make_current(int handle);  // 0 releases the current context
int web_gl_delete(int handle);
void web_gl_upload(int count);  // a frame's vertices, as its first call
void web_gl_draw_lines(int first, int count);
void web_gl_clear(int mask);
// Whether the current context's canvas still shows the frame uploaded last: not lost since.
int web_gl_shows_last();

// Plain state, passed on as it is: the enum values are WebGL's as well. Nonzero when the value
// differs from the one the context had.
enum WebGlSetting {
    WebGlClearColor = 0,
    WebGlClearDepth = 1,
    WebGlEnable = 2,
    WebGlDepthFunc = 3,
    WebGlViewport = 4,
};
int web_gl_set(int what, double a, double b, double c, double d);
}
