/*
 * Checks the exact stream of GL calls the chart's drawing code makes, by name, argument and
 * position in g_glJournal. The journal is shared, so each test clears it just before the call it
 * checks, which makes index 0 that call's first entry. The frame test takes its expected vertices
 * from SpeedCurveSegments, so it proves that the segments are passed on whole and in order, not
 * that their heights are right.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "chart/renderer.h"
#include "chart/speed_curve.h"
#include "chart/variants.h"
#include "platform/gl.h"
#include "tests/doubles/recording_gl.h"
#include "tests/support/programs.h"

namespace {
// An index past the end is reported and not read, but the ASSERT leaves only this function, so the
// test goes on. Arguments are compared exactly, as doubles: a float argument must be given as its
// widened value.
void ExpectCall(size_t index, const char* name, std::vector<double> args = {}) {
    ASSERT_LT(index, g_glJournal.size()) << name;
    EXPECT_EQ(g_glJournal[index].name, name) << "call " << index;
    EXPECT_EQ(g_glJournal[index].args, args) << "call " << index << " " << name;
}

TEST(RendererCalls, InitRenderStateSetsTheFixedStateInOrder) {
    g_glJournal.clear();
    EXPECT_TRUE(InitRenderState());
    ASSERT_EQ(g_glJournal.size(), 6u);
    ExpectCall(0, "glShadeModel", {GL_SMOOTH});
    ExpectCall(1, "glClearColor", {0, 0, 0, 0.5});
    ExpectCall(2, "glClearDepth", {1.0});
    ExpectCall(3, "glEnable", {GL_DEPTH_TEST});
    ExpectCall(4, "glDepthFunc", {GL_LEQUAL});
    ExpectCall(5, "glHint", {GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST});
}

// The last two fields are the expected results. A height of 0 is taken as 1, which avoids dividing
// by zero: 640x0 gives a viewport height of 1 and an aspect of 640.
struct ResizeCase {
    int width, height;
    double viewportHeight, aspect;
};

// "640x480": the client area that is resized to.
std::string CaseName(const ResizeCase& c) {
    // Also serves as the test's name, where gtest allows only letters, digits and underscores.
    return std::to_string(c.width) + "x" + std::to_string(c.height);
}

// gtest finds this by its argument's type and uses it in failure messages; without it the case
// would print as raw bytes.
void PrintTo(const ResizeCase& c, std::ostream* out) { *out << CaseName(c); }

class Resize : public testing::TestWithParam<ResizeCase> {};

TEST_P(Resize, SetsViewportThenPerspectiveThenModelView) {
    const ResizeCase& c = GetParam();
    g_glJournal.clear();
    ResizeViewport(c.width, c.height);
    ASSERT_EQ(g_glJournal.size(), 6u);
    ExpectCall(0, "glViewport", {0, 0, double(c.width), c.viewportHeight});
    ExpectCall(1, "glMatrixMode", {GL_PROJECTION});
    ExpectCall(2, "glLoadIdentity");
    // The near plane is 0.1f widened to double, which differs from 0.1. The aspect is a double
    // quotient: 640 / 480 rounded to float would not match.
    ExpectCall(3, "gluPerspective", {45.0, c.aspect, 0.10000000149011612, 100.0});
    ExpectCall(4, "glMatrixMode", {GL_MODELVIEW});
    ExpectCall(5, "glLoadIdentity");
}

INSTANTIATE_TEST_SUITE_P(Sizes, Resize,
                         testing::Values(ResizeCase{640, 480, 480, 640.0 / 480.0},
                                         ResizeCase{1024, 480, 480, 1024.0 / 480.0},
                                         ResizeCase{640, 0, 1, 640.0},  // minimised
                                         ResizeCase{333, 0, 1, 333.0}),
                         [](const auto& info) { return CaseName(info.param); });

class OneFrame : public testing::TestWithParam<TestProgram> {};

TEST_P(OneFrame, ClearsPlacesTheCameraThenDrawsAxesAndEveryCurve) {
    const TestProgram& program = GetParam();
    const int curves = program.curves.curveCount;
    g_glJournal.clear();
    EXPECT_TRUE(RenderFrame(*program.variant));

    ExpectCall(0, "glClear", {GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT});
    ExpectCall(1, "glLoadIdentity");
    ExpectCall(2, "glTranslatef", {-3, -2, -6});
    // The axes take the current colour: nothing sets one before them.
    ExpectCall(3, "glBegin", {GL_LINES});
    ExpectCall(4, "glVertex3f", {0, 0, 0});
    ExpectCall(5, "glVertex3f", {0, 7, 0});
    ExpectCall(6, "glVertex3f", {0, 0, 0});
    ExpectCall(7, "glVertex3f", {7, 0, 0});
    ExpectCall(8, "glEnd");

    // Calls 0 to 8 are the same for every program. Each curve then adds a begin, three calls a
    // segment and an end, so the total is 9 + curves * (2 + 3 * SpeedCurveSegmentCount).
    size_t at = 9;
    for (int i = 0; i < curves; ++i) {
        SpeedCurve curve;
        SpeedCurveSegments(program.variant->curves[i], program.variant->firstSpeed, curve);
        ExpectCall(at++, "glBegin", {GL_LINES});
        for (int s = 0; s < SpeedCurveSegmentCount; ++s) {
            const ChartSegment& segment = curve.segments[s];
            ExpectCall(at++, "glColor3f", {1, 1, 0});
            ExpectCall(at++, "glVertex3f", {segment.from.x, segment.from.y, 0});
            ExpectCall(at++, "glVertex3f", {segment.to.x, segment.to.y, 0});
        }
        ExpectCall(at++, "glEnd");
    }
    // Nothing may follow the last curve's glEnd.
    EXPECT_EQ(g_glJournal.size(), at);
    EXPECT_EQ(g_glJournal.size(), program.glCallsPerFrame);  // as docs/figures.md states it

    int begins = 0, ends = 0;
    for (const GlCall& call : g_glJournal) {
        begins += call.name == "glBegin";
        ends += call.name == "glEnd";
    }
    EXPECT_EQ(begins, 1 + curves);
    EXPECT_EQ(ends, 1 + curves);
}

INSTANTIATE_TEST_SUITE_P(Programs, OneFrame, testing::ValuesIn(TestPrograms), CaseNames());

TEST(RendererCalls, CurvesAreSampledAtTheVariantsSpeeds) {
    g_glJournal.clear();
    DrawSpeedCurve(373, 0.032f, 5);
    // First pair: origin to the first sample at 5 m/s; last pair ends at 1995 m/s.
    ExpectCall(2, "glVertex3f", {0, 0, 0});
    // Calls 0 and 1 are glBegin and glColor3f, so 3 is the first segment's end; the last call is
    // glEnd, so the one before it is the last vertex. A unit of x is 250 m/s: 5 gives 0.02 and
    // 1995 gives 7.98.
    EXPECT_EQ(g_glJournal[3].args[0], 5.0f / 250.0f);
    EXPECT_EQ(g_glJournal[g_glJournal.size() - 2].args[0], 1995.0f / 250.0f);
}
}  // namespace
