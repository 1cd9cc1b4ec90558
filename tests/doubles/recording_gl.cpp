/*
 * Journals each GL and GLU call it stands in for, in order, with its arguments as doubles and the
 * context of the moment, and draws nothing. The context is whatever SetRecordingGlContext was last
 * given, so it has to be told before the calls that belong to it. AxisColorPerFrame replays the
 * journal afterwards, leaving it unchanged, and takes the first vertex after a clear to be the
 * axes'.
 */
#include "tests/doubles/recording_gl.h"

#include <map>

#include "platform/gl.h"

std::vector<GlCall> g_glJournal;

namespace {
intptr_t s_context = 0;

void Record(const char* name, std::vector<double> args = {}) {
    g_glJournal.push_back({name, std::move(args), s_context});
}
}  // namespace

void SetRecordingGlContext(intptr_t context) { s_context = context; }

std::vector<GlColor> AxisColorPerFrame() {
    std::map<intptr_t, GlColor> current;
    std::vector<GlColor> colors;
    // Set by a clear and taken by the first vertex after it: a frame gives one colour however many
    // vertices follow, and a clear with no vertex before the next one gives none.
    bool awaitingAxes = false;
    for (const GlCall& call : g_glJournal) {
        // The colour is kept by context, so a glColor3f in context 1 leaves context 2 white.
        if (!current.count(call.context)) current[call.context] = {1, 1, 1};
        if (call.name == "glClear") awaitingAxes = true;
        if (call.name == "glColor3f")
            current[call.context] = {call.args[0], call.args[1], call.args[2]};
        if (call.name == "glVertex3f" && awaitingAxes) {
            colors.push_back(current[call.context]);
            awaitingAxes = false;
        }
    }
    return colors;
}

extern "C" {
void APIENTRY glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    Record("glViewport", {double(x), double(y), double(width), double(height)});
}
void APIENTRY glMatrixMode(GLenum mode) { Record("glMatrixMode", {double(mode)}); }
void APIENTRY glLoadIdentity() { Record("glLoadIdentity"); }
void APIENTRY glShadeModel(GLenum mode) { Record("glShadeModel", {double(mode)}); }
void APIENTRY glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
    Record("glClearColor", {r, g, b, a});
}
void APIENTRY glClearDepth(GLclampd depth) { Record("glClearDepth", {depth}); }
void APIENTRY glEnable(GLenum cap) { Record("glEnable", {double(cap)}); }
void APIENTRY glDepthFunc(GLenum func) { Record("glDepthFunc", {double(func)}); }
void APIENTRY glHint(GLenum target, GLenum mode) {
    Record("glHint", {double(target), double(mode)});
}
void APIENTRY glClear(GLbitfield mask) { Record("glClear", {double(mask)}); }
void APIENTRY glTranslatef(GLfloat x, GLfloat y, GLfloat z) { Record("glTranslatef", {x, y, z}); }
void APIENTRY glBegin(GLenum mode) { Record("glBegin", {double(mode)}); }
void APIENTRY glEnd() { Record("glEnd"); }
void APIENTRY glVertex3f(GLfloat x, GLfloat y, GLfloat z) { Record("glVertex3f", {x, y, z}); }
void APIENTRY glColor3f(GLfloat r, GLfloat g, GLfloat b) { Record("glColor3f", {r, g, b}); }
void APIENTRY gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    Record("gluPerspective", {fovy, aspect, zNear, zFar});
}
}
