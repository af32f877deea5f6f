// The two-radio switch (OTRSP) and the panadapter programs on logging ports, each on a pseudo-terminal
// driven through the program's own serial code: the switch's commands and echoes, the Perseus receiver
// program's CI-V frames both ways, and the audio-source texts of a direct panadapter.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "peers/pty_logger.h"
#include "platform/strprintf.h"
#include "radio/command/mode_commands.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"

namespace {

std::string Bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += static_cast<char>(b);
    return s;
}

class LinkPorts : public RadioRoadTest {
  protected:
    void OpenStation(const std::string& extra, const std::string& kenwood = "21") {
        ASSERT_TRUE(radio.ok());
        ASSERT_TRUE(port1.ok());
        ASSERT_TRUE(port2.ok());
        radio_ = &radio;
        Open("[OPERATING STATUS]\nKENWOOD=" + kenwood + "\nTHP=1\nTHP LOG=1\n" + extra +
             "[INTERFACE]\nCOMPORT=" + radio.path() + "\nTHP COMPORT=" + port1.path() +
             "\nTHP2 COMPORT=" + port2.path() + "\n");
        Run(300);
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
        ASSERT_NE(g_swlpanel, nullptr);
        port1.Collect(20);
        port2.Collect(20);
        startBytes1 = port1.Raw();
        port1.Clear();
        port2.Clear();
    }
    // The program reads what the peer sent and answers; the answer comes back.
    std::string Exchange(peers::PtyLogger& peer, const std::string& bytes, int ms = 60) {
        peer.Clear();
        peer.Send(bytes);
        Run(ms);
        peer.Collect(30);
        return peer.Raw();
    }
    // The answer of the command's own kind (other reports may come in between).
    std::string Reply(peers::PtyLogger& peer, const std::string& command) {
        Exchange(peer, command);
        for (const auto& t : peer.Texts())
            if (t.compare(0, 2, command, 0, 2) == 0) return t;
        return "";
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
    peers::PtyLogger port1;
    peers::PtyLogger port2;
    std::string startBytes1;  // what the first logging port heard while the program started
};

class Otrsp : public LinkPorts {
  protected:
    void SetUp() override {
        LinkPorts::SetUp();
        OpenStation("OTRSP THP=2\nF6K OTRSP DELAY=20\n");
    }
};

TEST_F(Otrsp, TransmitMovesToTheOtherSliceOnlyWhenItIsNotThereAlready) {
    g_swlpanel->m_split = 1;
    EXPECT_EQ(Exchange(port2, "TX1\r"), "TX1\r");
    EXPECT_EQ(CountPrefix("SetF6000TX slice"), 1);
    g_swlpanel->m_split = 0;
    EXPECT_EQ(Exchange(port2, "TX1\r"), "TX1\r");
    EXPECT_EQ(CountPrefix("SetF6000TX slice"), 1);  // only the echo
    EXPECT_EQ(Exchange(port2, "TX2\r"), "TX2\r");
    EXPECT_EQ(CountPrefix("SetF6000TX slice"), 2);
}

TEST_F(Otrsp, ReceiveSelectionsAreKeptAndReported) {
    struct Case {
        const char* command;
        const char* echo;
        char rx;
        char stereo;
        const char* query;
    } cases[] = {
        {"RX2\r", "RX2\r", '2', 0, "RX2\r"},
        {"rx1s\r", "RX1S\r", '1', 'S', "RX1S\r"},
        {"RX2R\r", "RX2R\r", '2', 'R', "RX2R\r"},
        {"RX1\r", "RX1\r", '1', 0, "RX1\r"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Exchange(port2, c.command), c.echo) << c.command;
        EXPECT_EQ(g_otrsprx, c.rx) << c.command;
        EXPECT_EQ(g_otrspstereo, c.stereo) << c.command;
        EXPECT_EQ(Exchange(port2, "?RX\r"), c.query) << c.command;
    }
    g_swlpanel->m_split = 1;
    EXPECT_EQ(Exchange(port2, "?TX\r"), "TX2\r");
}

// The slices' receive audio as the program sets it, "slice mute" pairs in their order.
std::vector<std::string> AudioSettings(const std::vector<std::string>& trace, size_t from) {
    std::vector<std::string> out;
    const std::string key = "SetF6000Audio slice ";
    for (size_t i = from; i < trace.size(); ++i) {
        const std::string& l = trace[i];
        if (l.rfind(key, 0) != 0) continue;
        const size_t comma = l.find(", g_bound");
        out.push_back(l.substr(key.size(), comma - key.size()));
    }
    return out;
}

TEST_F(Otrsp, ReceiveSelectionsSetEachSlicesAudio) {
    struct Case {
        const char* command;
        std::vector<std::string> audio;
    } cases[] = {
        {"RX2\r", {"0, mute 1", "1, mute 0"}},
        {"RX1\r", {"1, mute 1", "0, mute 0"}},
        {"RX1S\r", {"0, mute 0", "1, mute 0"}},
        {"RX2R\r", {"0, mute 0", "1, mute 0"}},
    };
    for (const auto& c : cases) {
        const size_t from = Trace().size();
        EXPECT_EQ(Exchange(port2, c.command), c.command);
        EXPECT_EQ(AudioSettings(Trace(), from), c.audio) << c.command;
    }
}

TEST_F(Otrsp, AfterTheTransmitMovesTheSelectedReceiveAudioComesBack) {
    struct Case {
        const char* select;
        int split;
        const char* transmit;
        std::vector<std::string> audio;
    } cases[] = {
        {"RX2\r", 0, "TX2\r", {"0, mute 1", "1, mute 1", "1, mute 0"}},
        {"RX1\r", 1, "TX1\r", {"0, mute 1", "1, mute 1", "0, mute 0"}},
        {"RX2S\r", 0, "TX2\r", {"0, mute 1", "1, mute 1", "0, mute 0", "1, mute 0"}},
    };
    for (const auto& c : cases) {
        g_swlpanel->m_split = 0;
        Exchange(port2, c.select);
        g_swlpanel->m_split = c.split;
        const size_t from = Trace().size();
        EXPECT_EQ(Exchange(port2, c.transmit, 200), c.transmit) << c.select;
        EXPECT_EQ(AudioSettings(Trace(), from), c.audio) << c.select;
    }
}

TEST_F(Otrsp, AStereoSelectionRestoresTheSidetoneAfterFourHundredMilliseconds) {
    g_sidetone = 37;
    Exchange(port2, "RX1S\r");
    const int before = Count("Timersidetone");
    Run(450);
    EXPECT_EQ(Count("Timersidetone"), before + 1);
}

TEST_F(Otrsp, ACommandCutAnywhereIsRunOnceWhenItsEndArrives) {
    const std::string command = "RX2S\r";
    for (size_t cut = 1; cut < command.size(); ++cut) {
        g_otrsprx = '1';
        port2.Clear();
        port2.Send(command.substr(0, cut));
        Run(40);
        EXPECT_EQ(g_otrsprx, '1') << cut;
        EXPECT_EQ(Exchange(port2, command.substr(cut)), "RX2S\r") << cut;
        EXPECT_EQ(g_otrsprx, '2') << cut;
    }
}

TEST_F(Otrsp, UnknownAndOverlongTextIsDroppedWithoutAnAnswer) {
    EXPECT_EQ(Exchange(port2, "XYZ\rRX3\rTX\r"), "");
    EXPECT_EQ(Exchange(port2, std::string(150, 'A')), "");
    // The overlong tail is gone: the next command is read on its own.
    EXPECT_EQ(Exchange(port2, "RX2\r"), "RX2\r");
}

TEST_F(Otrsp, TheSwitchPortNeverHearsTheRadioEcho) {
    port2.Clear();
    radio_freq = 7.05;
    thplog();
    port1.Collect(30);
    port2.Collect(30);
    EXPECT_NE(port1.Raw().find("FA00007050000;"), std::string::npos);
    EXPECT_EQ(port2.Raw(), "");
}

class Perseus : public LinkPorts {
  protected:
    void SetUp() override {
        LinkPorts::SetUp();
        OpenStation("PERSEUS PAN=1\n");
    }
    std::string Sent(const std::function<void()>& action) {
        port1.Clear();
        action();
        port1.Collect(40);
        return port1.Raw();
    }
};

TEST_F(Perseus, FilterFramesCarryTheWidthClassAndEdges) {
    g_filtertable[5].width = 2400;
    g_filtertable[6].width = 6000;
    g_rxfilter = 5;
    g_mode = MODE_USB;
    g_samsideband = 0;
    EXPECT_EQ(Sent(SendPerseusFilter), Bytes({0xFE, 0xFE, 0xE1, 0xE0, 0x70, 0x04, 0x03, 0x50, 0x00, 0x00,
                                              0xAA, 0x50, 0x24, 0x00, 0xFD}));
    g_rxfilter = 6;
    g_mode = MODE_AM;
    g_samsideband = 2;
    EXPECT_EQ(Sent(SendPerseusFilter),
              Bytes({0xFE, 0xFE, 0xE1, 0xE0, 0x70, 0x04, 0x02, 0x00, 0x30, 0x00, 0xAA, 0x00, 0x15, 0xFD}));
    g_mode = MODE_USB;
    EXPECT_EQ(Sent(SendPerseusFilter), "");  // same filter and sideband: nothing, even after a mode change
}

// The filter chosen in the settings file reaches the receiver program at start; a filter of exactly 400 Hz
// is still in the fifth width class.
TEST_F(LinkPorts, APerseusFilterOfFourHundredHertzIsInTheFifthWidthClass) {
    OpenStation("PERSEUS PAN=1\nRX FILTER=9\n");  // row 9 of the Kenwood table: "400 Hz"
    const std::string head = Bytes({0xFE, 0xFE, 0xE1, 0xE0, 0x70, 0x04});
    const size_t at = startBytes1.find(head);
    ASSERT_NE(at, std::string::npos);
    ASSERT_GT(startBytes1.size(), at + head.size());
    EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(startBytes1[at + head.size()])), 5);
}

// The receiver program is asked for its frequency (read command 03) on its own, every eleventh 250 ms tick.
TEST_F(Perseus, TheReceiverIsAskedForItsFrequency) {
    port1.Clear();
    Run(3200);
    port1.Collect(40);
    EXPECT_NE(port1.Raw().find(Bytes({0xFE, 0xFE, 0xE1, 0xE0, 0x03, 0xFD})), std::string::npos);
}

TEST_F(Perseus, FrequencyAndModeFrames) {
    EXPECT_EQ(Sent([] { SendPerseusFreq(14.074); }),
              Bytes({0xFE, 0xFE, 0xE1, 0xE0, 0x05, 0x00, 0x40, 0x07, 0x14, 0x00, 0xFD}));
    struct Case {
        char mode;
        int code;
    } cases[] = {{MODE_AM, 0x02},    {MODE_USB, 0x01}, {MODE_RTTY2, 0x01}, {MODE_CW, 0x03},
                 {MODE_CWR, 0x03},   {MODE_FM, 0x05},  {MODE_RTTY, 0x04},  {MODE_SAM, 0x06},
                 {MODE_RTTYR, 0x08}, {MODE_LSB, 0x00}, {MODE_RTTY2R, 0x00}};
    for (const auto& c : cases)
        EXPECT_EQ(Sent([&] { SendPerseusMode(c.mode); }), Bytes({0xFE, 0xFE, 0xE1, 0xE0, 0x06, c.code, 0xFD}))
            << c.mode;
}

// The audio source frame: 0 for the radio's audio, 1 for the receiver's.
TEST_F(Perseus, TheAudioSourceFrameNamesTheRadioOrTheReceiver) {
    g_sdraudio = 1;
    g_dual = 1;
    const struct {
        int source;
        int byte;
    } rows[] = {{1, 0x01}, {0, 0x00}, {5, 0x01}, {6, 0x00}};
    for (const auto& r : rows) {
        EXPECT_EQ(Sent([&] { SetAudioSource(r.source); }),
                  Bytes({0xFE, 0xFE, 0xE1, 0xE0, 0x70, 0x05, r.byte, 0xFD}))
            << r.source;
    }
}

// A mode change tells the receiver program the audio source only inside a ham band.
TEST_F(Perseus, AModeChangeSetsTheAudioSourceOnlyInsideAHamBand) {
    g_sdraudio = 1;
    g_dual = 0;
    const std::string audio = Bytes({0xFE, 0xFE, 0xE1, 0xE0, 0x70, 0x05});
    const struct {
        double mhz;
        char mode;
        bool told;
    } rows[] = {{9.5, MODE_AM, false}, {14.1, MODE_USB, true}, {9.6, MODE_LSB, false}, {7.05, MODE_CW, true}};
    for (const auto& r : rows) {
        const std::string sent = Sent([&] {
            radio_freq = r.mhz;
            g_mode = r.mode;
            thplog();
        });
        EXPECT_EQ(sent.find(audio + Bytes({0x00, 0xFD})) != std::string::npos, r.told) << r.mhz;
        EXPECT_EQ(sent.find(audio) != std::string::npos, r.told) << r.mhz;
    }
}

// The operator cannot turn the SDR audio on here: back on receive after a transmission, the receiver
// program's audio source is left as it is.
TEST_F(Perseus, BackOnReceiveTheAudioSourceIsLeftAlone) {
    const std::string audio = Bytes({0xFE, 0xFE, 0xE1, 0xE0, 0x70, 0x05});
    radio.Inject("TX0;");
    Run(100);
    ASSERT_EQ(g_transmitting, 1);
    port1.Clear();
    radio.Inject("RX;");
    Run(1500);
    ASSERT_EQ(g_transmitting, 0) << "the next S-meter report brings the program back to receive";
    port1.Collect(40);
    EXPECT_EQ(port1.Raw().find(audio), std::string::npos);
}

// A transceive frame reporting hz, the two lowest digits first.
std::string Transceive(long long hz) {
    std::string f = Bytes({0xFE, 0xFE, 0xE0, 0xE1, 0x00});
    for (int i = 0; i < 5; ++i) {
        const int pair = static_cast<int>(hz % 100);
        f += static_cast<char>(((pair / 10) << 4) | (pair % 10));
        hz /= 100;
    }
    return f + static_cast<char>(0xFD);
}

TEST_F(Perseus, ATransceiveFrameCutAnywhereRetunesVfoA) {
    g_step = 1000;
    Run(1500);  // the tuning lock of the start ends
    Exchange(port1, Transceive(7100000), 40);
    EXPECT_EQ(Hz(radio_freq), 7100000);
    EXPECT_EQ(Count("per new vfoa 7.100000"), 1);
    for (size_t cut = 1; cut < 11; ++cut) {
        Run(3000);  // the tuning lock ends
        const long long hz = 7100000 + 1000 * static_cast<long long>(cut);
        const std::string frame = Transceive(hz);
        port1.Send(frame.substr(0, cut));
        Run(30);
        EXPECT_EQ(Hz(radio_freq), hz - 1000) << cut;
        port1.Send(frame.substr(cut));
        Run(30);
        EXPECT_EQ(Hz(radio_freq), hz) << cut;
    }
}

// With the second receiver on, a frequency from the receiver program moves VFO B, not VFO A, and both
// VFOs are told to the logging ports again.
TEST_F(Perseus, InDualWatchAFrequencyFromTheReceiverMovesVfoBAndRetellsVfoA) {
    g_step = 1000;
    Run(1500);
    testsupport::ClickFace(g_swlpanel->Button(IDC_DUAL));
    Run(3000);
    ASSERT_EQ(g_swlpanel->m_DualButton->GetBiState(), 1);
    const long long vfoA = Hz(radio_freq);
    port2.Collect(30);
    port2.Clear();
    Exchange(port1, Transceive(14260000), 40);
    Run(2500);  // past the tuning lock
    port2.Collect(30);
    EXPECT_NE(Hz(g_swlpanel->VfoB()), 14250000);
    EXPECT_EQ(Hz(radio_freq), vfoA);
    EXPECT_NE(port2.Raw().find(strprintf("FA%011lld;", vfoA)), std::string::npos) << port2.Raw();
}

// Both frequency frames of the receiver program, the transceive frame (command 00) and the frequency reply
// (command 03), retune the radio's VFO A.
TEST_F(LinkPorts, BothFrequencyFramesOfTheReceiverProgramRetuneTheRadio) {
    OpenStation("PERSEUS PAN=1\nSTEP=1000\n");
    Run(1500);  // the tuning lock of the start ends
    const struct {
        int command;
        long long hz;
    } rows[] = {{0x00, 7100000}, {0x03, 7120000}};
    for (const auto& r : rows) {
        std::string frame = Transceive(r.hz);
        frame[4] = static_cast<char>(r.command);
        Exchange(port1, frame, 40);
        Run(3000);  // past the tuning lock
        EXPECT_EQ(radio.FrequencyA(), r.hz) << r.command;
    }
}

TEST_F(Perseus, FramesThatAreNotFrequenciesAreDropped) {
    g_step = 1000;
    Run(1500);
    const std::string bad[] = {
        Bytes({0xFE, 0xFE, 0xE0, 0xE1, 0x00, 0x0A, 0x00, 0x10, 0x07, 0x00, 0xFD}),  // not BCD
        Bytes({0xFE, 0xFE, 0xE0, 0xE1, 0x00, 0x00, 0x10, 0xFD}),                    // too short
        Bytes({0xFE, 0xFE, 0xE1, 0xE0, 0x00, 0x00, 0x00, 0x10, 0x07, 0x00, 0xFD}),  // our own frame
        Bytes({0xFE, 0xFE, 0xE0, 0xE1, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0xFD}),  // 1000 MHz
        Bytes({0xFE, 0xFE, 0x00, 0xE0, 0x00, 0x00, 0x00, 0x10, 0x07, 0x00, 0xFD}),  // broadcast from E0
    };
    // Whichever frequency the start settled on (the radio's, or ours when the first panel push won the
    // race with its answer) must survive every bad frame.
    const long long before = Hz(radio_freq);
    for (const auto& b : bad) {
        Exchange(port1, b, 40);
        EXPECT_EQ(Hz(radio_freq), before);
    }
}

class Playback : public LinkPorts {
  protected:
    void SetUp() override {
        LinkPorts::SetUp();
        OpenStation("");
    }
};

TEST_F(Playback, PbPlaysAndStopsAVoiceMemoryOnTheRadioWithoutAnAnswer) {
    // What the radio gets for each command of the logging program: play memory n, and the stop.
    struct Case {
        const char* command;
        const char* radioGets;
    } cases[] = {{"PB2;", "PB2;"}, {"PB0;", "PB0;"}, {"PB4;", "PB4;"}, {"PB0;", "PB0;"}};
    for (const auto& c : cases) {
        Forget();
        const std::string answer = Exchange(port1, c.command);
        Run(100);
        EXPECT_EQ(answer.find("PB"), std::string::npos) << c.command;
        const auto got = Only(Fresh(), "PB");
        EXPECT_NE(std::find(got.begin(), got.end(), c.radioGets), got.end()) << c.command;
    }
    Forget();
    Exchange(port1, "PB7;");
    Run(100);
    for (const auto& cmd : Only(Fresh(), "PB")) EXPECT_EQ(cmd, "PB;") << "no memory 7 to play";
}

// A TS-990S names the memory in its stop: a stop that comes before any memory was played here stops the
// first.
class PlaybackOnATs990 : public LinkPorts {};

TEST_F(PlaybackOnATs990, AStopBeforeAnyPlayNamesTheFirstMemory) {
    ASSERT_NO_FATAL_FAILURE(OpenStation("", "24"));  // a TS-990S
    Forget();
    Exchange(port1, "PB0;");
    Run(100);
    const auto got = Only(Fresh(), "PB");
    EXPECT_NE(std::find(got.begin(), got.end(), "PB110;"), got.end()) << ::testing::PrintToString(got);
}

TEST_F(Playback, FilterAndPassbandQueriesAreAnsweredFromTheFilterTable) {
    g_rxfilter = 3;
    g_filtertable[3].width = 2400;
    EXPECT_EQ(Reply(port1, "BW;"), "BW0240;");
    EXPECT_EQ(Reply(port1, "FW;"), "FW0240;");
    g_mode = MODE_USB;
    pbtactive = 0;
    EXPECT_EQ(Reply(port1, "IS;"), "IS 1500;");
    g_mode = MODE_CW;
    g_bfo = 700;
    EXPECT_EQ(Reply(port1, "IS;"), "IS 0700;");
}

class DirectPan : public LinkPorts {
  protected:
    void SetUp() override {
        LinkPorts::SetUp();
        OpenStation("LPPAN DIRECT=1\n");
    }
};

TEST_F(DirectPan, TheAudioSourceIsToldAsZzma) {
    g_sdraudio = 1;
    port1.Clear();
    SetAudioSource(6);
    port1.Collect(30);
    EXPECT_NE(port1.Raw().find("ZZMA1;"), std::string::npos) << port1.Raw();
    port1.Clear();
    SetAudioSource(0);
    port1.Collect(30);
    EXPECT_NE(port1.Raw().find("ZZMA1;"), std::string::npos) << port1.Raw();
    port1.Clear();
    g_dual = 1;
    SetAudioSource(1);
    port1.Collect(30);
    EXPECT_NE(port1.Raw().find("ZZMA0;"), std::string::npos) << port1.Raw();
}

TEST_F(DirectPan, ARequestForTheReceiversAudioIsAnsweredAfterEightHundredMilliseconds) {
    g_sdraudio = 1;
    g_dual = 1;
    port1.Clear();
    SetAudioSource(4);
    Run(300);
    port1.Collect(20);
    EXPECT_EQ(port1.Raw().find("ZZMA"), std::string::npos);
    Run(600);
    port1.Collect(30);
    EXPECT_NE(port1.Raw().find("ZZMA0;"), std::string::npos) << port1.Raw();
}

TEST_F(DirectPan, SplitIsReportedAsTheSecondReceiverState) {
    g_maxpanwidth = 96;
    radio_freq = 14.2;
    OPP_radio_freq = 14.21;
    g_split = 1;
    port1.Clear();
    SendMultiRxState();
    port1.Collect(30);
    EXPECT_NE(port1.Raw().find("ZZMU1;"), std::string::npos);
    OPP_radio_freq = 14.3;
    port1.Clear();
    SendMultiRxState();
    port1.Collect(30);
    EXPECT_NE(port1.Raw().find("ZZMU0;"), std::string::npos);
}

}  // namespace
