// The heap made ready at start-up: warmed once, usable while its pages are touched, and given back
// once start-up is over.
#include "platform/heap_warm.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
constexpr std::size_t kMiB = 1024 * 1024;

std::size_t FreeTop() { return mallinfo2().keepcost; }
}  // namespace

TEST(HeapWarm, WarmsOnceKeepsBlocksWhileTouchedAndGivesTheTopBackWhenSettled) {
    if (!platform::HeapWarmable()) GTEST_SKIP() << "a sanitizer's allocator holds the heap";
    ASSERT_TRUE(platform::WarmHeap(8 * kMiB));
    EXPECT_GE(FreeTop(), 8 * kMiB);
    EXPECT_FALSE(platform::WarmHeap(8 * kMiB)) << "warmed once per process";

    // Blocks taken from the warmed top while its pages are being touched keep what was written.
    std::vector<unsigned char*> blocks;
    blocks.reserve(1500);  // no buffer of its own between the blocks and the top
    for (int i = 0; i < 1500; ++i) {
        auto* b = static_cast<unsigned char*>(std::malloc(4000));
        ASSERT_NE(b, nullptr);
        std::memset(b, i & 0xff, 4000);
        blocks.push_back(b);
    }
    for (int i = 0; i < 1500; ++i)
        for (int k : {0, 1999, 3999}) ASSERT_EQ(blocks[i][k], i & 0xff) << "block " << i << " byte " << k;
    for (unsigned char* b : blocks) std::free(b);
    // Until start-up is over the free top stays, ready for the next windows.
    EXPECT_GE(FreeTop(), 8 * kMiB);

    platform::SettleHeap();
    platform::SettleHeap();
    // A freed block larger than what the top may keep now gives the top back.
    void* volatile block = std::malloc(64 * 1024);  // volatile: not elided with its free
    std::free(block);
    EXPECT_LT(FreeTop(), 4 * kMiB);
}

// A window's picture mapped in one call before its first paint: every page is then in memory, and what a
// page already held (a picture painted before) is kept.
TEST(HeapWarm, PixelsMappedAtOnceAreResidentAndKeepWhatTheyHeld) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t bytes = 64 * page;
    {
        void* probe = mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(probe, MAP_FAILED);
        const bool supported = madvise(probe, page, 23 /* MADV_POPULATE_WRITE */) == 0;
        munmap(probe, page);
        if (!supported) GTEST_SKIP() << "this kernel maps no pages ahead";
    }
    const int fd = memfd_create("picture", MFD_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, static_cast<off_t>(bytes)), 0);
    auto* pixels =
        static_cast<unsigned char*>(mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
    ASSERT_NE(pixels, MAP_FAILED);
    pixels[5 * page + 7] = 0x5a;  // one page painted already
    std::vector<unsigned char> resident(64);
    ASSERT_EQ(mincore(pixels, bytes, resident.data()), 0);
    ASSERT_LT(std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return r & 1; }), 64);

    // Handed over from inside the first page, as a picture's first pixel need not start a page.
    platform::MapPixelsAtOnce(pixels + 16, bytes - 16);
    ASSERT_EQ(mincore(pixels, bytes, resident.data()), 0);
    EXPECT_EQ(std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return r & 1; }), 64);
    EXPECT_EQ(pixels[5 * page + 7], 0x5a);
    EXPECT_EQ(pixels[0], 0);
    munmap(pixels, bytes);
    close(fd);
}
