#pragma once

// The GL subset's frame cases (gl_frame_cases.cpp), one table that both levels run: natively
// over the recording stand-in of its WebGL side (tests/unit/gl_subset_frames_test.cpp) and on the
// page over the browser's WebGL (tests/e2e_web/gl_frames_test.cpp). Each level's test file
// defines the hooks below over its own window and context, made before each case and let go
// after it. A frame here starts with a clear, so a frame drawn is a clear counted.
#include <cstddef>

// WebGL's clears and draws so far, and the vertex count of its last draw.
int FrameClears();
int FrameDraws();
int LastDrawVertices();
// The swap that ends a frame.
void PresentFrame();
// The case's context let go (none current), then made current again.
bool LetGoOfContext();
bool MakeContextCurrentAgain();
// The case's window and context let go and new ones made, as F1 does.
void RenewWindow();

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

void DrawLines(const Lines& frame);

// How many times WebGL was asked to clear over the frame `make` makes and its swap.
template <typename Make>
int Drawn(Make make) {
    const int before = FrameClears();
    make();
    PresentFrame();
    return FrameClears() - before;
}
int Drawn(const Lines& frame);

struct GlFrameCase {
    const char* caseName;  // as the test report names it
    void (*run)();
};
extern const GlFrameCase GlFrameCases[];
extern const size_t GlFrameCaseTotal;
