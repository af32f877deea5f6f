// The settings cache and WriteIniValue against a real settings file.
#include "core/settings/settings_store.h"

#include <gtest/gtest.h>

#include <string>

#include "core/trace_log.h"
#include "platform/profile.h"
#include "support/app_fixture.h"

using testsupport::AppTest;

class SettingsStore : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        g_trace_level = 3;
        OpenTraceLog();
        path = SettingsPath(dir.path());
    }
    std::string Trace() {
        CloseTraceLog();
        std::string t = dir.read("comms.txt");
        return t;
    }
    std::string path;
};

TEST_F(SettingsStore, SkipsOnlyValuesThatAreExactlyUnchanged) {
    dir.write("talvane.ini",
              "[SCRATCH PAD2]\r\nFreq=1.000\r\n"
              "[OPERATING STATUS]\r\nVOLUME=20\r\nCALLSIGN=k1abc\r\nPADDED=7   \r\nSPACED = 5\r\n  hand = 0  "
              "\r\nQUOTED=\"x y\"\r\n"
              "[SCRATCH PAD]\r\nFreq=2.000\r\n"
              "[LAST]\r\nEND=9");
    LoadIniCache(path);
    struct Case {
        const char *section, *key, *value;
        bool written;
    } cases[] = {
        {"OPERATING STATUS", "VOLUME", "20", false},
        {"operating status", "volume", "20", false},    // names without case
        {"OPERATING STATUS", "VOLUME", "20  ", false},  // trailing blanks of the new value ignored
        {"OPERATING STATUS", "VOLUME", "21", true},
        {"OPERATING STATUS", "VOLUME", "2", true},        // a shorter prefix is a change
        {"OPERATING STATUS", "CALLSIGN", "K1ABC", true},  // a change of letter case is kept, not lost
        {"OPERATING STATUS", "CALLSIGN", "k1abc", false},
        {"OPERATING STATUS", "PADDED", "7", false},  // a stored value followed by blanks reads the same
        {"OPERATING STATUS", "SPACED", "5", false},  // so does a line formatted by hand
        {"OPERATING STATUS", "HAND", "0", false},
        {"OPERATING STATUS", "QUOTED", "x y", false},
        {"SCRATCH PAD", "Freq", "2.000", false},  // the right one of two similar sections
        {"SCRATCH PAD", "Freq", "1.000", true},
        {"LAST", "END", "9", false},  // value at the very end without a line end
        {"LAST", "END", "", true},
        {"OPERATING STATUS", "NEW KEY", "1", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WriteIniValue(c.section, c.key, c.value, path), c.written) << c.key << "=" << c.value;
    // Another file is always written.
    EXPECT_TRUE(WriteIniValue("OPERATING STATUS", "VOLUME", "20", dir.file("other.ini")));
}

TEST_F(SettingsStore, NoFileMeansEveryKeyIsWrittenAndTraced) {
    LoadIniCache(path);
    EXPECT_EQ(g_inicachelen, 0);
    EXPECT_TRUE(WriteIniValue("OPERATING STATUS", "VOLUME", "20", path));
    EXPECT_TRUE(WriteIniValue("OPERATING STATUS", "VOLUME", "20", path));
    EXPECT_EQ(platform::GetProfileText("OPERATING STATUS", "VOLUME", "", path), "20");
    EXPECT_NE(Trace().find(" writing OPERATING STATUS VOLUME 20\n"), std::string::npos);
}

TEST_F(SettingsStore, SecretsAreMaskedInTheTrace) {
    LoadIniCache(path);
    WriteIniValue("INTERFACE", "MULTI PASSWORD", "hunter2", path);
    WriteIniValue("INTERFACE", "IRB PASSWORD", "hunter3", path);
    WriteIniValue("INTERFACE", "PASS CODE", "4242", path);
    std::string t = Trace();
    EXPECT_EQ(t.find("hunter"), std::string::npos);
    EXPECT_EQ(t.find("4242"), std::string::npos);
    EXPECT_NE(t.find("writing INTERFACE PASS CODE ********"), std::string::npos);
    EXPECT_EQ(platform::GetProfileText("INTERFACE", "PASS CODE", "", path), "4242");  // the file keeps it
}

TEST_F(SettingsStore, KeysBeyondTheCacheAreComparedToo) {
    std::string big = "[A]\n";
    while (big.size() < kIniCacheSize - 10) big += "FILL=0123456789\n";
    big += "LATE=1\n";
    dir.write("talvane.ini", big);
    LoadIniCache(path);
    EXPECT_EQ(g_inicachelen, kIniCacheSize);
    EXPECT_FALSE(WriteIniValue("A", "FILL", "0123456789", path));
    EXPECT_FALSE(WriteIniValue("A", "LATE", "1", path));  // past the first 50,000 bytes, still unchanged
    EXPECT_TRUE(WriteIniValue("A", "LATE", "2", path));
}

TEST_F(SettingsStore, TheCacheIsTheFileTheLoadRead) {
    dir.write("talvane.ini", "[OPERATING STATUS]\nVOLUME=20\n");
    platform::ProfileBatch load(path);
    EXPECT_EQ(platform::GetProfileText("OPERATING STATUS", "VOLUME", "", path), "20");
    dir.write("talvane.ini", "[OPERATING STATUS]\nVOLUME=33\n");  // changed behind the load's back
    LoadIniCache(path);
    // The cache and the unchanged test see the text the load took its values from.
    EXPECT_EQ(std::string(g_inicache, static_cast<size_t>(g_inicachelen)), "[OPERATING STATUS]\nVOLUME=20\n");
    EXPECT_FALSE(WriteIniValue("OPERATING STATUS", "VOLUME", "20", path));
}

TEST(SettingsPathTest, SeparatorOnlyWhenNeeded) {
    EXPECT_EQ(SettingsPath("/home/op"), "/home/op/talvane.ini");
    EXPECT_EQ(SettingsPath("/"), "/talvane.ini");
}

TEST(BlankEscape, BlanksSurviveTheFile) {
    testsupport::TempDir d;
    std::string text = " CQ  TEST de K1ABC ";
    std::string stored = text;
    BlanksToAt(stored);
    EXPECT_EQ(stored, "@CQ@@TEST@de@K1ABC@");
    WritePrivateProfileStringA("OPERATING STATUS", "MEMORY1", stored.c_str(), d.file("t.ini").c_str());
    char buf[128];
    GetPrivateProfileStringA("OPERATING STATUS", "MEMORY1", "", buf, sizeof buf, d.file("t.ini").c_str());
    AtToBlanks(buf);
    EXPECT_EQ(std::string(buf), text);
}
