// The tuner memory image in "ldg.dat": loaded with a length check, saved whole and by replacement.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "hardware/station_hardware.h"
#include "support/app_fixture.h"

namespace {

// Saves and loads the global tuner image g_ldgmemory through the fixture's directory and compares
// memory and file byte by byte. The tests share that one global, and the short-file and
// missing-file tests count on the image being zero when they start. Only the first kLdgFileBytes
// of the image belong to the file; a load leaves the rest of its kLdgMemoryBytes alone.
class TunerMemory : public testsupport::AppTest {};

TEST_F(TunerMemory, SavedImageIsReadBackUnchanged) {
    // The pattern wraps at 256, so byte 37 holds 259 - 256 = 3; neighbours differ, which shows up
    // shifted bytes.
    for (int i = 0; i < kLdgFileBytes; ++i) g_ldgmemory[i] = static_cast<BYTE>(i * 7);
    SaveLdgMemory();
    ASSERT_TRUE(dir.exists("ldg.dat"));
    EXPECT_EQ(dir.read("ldg.dat").size(), static_cast<size_t>(kLdgFileBytes));
    EXPECT_FALSE(dir.exists("ldg.dat.tmp"));
    for (int i = 0; i < kLdgFileBytes; ++i) g_ldgmemory[i] = 0;
    LoadLdgMemory();
    for (int i = 0; i < kLdgFileBytes; ++i) ASSERT_EQ(g_ldgmemory[i], static_cast<BYTE>(i * 7)) << i;
}

TEST_F(TunerMemory, ASaveNeverWritesThroughALinkPlantedAtItsTemporaryName) {
    dir.write("victim", "precious");
    ASSERT_EQ(::symlink(dir.file("victim").c_str(), dir.file("ldg.dat.tmp").c_str()), 0);
    g_ldgmemory[0] = 0x5a;
    SaveLdgMemory();
    EXPECT_EQ(dir.read("victim"), "precious");
    ASSERT_EQ(dir.read("ldg.dat").size(), static_cast<size_t>(kLdgFileBytes));
    EXPECT_EQ(dir.read("ldg.dat")[0], '\x5a');
}

TEST_F(TunerMemory, AShortFileFillsOnlyItsPartAndALongOneIsCut) {
    dir.write("ldg.dat", std::string(100, '\x11'));
    LoadLdgMemory();
    EXPECT_EQ(g_ldgmemory[99], 0x11);
    EXPECT_EQ(g_ldgmemory[100], 0);
    // Longer than the whole image, so a load without the cut would write past the array.
    dir.write("ldg.dat", std::string(kLdgMemoryBytes + 5000, '\x22'));
    LoadLdgMemory();
    EXPECT_EQ(g_ldgmemory[kLdgFileBytes - 1], 0x22);
    EXPECT_EQ(g_ldgmemory[kLdgFileBytes], 0) << "nothing past the file's part of the image";
    EXPECT_EQ(g_ldgmemory[kLdgMemoryBytes - 1], 0);
}

TEST_F(TunerMemory, AMissingFileLeavesTheImageEmpty) {
    LoadLdgMemory();
    for (int i = 0; i < kLdgFileBytes; ++i) ASSERT_EQ(g_ldgmemory[i], 0);
}

}  // namespace
