#pragma once

// The WebGL side of the GL subset: contexts, and the draws the subset hands over.
// A context draws `count` vertices of 7 floats each (x, y, z, r, g, b, a) from `vertices` as
// lines, each pair one line, transformed by the 16 floats (column-major) at `matrix`; both stay
// where they are for the context's life.
extern "C" {
void web_gl_start();  // once, before the first context
int web_gl_create(int canvas, const float* matrix, const float* vertices, int maxVertices);
int web_gl_make_current(int handle);  // 0 releases the current context
int web_gl_delete(int handle);
void web_gl_draw_lines(int count);
void web_gl_clear(int mask);

// Plain state, passed on as it is: the enum values are WebGL's as well.
enum WebGlSetting {
    WebGlClearColor = 0,
    WebGlClearDepth = 1,
    WebGlEnable = 2,
    WebGlDepthFunc = 3,
    WebGlViewport = 4,
};
void web_gl_set(int what, double a, double b, double c, double d);
}
