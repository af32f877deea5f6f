#include "platform/heap_warm.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <thread>

// A sanitizer brings its own allocator: the heap below is not where its blocks come from.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define RIGDESK_LIBC_HEAP 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define RIGDESK_LIBC_HEAP 0
#endif
#endif
#ifndef RIGDESK_LIBC_HEAP
#define RIGDESK_LIBC_HEAP 1
#endif

namespace {
constexpr int kPopulateWrite = 23;  // MADV_POPULATE_WRITE, Linux 5.14; older kernels refuse it harmlessly
}  // namespace

#if RIGDESK_LIBC_HEAP
namespace {
std::mutex g_mutex;
std::thread* g_toucher = nullptr;  // never destroyed while it may run: the process may end first
bool g_warm = false;

// Once start-up is over: the library's own default pad, blocks up to the largest its own adjustment
// would serve from the heap, and a free top beyond 4 MB given back.
constexpr int kTopPad = 128 * 1024;
constexpr int kMmapThreshold = 32 * 1024 * 1024;
constexpr int kTrimThreshold = 4 * 1024 * 1024;
}  // namespace
#endif

bool platform::WarmHeap(std::size_t bytes) {
#if RIGDESK_LIBC_HEAP
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_warm || bytes == 0 || bytes > INT_MAX / 2) return false;
    // Nothing is given back until SettleHeap: the pages the toucher reads stay mapped.
    if (!mallopt(M_TRIM_THRESHOLD, INT_MAX) || !mallopt(M_MMAP_THRESHOLD, kMmapThreshold) ||
        !mallopt(M_TOP_PAD, static_cast<int>(bytes)))
        return false;
    g_warm = true;
    // A block larger than the free top grows the heap, by the pad beyond it; freed, it joins the top.
    void* volatile block = std::malloc(mallinfo2().keepcost + 4096);  // volatile: not elided with its free
    mallopt(M_TOP_PAD, kTopPad);
    if (!block) return false;
    std::free(block);
    auto* end = static_cast<char*>(sbrk(0));
    const std::size_t top = mallinfo2().keepcost;
    if (end == reinterpret_cast<char*>(-1) || top < bytes) return false;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    char* first =
        reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(end - top) + page - 1) & ~(page - 1));
    g_toucher = new std::thread([first, end, page] {
        // Mapped writable by the kernel, then read once from here: neither changes what the pages hold, so
        // the window's thread may already be using the first of them. A page first touched on that
        // thread costs it a fault each; touched here, the fault is paid beside it.
        (void)madvise(first, static_cast<std::size_t>(end - first), kPopulateWrite);
        for (char* p = first; p < end; p += page) (void)__atomic_load_n(p, __ATOMIC_RELAXED);
    });
    return true;
#else
    (void)bytes;
    return false;
#endif
}

bool platform::HeapWarmable() { return RIGDESK_LIBC_HEAP != 0; }

void platform::SettleHeap() {
#if RIGDESK_LIBC_HEAP
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_warm) return;
    g_warm = false;
    if (g_toucher) {
        g_toucher->join();
        delete g_toucher;
        g_toucher = nullptr;
    }
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
#endif
}

void platform::MapPixelsAtOnce(void* bits, std::size_t bytes) {
    // The pictures of the last few windows painted: a window painted again, or several painted in turn,
    // are not walked again.
    struct Picture {
        void* bits;
        std::size_t bytes;
    };
    static Picture seen[8] = {};
    static std::size_t next = 0;
    if (!bits || bytes == 0) return;
    for (const Picture& p : seen)
        if (p.bits == bits && p.bytes == bytes) return;
    seen[next] = {bits, bytes};
    next = (next + 1) % std::size(seen);
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto from = reinterpret_cast<std::uintptr_t>(bits) & ~(page - 1);
    const auto to = reinterpret_cast<std::uintptr_t>(bits) + bytes;
    (void)madvise(reinterpret_cast<void*>(from), to - from, kPopulateWrite);
}
