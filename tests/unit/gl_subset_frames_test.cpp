// The page's GL subset (platform/web/gl_subset.cpp), built natively over a recording stand-in of
// its WebGL side (tests/doubles/recording_webgl.h): the frame cases the page runs too
// (tests/support/gl_frame_cases.h), and frames drawn in parts whose every line WebGL is given
// is checked against the lines the frame made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/gl.h"
#include "platform/web/web_platform.h"
#include "tests/doubles/recording_webgl.h"
#include "tests/support/gl_frame_cases.h"

namespace {
int s_context = 0;

// A new context of a canvas, current, as the program makes one for a window.
void MakeContext() {
    s_context = WebCreateGlContext(1);
    ASSERT_NE(s_context, 0);
    ASSERT_TRUE(WebMakeGlContextCurrent(s_context));
}

void EndContext() {
    WebMakeGlContextCurrent(0);
    if (s_context) WebDeleteGlContext(s_context);
    s_context = 0;
}
}  // namespace

int FrameClears() { return g_webGl.clears; }
int FrameDraws() { return static_cast<int>(g_webGl.draws.size()); }
int LastDrawVertices() { return g_webGl.draws.empty() ? 0 : g_webGl.draws.back().count; }
void PresentFrame() { WebPresentFrame(); }
bool LetGoOfContext() { return WebMakeGlContextCurrent(0); }
bool MakeContextCurrentAgain() { return WebMakeGlContextCurrent(s_context); }
void RenewWindow() {
    EndContext();
    MakeContext();
}

namespace {
// A vertex as WebGL is to draw it: the transform of its draw, then x, y, z, r, g, b, a.
struct DrawnVertex {
    float values[16 + 7];
    bool operator==(const DrawnVertex& o) const {
        return std::memcmp(values, o.values, sizeof values) == 0;
    }
};

void PrintTo(const DrawnVertex& v, std::ostream* out) {
    *out << "{translated by " << v.values[12] << ": " << v.values[16] << ", " << v.values[17]
         << ", " << v.values[18] << " in " << v.values[19] << ", " << v.values[20] << ", "
         << v.values[21] << "}";
}

DrawnVertex Vertex(float translation, float x, float y, float green) {
    DrawnVertex v = {};
    for (int i = 0; i < 16; ++i) v.values[i] = i % 5 == 0 ? 1.0f : 0.0f;
    v.values[12] = translation;
    const float vertex[7] = {x, y, 0.0f, 1.0f, green, 0.0f, 1.0f};
    std::memcpy(v.values + 16, vertex, sizeof vertex);
    return v;
}

// A frame of blocks each under a translation of its own, with lines of its own: the vertices it
// gives, as WebGL is to draw them. Only a translation moves the model view, and the projection
// is the identity, so each transform is the translation exactly.
std::vector<DrawnVertex> MakeBlocks(int blocks, int linesEach) {
    std::vector<DrawnVertex> given;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    for (int block = 0; block < blocks; ++block) {
        const float translation = 0.001f * static_cast<float>(block);
        glLoadIdentity();
        glTranslatef(translation, 0.0f, 0.0f);
        glBegin(GL_LINES);
        for (int n = 0; n < 2 * linesEach; ++n) {
            const float x = static_cast<float>(block) + 0.25f * static_cast<float>(n);
            const float y = static_cast<float>(n % 2);
            const float green = static_cast<float>(n % 3) / 2.0f;
            glColor3f(1.0f, green, 0.0f);
            glVertex3f(x, y, 0.0f);
            given.push_back(Vertex(translation, x, y, green));
        }
        glEnd();
    }
    return given;
}

// The vertices WebGL was given to draw from the draw `first` on, each from the upload of its
// frame's part.
std::vector<DrawnVertex> DrawnSince(size_t first) {
    std::vector<DrawnVertex> drawn;
    for (size_t d = first; d < g_webGl.draws.size(); ++d) {
        const WebGlDraw& draw = g_webGl.draws[d];
        EXPECT_LE(draw.first + draw.count, draw.uploaded)
            << "draw " << d - first << " reads vertices its part did not upload";
        if (draw.vertices.size() != size_t(draw.count) * 7) {
            ADD_FAILURE() << "draw " << d - first << " is beyond the buffer";
            continue;
        }
        for (int n = 0; n < draw.count; ++n) {
            DrawnVertex v;
            std::memcpy(v.values, draw.transform, sizeof draw.transform);
            std::memcpy(v.values + 16, &draw.vertices[size_t(n) * 7], 7 * sizeof(float));
            drawn.push_back(v);
        }
    }
    return drawn;
}

class GlSubsetFrames : public testing::Test {
protected:
    void SetUp() override { MakeContext(); }
    void TearDown() override { EndContext(); }
};

class GlSubsetFrameCase : public GlSubsetFrames, public testing::WithParamInterface<GlFrameCase> {};

TEST_P(GlSubsetFrameCase, Holds) { GetParam().run(); }

INSTANTIATE_TEST_SUITE_P(Frames, GlSubsetFrameCase,
                         testing::ValuesIn(GlFrameCases, GlFrameCases + GlFrameCaseTotal),
                         [](const testing::TestParamInfo<GlFrameCase>& info) {
                             return std::string(info.param.caseName);
                         });

// Each part is drawn from its own upload: a block begun when the part holds 64 calls or more
// vertices than a block may take goes into the next part whole. WebGL draws every line the frame
// made, each under its own transform, in order, and never a vertex of an upload before.
TEST_F(GlSubsetFrames, AFrameDrawnInPartsDrawsEveryLineItMadeFromItsOwnUpload) {
    const struct {
        const char* what;
        int blocks, linesEach;
    } frames[] = {
        {"200 blocks, four parts by their calls", 200, 1},
        {"30 blocks of 200 lines, three parts by their vertices", 30, 200},
    };
    for (const auto& frame : frames) {
        for (int time = 0; time < 2; ++time) {
            const size_t draws = g_webGl.draws.size();
            std::vector<DrawnVertex> given;
            EXPECT_EQ(Drawn([&] { given = MakeBlocks(frame.blocks, frame.linesEach); }), 1)
                << frame.what;
            const std::vector<DrawnVertex> drawn = DrawnSince(draws);
            ASSERT_EQ(drawn.size(), given.size()) << frame.what;
            const auto differs = std::mismatch(given.begin(), given.end(), drawn.begin());
            if (differs.first != given.end())
                ADD_FAILURE() << frame.what << ", time " << time << ": vertex "
                              << differs.first - given.begin() << " made "
                              << testing::PrintToString(*differs.first) << ", drawn "
                              << testing::PrintToString(*differs.second);
        }
    }
}
}  // namespace
