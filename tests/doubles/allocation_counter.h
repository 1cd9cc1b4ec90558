#pragma once

#include <cstddef>

// Heap allocations made through operator new since the process started; the counting
// replacement of the global allocator is linked in with this header's source.
size_t HeapAllocations();
