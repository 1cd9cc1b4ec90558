#include "chart/renderer.h"

#include "chart/axes.h"
#include "chart/speed_curve.h"
#include "platform/gl.h"

namespace {
// The scene is moved 3 left, 2 down and 6 away: the camera looks at the chart from there.
const struct { float x, y, z; } CameraOffset = {-3.0f, -2.0f, -6.0f};
}  // namespace

bool InitRenderState() {
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    return true;
}

void ResizeViewport(int width, int height) {
    if (height == 0) height = 1;  // a minimised window reports 0 x 0
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(width) / static_cast<double>(height), 0.1f, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

bool RenderFrame(const ChartVariant& variant) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(CameraOffset.x, CameraOffset.y, CameraOffset.z);
    DrawAxes();
    for (int i = 0; i < variant.curveCount; ++i)
        DrawSpeedCurve(variant.curves[i].temperatureK, variant.curves[i].molarMassKgPerMol,
                       variant.firstSpeed);
    return true;
}

// No colour call: the axes are white in a new context's first frame and yellow after it.
void DrawAxes() {
    const ChartAxes axes = AxisSegments();
    glBegin(GL_LINES);
    for (const ChartSegment& segment : axes.segments) {
        glVertex3f(segment.from.x, segment.from.y, 0.0f);
        glVertex3f(segment.to.x, segment.to.y, 0.0f);
    }
    glEnd();
}

void DrawSpeedCurve(float temperatureK, float molarMassKgPerMol, float firstSpeed) {
    SpeedCurve curve;
    SpeedCurveSegments({temperatureK, molarMassKgPerMol}, firstSpeed, curve);
    glBegin(GL_LINES);
    for (int i = 0; i < curve.count; ++i) {
        const ChartSegment& segment = curve.segments[i];
        glColor3f(segment.color.r, segment.color.g, segment.color.b);
        glVertex3f(segment.from.x, segment.from.y, 0.0f);
        glVertex3f(segment.to.x, segment.to.y, 0.0f);
    }
    glEnd();
}
