// The program's heap. The program allocates nothing; the runtime's one use of the heap is the
// saved stack of the wait in progress (MessageBoxA's, a mode change's, a frame's), taken when the
// program waits and given back when it resumes, one at a time. A general allocator would be
// about a tenth of the code a first visit fetches.
#include <cstddef>

namespace {

alignas(16) unsigned char block[KINORA_WAIT_DATA_SIZE];
bool taken;

}  // namespace

extern "C" void* malloc(std::size_t size) {
    // Anything else asking for memory is a fault of the build: it stops there, not later.
    if (taken || size > sizeof block) __builtin_trap();
    taken = true;
    return block;
}

extern "C" void free(void* pointer) {
    if (pointer == block) taken = false;
}
