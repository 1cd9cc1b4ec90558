#include <gtest/gtest.h>

#include "chart/renderer.h"
#include "tests/doubles/allocation_counter.h"
#include "tests/support/programs.h"

// The frame loop draws the whole chart every pass; it must not touch the heap doing so.
TEST(FrameAllocations, NoFrameOfAnyProgramAllocates) {
    for (const TestProgram& program : TestPrograms) {
        RenderFrame(*program.variant);  // anything lazily set up happens here, not below
        const size_t before = HeapAllocations();
        for (int frame = 0; frame < 100; ++frame) RenderFrame(*program.variant);
        EXPECT_EQ(HeapAllocations() - before, 0u) << program.name;
    }
}

TEST(FrameAllocations, TheCounterSeesAllocations) {
    const size_t before = HeapAllocations();
    int* volatile allocated = new int(7);
    delete allocated;
    EXPECT_EQ(HeapAllocations() - before, 1u);
}
