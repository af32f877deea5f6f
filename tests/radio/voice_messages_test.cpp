// Voice messages, menu commands and the stepped RIT, as the simulated radio receives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/tick_state.h"
#include "memories/memories.h"
#include "panel/panel_globals.h"
#include "platform/input_sim.h"
#include "radio/reply/filter_sections.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"

namespace {

// Drives voice messages, menu texts and the RIT through the main window and compares the commands
// a simulated radio receives. Start() opens the program on a radio model and drops the start-up
// traffic. Tests then set globals and send a window message, click a button or call SendRit(),
// pump the radio and read the result through Only(). Each read uses up the fresh commands, so what
// a test sees is what arrived since its previous read.
class VoiceMessages : public RadioRoadTest {
  protected:
    void Start(peers::PtyRadio::Family family, int index) {
        radio = std::make_unique<peers::PtyRadio>(family);
        ASSERT_TRUE(radio->ok());
        OpenWith(*radio, index);
        Run(1500);
        // Waits for the radio's initialisation to finish before Forget(), so that late start-up
        // commands don't turn up in a test's first read.
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
        Forget();
    }
    // Action 1 plays, 2 stops the playback, 3 records and 4 stops the recording. Both globals must
    // be set before the message, which carries neither value.
    std::vector<std::string> Voice(int memory, int action) {
        g_voice_memory = memory;
        g_voice_action = action;
        g_mainwin->SendMessage(WM_COMMAND, 1525, 0);
        Settle();
        radio->Pump(50);
        return Only({"PB", "LM", "SW"});
    }
    // The fresh commands whose letters are among the prefixes (the radio's polls left out).
    std::vector<std::string> Only(const std::vector<std::string>& prefixes) {
        // Fresh() is read once, so commands that match no prefix are dropped for good and a later
        // call can't ask for them.
        std::vector<std::string> out;
        for (const auto& c : Fresh())
            for (const auto& p : prefixes)
                if (c.rfind(p, 0) == 0) {
                    // Leaves the prefix loop after the first match, so a command that fits two
                    // prefixes is listed once.
                    out.push_back(c);
                    break;
                }
        return out;
    }
    // Owned by the fixture, so the radio outlives Start() and stays in place until the test's
    // TearDown() is over.
    std::unique_ptr<peers::PtyRadio> radio;
};

using V = std::vector<std::string>;

// The first digit is the memory and the second the action, 2 to record and 0 to stop: memory 2
// gives LM22; and then LM20;.
TEST_F(VoiceMessages, KenwoodRecordingFormsByModel) {
    Start(peers::PtyRadio::Family::Kenwood, 6);  // TS-480SAT
    EXPECT_EQ(Voice(2, 3), V({"LM22;"}));
    EXPECT_EQ(Voice(2, 4), V({"LM20;"}));
}

// A single digit serves for both purposes here: the memory starts a recording or playback and 0
// stops it, so the stop doesn't name the memory.
TEST_F(VoiceMessages, Ts590RecordsWithoutTheChannelDigit) {
    Start(peers::PtyRadio::Family::Kenwood, 21);
    EXPECT_EQ(Voice(3, 3), V({"LM3;"}));
    EXPECT_EQ(Voice(3, 4), V({"LM0;"}));
    EXPECT_EQ(Voice(1, 1), V({"PB1;"}));
    EXPECT_EQ(Voice(1, 2), V({"PB0;"}));
    EXPECT_EQ(Voice(5, 1), V()) << "memories outside 1 to 4 do nothing";
}

TEST_F(VoiceMessages, KenwoodPlaybackPollsUntilStopped) {
    Start(peers::PtyRadio::Family::Kenwood, 21);
    Voice(1, 1);
    // Room for three polls at 100 ms; asking for two leaves slack for a slow machine.
    Run(350);
    const auto polls = Only({"PB;"});
    EXPECT_GE(polls.size(), 2u) << "the playback poll runs every 100 ms";
}

// The voice recorder's Play Back buttons on a K3: a right click plays by holding the memory key, a left click
// by a tap; while a tapped message plays the radio is asked for its status bytes alone.
TEST_F(VoiceMessages, K3PlayBackRightClickHoldsTheKeyAndThePlaybackPollIsIcAlone) {
    Start(peers::PtyRadio::Family::Elecraft, 9);
    ASSERT_TRUE(g_ssbpanel && g_ssbpanel->GetSafeHwnd());
    g_ssbpanel->ShowWindow(SW_SHOW);
    auto click = [&](int id, UINT down, UINT up) {
        CWnd* b = g_ssbpanel->GetDlgItem(id);
        ASSERT_NE(b, nullptr) << id;
        platform::SimulateMouse(b, down, CPoint(5, 5));
        platform::SimulateMouse(b, up, CPoint(5, 5));
        Settle();
        radio->Pump(50);
    };
    // Button ids run from 2600 for memory 1, so 2603 is memory 4. SWH holds a key and SWT taps it.
    click(2603, WM_RBUTTONDOWN, WM_RBUTTONUP);  // Play Back 4
    EXPECT_EQ(Only({"SW"}), V({"SWH39;"}));
    click(2603, WM_LBUTTONDOWN, WM_LBUTTONUP);  // Play Back 4, lit: stops
    EXPECT_EQ(Only({"SW"}), V({"SWT37;"}));
    click(2600, WM_LBUTTONDOWN, WM_LBUTTONUP);  // Play Back 1 plays by the tap
    EXPECT_EQ(Only({"SW"}), V({"SWT21;"}));
    Run(450);
    // PB is asked for as well so that a stray playback poll would enlarge the list and make the
    // count of IC; fall short of its size.
    const auto polls = Only({"IC", "PB"});
    EXPECT_GE(polls.size(), 3u);
    EXPECT_EQ(std::count(polls.begin(), polls.end(), "IC;"), static_cast<long>(polls.size()))
        << testing::PrintToString(polls);
}

// The record command stops any playback form first with SWH11; and then taps SWT16;, and the same
// tap ends the recording.
TEST_F(VoiceMessages, Kx3PlaysItsOneMessageWhateverTheMemory) {
    Start(peers::PtyRadio::Family::Elecraft, 22);
    EXPECT_EQ(Voice(3, 1), V({"SWT11;"}));
    EXPECT_EQ(Voice(3, 2), V({"SWH11;"}));
    EXPECT_EQ(Voice(1, 3), V({"SWH11;", "SWT16;"}));
    EXPECT_EQ(Voice(1, 4), V({"SWT16;"}));
}

TEST_F(VoiceMessages, K3TapsOrHoldsTheMemoryKey) {
    Start(peers::PtyRadio::Family::Elecraft, 9);
    EXPECT_EQ(Voice(2, 1), V({"SWT31;"}));
    EXPECT_EQ(g_swlpanel->m_monitor, 1) << "the monitor is on while a message plays";
    EXPECT_EQ(Voice(2, 2), V({"SWT37;"}));
    EXPECT_EQ(g_swlpanel->m_monitor, 0) << "and back as it was";
    // A one-shot request: the next playback holds the memory key instead of tapping it and clears
    // the flag.
    g_radioplayback = 1;
    EXPECT_EQ(Voice(4, 1), V({"SWH39;"}));
    EXPECT_EQ(g_radioplayback, 0);
    EXPECT_EQ(Voice(3, 3), V({"SWT37;", "SWT35;"}));
    EXPECT_EQ(Voice(3, 4), V({"SWH11;"}));
}

// From 0 to 250 Hz is 25 steps of 10 Hz, sent as 10, 10 and 5. The walk flag stays 1 between the
// bursts and drops with the last one.
TEST_F(VoiceMessages, RitWalkOfTenStepsPerDelay) {
    Start(peers::PtyRadio::Family::Kenwood, 21);
    g_ritdelay = 300;
    g_lastrit = 0;
    g_ritfreq = 250;
    SendRit();
    radio->Pump(50);
    EXPECT_EQ(Only({"RU", "RD"}).size(), 10u);
    EXPECT_EQ(g_ritwalking, 1);
    // Slightly longer than the 300 ms delay, so exactly one further burst falls due.
    Run(310);
    EXPECT_EQ(Only({"RU", "RD"}).size(), 10u);
    Run(310);
    EXPECT_EQ(Only({"RU", "RD"}), V(5, "RU;"));
    EXPECT_EQ(g_ritwalking, 0);
    EXPECT_EQ(g_lastrit, 250);
    Run(400);
    EXPECT_TRUE(Only({"RU", "RD"}).empty());
}

// The target is rounded to the nearest 10 Hz, halves away from zero, and the distance decides the
// steps: 30 to -20 is 50 Hz, five RD;. No row needs more than ten steps, so each walk finishes in
// its first burst and no delay has to be waited out.
TEST_F(VoiceMessages, RitWalkTable) {
    Start(peers::PtyRadio::Family::Kenwood, 21);
    const struct {
        int from, to;
        int stored;
        V sent;
    } cases[] = {
        {0, 4, 0, V()},               // +4 Hz rounds to 0: nothing to walk
        {0, 15, 20, V(2, "RU;")},     // rounded to 20
        {30, -20, -20, V(5, "RD;")},  // downwards
        {-100, -100, -100, V()},      // already there
        {0, -14, -10, V({"RD;"})},    // negative offsets round like positive ones
        {0, -15, -20, V(2, "RD;")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        g_lastrit = c.from;
        g_ritfreq = c.to;
        SendRit();
        radio->Pump(50);
        EXPECT_EQ(Only({"RU", "RD"}), c.sent);
        EXPECT_EQ(g_ritfreq, c.stored);
        EXPECT_EQ(g_lastrit, c.stored);
        EXPECT_EQ(g_tuning, 1) << "every call holds the tuning lock";
    }
}

// Only the text up to the first semicolon is sent, behind EX: "0571;garbage" becomes EX0571;.
TEST_F(VoiceMessages, MenuTextNeedsItsSemicolon) {
    Start(peers::PtyRadio::Family::Kenwood, 21);
    g_m9000menu = "0123";
    g_mainwin->SendMessage(WM_COMMAND, 1558, 0);
    radio->Pump(50);
    EXPECT_TRUE(Only({"EX"}).empty());
    EXPECT_TRUE(g_m9000menu.empty()) << "emptied even when nothing went out";
    g_m9000menu = "0571;garbage";
    g_mainwin->SendMessage(WM_COMMAND, 1558, 0);
    radio->Pump(50);
    EXPECT_EQ(Only({"EX"}), V({"EX0571;"}));
    g_m9000menu = ";";
    g_mainwin->SendMessage(WM_COMMAND, 1558, 0);
    radio->Pump(50);
    EXPECT_TRUE(Only({"EX"}).empty()) << "nothing before the ';'";
}

TEST_F(VoiceMessages, K3MicrophoneMenuAndK4AudioPeak) {
    Start(peers::PtyRadio::Family::Elecraft, 9);
    g_micselect = 1;
    g_mainwin->SendMessage(WM_COMMAND, 6134, 0);
    radio->Pump(50);
    // The lists are compared in order, so the DN; and UP; taps must fall between the two MN
    // commands.
    EXPECT_EQ(Only({"MN", "DN", "UP"}), V({"MN053;", "DN;", "DN;", "UP;", "MN255;"}));
    g_apfstate = 2;
    g_mainwin->SendMessage(WM_COMMAND, 5240, 0);
    radio->Pump(50);
    EXPECT_TRUE(Only({"AP"}).empty()) << "only a K4 has the audio peak filter";
}

}  // namespace
