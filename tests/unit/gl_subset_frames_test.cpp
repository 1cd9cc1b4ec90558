// The page's GL subset (platform/web/gl_subset.cpp), built natively over a recording stand-in of
// its WebGL side (tests/doubles/recording_webgl.h): the frame cases of the page's own suite
// (tests/e2e_web/gl_frames_test.cpp), and frames drawn in parts whose every line WebGL is given
// is checked against the lines the frame made. A frame here starts with a clear, so a frame drawn
// is a clear counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <vector>

#include "platform/gl.h"
#include "platform/web/web_platform.h"
#include "tests/doubles/recording_webgl.h"

namespace {
// A frame as the renderer makes one: cleared, then lines under a transform.
struct Lines {
    float x = 0.5f;                  // where the second line ends
    float green = 1.0f;              // the lines' colour
    float shift = 0.0f;              // a translation of the second block
    int blocks = 2;                  // glBegin blocks
    bool shiftedBlocksEach = false;  // every block under a transform of its own
    bool cleared = true;
    int firstDrawn = 0;  // blocks before it only move the transform on
};

void DrawLines(const Lines& frame) {
    if (frame.cleared) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    for (int block = 0; block < frame.blocks; ++block) {
        if (frame.shiftedBlocksEach)
            glTranslatef(0.001f, 0.0f, 0.0f);
        else if (block == 1)
            glTranslatef(frame.shift, 0.0f, 0.0f);
        if (block < frame.firstDrawn) continue;
        glBegin(GL_LINES);
        glColor3f(1.0f, frame.green, 0.0f);
        glVertex3f(-0.5f, 0.0f, 0.0f);
        glVertex3f(frame.x, 0.25f, 0.0f);
        glEnd();
    }
}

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

    // A new context of a canvas, current, as the program makes one for a window.
    void MakeContext() {
        context = WebCreateGlContext(1);
        ASSERT_NE(context, 0);
        ASSERT_TRUE(WebMakeGlContextCurrent(context));
    }
    void EndContext() {
        WebMakeGlContextCurrent(0);
        if (context) WebDeleteGlContext(context);
        context = 0;
    }

    // How many times WebGL was asked to clear over the frame `make` makes and its swap.
    template <typename Make>
    int Drawn(Make make) {
        const int before = g_webGl.clears;
        make();
        WebPresentFrame();
        return g_webGl.clears - before;
    }
    int Drawn(const Lines& frame) {
        return Drawn([&] { DrawLines(frame); });
    }

    int context = 0;
};

TEST_F(GlSubsetFrames, AFrameTheCanvasShowsIsNotDrawnAgain) {
    const Lines frame;
    EXPECT_EQ(Drawn(frame), 1);
    const size_t draws = g_webGl.draws.size();
    for (int again = 0; again < 3; ++again) EXPECT_EQ(Drawn(frame), 0) << "again " << again;
    EXPECT_EQ(g_webGl.draws.size(), draws);
}

// Any difference in what the frame draws has it drawn, and the frame before it drawn again after.
TEST_F(GlSubsetFrames, AFrameThatDiffersInAnythingIsDrawn) {
    struct Variant {
        const char* what;
        Lines frame;
    };
    Variant variants[] = {
        {"a vertex moved", {}}, {"a colour", {}}, {"a transform", {}}, {"one more block", {}}};
    variants[0].frame.x = 0.5001f;
    variants[1].frame.green = 0.999f;
    variants[2].frame.shift = 0.01f;
    variants[3].frame.blocks = 3;
    const Lines base;
    for (const Variant& variant : variants) {
        Drawn(base);
        ASSERT_EQ(Drawn(base), 0);
        EXPECT_EQ(Drawn(variant.frame), 1) << variant.what;
        EXPECT_EQ(Drawn(base), 1) << "after " << variant.what;
    }
    const auto withViewport = [&](int width) {
        return Drawn([&] {
            glViewport(0, 0, width, 48);
            DrawLines(base);
        });
    };
    // The first viewport set changes the state: the frame is drawn once more, over it.
    EXPECT_EQ(withViewport(64), 1);
    EXPECT_EQ(withViewport(64), 1);
    EXPECT_EQ(withViewport(64), 0);
    EXPECT_EQ(withViewport(32), 1) << "another viewport";
}

// A setting made after the frame's drawing changes the next frame of the same calls: the two
// differ, so the second is drawn as well; the third is the second again.
TEST_F(GlSubsetFrames, AFrameIsDrawnAgainWhileItsOwnSettingsChangeWhatItDraws) {
    EXPECT_EQ(Drawn([&] {
                  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
                  DrawLines(Lines{});
              }),
              1);
    const auto clearThenRed = [&] {
        return Drawn([&] {
            DrawLines(Lines{});
            glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        });
    };
    EXPECT_EQ(clearThenRed(), 1);
    EXPECT_EQ(clearThenRed(), 1) << "cleared to red this time";
    EXPECT_EQ(clearThenRed(), 0);
}

// A frame too long to be held is drawn in parts as it is made, and every time. Its canvas shows
// all of it, not its last part alone: a frame of that part's calls is drawn too.
TEST_F(GlSubsetFrames, AFrameDrawnInPartsIsDrawnEveryTime) {
    Lines longFrame;
    longFrame.blocks = 100;
    longFrame.shiftedBlocksEach = true;  // a draw of its own each
    for (int time = 0; time < 3; ++time) {
        const size_t draws = g_webGl.draws.size();
        EXPECT_EQ(Drawn(longFrame), 1) << "time " << time;
        EXPECT_EQ(g_webGl.draws.size() - draws, 100u) << "time " << time;
    }
    // The part after the first 64 calls (the clear and 63 blocks), made alone.
    Lines lastPart = longFrame;
    lastPart.cleared = false;
    lastPart.firstDrawn = 63;
    const size_t draws = g_webGl.draws.size();
    Drawn(lastPart);
    EXPECT_EQ(g_webGl.draws.size() - draws, 37u) << "the long frame's last part, made alone";
}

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

// Calls made and never swapped show once the context is let go; the frame shown before is then
// drawn again.
TEST_F(GlSubsetFrames, AFrameIsDrawnAgainAfterCallsThatWereNotSwapped) {
    const Lines frame;
    EXPECT_EQ(Drawn(frame), 1);
    Lines other;
    other.x = 0.25f;
    DrawLines(other);
    ASSERT_TRUE(WebMakeGlContextCurrent(0));
    ASSERT_TRUE(WebMakeGlContextCurrent(context));
    EXPECT_EQ(Drawn(frame), 1);
    EXPECT_EQ(Drawn(frame), 0);
}

// A block open when its context is let go ends with it: its vertices are not drawn.
TEST_F(GlSubsetFrames, ABlockOpenWhenItsContextIsLetGoIsDropped) {
    glBegin(GL_LINES);
    glVertex3f(0.0f, 0.0f, 0.0f);
    ASSERT_TRUE(WebMakeGlContextCurrent(0));
    glVertex3f(0.5f, 0.5f, 0.0f);
    ASSERT_TRUE(WebMakeGlContextCurrent(context));
    glVertex3f(0.5f, 0.5f, 0.0f);
    glEnd();
    const size_t draws = g_webGl.draws.size();
    EXPECT_EQ(Drawn(Lines{}), 1);
    ASSERT_EQ(g_webGl.draws.size() - draws, 1u) << "the frame's two blocks, under one transform";
    EXPECT_EQ(g_webGl.draws.back().count, 4) << "the two blocks' vertices and no others";
}

// A new window's canvas shows nothing yet: its first frame is drawn, whatever the last one of
// the window before it was, as after F1.
TEST_F(GlSubsetFrames, ANewWindowDrawsItsFirstFrame) {
    const Lines frame;
    EXPECT_EQ(Drawn(frame), 1);
    EndContext();
    MakeContext();
    EXPECT_EQ(Drawn(frame), 1);
    EXPECT_EQ(Drawn(frame), 0);
}
}  // namespace
