// The data files of the working folder, read and written as real files in a temporary folder.
#include "core/data_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "core/program_objects.h"
#include "core/settings/settings_load.h"
#include "core/trace_log.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/clock.h"
#include "platform/file_io.h"
#include "platform/profile.h"
#include "platform/strprintf.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"
#include "support/main_window_fixture.h"

namespace {

class DataFilesTest : public testsupport::AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        g_trace_level = 3;
        OpenTraceLog();
    }
    void TearDown() override { CloseTraceLog(); }
    int TraceCount(const std::string& prefix) const {
        std::string all = dir.read("comms.txt");
        int n = 0;
        for (size_t at = all.find(prefix); at != std::string::npos; at = all.find(prefix, at + 1)) ++n;
        return n;
    }
};

TEST(BandLine, FieldsFoundAsTheFilesHaveAlwaysBeenRead) {
    const struct {
        const char* line;
        int fields;
        const char* name;
        double low, high;
    } cases[] = {
        {"20 m,14.0,14.35\n", 3, "20 m", 14.0, 14.35},
        {"40m,,,  7.0 ,, , 7.3\r\n", 3, "40m", 7.0, 7.3},
        {"Pphone,3.6 4.0", 3, "Pphone", 3.6, 4.0},
        {"80m 3.5 4.0\n", 1, "80m 3.5 4.0\n", 0, 0},  // blanks only after the name: skipped
        {"80m,3.5\n", 2, "80m", 3.5, 0},
        {"80m,3.5;4.0", 2, "80m", 3.5, 0},
        {"80m,abc,4.0", 1, "80m", 0, 0},
        {",3.5,4.0", 0, "", 0, 0},
        {"", 0, "", 0, 0},
    };
    for (const auto& c : cases) {
        std::string name;
        double low = 0, high = 0;
        EXPECT_EQ(ParseBandLine(c.line, &name, &low, &high), c.fields) << c.line;
        EXPECT_EQ(name, c.name) << c.line;
        if (c.fields >= 2) {
            EXPECT_NEAR(low, c.low, 1e-6) << c.line;
        }
        if (c.fields == 3) {
            EXPECT_NEAR(high, c.high, 1e-6) << c.line;
        }
    }
    // A name longer than a line is cut, never overrun.
    std::string longLine(1000, 'x'), name;
    double low = 0, high = 0;
    EXPECT_EQ(ParseBandLine(longLine.c_str(), &name, &low, &high), 1);
    EXPECT_EQ(name.size(), 255u);
}

TEST_F(DataFilesTest, BandsForeignPlansAndRangesLoadFromTheirFiles) {
    // An edge with a plus sign is read as the number, as %f takes it.
    // A line longer than a read is cut at 255 characters: its band still counts, its blank tail does not.
    dir.write("bands.dat", "160m,1.8,2.0\n80m 3.5 4.0\n40m,,,7.0, ,7.3\nbroken\n30m,10.1,10.15" +
                               std::string(300, ' ') + "\n20m,+14.0,+14.35\n");
    std::string foreign;
    for (int i = 0; i < 40; ++i)
        foreign += strprintf("%s%d,%d.0,%d.5\n", i % 2 ? "cw" : "Phone", i, i + 1, i + 1);
    dir.write("foreign.dat", foreign);
    dir.write("foreign3.dat", "p all,14.0,14.35\n");
    dir.write("ssbrtty.dat", "SSB 20,14.15,14.35\nRTTY 20,14.07,14.1\nCW,14.0,14.07\nSSB40,7.1,7.3\n");

    EXPECT_EQ(LoadBands(), 4);
    ASSERT_EQ(g_band_list.size(), 4u);
    EXPECT_EQ(g_band_list[0]->name, "160m");
    EXPECT_EQ(g_band_list[1]->name, "40m");
    EXPECT_NEAR(g_band_list[1]->high, 7.3, 1e-6);
    EXPECT_EQ(g_band_list[2]->name, "30m");
    EXPECT_NEAR(g_band_list[2]->high, 10.15, 1e-6);
    EXPECT_EQ(g_band_list[3]->name, "20m");
    EXPECT_NEAR(g_band_list[3]->low, 14.0, 1e-6);
    EXPECT_NEAR(g_band_list[3]->high, 14.35, 1e-6);

    // 40 lines: rows 1 to 29 filled, then the ending row; reading stopped after the 29th.
    EXPECT_NEAR(g_bandplan[4][0].low, 1.0, 1e-6);
    EXPECT_EQ(g_bandplan[4][0].phone, 1);
    EXPECT_EQ(g_bandplan[4][1].phone, 0);
    EXPECT_NEAR(g_bandplan[4][28].low, 29.0, 1e-6);
    EXPECT_EQ(g_bandplan[4][29].low, 0.0);
    EXPECT_EQ(TraceCount(", index 4, result "), 29);  // reading stopped after the 29th row
    EXPECT_EQ(TraceCount("Foreign name p all, index 6, result 3"), 1);
    EXPECT_EQ(g_bandplan[6][0].phone, 1);
    EXPECT_EQ(g_bandplan[6][1].low, 0.0);
    EXPECT_EQ(g_bandplan[5][0].low, 0.0);
    EXPECT_EQ(TraceCount("Open failed Foreign name foreign2.dat, index 5"), 1);

    ASSERT_EQ(g_ssbrangecount, 2);
    ASSERT_EQ(g_rttyrangecount, 1);
    EXPECT_NEAR(g_ssbranges[1].low, 7.1, 1e-6);
    EXPECT_NEAR(g_rttyranges[0].high, 14.1, 1e-6);
    EXPECT_EQ(g_panpresetcount, 0);  // not a network-API radio

    FreeBandList();
    EXPECT_TRUE(g_band_list.empty());
}

TEST_F(DataFilesTest, WithoutBandsDatNothingElseIsLoaded) {
    dir.write("foreign.dat", "Phone,14.0,14.35\n");
    dir.write("ssbrtty.dat", "SSB,14.15,14.35\n");
    dir.write("f6kpan.txt", "PAN1,14.0,14.35\n");
    g_slicemode = 3;
    EXPECT_EQ(LoadBands(), -1);
    EXPECT_EQ(g_bandplan[4][0].low, 0.0);
    EXPECT_EQ(g_ssbrangecount, 0);
    EXPECT_EQ(g_panpresetcount, 0);
}

TEST_F(DataFilesTest, PanadapterPresetsOfNetworkRadios) {
    dir.write("bands.dat", "");
    dir.write("f6kpan.txt", "PAN3,7.0,7.3\nPAN12,14.0,14.35\nPAN9,21.0,21.45\nOTHER,1,2\n");
    dir.write("sunpan.txt", "PAN1,3.5,4.0\n");
    g_slicemode = 3;
    EXPECT_EQ(LoadBands(), 0);
    EXPECT_EQ(g_panpresetcount, 3);
    EXPECT_NEAR(g_panstartfreq[3], 7.0, 1e-6);
    EXPECT_EQ(g_panstartfreq[1], 0.0);
    EXPECT_EQ(TraceCount("result 3, name PAN3, panlow 7.000000, panhigh 7.300000"), 1);

    g_sunsdr = 1;
    LoadPanPresets();
    EXPECT_EQ(g_panpresetcount, 1);
    EXPECT_NEAR(g_panstartfreq[1], 3.5, 1e-6);
}

TEST_F(DataFilesTest, ShippedTwinsReplaceOnlyMissingFiles) {
    dir.write("ssbrtty.new", "new ranges");
    dir.write("foreign.dat", "operator's plan");
    dir.write("foreign.new", "shipped plan");
    dir.write("tvnini.new", "[SPECIAL]\n");
    InstallNewDataFiles();
    EXPECT_EQ(dir.read("ssbrtty.dat"), "new ranges");
    EXPECT_FALSE(std::filesystem::exists(dir.file("ssbrtty.new")));
    EXPECT_EQ(dir.read("foreign.dat"), "operator's plan");
    EXPECT_EQ(dir.read("foreign.new"), "shipped plan");
    EXPECT_EQ(dir.read("talvane.ini"), "[SPECIAL]\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("f6kpan.txt")));
}

// A shipped twin that is a link is not installed: its target would become the settings the program reads
// and writes at exit. The link is left where it is and reported; plain twins beside it are installed.
TEST_F(DataFilesTest, TwinsThatAreLinksAreLeftAloneAndReported) {
    ASSERT_EQ(::mkdir(dir.file("elsewhere").c_str(), 0700), 0);
    dir.write("elsewhere/victim.ini", "[SPECIAL]\nTRACE=3\n");
    dir.write("elsewhere/plan.txt", "someone's plan");
    ASSERT_EQ(::symlink(dir.file("elsewhere/victim.ini").c_str(), dir.file("tvnini.new").c_str()), 0);
    ASSERT_EQ(::symlink(dir.file("elsewhere/plan.txt").c_str(), dir.file("foreign2.new").c_str()), 0);
    dir.write("foreign3.new", "shipped plan");
    // A link at a file's own name that leads nowhere is replaced by the twin, never followed.
    ASSERT_EQ(::symlink(dir.file("elsewhere/none.dat").c_str(), dir.file("foreign4.dat").c_str()), 0);
    dir.write("foreign4.new", "shipped plan 4");
    platform::TakeLinkReports();
    InstallNewDataFiles();
    struct stat st {};
    EXPECT_NE(::lstat(dir.file("talvane.ini").c_str(), &st), 0) << "nothing installed as the settings";
    EXPECT_NE(::lstat(dir.file("foreign2.dat").c_str(), &st), 0);
    for (const char* twin : {"tvnini.new", "foreign2.new"}) {
        ASSERT_EQ(::lstat(dir.file(twin).c_str(), &st), 0) << twin;
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << twin;
    }
    EXPECT_EQ(dir.read("elsewhere/victim.ini"), "[SPECIAL]\nTRACE=3\n");
    EXPECT_EQ(dir.read("elsewhere/plan.txt"), "someone's plan");
    EXPECT_EQ(dir.read("foreign3.dat"), "shipped plan");
    ASSERT_EQ(::lstat(dir.file("foreign4.dat").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(dir.read("foreign4.dat"), "shipped plan 4");
    EXPECT_FALSE(dir.exists("elsewhere/none.dat"));
    EXPECT_EQ(platform::TakeLinkReports(),
              (std::vector<std::string>{"\"foreign2.new\" is a symbolic link: left alone",
                                        "\"tvnini.new\" is a symbolic link: left alone"}));
}

TEST_F(DataFilesTest, EventsTemplateIsWrittenOnceAndChecksRunOncePerMinute) {
    CheckEvents();
    const std::string path = dir.file("events.txt");
    EXPECT_EQ(platform::GetProfileText("SATURDAY", "EVENT 24", "", path), "00:00 00.000");
    EXPECT_EQ(platform::GetProfileText("SUNDAY", "EVENT 1", "", path), "00:00 00.000");

    WritePrivateProfileStringA("MONDAY", "EVENT 3", "23:59 14.000", path.c_str());
    const std::string edited = dir.read("events.txt");
    for (int i = 0; i < 3; ++i) {
        advance(60000);
        CheckEvents();
        CheckEvents();
    }
    EXPECT_EQ(dir.read("events.txt"), edited);

    // The S-meter file: once per minute, in the folder named by the setting.
    std::filesystem::create_directory(dir.file("meter"));
    g_smeterfile = dir.file("meter");
    radio_freq = 7.0255;
    WriteSmeterFile();
    EXPECT_EQ(dir.read("meter/smeter.txt"), "Frequency = 07.025500, S0");
    radio_freq = 14.2;
    WriteSmeterFile();
    EXPECT_EQ(dir.read("meter/smeter.txt"), "Frequency = 07.025500, S0");
    advance(60000);
    WriteSmeterFile();
    EXPECT_EQ(dir.read("meter/smeter.txt"), "Frequency = 14.200000, S0");
}

TEST_F(DataFilesTest, EventsTemplateNeverOverwritesTheOperatorsEvents) {
    // Sunday's first event cleared by hand: the template fills the empty keys and keeps every event set.
    dir.write("events.txt",
              "[SUNDAY]\nEVENT 1=\n[MONDAY]\nEVENT 3=07:30 14.200\n[SATURDAY]\nEVENT 24=23:00 99.000\n");
    CheckEvents();
    const std::string path = dir.file("events.txt");
    EXPECT_EQ(platform::GetProfileText("SUNDAY", "EVENT 1", "", path), "00:00 00.000");
    EXPECT_EQ(platform::GetProfileText("MONDAY", "EVENT 2", "", path), "00:00 00.000");
    EXPECT_EQ(platform::GetProfileText("MONDAY", "EVENT 3", "", path), "07:30 14.200");
    EXPECT_EQ(platform::GetProfileText("SATURDAY", "EVENT 24", "", path), "23:00 99.000");
}

class EventsTest : public MainWindowTest {
  protected:
    // Opens the program, lets it write its events template and enters events at the present minute in
    // today's section, "EVENT 1" onwards, after the given minutes on the clock.
    void EventsNow(const std::vector<std::string>& frequencies, int minutes = 1) {
        ASSERT_TRUE(Open());
        CheckEvents();  // writes the template
        advance(minutes * 60000);
        SYSTEMTIME now;
        GetLocalTime(&now);
        static const char* const days[] = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                           "THURSDAY", "FRIDAY", "SATURDAY"};
        const std::string at = strprintf("%02d:%02d ", now.wHour, now.wMinute);
        for (size_t i = 0; i < frequencies.size(); ++i)
            WritePrivateProfileStringA(days[now.wDayOfWeek], ("EVENT " + std::to_string(i + 1)).c_str(),
                                       (at + frequencies[i]).c_str(), dir.file("events.txt").c_str());
    }
};

TEST_F(EventsTest, QuitEventStartsTheNormalCloseAndTheFirstTuneEndsTheScan) {
    EventsNow({"99.000", "14.200", "7.000"});
    ASSERT_FALSE(HasFatalFailure());
    g_sendnow = 0;
    const int before = CountPrefix("set_freq tfreq ");
    CheckEvents();
    EXPECT_EQ(g_sendnow, 1);  // the close chain ran
    EXPECT_EQ(CountPrefix("set_freq tfreq "), before + 1);
    CheckEvents();
    EXPECT_EQ(CountPrefix("set_freq tfreq "), before + 1);
}

// A timed event names only a frequency: the mode comes from the band plan, as for a typed frequency.
TEST_F(EventsTest, TimedTuneTakesTheBandPlansMode) {
    EventsNow({"9.500"});
    ASSERT_FALSE(HasFatalFailure());
    CheckEvents();
    EXPECT_DOUBLE_EQ(radio_freq, 9.5);
    EXPECT_EQ(g_swlpanel->Label(IDC_MODEA_LABEL)->GetWindowTextString(), "AM");
}

// The minute is the file's two digits after the colon, so an event at 25 past goes out then and not at 5 past.
TEST_F(EventsTest, AnEventTunesAtItsOwnTwoDigitMinute) {
    EventsNow({"14.200"}, 25);
    ASSERT_FALSE(HasFatalFailure());
    CheckEvents();
    EXPECT_DOUBLE_EQ(radio_freq, 14.2);
}

TEST_F(EventsTest, RunningProgramsSmeterFileCarriesTheSUnitsTheMeterShows) {
    ASSERT_TRUE(Open("[OPERATING STATUS]\nLOGS=1\n"));
    std::filesystem::create_directory(dir.file("meter"));
    g_smeterfile = dir.file("meter");
    radio_freq = 21.074;
    g_swlpanel->ShowMeterValue(7 * 256, 4, 0);  // S7 on the meter
    advance(61000);                             // a new minute and its once-a-second tick
    EXPECT_EQ(dir.read("meter/smeter.txt"), "Frequency = 21.074000, S7");
}

}  // namespace
