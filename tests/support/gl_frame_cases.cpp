#include "tests/support/gl_frame_cases.h"

#include <gtest/gtest.h>

#include "platform/gl.h"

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

int Drawn(const Lines& frame) {
    return Drawn([&] { DrawLines(frame); });
}

namespace {
void AFrameTheCanvasShowsIsNotDrawnAgain() {
    const Lines frame;
    EXPECT_EQ(Drawn(frame), 1);
    const int draws = FrameDraws();
    for (int again = 0; again < 3; ++again) EXPECT_EQ(Drawn(frame), 0) << "again " << again;
    EXPECT_EQ(FrameDraws(), draws);
}

// Any difference in what the frame draws has it drawn, and the frame before it drawn again after.
void AFrameThatDiffersInAnythingIsDrawn() {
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
void AFrameIsDrawnAgainWhileItsOwnSettingsChangeWhatItDraws() {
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
void AFrameDrawnInPartsIsDrawnEveryTime() {
    Lines longFrame;
    longFrame.blocks = 100;
    longFrame.shiftedBlocksEach = true;  // a draw of its own each
    for (int time = 0; time < 3; ++time) {
        const int draws = FrameDraws();
        EXPECT_EQ(Drawn(longFrame), 1) << "time " << time;
        EXPECT_EQ(FrameDraws() - draws, 100) << "time " << time;
    }
    // The part after the first 64 calls (the clear and 63 blocks), made alone.
    Lines lastPart = longFrame;
    lastPart.cleared = false;
    lastPart.firstDrawn = 63;
    const int draws = FrameDraws();
    Drawn(lastPart);
    EXPECT_EQ(FrameDraws() - draws, 37) << "the long frame's last part, made alone";
}

// Calls made and never swapped show once the context is let go; the frame shown before is then
// drawn again.
void AFrameIsDrawnAgainAfterCallsThatWereNotSwapped() {
    const Lines frame;
    EXPECT_EQ(Drawn(frame), 1);
    Lines other;
    other.x = 0.25f;
    DrawLines(other);
    ASSERT_TRUE(LetGoOfContext());
    ASSERT_TRUE(MakeContextCurrentAgain());
    EXPECT_EQ(Drawn(frame), 1);
    EXPECT_EQ(Drawn(frame), 0);
}

// A block open when its context is let go ends with it: its vertices are not drawn, and WebGL is
// given nothing it refuses (on the page the driver fails on any WebGL message).
void ABlockOpenWhenItsContextIsLetGoIsDropped() {
    glBegin(GL_LINES);
    glVertex3f(0.0f, 0.0f, 0.0f);
    ASSERT_TRUE(LetGoOfContext());
    glVertex3f(0.5f, 0.5f, 0.0f);
    ASSERT_TRUE(MakeContextCurrentAgain());
    glVertex3f(0.5f, 0.5f, 0.0f);
    glEnd();
    const int draws = FrameDraws();
    EXPECT_EQ(Drawn(Lines{}), 1);
    ASSERT_EQ(FrameDraws() - draws, 1) << "the frame's two blocks, under one transform";
    EXPECT_EQ(LastDrawVertices(), 4) << "the two blocks' vertices and no others";
}

// A new window's canvas shows nothing yet: its first frame is drawn, whatever the last one of
// the window before it was, as after F1.
void ANewWindowDrawsItsFirstFrame() {
    const Lines frame;
    EXPECT_EQ(Drawn(frame), 1);
    RenewWindow();
    EXPECT_EQ(Drawn(frame), 1);
    EXPECT_EQ(Drawn(frame), 0);
}
}  // namespace

const GlFrameCase GlFrameCases[] = {
    {"AFrameTheCanvasShowsIsNotDrawnAgain", AFrameTheCanvasShowsIsNotDrawnAgain},
    {"AFrameThatDiffersInAnythingIsDrawn", AFrameThatDiffersInAnythingIsDrawn},
    {"AFrameIsDrawnAgainWhileItsOwnSettingsChangeWhatItDraws",
     AFrameIsDrawnAgainWhileItsOwnSettingsChangeWhatItDraws},
    {"AFrameDrawnInPartsIsDrawnEveryTime", AFrameDrawnInPartsIsDrawnEveryTime},
    {"AFrameIsDrawnAgainAfterCallsThatWereNotSwapped",
     AFrameIsDrawnAgainAfterCallsThatWereNotSwapped},
    {"ABlockOpenWhenItsContextIsLetGoIsDropped", ABlockOpenWhenItsContextIsLetGoIsDropped},
    {"ANewWindowDrawsItsFirstFrame", ANewWindowDrawsItsFirstFrame},
};
const size_t GlFrameCaseTotal = sizeof GlFrameCases / sizeof GlFrameCases[0];
