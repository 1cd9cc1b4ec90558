// The OpenGL 1.1 and GLU calls the renderer makes, over WebGL 1 (webgl.cpp): the matrices, the
// current colour and the vertices between glBegin and glEnd are kept here, per context, as a
// GL 1.1 implementation keeps them. Lines under one transform are handed to WebGL as one draw,
// at the end of the frame or before anything that could change what they show: a frame is one
// upload and one draw, whatever number of glBegin it makes. The subset draws what the
// renderer draws, smooth-shaded lines: another shade model or primitive is ignored, as GL ignores
// a call with an enum it does not accept (recording GL_INVALID_ENUM, which nothing here asks for).
#include <cmath>
#include <cstring>

#include "platform/gl.h"
#include "platform/web/web_platform.h"
#include "platform/web/webgl.h"

namespace {
// More than any one glBegin of the renderer holds (400); the rest of a longer one is dropped.
// The lines waiting to be drawn fill at most as many again before they are drawn.
const int MaxVertices = 4096;
const int BufferVertices = 2 * MaxVertices;
const int ContextCount = 4;

struct GlContext {
    bool inUse;
    int handle;
    GLenum matrixMode;
    float modelView[16];
    float projection[16];
    float color[4];
};

GlContext s_contexts[ContextCount];
bool s_pageHelpersMade = false;
GlContext* s_current = nullptr;
bool s_inside = false;
int s_begun = 0;    // where the vertices of the glBegin in hand start
int s_count = 0;    // vertices in the buffer: those waiting, then the glBegin's
int s_waiting = 0;  // vertices of ended glBegin not drawn yet, all under s_transform
float s_vertices[BufferVertices * 7];
float s_transform[16];  // projection times model-view, for the lines waiting

void LoadIdentity(float* m) {
    for (int i = 0; i < 16; ++i) m[i] = i % 5 == 0 ? 1.0f : 0.0f;
}

float* CurrentMatrix() {
    return s_current->matrixMode == GL_PROJECTION ? s_current->projection : s_current->modelView;
}

// m = m * n, both column-major, as glMultMatrix does.
void MultiplyInto(float* m, const float* n) {
    float product[16];
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * n[column * 4 + k];
            product[column * 4 + row] = sum;
        }
    for (int i = 0; i < 16; ++i) m[i] = product[i];
}
}  // namespace

void WebDrawWaitingLines() {
    if (s_waiting == 0) return;
    web_gl_draw_lines(s_waiting);
    s_waiting = 0;
}

int WebCreateGlContext(int canvas) {
    if (!s_pageHelpersMade) web_gl_start();
    s_pageHelpersMade = true;
    for (GlContext& c : s_contexts) {
        if (c.inUse) continue;
        const int handle = web_gl_create(canvas, s_transform, s_vertices, BufferVertices);
        if (!handle) return 0;
        c = GlContext{};
        c.inUse = true;
        c.handle = handle;
        c.matrixMode = GL_MODELVIEW;
        LoadIdentity(c.modelView);
        LoadIdentity(c.projection);
        c.color[0] = c.color[1] = c.color[2] = c.color[3] = 1.0f;  // a new context's colour
        return handle;
    }
    return 0;
}

namespace {
GlContext* ContextOf(int handle) {
    for (GlContext& c : s_contexts)
        if (c.inUse && c.handle == handle) return &c;
    return nullptr;
}
}  // namespace

bool WebMakeGlContextCurrent(int handle) {
    GlContext* context = handle ? ContextOf(handle) : nullptr;
    if (handle && !context) return false;
    WebDrawWaitingLines();
    if (!web_gl_make_current(handle)) return false;
    s_current = context;
    return true;
}

bool WebDeleteGlContext(int handle) {
    GlContext* context = ContextOf(handle);
    if (!context) return false;
    if (context == s_current) WebDrawWaitingLines();
    if (!web_gl_delete(handle)) return false;
    if (s_current == context) s_current = nullptr;
    context->inUse = false;
    return true;
}

// Every call below does nothing without a current context, as in GL.

void glShadeModel(GLenum) {}

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
    if (!s_current) return;
    WebDrawWaitingLines();
    web_gl_set(WebGlClearColor, red, green, blue, alpha);
}

void glClearDepth(GLclampd depth) {
    if (!s_current) return;
    WebDrawWaitingLines();
    web_gl_set(WebGlClearDepth, depth, 0, 0, 0);
}

void glEnable(GLenum cap) {
    if (!s_current) return;
    WebDrawWaitingLines();
    web_gl_set(WebGlEnable, cap, 0, 0, 0);
}

void glDepthFunc(GLenum func) {
    if (!s_current) return;
    WebDrawWaitingLines();
    web_gl_set(WebGlDepthFunc, func, 0, 0, 0);
}

// WebGL interpolates with perspective correction always and takes no hint for it: the nicest
// is what it does.
void glHint(GLenum, GLenum) {}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    if (!s_current) return;
    WebDrawWaitingLines();
    web_gl_set(WebGlViewport, x, y, width, height);
}

void glClear(GLbitfield mask) {
    if (!s_current) return;
    WebDrawWaitingLines();
    web_gl_clear(static_cast<int>(mask));
}

void glMatrixMode(GLenum mode) {
    if (s_current && (mode == GL_MODELVIEW || mode == GL_PROJECTION)) s_current->matrixMode = mode;
}

void glLoadIdentity() {
    if (s_current) LoadIdentity(CurrentMatrix());
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
    if (!s_current) return;
    float translation[16];
    LoadIdentity(translation);
    translation[12] = x;
    translation[13] = y;
    translation[14] = z;
    MultiplyInto(CurrentMatrix(), translation);
}

// Computed in double, as GLU does, and kept in the context's single precision.
void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    if (!s_current) return;
    const double pi = 3.14159265358979323846;
    const double radians = fovy / 2 * pi / 180;
    const double depth = zFar - zNear;
    const double sine = std::sin(radians);
    if (depth == 0 || sine == 0 || aspect == 0) return;
    const double cotangent = std::cos(radians) / sine;
    float m[16] = {};
    m[0] = static_cast<float>(cotangent / aspect);
    m[5] = static_cast<float>(cotangent);
    m[10] = static_cast<float>(-(zFar + zNear) / depth);
    m[11] = -1.0f;
    m[14] = static_cast<float>(-2 * zNear * zFar / depth);
    MultiplyInto(CurrentMatrix(), m);
}

void glColor3f(GLfloat red, GLfloat green, GLfloat blue) {
    if (!s_current) return;
    s_current->color[0] = red;
    s_current->color[1] = green;
    s_current->color[2] = blue;
    s_current->color[3] = 1.0f;
}

void glBegin(GLenum mode) {
    if (!s_current || s_inside || mode != GL_LINES) return;
    if (s_waiting > BufferVertices - MaxVertices) WebDrawWaitingLines();
    s_inside = true;
    s_begun = s_count = s_waiting;
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    if (!s_inside || s_count == s_begun + MaxVertices) return;
    float* v = &s_vertices[s_count++ * 7];
    v[0] = x;
    v[1] = y;
    v[2] = z;
    for (int c = 0; c < 4; ++c) v[3 + c] = s_current->color[c];
}

// The lines join those waiting when their transform is the same; otherwise those are drawn
// first, under their own.
void glEnd() {
    if (!s_inside) return;
    s_inside = false;
    const int count = s_count - s_begun;
    if (count == 0) return;
    float transform[16];
    for (int i = 0; i < 16; ++i) transform[i] = s_current->projection[i];
    MultiplyInto(transform, s_current->modelView);
    if (s_waiting > 0 && std::memcmp(transform, s_transform, sizeof transform) != 0) {
        const int waiting = s_waiting;
        WebDrawWaitingLines();
        std::memmove(s_vertices, s_vertices + waiting * 7, count * 7 * sizeof(float));
    }
    std::memcpy(s_transform, transform, sizeof transform);
    s_waiting += count;
    s_count = s_waiting;
}
