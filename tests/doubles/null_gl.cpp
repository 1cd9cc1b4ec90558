// A GL and GLU that do nothing: what is left of a frame's cost is the program's own work.
#include "platform/gl.h"

extern "C" {
void APIENTRY glViewport(GLint, GLint, GLsizei, GLsizei) {}
void APIENTRY glMatrixMode(GLenum) {}
void APIENTRY glLoadIdentity() {}
void APIENTRY glShadeModel(GLenum) {}
void APIENTRY glClearColor(GLclampf, GLclampf, GLclampf, GLclampf) {}
void APIENTRY glClearDepth(GLclampd) {}
void APIENTRY glEnable(GLenum) {}
void APIENTRY glDepthFunc(GLenum) {}
void APIENTRY glHint(GLenum, GLenum) {}
void APIENTRY glClear(GLbitfield) {}
void APIENTRY glTranslatef(GLfloat, GLfloat, GLfloat) {}
void APIENTRY glBegin(GLenum) {}
void APIENTRY glEnd() {}
void APIENTRY glVertex3f(GLfloat, GLfloat, GLfloat) {}
void APIENTRY glColor3f(GLfloat, GLfloat, GLfloat) {}
void APIENTRY gluPerspective(GLdouble, GLdouble, GLdouble, GLdouble) {}
}
