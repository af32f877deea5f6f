// The INI engine against real files in a temporary folder.
#include "platform/profile.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <set>
#include <string>

#include "support/app_fixture.h"

using testsupport::TempDir;

namespace {
std::set<std::string> Entries(const TempDir& d) {
    std::set<std::string> names;
    DIR* dir = ::opendir(d.path().c_str());
    while (dirent* e = dir ? ::readdir(dir) : nullptr)
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.insert(e->d_name);
    if (dir) ::closedir(dir);
    return names;
}

std::string Read(const TempDir& d, const char* section, const char* key, const char* def = "DEF",
                 DWORD size = 128) {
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
        {"MAIN WINDOW", "QUOTED", "DEF", 128, "  padded  "},                 // one pair of quotes removed
        {"MAIN WINDOW", "single", "DEF", 128, "x"},
        {"MAIN WINDOW", "mismatched", "DEF", 128, "\"abc'"},
        {"MAIN WINDOW", "dup", "DEF", 128, "first"},  // first occurrence wins
        {"MAIN WINDOW", "long", "DEF", 5, "abcd"},    // cut to buffer size less one
        {"MAIN WINDOW", "empty", "DEF", 128, ""},     // present but empty is not the default
        {"MAIN WINDOW", "later", "DEF", 128, "DEF"},  // a repeated section is not read
        {"MAIN WINDOW", "missing", "15.000", 128, "15.000"},
        {"SPECIAL", "TRACE", "3", 128, "0"},  // LF-only lines and a padded header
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
    // The operator's CR LF line ends are kept, and new lines take them too.
    EXPECT_EQ(
        d.read("t.ini"),
        "; comment kept\r\n[A]\r\nX=10\r\nunknown line\r\ny=2\r\nnew=n\r\n\r\n[B]\r\n\r\n[C]\r\nk=v\r\n");
}

// Sections that no read or write looked into go back out byte for byte around the one that changed.
TEST(Profile, UntouchedSectionsKeepTheirBytes) {
    struct Case {
        const char *before, *section, *key, *value, *after;
    } cases[] = {
        // a new section after a last line without a line end
        {"[N]\nnote=a\n; c\n[A]\nx=1", "C", "k", "v", "[N]\nnote=a\n; c\n[A]\nx=1\n\n[C]\nk=v\n"},
        // lines before the first section, CR LF, and the first of two spellings of one section
        {"pre\r\n[A]\r\nx=1\r\n[N]\r\n  long = text \r\n[a]\r\nx=2\r\n", "A", "x", "3",
         "pre\r\n[A]\r\nx=3\r\n[N]\r\n  long = text \r\n[a]\r\nx=2\r\n"},
        // a section deleted between two never looked into
        {"[A]\nx=1\n[N]\nn=1\n[B]\ny=2\n", "N", nullptr, nullptr, "[A]\nx=1\n[B]\ny=2\n"},
        // the last section deleted, its missing line end with it
        {"[A]\nx=1\n[N]\nn=1", "N", nullptr, nullptr, "[A]\nx=1\n"},
        // a key added to a section followed by blank lines and comments
        {"[A]\nx=1\n\n; about B\n[B]\ny=2\n", "A", "z", "3", "[A]\nx=1\nz=3\n\n; about B\n[B]\ny=2\n"},
    };
    for (const auto& c : cases) {
        TempDir d;
        d.write("t.ini", c.before);
        const std::string path = d.file("t.ini");
        ASSERT_TRUE(WritePrivateProfileStringA(c.section, c.key, c.value, path.c_str()));
        EXPECT_EQ(d.read("t.ini"), c.after) << c.before;
    }
    TempDir d;
    d.write("t.ini", "[A]\nx=1\n[N]\nn=1\n[B]\ny=2\n");
    ASSERT_TRUE(WritePrivateProfileStringA("N", nullptr, nullptr, d.file("t.ini").c_str()));
    EXPECT_EQ(Read(d, "B", "y"), "2");  // the sections after a deleted one are still found
    EXPECT_EQ(Read(d, "N", "n"), "DEF");
}

TEST(Profile, NewFilesArePrivateAndNoTemporaryIsLeft) {
    TempDir d;
    const std::string path = d.file("s.ini");
    ASSERT_TRUE(WritePrivateProfileStringA("S", "PASS CODE", "1234", path.c_str()));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(d.exists("s.ini.tmp"));
}

TEST(Profile, FailedWriteLeavesTheOldFileWhole) {
    TempDir d;
    d.write("t.ini", "[A]\nx=1\n");
    const std::string path = d.file("t.ini");
    // A file-size limit below the new text stands in for a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    EXPECT_FALSE(WritePrivateProfileStringA("A", "x", "2", path.c_str()));
    EXPECT_NE(platform::LastProfileError().find("t.ini"), std::string::npos);
    EXPECT_EQ(d.read("t.ini"), "[A]\nx=1\n");
    EXPECT_EQ(Read(d, "A", "x"), "1");                      // the failed change is not pretended
    EXPECT_EQ(Entries(d), std::set<std::string>{"t.ini"});  // no temporary left behind
}

TEST(Profile, AWriteThatChangesNothingLeavesTheFileUntouched) {
    TempDir d;
    const std::string text = "; notes\n[K2]\n  k2 setting = 0  \nname=\"VEXA\"\nant=VEXA      \n[B]\nx=1";
    d.write("t.ini", text);
    const std::string path = d.file("t.ini");
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    {
        platform::ProfileBatch batch(path);
        struct Case {
            const char *section, *key, *value;
        } cases[] = {{"K2", "K2 SETTING", "0"}, {"k2", "name", "VEXA"}, {"K2", "ANT", "VEXA      "},
                     {"K2", "ant", "\"VEXA\""}, {"B", "X", " 1 "},      {"NONE", "gone", nullptr},
                     {"K2", "gone", nullptr}};
        for (const auto& c : cases)
            EXPECT_TRUE(WritePrivateProfileStringA(c.section, c.key, c.value, path.c_str()));
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_TRUE(WritePrivateProfileStringA("K2", "K2 SETTING", "0", path.c_str()));
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(d.read("t.ini"), text);
    // A real change rewrites only its own line; the missing last line end stays missing.
    ASSERT_TRUE(WritePrivateProfileStringA("K2", "K2 SETTING", "1", path.c_str()));
    EXPECT_EQ(d.read("t.ini"), "; notes\n[K2]\nK2 SETTING=1\nname=\"VEXA\"\nant=VEXA      \n[B]\nx=1");
    ASSERT_TRUE(WritePrivateProfileStringA("B", "y", "2", path.c_str()));
    EXPECT_EQ(d.read("t.ini"), "; notes\n[K2]\nK2 SETTING=1\nname=\"VEXA\"\nant=VEXA      \n[B]\nx=1\ny=2\n");
}

TEST(Profile, ALineBreakInAValueCannotAddKeys) {
    TempDir d;
    d.write("t.ini", "[A]\nx=1\n");
    const std::string path = d.file("t.ini");
    ASSERT_TRUE(WritePrivateProfileStringA("A", "x", "2\r\n[B]\nrun=/bin/sh", path.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("A\n[C]", "y\nz", "3", path.c_str()));
    EXPECT_EQ(d.read("t.ini"), "[A]\nx=2  [B] run=/bin/sh\n\n[A [C]]\ny z=3\n");
    EXPECT_EQ(Read(d, "B", "run"), "DEF");
}

TEST(Profile, ASymbolicLinkIsWrittenThroughAndKept) {
    TempDir d;
    ASSERT_EQ(::mkdir(d.file("real").c_str(), 0700), 0);
    d.write("real/t.ini", "[A]\r\nx=1\r\n");
    ASSERT_EQ(::symlink("real/t.ini", d.file("link.ini").c_str()), 0);
    const std::string link = d.file("link.ini");
    ASSERT_TRUE(WritePrivateProfileStringA("A", "x", "2", link.c_str()));
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(d.read("real/t.ini"), "[A]\r\nx=2\r\n");
    EXPECT_EQ(Entries(d), (std::set<std::string>{"link.ini", "real"}));
    char buf[64];
    GetPrivateProfileStringA("A", "x", "", buf, sizeof buf, link.c_str());
    EXPECT_STREQ(buf, "2");
}

TEST(Profile, AReadOnlyFileIsNotReplaced) {
    TempDir d;
    d.write("t.ini", "[A]\nx=1\n");
    const std::string path = d.file("t.ini");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_FALSE(WritePrivateProfileStringA("A", "x", "2", path.c_str()));
    {
        platform::ProfileBatch batch(path);
        WritePrivateProfileStringA("A", "x", "3", path.c_str());
        EXPECT_FALSE(batch.Commit());
    }
    EXPECT_EQ(d.read("t.ini"), "[A]\nx=1\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_EQ(Entries(d), std::set<std::string>{"t.ini"});
}

// Whether a write would succeed is found by writing: the file's own text put back the way every change is
// written, or, for a file not there yet, a file made and removed in its folder. The file keeps its bytes and
// mode, and nothing is left beside it.
TEST(Profile, WritabilityIsFoundWithoutChangingTheFile) {
    const bool root = ::geteuid() == 0;  // root writes into any folder
    const struct {
        const char* name;
        bool present;
        mode_t fileMode, folderMode;
        bool writable;
    } cases[] = {
        {"writable file", true, 0640, 0755, true},
        {"read-only file", true, 0444, 0755, false},
        {"file without rights", true, 0, 0755, false},  // unreadable, or (to root) read-only
        {"no file yet", false, 0, 0755, true},
        {"read-only folder", true, 0640, 0555, root},
        {"no file yet in a read-only folder", false, 0, 0555, root},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir d;
        const std::string path = d.file("t.ini");
        const std::string text = "; kept\r\n[A]\r\n x = 1 \r\n";
        if (c.present) {
            d.write("t.ini", text);
            ASSERT_EQ(::chmod(path.c_str(), c.fileMode), 0);
        }
        ASSERT_EQ(::chmod(d.path().c_str(), c.folderMode), 0);
        const bool writable = platform::ProfileWritable(path);
        ::chmod(d.path().c_str(), 0755);
        EXPECT_EQ(writable, c.writable);
        if (!c.writable) {
            EXPECT_EQ(platform::LastProfileError().rfind(path + ": ", 0), 0u) << platform::LastProfileError();
        }
        EXPECT_EQ(Entries(d), c.present ? std::set<std::string>{"t.ini"} : std::set<std::string>{});
        if (!c.present) continue;
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.fileMode);
        ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
        EXPECT_EQ(d.read("t.ini"), text);
    }
}

TEST(Profile, APlantedLinkAtATemporaryNameIsNeverFollowed) {
    TempDir d;
    d.write("victim", "keep");
    d.write("t.ini", "[A]\nx=1\n");
    for (const char* name : {"t.ini.tmp", ".t.ini.tmp", "t.ini~"})
        ASSERT_EQ(::symlink(d.file("victim").c_str(), d.file(name).c_str()), 0);
    ASSERT_TRUE(WritePrivateProfileStringA("A", "x", "2", d.file("t.ini").c_str()));
    EXPECT_EQ(d.read("victim"), "keep");
    EXPECT_EQ(d.read("t.ini"), "[A]\nx=2\n");
    EXPECT_EQ(Entries(d), (std::set<std::string>{"victim", "t.ini", "t.ini.tmp", ".t.ini.tmp", "t.ini~"}));
}

TEST(Profile, ABatchOfReadsLooksAtTheFileOnce) {
    TempDir d;
    d.write("t.ini", "[A]\nx=1\n");
    {
        platform::ProfileBatch batch(d.file("t.ini"));
        EXPECT_EQ(Read(d, "A", "x"), "1");
        d.write("t.ini", "[A]\nx=22\n");
        EXPECT_EQ(Read(d, "A", "x"), "1");  // the batch checked the file at its first read only
    }
    EXPECT_EQ(Read(d, "A", "x"), "22");
}

TEST(Profile, TwoSpellingsOfOnePathShareTheirChanges) {
    TempDir d;
    ASSERT_EQ(::mkdir(d.file("sub").c_str(), 0700), 0);
    ASSERT_EQ(::symlink("sub", d.file("alias").c_str()), 0);
    const std::string plain = d.file("sub/t.ini"), doubled = d.path() + "//sub/t.ini",
                      linked = d.file("alias/t.ini");
    {
        platform::ProfileBatch batch(plain);
        ASSERT_TRUE(WritePrivateProfileStringA("A", "x", "1", plain.c_str()));
        ASSERT_TRUE(WritePrivateProfileStringA("A", "y", "2", doubled.c_str()));
        ASSERT_TRUE(WritePrivateProfileStringA("A", "z", "3", linked.c_str()));
    }
    EXPECT_EQ(d.read("sub/t.ini"), "[A]\nx=1\ny=2\nz=3\n");
}

TEST(Profile, ASnapshotKeepsTheFileAsItWas) {
    TempDir d;
    d.write("t.ini", "[A]\nx= \"1\" \n");
    const std::string path = d.file("t.ini");
    auto snap = platform::ProfileSnapshot::Take(path);
    ASSERT_TRUE(WritePrivateProfileStringA("A", "x", "2", path.c_str()));
    std::string v;
    ASSERT_TRUE(snap.Find("a", "X", &v));
    EXPECT_EQ(v, "1");
    EXPECT_FALSE(snap.Find("A", "y", &v));
    EXPECT_FALSE(platform::ProfileSnapshot::Take(d.file("none.ini")).Loaded());
}

TEST(Profile, BatchWritesOnceAtTheEnd) {
    TempDir d;
    const std::string path = d.file("t.ini");
    {
        platform::ProfileBatch batch(path);
        for (int i = 0; i < 300; ++i) {
            const std::string value = std::to_string(i), key = "K" + value;
            WritePrivateProfileStringA("S", key.c_str(), value.c_str(), path.c_str());
        }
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
