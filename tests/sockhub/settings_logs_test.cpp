// "sockhub.ini" and the two trace logs, on real files in a temporary working folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <regex>

#include "platform/clock.h"
#include "platform/profile.h"
#include "platform/strprintf.h"
#include "sockhub/sockhub.h"
#include "support/app_fixture.h"

namespace {

using SettingsTest = testsupport::AppTest;

// A key that is absent reads as "<missing>", so a failed comparison tells a key never written from
// one written empty.
std::string Key(const std::string& path, const char* section, const char* key) {
    return platform::GetProfileText(section, key, "<missing>", path);
}

// The temporary folder starts without an ini file, so LoadSettings has only its defaults to work
// with; SaveSettings then has to create the file with every key in it.
TEST_F(SettingsTest, MissingFileGivesDefaultsAndExitWritesEveryKey) {
    LoadSettings();
    EXPECT_EQ(g_inipath, dir.file("sockhub.ini"));
    EXPECT_EQ(g_fromtvnport, 27100);
    EXPECT_EQ(g_totvnport, 27200);
    EXPECT_EQ(g_tciport, 40001);
    EXPECT_EQ(g_tciip, "127.0.0.1");
    EXPECT_EQ(g_mainpcip, "127.0.0.1");
    EXPECT_TRUE(IsLocalBridge());
    SaveSettings();
    const std::string ini = dir.file("sockhub.ini");
    EXPECT_EQ(Key(ini, "OPERATING STATUS", "FROM TVN PORT"), "27100");
    EXPECT_EQ(Key(ini, "OPERATING STATUS", "TO TVN PORT"), "27200");
    EXPECT_EQ(Key(ini, "OPERATING STATUS", "TCI PORT"), "40001");
    EXPECT_EQ(Key(ini, "OPERATING STATUS", "TCI IP"), "127.0.0.1");
    EXPECT_EQ(Key(ini, "OPERATING STATUS", "MAIN PC IP"), "127.0.0.1");
    // The raw text is searched rather than the key read, so the blank at the end of the version
    // and the line feed right after it count too.
    EXPECT_NE(dir.read("sockhub.ini").find("VERSION=Vexa SOCKHUB V1.01 \n"), std::string::npos);
}

TEST_F(SettingsTest, ValuesAndPlacementSurviveARun) {
    // The ports 1, 2 and 3 differ from the defaults, so a value ignored at load would come back as
    // 27100, 27200 or 40001.
    dir.write("sockhub.ini",
              "[MAIN WINDOW]\r\nLOCATION=0010 0020 0800 0600\r\nMAXIMIZE=FALSE\r\n"
              "[OPERATING STATUS]\r\nFROM TVN PORT=1\r\nTO TVN PORT=2\r\nTCI PORT=3\r\nTCI IP=127.0.0.9\r\n"
              "MAIN PC IP=127.0.0.20\r\nMY NOTE=kept\r\n");
    {
        // Nothing here calls LoadSettings or SaveSettings: the window's own start and exit must do
        // both. The inner block ends before the file is read back, so the window is gone by then.
        CMainWin win;
        EXPECT_TRUE(IsLocalBridge()) << "127.0.0.20 is this computer too";
        win.SendMessage(WM_COMMAND, ID_SOCKHUB_EXIT);
        EXPECT_EQ(win.m_hWnd, nullptr);
    }
    const std::string ini = dir.file("sockhub.ini");
    EXPECT_EQ(Key(ini, "MAIN WINDOW", "LOCATION"), "0010 0020 0800 0600");
    EXPECT_EQ(Key(ini, "MAIN WINDOW", "MAXIMIZE"), "FALSE");
    EXPECT_EQ(Key(ini, "OPERATING STATUS", "FROM TVN PORT"), "1");
    EXPECT_EQ(Key(ini, "OPERATING STATUS", "TO TVN PORT"), "2");
    EXPECT_EQ(Key(ini, "OPERATING STATUS", "TCI PORT"), "3");
    EXPECT_EQ(Key(ini, "OPERATING STATUS", "TCI IP"), "127.0.0.9");
    EXPECT_EQ(Key(ini, "OPERATING STATUS", "MAIN PC IP"), "127.0.0.20");
    // A key the test made up must outlive the exit, so saving has to update the existing file and
    // not replace it with the known keys alone.
    EXPECT_EQ(Key(ini, "OPERATING STATUS", "MY NOTE"), "kept");
}

// "MAIN PC IP" holds up to 127 characters: a longer text is read, and written back at exit, as its first 127.
TEST_F(SettingsTest, AnOverlongMainPcIpKeepsItsFirst127Characters) {
    // Three characters over the limit of 127, so the cut shows in the saved value.
    const std::string longText(130, '7');
    dir.write("sockhub.ini", "[OPERATING STATUS]\r\nMAIN PC IP=" + longText + "\r\n");
    LoadSettings();
    // A row of sevens is no loopback address, so the bridge does not count as local.
    EXPECT_FALSE(IsLocalBridge());
    SaveSettings();
    EXPECT_EQ(Key(dir.file("sockhub.ini"), "OPERATING STATUS", "MAIN PC IP"), longText.substr(0, 127));
}

// The LOCATION key is present but empty, which must be treated as no stored place at all.
TEST_F(SettingsTest, WithoutAPlaceTheWindowsDefaultPlaceIsWrittenAtExit) {
    dir.write("sockhub.ini", "[MAIN WINDOW]\r\nLOCATION=\r\n");
    {
        CMainWin win;
        win.SendMessage(WM_COMMAND, ID_SOCKHUB_EXIT);
    }
    const std::string location = Key(dir.file("sockhub.ini"), "MAIN WINDOW", "LOCATION");
    // The numbers depend on where the window was put, so only the form is checked: four groups of
    // exactly four digits, with single blanks between them and nothing around them.
    EXPECT_TRUE(std::regex_match(location, std::regex("[0-9]{4} [0-9]{4} [0-9]{4} [0-9]{4}"))) << location;
    // Without a stored choice the frame is maximised, and the file says so afterwards.
    EXPECT_EQ(Key(dir.file("sockhub.ini"), "MAIN WINDOW", "MAXIMIZE"), "TRUE");
}

// A placement shortened by hand is read as far as it goes: a number it does not reach counts as 0.
TEST_F(SettingsTest, AShortPlaceIsReadAsFarAsItGoes) {
    const struct {
        const char* stored;
        const char* written;
    } cases[] = {{"0010 0020", "0010 0020 0000 0000"}, {"0010", "0010 0000 0000 0000"},
                 {"0010 0020 0800", "0010 0020 0800 0000"}};
    // The window's exit writes the completed place back, so each round has to store its shortened
    // one afresh.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        dir.write("sockhub.ini", std::string("[MAIN WINDOW]\r\nLOCATION=") + c.stored + "\r\n");
        {
            CMainWin win;
            win.SendMessage(WM_COMMAND, ID_SOCKHUB_EXIT);
        }
        EXPECT_EQ(Key(dir.file("sockhub.ini"), "MAIN WINDOW", "LOCATION"), c.written);
    }
}

TEST_F(SettingsTest, BadValuesFallBackWithATrace) {
    // The text goes under the section header as it stands; the other fields are what LoadSettings
    // must produce from it.
    struct Case {
        const char* ini;
        int from, to, tci;
        bool local;
    };
    // A key a row leaves out must come back as its default, even when the row before set it: TCI
    // PORT is 65535 in the third row and 40001 again in the fourth. In the first row "abc" is no
    // number, 70000 is above 65535 and -5 is below the range. The second shows that blanks and
    // quotes around a port are dropped.
    const Case cases[] = {
        {"FROM TVN PORT=abc\nTO TVN PORT=70000\nTCI PORT=-5\n", 27100, 27200, 40001, true},
        {"FROM TVN PORT= 27111 \nTO TVN PORT=\"27222\"\nMAIN PC IP=not-an-address\n", 27111, 27222, 40001,
         false},
        // The highest port is a port.
        {"TCI PORT=65535\n", 27100, 27200, 65535, true},
        // Every loopback address is this computer: the bridge listens on loopback only and ends itself.
        {"MAIN PC IP=127.0.0.2\n", 27100, 27200, 40001, true},
        {"MAIN PC IP=127.255.1.9\n", 27100, 27200, 40001, true},
        {"MAIN PC IP=128.0.0.1\n", 27100, 27200, 40001, false},
        {"MAIN PC IP=::1\n", 27100, 27200, 40001, true},
        {"MAIN PC IP=2001:db8::1\n", 27100, 27200, 40001, false},
    };
    // The logs are opened before the first load, since the complaints about bad values are written
    // while loading.
    OpenLogs();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        dir.write("sockhub.ini", std::string("[OPERATING STATUS]\n") + c.ini);
        LoadSettings();
        EXPECT_EQ(g_fromtvnport, c.from);
        EXPECT_EQ(g_totvnport, c.to);
        EXPECT_EQ(g_tciport, c.tci);
        EXPECT_EQ(IsLocalBridge(), c.local);
    }
    CloseLogs();
    const std::string log = dir.read("sockhubcomms.txt");
    // The trace names the key, the refused text and the port used in its place.
    EXPECT_NE(log.find("FROM TVN PORT \"abc\" is not a port, using 27100"), std::string::npos);
    EXPECT_NE(log.find("MAIN PC IP \"not-an-address\" is not an IPv4 address"), std::string::npos);
}

// Links planted under the logs' names are neither followed nor truncated; the log beside says why.
TEST_F(SettingsTest, LinksAtTheLogsAreLeftAloneAndReported) {
    ASSERT_EQ(::mkdir(dir.file("elsewhere").c_str(), 0700), 0);
    const struct {
        const char* link;
        const char* other;
    } cases[] = {{"sockhubcomms.txt", "thcomms.txt"}, {"thcomms.txt", "sockhubcomms.txt"}};
    // Each log takes a turn as the link while the other stays a plain file that can hold the
    // report.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        dir.write("elsewhere/precious.txt", "precious");
        // The link has to be in place before OpenLogs, because opening is the step that would
        // follow or truncate it.
        ASSERT_EQ(::symlink(dir.file("elsewhere/precious.txt").c_str(), dir.file(c.link).c_str()), 0);
        OpenLogs();
        WriteLog("a line");
        WriteThreadLog("a thread line");
        CloseLogs();
        // An exact match catches both kinds of damage: truncation would lose the word, and a
        // followed link would add log lines.
        EXPECT_EQ(dir.read("elsewhere/precious.txt"), "precious");
        struct stat st {};
        // lstat looks at the link itself; stat would follow it and describe precious.txt, hiding
        // whether the link was replaced.
        ASSERT_EQ(::lstat(dir.file(c.link).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        EXPECT_NE(dir.read(c.other).find(std::string("\"") + c.link + "\" is a symbolic link: left alone"),
                  std::string::npos)
            << dir.read(c.other);
        ::unlink(dir.file(c.link).c_str());
        ::unlink(dir.file(c.other).c_str());
    }
}

TEST_F(SettingsTest, LogsStartWithBannersAndRotateAlternately) {
    // Numbered files left from an earlier run must be gone once the logs are opened.
    dir.write("sockhubcomms2.txt", "old");
    dir.write("thcomms3.txt", "old");
    OpenLogs();
    EXPECT_FALSE(dir.exists("sockhubcomms2.txt"));
    EXPECT_FALSE(dir.exists("thcomms3.txt"));
    EXPECT_EQ(dir.read("sockhubcomms.txt"), "Log File Begin\nVexa SOCKHUB V1.01 \n");
    EXPECT_EQ(dir.read("thcomms.txt"), "Log File Begin for thread\nVexa SOCKHUB V1.01 \n");

    const std::string line(993, 'x');  // 1000 bytes with the "%05ld " prefix and the line end
    WriteLog("first line");
    // The fixture switches to the manual clock, so the tick read here matches the one in the line.
    // The remainder is at most 65535, so the prefix is always five digits and a blank.
    EXPECT_NE(dir.read("sockhubcomms.txt")
                  .find(strprintf("%05ld first line\n", static_cast<long>(GetTickCount() % 65536))),
              std::string::npos);
    for (int i = 0; i < 999; ++i) WriteLog(line);  // banner, first line and these: just under 1,000,000
    EXPECT_FALSE(dir.exists("sockhubcomms2.txt"));
    // 999,052 + 948 = 1,000,000.
    WriteLog(std::string(941, 'y'));  // 948 bytes more: exactly 1,000,000, which is not past it
    EXPECT_FALSE(dir.exists("sockhubcomms2.txt"));
    WriteLog(line);  // past 1,000,000 bytes
    ASSERT_TRUE(dir.exists("sockhubcomms2.txt"));
    WriteLog("in the second");
    EXPECT_NE(dir.read("sockhubcomms2.txt").find("in the second"), std::string::npos);
    // 1001 lines make 1,001,000 bytes, enough to pass the limit once whatever the file held
    // before, and too few to pass it twice.
    for (int i = 0; i < 1001; ++i) WriteLog(line);
    ASSERT_TRUE(dir.exists("sockhubcomms3.txt"));
    WriteLog("in the third");
    // Filling the third file leads back to the second, not on to a fourth or to the unnumbered
    // one.
    for (int i = 0; i < 1001; ++i) WriteLog(line);
    WriteLog("second again");
    EXPECT_EQ(dir.read("sockhubcomms2.txt").find("in the second"), std::string::npos);  // truncated
    EXPECT_NE(dir.read("sockhubcomms2.txt").find("second again"), std::string::npos);
    EXPECT_NE(dir.read("sockhubcomms3.txt").find("in the third"), std::string::npos);
    // The thread log keeps its own file and toggle.
    WriteThreadLog("thread line");
    EXPECT_FALSE(dir.exists("thcomms2.txt"));
    EXPECT_NE(dir.read("thcomms.txt").find("thread line"), std::string::npos);
    CloseLogs();
    EXPECT_NE(dir.read("thcomms.txt").find("Log File End\n"), std::string::npos);
    // The second file was in use at the close, so a line that still got through would land there.
    WriteLog("after close");
    EXPECT_EQ(dir.read("sockhubcomms2.txt").find("after close"), std::string::npos);
}

// A datagram carries at most 99 bytes of text, which leaves the last of its first 100 bytes for
// the NUL.
TEST(DatagramText, TextIsCutAtNulAndAt99Bytes) {
    // The length 7 covers the bytes after the NUL, so it is the NUL that ends the text here.
    EXPECT_EQ(DatagramText("abc\0def", 7), "abc");
    std::string noNul(150, 'q');
    EXPECT_EQ(DatagramText(noNul.data(), noNul.size()), std::string(99, 'q'));
    SockhubDatagram d = MakeDatagram(std::string(120, 'r'));
    EXPECT_EQ(std::string(d.bytes, 99), std::string(99, 'r'));
    EXPECT_EQ(d.bytes[99], '\0');
}

// The tail is the number of bytes at the end that start a character without completing it. For E2
// 82 the lead announces three bytes and two are there, so the tail is 2.
TEST(Utf8Tail, UnfinishedCharactersAtTheEndAreFound) {
    struct Case {
        std::string text;
        std::size_t tail;
    };
    const Case cases[] = {
        {"abc", 0},
        {"a\xC3\xA9", 0},
        {"a\xC3", 1},
        {"\xE2\x82\xAC", 0},
        {"\xE2\x82", 2},
        {"\xE2", 1},
        {"\xF0\x9F\x93", 3},
        {"\xF0\x9F\x93\xBB", 0},
        {"\x82\x82\x82\x82", 0},  // not UTF-8: nothing held back
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(IncompleteUtf8Tail(c.text.data(), c.text.size()), c.tail) << c.text;
}

// A text that begins inside a character (its lead byte is not part of it) holds nothing back, whatever byte
// lies in memory before it: the look-back stays within the text.
TEST(Utf8Tail, TheLookBackStaysWithinTheText) {
    // The text starts at the second byte. Looking one byte too far back would find F0 and give 2
    // or 3 instead of 0.
    const std::string memory = "\xF0\x9F\x93";  // a 4-byte lead right before the text
    for (std::size_t length : {1u, 2u})
        EXPECT_EQ(IncompleteUtf8Tail(memory.data() + 1, length), 0u) << length;
}

}  // namespace
