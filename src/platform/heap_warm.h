// The program's heap made ready for start-up ahead of the window's thread.
#pragma once

#include <cstddef>

namespace platform {
// Grows the heap by `bytes` at once and has a thread of its own touch those pages, so that the windows
// made at start-up find memory already mapped instead of faulting it in page by page on the window's
// thread (a fault costs far more inside some virtual machines). The free top is kept, not given back,
// until SettleHeap. Once per process; false when nothing was warmed (again, or under a sanitizer).
bool WarmHeap(std::size_t bytes);
// False where the heap is not the C library's own (under a sanitizer): nothing is warmed there.
bool HeapWarmable();
// Start-up is over: the toucher is done and the heap gives its free top back again. Safe to call twice.
void SettleHeap();
// Maps the pages of a window's picture (the display's shared memory or the heap) in one call, before it is
// painted for the first time: the first write to each page would otherwise fault it in, one by one.
// Nothing the pages hold changes. Once per picture; a kernel without the call leaves it to the faults.
void MapPixelsAtOnce(void* bits, std::size_t bytes);
}  // namespace platform
