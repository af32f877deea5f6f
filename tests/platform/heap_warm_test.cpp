// The heap made ready at start-up: warmed once, usable while its pages are touched, and given back
// once start-up is over.
#include "platform/heap_warm.h"

#include <gtest/gtest.h>
#include <malloc.h>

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
