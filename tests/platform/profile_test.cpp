// The INI engine against real files in a temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "platform/profile.h"
#include "support/app_fixture.h"

using testsupport::TempDir;

namespace {
std::string Read(const TempDir& d, const char* section, const char* key, const char* def = "DEF", DWORD size = 128) {
    char buf[512];
    GetPrivateProfileStringA(section, key, def, buf, size, d.file("t.ini").c_str());
    return buf;
}
}  // namespace

TEST(Profile, ReadRules) {
    TempDir d;
    d.write("t.ini",
            "[Main Window]\r\n"
            "Location = 0010 0020 0300 0400  \r\n"
            "QUOTED=\"  padded  \"\r\n"
            "single='x'\r\n"
            "mismatched=\"abc'\r\n"
            "dup=first\r\n"
            "dup=second\r\n"
            "long=abcdefghij\r\n"
            "empty=\r\n"
            "noequals line\r\n"
            "  [ SPECIAL ]  \n"
            "TRACE=0\n"
            "[main window]\n"
            "later=never seen\n");
    struct Case {
        const char *section, *key, *def;
        DWORD size;
        const char* want;
    } cases[] = {
        {"MAIN WINDOW", "LOCATION", "DEF", 128, "0010 0020 0300 0400"},  // names without case, value trimmed
        {" main window ", " location ", "DEF", 128, "0010 0020 0300 0400"},  // blanks around names
        {"MAIN WINDOW", "QUOTED", "DEF", 128, "  padded  "},          // one pair of quotes removed
        {"MAIN WINDOW", "single", "DEF", 128, "x"},
        {"MAIN WINDOW", "mismatched", "DEF", 128, "\"abc'"},
        {"MAIN WINDOW", "dup", "DEF", 128, "first"},                  // first occurrence wins
        {"MAIN WINDOW", "long", "DEF", 5, "abcd"},                    // cut to buffer size less one
        {"MAIN WINDOW", "empty", "DEF", 128, ""},                      // present but empty is not the default
        {"MAIN WINDOW", "later", "DEF", 128, "DEF"},                  // a repeated section is not read
        {"MAIN WINDOW", "missing", "15.000", 128, "15.000"},
        {"SPECIAL", "TRACE", "3", 128, "0"},                           // LF-only lines and a padded header
        {"NOSUCH", "TRACE", "3", 128, "3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(d, c.section, c.key, c.def, c.size), c.want) << c.section << "/" << c.key;
    EXPECT_EQ(GetPrivateProfileIntA("SPECIAL", "TRACE", 3, d.file("t.ini").c_str()), 0u);
    EXPECT_EQ(GetPrivateProfileIntA("SPECIAL", "NONE", 7, d.file("t.ini").c_str()), 7u);
}

TEST(Profile, MissingFileGivesDefault) {
    TempDir d;
    EXPECT_EQ(Read(d, "A", "B", "default"), "default");
    EXPECT_FALSE(d.exists("t.ini"));
}

TEST(Profile, WritesInPlaceOrAppendsAndKeepsUnknownLines) {
    TempDir d;
    d.write("t.ini", "; comment kept\r\n[A]\r\nx=1\r\nunknown line\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
    const std::string path = d.file("t.ini");
    ASSERT_TRUE(WritePrivateProfileStringA("a", "X", "10", path.c_str()));     // in place, case-blind match
    ASSERT_TRUE(WritePrivateProfileStringA("A", "new", "n", path.c_str()));    // appended to its section
    ASSERT_TRUE(WritePrivateProfileStringA("C", "k", "v", path.c_str()));      // new section at the end
    ASSERT_TRUE(WritePrivateProfileStringA("B", "z", nullptr, path.c_str()));  // key deleted
    EXPECT_EQ(d.read("t.ini"),
              "; comment kept\n[A]\nX=10\nunknown line\ny=2\nnew=n\n\n[B]\n\n[C]\nk=v\n");
}

TEST(Profile, NewFilesArePrivateAndNoTemporaryIsLeft) {
    TempDir d;
    const std::string path = d.file("s.ini");
    ASSERT_TRUE(WritePrivateProfileStringA("S", "PASS CODE", "1234", path.c_str()));
    struct stat st{};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(d.exists("s.ini.tmp"));
}

TEST(Profile, FailedWriteLeavesTheOldFileWhole) {
    TempDir d;
    d.write("t.ini", "[A]\nx=1\n");
    const std::string path = d.file("t.ini");
    // A folder in place of the temporary file makes the write fail before anything is replaced.
    ASSERT_EQ(::mkdir(d.file("t.ini.tmp").c_str(), 0700), 0);
    EXPECT_FALSE(WritePrivateProfileStringA("A", "x", "2", path.c_str()));
    EXPECT_EQ(d.read("t.ini"), "[A]\nx=1\n");
}

TEST(Profile, BatchWritesOnceAtTheEnd) {
    TempDir d;
    const std::string path = d.file("t.ini");
    {
        platform::ProfileBatch batch(path);
        for (int i = 0; i < 300; ++i)
            WritePrivateProfileStringA("S", ("K" + std::to_string(i)).c_str(), std::to_string(i).c_str(), path.c_str());
        EXPECT_FALSE(d.exists("t.ini"));
        EXPECT_EQ(Read(d, "S", "K299"), "299");  // reads see the batch
    }
    EXPECT_EQ(Read(d, "S", "K0"), "0");
    EXPECT_EQ(Read(d, "S", "K299"), "299");
}

TEST(Profile, ReadsSeeAFileChangedByAnotherProgram) {
    TempDir d;
    d.write("t.ini", "[A]\nx=1\n");
    EXPECT_EQ(Read(d, "A", "x"), "1");
    d.write("t.ini", "[A]\nx=22\n");  // rewritten in place, as an editor might
    EXPECT_EQ(Read(d, "A", "x"), "22");
    ASSERT_TRUE(WritePrivateProfileStringA("A", "x", "3", d.file("t.ini").c_str()));
    EXPECT_EQ(Read(d, "A", "x"), "3");
    std::remove(d.file("t.ini").c_str());
    EXPECT_EQ(Read(d, "A", "x"), "DEF");
}
