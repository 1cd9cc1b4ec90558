#include <gtest/gtest.h>

#include "chart/renderer.h"
#include "chart/variants.h"
#include "tests/allocation_counter.h"

// The frame loop draws the whole chart every pass; it must not touch the heap doing so.
TEST(FrameAllocations, NoFrameOfAnyProgramAllocates) {
    for (const ChartVariant* variant : {&FourOxygenIsotherms, &Oxygen373K, &Helium300K}) {
        RenderChart(*variant);  // anything lazily set up happens here, not below
        const size_t before = HeapAllocations();
        for (int frame = 0; frame < 100; ++frame) RenderChart(*variant);
        EXPECT_EQ(HeapAllocations() - before, 0u);
    }
}

TEST(FrameAllocations, TheCounterSeesAllocations) {
    const size_t before = HeapAllocations();
    int* volatile allocated = new int(7);
    delete allocated;
    EXPECT_EQ(HeapAllocations() - before, 1u);
}
