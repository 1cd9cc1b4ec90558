// The OpenGL 1.1 and GLU calls the renderer makes, over WebGL 1 (webgl.cpp): the matrices, the
// current colour and the vertices between glBegin and glEnd are kept here, per context, as a
// GL 1.1 implementation keeps them. The subset draws what the renderer draws, smooth-shaded
// lines: another shade model or primitive is ignored, as GL ignores a call with an enum it does
// not accept (recording GL_INVALID_ENUM, which nothing here asks for).
//
// A frame's calls are kept until SwapBuffers and handed to WebGL then: its vertices in one
// upload, the lines under one transform as one draw. A frame the same as the one its canvas
// shows (the same calls with the same values, drawn over the same state) is not drawn again: a
// canvas nothing draws into keeps its picture, so the person sees the same, and the page and
// the GPU are spared a frame that changes nothing. A loss of the context, a new context or a
// frame drawn in parts has the next frame drawn.
#include <cmath>
#include <cstring>

#include "platform/gl.h"
#include "platform/web/web_platform.h"
#include "platform/web/webgl.h"

namespace {
// More than any one glBegin of the renderer holds (400); the rest of a longer one is dropped.
// A frame holds as many again, and as many calls as fit in MaxOps, before it is drawn in parts.
const int MaxVertices = 4096;
const int FrameVertices = 2 * MaxVertices;
const int MaxOps = 64;
const int ContextCount = 4;

struct GlContext {
    bool inUse;
    int handle;
    GLenum matrixMode;
    float modelView[16];
    float projection[16];
    float color[4];
};

enum OpKind { OpSet = 1, OpClear = 2, OpDraw = 3 };

// One call of a frame as WebGL is to be given it. Written whole, so that two frames compare
// byte for byte.
struct Op {
    int kind;
    int what;  // the setting, or the clear's mask
    int first;
    int count;
    double values[4];     // a setting's
    float transform[16];  // a draw's: projection times model-view
};
static_assert(sizeof(Op) == 4 * 4 + 4 * 8 + 16 * 4, "an op has no padding to compare");

struct Frame {
    int handle;  // the context it is for
    int opCount;
    int vertexCount;
    Op ops[MaxOps];
    float vertices[FrameVertices * 7];  // x, y, z, r, g, b, a
};

GlContext s_contexts[ContextCount];
bool s_pageHelpersMade = false;
GlContext* s_current = nullptr;
bool s_inside = false;
int s_begun = 0;         // where the vertices of the glBegin in hand start
Frame s_frame;           // the frame being made, for the current context
bool s_inParts = false;  // part of it has been drawn already
Frame s_shown;  // the last frame drawn whole; its context's canvas shows it (handle 0: none does)
bool s_shownChangedState;  // drawing it changed the state, so it may not show its calls again
float s_transform[16];     // the matrix WebGL reads for a draw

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

// Hands the frame to WebGL; true when its settings changed the context's state.
bool DrawFrame() {
    WebGlUpload(s_frame.vertexCount);
    bool changed = false;
    for (int i = 0; i < s_frame.opCount; ++i) {
        const Op& op = s_frame.ops[i];
        switch (op.kind) {
            case OpSet:
                if (WebGlSet(op.what, op.values[0], op.values[1], op.values[2], op.values[3]))
                    changed = true;
                break;
            case OpClear:
                WebGlClear(op.what);
                break;
            case OpDraw:
                std::memcpy(s_transform, op.transform, sizeof s_transform);
                WebGlDrawLines(op.first, op.count);
                break;
        }
    }
    return changed;
}

void StartFrame() {
    s_frame.handle = s_current ? s_current->handle : 0;
    s_frame.opCount = 0;
    s_frame.vertexCount = 0;
}

// What the frame holds so far is drawn now, for want of room or because its context is let go.
void DrawFramePart() {
    if (s_frame.opCount == 0) return;
    DrawFrame();
    if (s_shown.handle == s_frame.handle) s_shown.handle = 0;
    s_inParts = true;
    StartFrame();
}

bool SameAsShown() {
    return s_shown.handle == s_frame.handle && !s_shownChangedState &&
           s_shown.opCount == s_frame.opCount && s_shown.vertexCount == s_frame.vertexCount &&
           std::memcmp(s_shown.ops, s_frame.ops, s_frame.opCount * sizeof(Op)) == 0 &&
           std::memcmp(s_shown.vertices, s_frame.vertices,
                       s_frame.vertexCount * 7 * sizeof(float)) == 0 &&
           WebGlShowsLast();
}

// A new call of the frame, zeroed; none while inside glBegin, where GL takes no such call.
Op* AddOp(int kind) {
    if (!s_current || s_inside) return nullptr;
    if (s_frame.opCount == MaxOps) DrawFramePart();
    Op* op = &s_frame.ops[s_frame.opCount++];
    std::memset(op, 0, sizeof *op);
    op->kind = kind;
    return op;
}

void AddSetting(int what, double a, double b, double c, double d) {
    if (Op* op = AddOp(OpSet)) {
        op->what = what;
        op->values[0] = a;
        op->values[1] = b;
        op->values[2] = c;
        op->values[3] = d;
    }
}
}  // namespace

void WebPresentFrame() {
    if (!s_current) return;
    if (!SameAsShown()) {  // never after a part was drawn: that forgets the frame shown
        s_shownChangedState = DrawFrame();
        s_shown.opCount = s_frame.opCount;
        s_shown.vertexCount = s_frame.vertexCount;
        std::memcpy(s_shown.ops, s_frame.ops, s_frame.opCount * sizeof(Op));
        std::memcpy(s_shown.vertices, s_frame.vertices, s_frame.vertexCount * 7 * sizeof(float));
        s_shown.handle = s_inParts ? 0 : s_frame.handle;
    }
    s_inParts = false;
    StartFrame();
}

int WebCreateGlContext(int canvas) {
    if (!s_pageHelpersMade) WebGlStart();
    s_pageHelpersMade = true;
    for (GlContext& c : s_contexts) {
        if (c.inUse) continue;
        const int handle = WebGlCreate(canvas, s_transform, s_frame.vertices, FrameVertices);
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
    if (context == s_current) return true;
    DrawFramePart();  // what the last one was given shows as if swapped
    if (!WebGlMakeCurrent(handle)) return false;
    s_current = context;
    s_inside = false;  // a block left open ends with its context
    s_inParts = false;
    StartFrame();
    return true;
}

bool WebDeleteGlContext(int handle) {
    GlContext* context = ContextOf(handle);
    if (!context) return false;
    if (!WebGlDelete(handle)) return false;
    if (s_shown.handle == handle) s_shown.handle = 0;
    if (s_current == context) {  // what it was given is never shown, as it would not be in GL
        s_current = nullptr;
        s_inside = false;
        s_inParts = false;
        StartFrame();
    }
    context->inUse = false;
    return true;
}

// Every call below does nothing without a current context, as in GL.

void glShadeModel(GLenum) {}

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
    AddSetting(WebGlClearColor, red, green, blue, alpha);
}

void glClearDepth(GLclampd depth) { AddSetting(WebGlClearDepth, depth, 0, 0, 0); }

void glEnable(GLenum cap) { AddSetting(WebGlEnable, cap, 0, 0, 0); }

void glDepthFunc(GLenum func) { AddSetting(WebGlDepthFunc, func, 0, 0, 0); }

// WebGL interpolates with perspective correction always and takes no hint for it: the nicest
// is what it does.
void glHint(GLenum, GLenum) {}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    AddSetting(WebGlViewport, x, y, width, height);
}

void glClear(GLbitfield mask) {
    if (Op* op = AddOp(OpClear)) op->what = static_cast<int>(mask);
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
    if (s_frame.vertexCount > FrameVertices - MaxVertices || s_frame.opCount == MaxOps)
        DrawFramePart();
    s_inside = true;
    s_begun = s_frame.vertexCount;
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    if (!s_inside || s_frame.vertexCount == s_begun + MaxVertices) return;
    float* v = &s_frame.vertices[s_frame.vertexCount++ * 7];
    v[0] = x;
    v[1] = y;
    v[2] = z;
    for (int c = 0; c < 4; ++c) v[3 + c] = s_current->color[c];
}

// The lines join the frame's last draw when they follow its vertices under the same transform.
void glEnd() {
    if (!s_inside) return;
    s_inside = false;
    const int count = s_frame.vertexCount - s_begun;
    if (count == 0) return;
    float transform[16];
    for (int i = 0; i < 16; ++i) transform[i] = s_current->projection[i];
    MultiplyInto(transform, s_current->modelView);
    if (s_frame.opCount > 0) {
        Op& last = s_frame.ops[s_frame.opCount - 1];
        if (last.kind == OpDraw && last.first + last.count == s_begun &&
            std::memcmp(last.transform, transform, sizeof transform) == 0) {
            last.count += count;
            return;
        }
    }
    Op* op = AddOp(OpDraw);  // glBegin left room for it
    op->first = s_begun;
    op->count = count;
    std::memcpy(op->transform, transform, sizeof transform);
}
