// Voice messages played from the voice recorder on the real main window against a simulated radio: when
// the radio reports the end of the message, the recorder's button goes out, the poll stops, and the VOX or
// monitor the playback switched on goes back to what the operator had.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/main_win.h"
#include "core/settings/settings_values.h"
#include "memories/memories.h"
#include "peers/pty_radio.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"
#include "widgets/bistate_button.h"

namespace {

using Family = peers::PtyRadio::Family;

constexpr int kPlayBack1 = 2600;   // "Play Back 1" .. "Play Back 4": 2600 .. 2603
constexpr int kRecordMem1 = 2604;  // "Record Mem 1" .. "Record Mem 4": 2604 .. 2607

class VoiceMessageRoad : public RadioRoadTest {
  protected:
    void Start(peers::PtyRadio& radio, int kenwood) {
        OpenWith(radio, kenwood);
        ASSERT_NE(g_ssbpanel, nullptr);
        Run(1500);
        Forget();
    }
    CBiStateButton* PlayButton(int memory) {
        return dynamic_cast<CBiStateButton*>(g_ssbpanel->GetDlgItem(kPlayBack1 + memory - 1));
    }
    // The operator's click on a Play Back button.
    void ClickPlay(int memory) { g_ssbpanel->SendMessage(WM_COMMAND, kPlayBack1 + memory - 1, 0); }
    static int CountOf(const std::vector<std::string>& v, const std::string& s) {
        return static_cast<int>(std::count(v.begin(), v.end(), s));
    }
};

// A Kenwood playback started with the VOX off switches it on for the message and off again at its end; a
// VOX the operator had on stays on.
TEST_F(VoiceMessageRoad, KenwoodPlaybackEndReleasesTheButtonAndRestoresTheVox) {
    peers::PtyRadio radio(Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    ASSERT_NO_FATAL_FAILURE(Start(radio, 21));  // TS-590
    struct Case {
        const char* name;
        int voxBefore;
        int memory;
    } cases[] = {{"VoxOff", 0, 2}, {"VoxOn", 1, 1}};
    for (const auto& c : cases) {
        SetVoxState(c.voxBefore);
        Run(200);
        Forget();
        ClickPlay(c.memory);
        ASSERT_NE(PlayButton(c.memory), nullptr) << c.name;
        EXPECT_EQ(PlayButton(c.memory)->GetBiState(), 1) << c.name;
        ASSERT_TRUE(RunUntil([&] { return CountOf(radio.Received(), "PB;") >= 2; })) << c.name;
        // The radio's report: nothing is playing any more.
        radio.Inject("PB00;");
        ASSERT_TRUE(RunUntil([&] { return PlayButton(c.memory)->GetBiState() == 0; }, 3000)) << c.name;
        Run(300);
        const auto sent = Fresh();
        EXPECT_EQ(CountOf(sent, "PB" + std::to_string(c.memory) + ";"), 1) << c.name;
        EXPECT_EQ(CountOf(sent, "VX1;"), c.voxBefore ? 0 : 1) << c.name;
        EXPECT_EQ(CountOf(sent, "VX0;"), c.voxBefore ? 0 : 1) << c.name;
        EXPECT_EQ(radio.Vox(), c.voxBefore == 1) << c.name;
        // The poll has stopped.
        Run(300);
        EXPECT_EQ(CountOf(Fresh(), "PB;"), 0) << c.name;
    }
}

// The operator stops a Kenwood playback with a second click: the radio is told to stop and the VOX the
// playback switched on goes off again.
TEST_F(VoiceMessageRoad, KenwoodPlaybackStoppedByTheOperatorSwitchesTheVoxOffAgain) {
    peers::PtyRadio radio(Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    ASSERT_NO_FATAL_FAILURE(Start(radio, 21));  // TS-590
    SetVoxState(0);
    Run(200);
    ClickPlay(3);
    ASSERT_TRUE(RunUntil([&] { return radio.Vox(); }));
    Forget();
    ClickPlay(3);
    EXPECT_EQ(PlayButton(3)->GetBiState(), 0);
    Run(300);
    const auto sent = Fresh();
    EXPECT_EQ(CountOf(sent, "PB0;"), 1);
    EXPECT_EQ(CountOf(sent, "VX0;"), 1);
    EXPECT_EQ(CountOf(sent, "VX1;"), 0);
    EXPECT_FALSE(radio.Vox());
}

// A Kenwood recording ends when the radio's "LM" report no longer shows the memory recording: the
// recorder's record button goes out and the poll stops.
TEST_F(VoiceMessageRoad, KenwoodRecordingEndReleasesTheRecordButton) {
    peers::PtyRadio radio(Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    ASSERT_NO_FATAL_FAILURE(Start(radio, 21));                // TS-590
    g_ssbpanel->SendMessage(WM_COMMAND, kRecordMem1 + 1, 0);  // Record Mem 2
    auto* button = dynamic_cast<CBiStateButton*>(g_ssbpanel->GetDlgItem(kRecordMem1 + 1));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetBiState(), 1);
    ASSERT_TRUE(RunUntil([&] { return CountOf(radio.Received(), "LM;") >= 2; }));
    EXPECT_EQ(CountOf(radio.Received(), "LM2;"), 1);
    radio.Inject("LM00;");
    ASSERT_TRUE(RunUntil([&] { return button->GetBiState() == 0; }, 3000));
    Run(300);
    Forget();
    Run(300);
    EXPECT_EQ(CountOf(Fresh(), "LM;"), 0);
}

// The radio's keyer-speed report is taken without being sent back to it.
TEST_F(VoiceMessageRoad, TheRadiosKeyerSpeedIsNotSentBack) {
    peers::PtyRadio radio(Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    ASSERT_NO_FATAL_FAILURE(Start(radio, 21));  // TS-590
    ASSERT_TRUE(RunUntil([] { return g_tuning == 0; }));
    Forget();
    radio.Inject("KS031;");
    ASSERT_TRUE(RunUntil([] { return g_keyerwpm == 31; }, 3000));
    Run(300);
    EXPECT_EQ(CountOf(Fresh(), "KS031;"), 0);
}

// A K3 playback is polled with "IC;"; once the status bytes show the message ended, the poll stops, the
// monitor goes back and the recorder's button goes out.
TEST_F(VoiceMessageRoad, K3PlaybackEndReleasesTheButtonAndStopsThePoll) {
    peers::PtyRadio radio(Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    ASSERT_NO_FATAL_FAILURE(Start(radio, 9));  // K3
    ClickPlay(1);
    ASSERT_NE(PlayButton(1), nullptr);
    EXPECT_EQ(PlayButton(1)->GetBiState(), 1);
    ASSERT_TRUE(RunUntil([&] { return CountOf(radio.Received(), "SWT21;") == 1; }));
    ASSERT_TRUE(RunUntil([&] { return PlayButton(1)->GetBiState() == 0; }, 5000));
    Run(300);
    Forget();
    Run(500);
    EXPECT_EQ(CountOf(Fresh(), "PB;"), 0) << "the playback poll has stopped";
}

// Each radio's own forms for the recorder's buttons: the TS-990S names the memory when it stops a playback,
// and the TS-480HX records with the channel-2 form like the TS-480SAT.
struct RecorderCase {
    const char* name;
    Family family;
    int kenwood;
    int button;  // Play Back 1 .. 4, then Record Mem 1 .. 4
    const char* start;
    const char* stop;
};

class RecorderForms : public VoiceMessageRoad, public testing::WithParamInterface<RecorderCase> {};

TEST_P(RecorderForms, ButtonsReachTheRadioInItsOwnForm) {
    const RecorderCase& c = GetParam();
    peers::PtyRadio radio(c.family);
    ASSERT_TRUE(radio.ok());
    ASSERT_NO_FATAL_FAILURE(Start(radio, c.kenwood));
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000)) << "the wake-up ends";
    Run(300);
    Forget();
    g_ssbpanel->SendMessage(WM_COMMAND, static_cast<WPARAM>(c.button), 0);
    Run(300);
    const auto started = Fresh();
    EXPECT_EQ(CountOf(started, c.start), 1) << testing::PrintToString(started);
    g_ssbpanel->SendMessage(WM_COMMAND, static_cast<WPARAM>(c.button), 0);
    Run(300);  // a Yaesu's commands go out spaced
    const auto stopped = Fresh();
    EXPECT_EQ(CountOf(stopped, c.stop), 1) << testing::PrintToString(stopped);
}

INSTANTIATE_TEST_SUITE_P(
    Radios, RecorderForms,
    testing::Values(RecorderCase{"Ts990Play", Family::Kenwood, 24, kPlayBack1 + 1, "PB121;", "PB120;"},
                    RecorderCase{"Ts480HxRecord", Family::Kenwood, 7, kRecordMem1, "LM12;", "LM10;"},
                    RecorderCase{"Ft950Play", Family::Yaesu, 15, kPlayBack1 + 1, "PB02;", "PB00;"}),
    [](const testing::TestParamInfo<RecorderCase>& i) { return std::string(i.param.name); });

}  // namespace
