// The Omni VII's network audio through the program's real sockets: the radio's receive audio relayed to
// the sound-card program with its sequence gaps counted, audio from any other host dropped without starting
// anything, the sound-card program looked for only beside this program, its replies taken only from this
// computer, its settings file in the working folder, and the stream command the housekeeping sends.
#include "net/net_audio.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "net/net_radios.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "peers/tentec_radio.h"
#include "peers/udp_peer.h"
#include "platform/event_pump.h"
#include "platform/input_sim.h"
#include "platform/process.h"
#include "platform/strprintf.h"
#include "radio/command/power_commands.h"
#include "radio/command/radio_command.h"
#include "radio/command/tentec_queue.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/main_window_fixture.h"
#include "support/peer_clock.h"
#include "support/ui_script.h"

namespace {

constexpr int kPassCode = 0x2345;

// A receive-audio datagram: two header bytes, the sequence number high byte first, a little audio.
std::string Audio(int seq) {
    std::string d = "\x01\x02";
    d += static_cast<char>((seq >> 8) & 0xFF);
    d += static_cast<char>(seq & 0xFF);
    d += std::string(40, '\x55');
    return d;
}

class NetAudio : public PeerClockTest<MainWindowTest> {
  protected:
    void OpenOmni(int dspVersion = 1020, const std::string& operatingStatus = "") {
        port = peers::FreeUdpPort();
        // The radio reports the same firmware as the settings, as a real one would after its wake-up.
        radio =
            std::make_unique<peers::UdpOmni>(port, kPassCode, "VER " + std::to_string(dspVersion) + "-588");
        ASSERT_TRUE(radio->ok());
        soundcard = std::make_unique<peers::UdpPeer>("127.0.0.1", port + 100);
        ASSERT_TRUE(soundcard->ok());
        Open("[OPERATING STATUS]\nOMNI7=2\nRADIO IP=127.0.0.2\nPORT=" + std::to_string(port) +
             "\nPASS CODE=" + std::to_string(kPassCode) + "\nDSP VERSION=" + std::to_string(dspVersion) +
             "\n" + operatingStatus + "[SPECIAL]\nTRACE=3\n");
        Run(50);
    }
    // Tells the radio to start (the first "I" command moves the link on), as the program does.
    void StartLink() {
        SendToRadio("I1\r", 3);
        Run(50);
        ASSERT_EQ(g_omnilinkstate, 3);
    }
    void Settle() override {
        for (int i = 0; i < 3; ++i) {
            platform::PumpEvents(1);
            radio->Pump();
        }
        platform::PumpEvents(1);
        soundcard->poll();
    }
    // Datagrams relayed to the sound-card program that are not two-byte messages.
    std::vector<std::string> Relayed() const {
        std::vector<std::string> out;
        for (const auto& d : soundcard->datagrams())
            if (d.size() != 2) out.push_back(d);
        return out;
    }
    int port = 0;
    std::unique_ptr<peers::UdpOmni> radio;
    std::unique_ptr<peers::UdpPeer> soundcard;
};

TEST_F(NetAudio, ReceiveAudioIsRelayedAndASequenceGapIsCountedOnce) {
    OpenOmni();
    StartLink();
    peers::UdpPeer sender("127.0.0.2");  // the radio's address
    const unsigned int losses = g_losscount;
    for (int seq : {7, 8, 10}) sender.sendRaw(Audio(seq), port + 2);
    Run(50);
    EXPECT_EQ(Relayed(), (std::vector<std::string>{Audio(7), Audio(8), Audio(10)})) << "relayed unchanged";
    EXPECT_EQ(g_losscount - losses, 1u);
    EXPECT_EQ(CountPrefix("bad seq seqnum 10, last 8"), 1);
    EXPECT_EQ(g_lastaudioseq, 10);
    // The first datagram asks the sound-card program for its version and gives it the PC volume.
    bool asked = false;
    for (const auto& d : soundcard->datagrams()) asked = asked || d == std::string("\x05\x00", 2);
    EXPECT_TRUE(asked);
}

// Receive audio still arriving keeps the command link's retries at 10 or below, so a radio that is slow to
// confirm but sends audio is not reset for the retry limit.
TEST_F(NetAudio, ArrivingAudioHoldsTheCommandRetriesAtTen) {
    OpenOmni();
    StartLink();
    peers::UdpPeer sender("127.0.0.2");  // the radio's address
    radio->Hold(true);
    SendToRadio("I1\r", 3);  // waits for its confirmation
    Run(10);
    g_qretries = 20;
    sender.sendRaw(Audio(1), port + 2);
    ASSERT_TRUE(peers::PumpUntil([&] {
        Settle();
        return Relayed().size() == 1;
    }));
    RetryVerifiedQueue();
    EXPECT_EQ(CountPrefix("retry limit 20"), 0);
    EXPECT_LE(g_qretries, 11);
    // Without audio since, the next retries count on up to the limit.
    for (int i = 0; i < 12 && CountPrefix("retry limit 20") == 0; ++i) RetryVerifiedQueue();
    EXPECT_EQ(CountPrefix("retry limit 20"), 1);
}

TEST_F(NetAudio, TheSequenceWrapsWithoutAGap) {
    OpenOmni();
    StartLink();
    peers::UdpPeer sender("127.0.0.2");
    const unsigned int losses = g_losscount;
    for (int seq : {65534, 65535, 0, 1}) sender.sendRaw(Audio(seq), port + 2);
    Run(50);
    EXPECT_EQ(Relayed().size(), 4u);
    EXPECT_EQ(g_losscount - losses, 0u);
}

TEST_F(NetAudio, AudioFromAnotherHostIsDroppedAndStartsNothing) {
    OpenOmni(1040);
    StartLink();
    peers::UdpPeer stranger("127.0.0.3");
    const unsigned int datagrams = g_datagramcount;
    stranger.sendRaw(Audio(1), port + 2);
    Run(50);
    EXPECT_TRUE(soundcard->datagrams().empty());
    EXPECT_EQ(g_datagramcount, datagrams);
    EXPECT_EQ(CountPrefix("audio datagram from 127.0.0.3:"), 1);
    EXPECT_EQ(CountPrefix("sound-card program"), 0) << "no start was even tried";
    EXPECT_EQ(g_vexascstarted, 0);

    // The radio's own audio is what starts the sound-card program (looked for beside this program).
    peers::UdpPeer sender("127.0.0.2");
    sender.sendRaw(Audio(2), port + 2);
    Run(50);
    EXPECT_EQ(Count("sound-card program " + platform::ExecutableDir() + "/vexasc4 not available"), 1);
    EXPECT_EQ(Relayed().size(), 1u);
}

TEST_F(NetAudio, BeforeTheRadioWasToldToStartAudioOnlyRestartsTheStreams) {
    OpenOmni();
    Run(50);
    g_omnilinkstate = 2;  // the link is open but the radio has not been told to start since
    const int before = Count("Send T command 2A 54 05 03 0D ");
    peers::UdpPeer sender("127.0.0.2");
    sender.sendRaw(Audio(3), port + 2);
    Run(50);
    EXPECT_TRUE(Relayed().empty());
    EXPECT_EQ(g_linkreset, 1);
    EXPECT_GE(Count("Send T command 2A 54 05 03 0D "), 2) << "the start command, at least twice";
    EXPECT_EQ(Count("Send T command 2A 54 05 03 0D ") - before, 2) << "the datagram restarts the streams twice";
}

TEST(SoundCardProgram, ChosenByFirmwareAndOptionsAlwaysBesideThisProgram) {
    const struct {
        int version, debug, old;
        const char* name;
    } cases[] = {{1040, 0, 0, "vexasc4"}, {1036, 0, 0, "vexasc4"}, {1040, 0, 1, "vexasc3"},
                 {1030, 0, 0, "vexasc3"}, {1020, 0, 0, ""},        {1040, 1, 0, ""},
                 {1024, 0, 0, "vexasc3"}, {1023, 0, 0, ""}};
    for (const auto& c : cases) {
        g_dspversion = c.version;
        g_debugsound = c.debug;
        g_oldsound = c.old;
        const std::string want = *c.name ? platform::ExecutableDir() + "/" + c.name : "";
        EXPECT_EQ(SoundCardProgram(), want) << c.version << " " << c.debug << " " << c.old;
        if (!want.empty()) {
            EXPECT_EQ(want[0], '/') << "an absolute path";
        }
    }
}

TEST_F(NetAudio, TheSoundCardSettingsFileIsWrittenInTheWorkingFolder) {
    OpenOmni();
    WriteVexascIni();
    const std::string ini = dir.read("vexasc.ini");
    EXPECT_NE(ini.find("[StartUp]\nPORT=" + std::to_string(port) + "\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("[SPECIAL]\nTRACE=1\n"), std::string::npos) << ini;
}

// Stopping the network audio tells the sound-card program to stop and leaves its settings file written.
TEST_F(NetAudio, StoppingTheAudioWritesTheSoundCardSettingsFile) {
    OpenOmni();
    StartLink();
    dir.write("vexasc.ini", "");
    g_mainwin->SendMessage(WM_COMMAND, 1524, 0);
    Run(20);
    const std::string ini = dir.read("vexasc.ini");
    EXPECT_NE(ini.find("[StartUp]\nPORT=" + std::to_string(port) + "\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("[SPECIAL]\nTRACE=1\n"), std::string::npos) << ini;
    EXPECT_EQ(g_omnilinkstate, 1);
}

// Closing the program tells the sound-card program to stop, as stopping the audio does, and leaves its
// settings file written.
TEST_F(NetAudio, ClosingTheProgramStopsTheSoundCardProgram) {
    OpenOmni();
    StartLink();
    dir.write("vexasc.ini", "");
    soundcard->poll();
    const size_t before = soundcard->datagrams().size();
    g_mainwin->SendMessage(WM_CLOSE);
    ASSERT_TRUE(RunUntil([] { return g_mainwin == nullptr; }, 10000));
    Settle();
    std::vector<std::string> after(soundcard->datagrams().begin() + static_cast<long>(before),
                                   soundcard->datagrams().end());
    EXPECT_EQ(after, (std::vector<std::string>{std::string("\x01\x00", 2), std::string("\x0a\x00", 2)}));
    const std::string ini = dir.read("vexasc.ini");
    EXPECT_NE(ini.find("[StartUp]\nPORT=" + std::to_string(port) + "\n"), std::string::npos) << ini;
}

TEST_F(NetAudio, SoundCardDatagramsAreTakenOnlyFromThisComputer) {
    OpenOmni();
    StartLink();
    peers::UdpPeer stranger("127.0.0.2");
    stranger.sendRaw("\x2a", port + 102);
    Run(50);
    EXPECT_EQ(g_vexascversion, 0);
    EXPECT_EQ(Count("sound-card datagram not from this computer, dropped"), 1);

    peers::UdpPeer local("127.0.0.1");
    local.sendRaw("\x2a", port + 102);
    local.sendRaw("V\x14", port + 102);
    Run(50);
    EXPECT_EQ(g_vexascversion, 42);
    EXPECT_EQ(g_vexascrequests, 100) << "the version requests end";
    EXPECT_EQ(g_soundversion, "Sound Card VERSION 42");
    std::string shown;
    {
        testsupport::DialogScript about([&](CDialog& d) {
            d.GetDlgItemText(3247, shown);
            d.EndDialog(IDOK);
        });
        g_mainwin->SendMessage(WM_COMMAND, 511, 0);
    }
    EXPECT_EQ(shown, "Sound Card VERSION 42") << "the About box shows it";
    EXPECT_EQ(g_vexasc.volume, 20);

    // Transmit audio goes to the radio only while the transmitter is keyed on the network.
    const std::string audio(64, '\x11');
    local.sendRaw(audio, port + 102);
    Run(50);
    EXPECT_EQ(CountPrefix("good TRIP send"), 0);
    g_pttstate = 1;
    local.sendRaw(audio, port + 102);
    Run(50);
    EXPECT_EQ(CountPrefix("good TRIP send"), 1);
}

TEST_F(NetAudio, TheStreamCommandFollowsTransmitModeAndOptions) {
    OpenOmni(1020);
    StartLink();
    const struct {
        int ripok, notrip, ptt;
        char mode;
        int modeByte;
    } cases[] = {{1, 0, 0, MODE_USB, 1}, {1, 1, 1, MODE_CW, 4}, {1, 1, 1, MODE_USB, 8},
                 {1, 0, 1, MODE_USB, 4}, {0, 0, 1, MODE_CW, 4}, {0, 0, 1, MODE_USB, 8},
                 {0, 0, 0, MODE_USB, 0}};
    for (const auto& c : cases) {
        g_ripok = c.ripok;
        g_notrip = c.notrip;
        g_pttstate = c.ptt;
        g_mode = c.mode;
        // The flags byte: compression of both streams (on by default) while "RIP OK" is on.
        const std::string want =
            "Send T command 2A 54 " + strprintf("%02X %02X 0D ", c.modeByte, c.ripok ? 3 : 0);
        const int before = Count(want);
        const int all = CountPrefix("Send T command 2A 54 ");
        sendptt();
        EXPECT_EQ(Count(want) - before, 1) << c.ripok << c.notrip << c.ptt << c.mode;
        EXPECT_EQ(CountPrefix("Send T command 2A 54 ") - all, 1);
    }
}

// The panel's network-audio button lights while the operator holds the PTT button and goes dark again
// when he lets go, with receive audio on.
TEST_F(NetAudio, TheAudioButtonLightsOnlyWhileTheOperatorTransmits) {
    OpenOmni(1020, "RIP OK=1\n");
    StartLink();
    CWnd* ptt = g_swlpanel->Button(IDC_PTT);
    CBiStateButton* audio = g_swlpanel->Button(2615);
    ASSERT_NE(ptt, nullptr);
    ASSERT_NE(audio, nullptr);
    CRect r;
    ptt->GetClientRect(&r);
    const CPoint centre(r.Width() / 2, r.Height() / 2);
    platform::SimulateMouse(ptt, WM_LBUTTONDOWN, centre);
    Run(50);
    EXPECT_TRUE(audio->IsWindowVisible());
    EXPECT_EQ(audio->GetBiState(), 1) << "transmitting";
    platform::SimulateMouse(ptt, WM_LBUTTONUP, centre);
    Run(50);
    EXPECT_TRUE(audio->IsWindowVisible());
    EXPECT_EQ(audio->GetBiState(), 0) << "receiving again";
}

// The sound-card program's parameters: each goes out as [command, value] in its order while the
// program's own report of it differs, and no more once the report agrees; the audio directions follow
// transmit, mode and the reports.
TEST_F(NetAudio, EachSoundCardParameterIsSentUntilItsReportAgrees) {
    OpenOmni(1040);
    StartLink();
    g_vexascstarted = 1;  // as if this program had started it
    g_oldsound = 0;
    g_pcmicgain = 30;
    g_omni7latency = 400;
    g_ripok = 1;
    g_notrip = 0;
    g_pttstate = 0;
    g_mode = MODE_USB;
    auto msg = [](int command, int value) {
        return std::string{static_cast<char>(command), static_cast<char>(value)};
    };
    size_t seen = 0;
    auto pass = [&] {
        sendptt();
        Run(30);
        std::vector<std::string> out;
        for (; seen < soundcard->datagrams().size(); ++seen)
            if (soundcard->datagrams()[seen].size() == 2) out.push_back(soundcard->datagrams()[seen]);
        return out;
    };
    auto report = [&](char c, int value) {
        ASSERT_TRUE(soundcard->sendRaw(std::string{c, static_cast<char>(value)}, port + 102));
    };
    // Firmware 1040: both compressions and the audio option forced on, the latency sent in 100 ms units.
    const struct {
        int command, value;
        char report;
        int reported;  // as the sound-card program says it
    } rows[] = {
        {21, 30, 'M', 31},  // PC microphone gain, reported one higher
        {22, 4, 'N', 4},    // latency 400 ms
        {6, 1, '6', '1'},   // receive compression
        {11, 1, '+', '1'},  // audio option
        {13, 0, '-', '0'},  // transmit monitoring: the panel's "Mon" is off
        {8, 1, '8', '1'},   // transmit compression
    };
    std::vector<std::string> want;
    for (const auto& r : rows) want.push_back(msg(r.command, r.value));
    want.push_back(msg(3, 1));  // receiving: receive audio to the PC follows "RIP OK"
    EXPECT_EQ(pass(), want);

    for (const auto& r : rows) report(r.report, r.reported);
    report('1', '1');  // transmit audio from the PC on, while receiving
    report('3', '0');
    Run(30);
    EXPECT_EQ(pass(), (std::vector<std::string>{msg(3, 1), msg(1, 0)}));

    // Transmitting in USB with the audio option on: receive audio to the PC on while reported off;
    // transmit audio already reported on.
    report('1', '1');
    Run(30);
    g_pttstate = 1;
    EXPECT_EQ(pass(), (std::vector<std::string>{msg(3, 1)}));
    // In CW no transmit audio from the PC, and a receive-audio-on report is answered with off.
    report('3', '1');
    Run(30);
    g_mode = MODE_CW;
    EXPECT_EQ(pass(), (std::vector<std::string>{msg(1, 0), msg(3, 0)}));
    g_pttstate = 0;
}

// From firmware 1036 the audio option is on, which adds one to the transmit mode bytes that carry
// monitoring, and the flags byte carries both compressions whatever "RIP OK" says.
class NetAudioFirmware : public NetAudio, public ::testing::WithParamInterface<int> {};

TEST_P(NetAudioFirmware, TheStreamCommandCarriesTheAudioOptionFromFirmware1036) {
    OpenOmni(GetParam());
    StartLink();
    const struct {
        int ripok, notrip, ptt;
        char mode;
        int modeByte;
    } cases[] = {{1, 0, 0, MODE_USB, 1}, {1, 1, 1, MODE_CW, 4}, {1, 1, 1, MODE_USB, 9},
                 {1, 0, 1, MODE_USB, 5}, {0, 0, 1, MODE_CW, 4}, {0, 0, 1, MODE_USB, 8},
                 {0, 0, 0, MODE_USB, 0}};
    for (const auto& c : cases) {
        g_ripok = c.ripok;
        g_notrip = c.notrip;
        g_pttstate = c.ptt;
        g_mode = c.mode;
        const std::string want = "Send T command 2A 54 " + strprintf("%02X 03 0D ", c.modeByte);
        const int before = Count(want);
        sendptt();
        EXPECT_EQ(Count(want) - before, 1) << c.ripok << c.notrip << c.ptt << c.mode;
    }
    g_pttstate = 0;
}

// From firmware 1036 the sound-card program is told to compress both streams although the operator
// turned "Use Compressed RIP" and "Use Compressed TRIP" off.
TEST_P(NetAudioFirmware, TheSoundCardProgramCompressesBothStreamsFromFirmware1036) {
    OpenOmni(GetParam(), "RIP COMP=0\nTRIP COMP=0\n");
    StartLink();
    g_vexascstarted = 1;  // as if this program had started it
    g_ripok = 1;
    g_pttstate = 0;
    sendptt();
    Run(30);
    bool rxcomp = false, txcomp = false;
    for (const auto& d : soundcard->datagrams()) {
        rxcomp = rxcomp || d == std::string("\x06\x01", 2);
        txcomp = txcomp || d == std::string("\x08\x01", 2);
    }
    EXPECT_TRUE(rxcomp) << "receive compression on";
    EXPECT_TRUE(txcomp) << "transmit compression on";
}

INSTANTIATE_TEST_SUITE_P(Versions, NetAudioFirmware, ::testing::Values(1036, 1040));

// A SteppIR on the radio's accessory port hears the transmit frequency in Hz through the command link:
// eight digits from 10 MHz with length byte 12, seven below it with 11; nothing from 55 MHz.
TEST_F(NetAudio, ASteppirOnTheAccessoryPortFollowsTheTransmitFrequency) {
    OpenOmni(1020);
    StartLink();
    g_steppir = 1;
    g_split = 0;
    auto sentFor = [&](double vfoA, double vfoB, int split) {
        radio_freq = vfoA;
        OPP_radio_freq = vfoB;
        g_split = split;
        const size_t before = radio->Datagrams().size();
        sendptt();
        Run(30);
        std::string found;
        for (size_t i = before; i < radio->Datagrams().size(); ++i) {
            const std::string& d = radio->Datagrams()[i];
            const size_t at = d.find("*E");
            if (at != std::string::npos) found += d.substr(at);
        }
        return found;
    };
    EXPECT_EQ(sentFor(14.2, 7.1, 0), std::string("*E\x0c\x40"
                                                 "AF14200000\r\r"));
    EXPECT_EQ(sentFor(14.2, 7.1, 1), std::string("*E\x0b\x40"
                                                 "AF7100000\r\r"));
    EXPECT_EQ(sentFor(55.0, 55.0, 0), "");
    g_steppir = 0;
    g_split = 0;
}

// A changed speaker or display always-on choice is sent once at the next housekeeping pass, although
// "RIP OK" itself did not change.
TEST_F(NetAudio, AnAlwaysOnChangeIsSentOnceAtTheNextPass) {
    OpenOmni(1020);
    StartLink();
    g_ripok = 1;
    auto sent = [&] {
        radio->Pump();
        int n = 0;
        for (const auto& d : radio->Datagrams()) n += d.find("C2O") != std::string::npos;
        return n;
    };
    sendptt();
    Run(20);
    const int first = sent();
    sendptt();
    Run(20);
    EXPECT_EQ(sent(), first) << "nothing changed: nothing sent";
    g_speakeralwayson = 1;
    g_always_on_changed = 1;
    sendptt();
    Run(20);
    const int changed = sent();
    EXPECT_GT(changed, first);
    EXPECT_EQ(g_always_on_changed, 0);
    sendptt();
    Run(20);
    EXPECT_EQ(sent(), changed) << "sent once: the request is cleared";
}

// Beside the network-audio button the panel shows how many commands the radio has not yet confirmed and
// the share of datagrams that needed no retry.
TEST_F(NetAudio, ThePanelShowsTheUnconfirmedCommandsAndTheLinkQuality) {
    OpenOmni(1020);
    StartLink();
    ASSERT_NE(g_swlpanel, nullptr);
    ASSERT_NE(g_swlpanel->m_NetQualityLabel, nullptr);
    radio->Hold(true);
    for (const char* c : {"I1\r", "I2\r", "I3\r"}) SendToRadio(c, 3);
    Run(20);
    sendptt();
    EXPECT_EQ(g_swlpanel->ControlText(2496), "3");
    EXPECT_EQ(g_swlpanel->m_NetQualityLabel->GetWindowTextString(), "100.00");
    radio->Hold(false);
    radio->ReleaseHeld(false);
    Run(50);
    sendptt();
    EXPECT_EQ(g_swlpanel->ControlText(2496), "0");
}

// With receive audio off the figures still follow the link every second: the commands the radio has not
// confirmed and the share of datagrams that needed no retry.
TEST_F(NetAudio, WithReceiveAudioOffTheFiguresFollowTheLinkEverySecond) {
    OpenOmni(1020, "RIP OK=0\n");
    ASSERT_NE(g_swlpanel, nullptr);
    ASSERT_NE(g_swlpanel->m_NetQualityLabel, nullptr);
    Run(1100);
    EXPECT_EQ(g_swlpanel->ControlText(2496), "0");
    EXPECT_EQ(g_swlpanel->m_NetQualityLabel->GetWindowTextString(), "100.00");
    // The radio stops confirming; the operator's next mode goes out and waits.
    radio->Hold(true);
    testsupport::ClickFace(g_swlpanel->Control(IDC_CW));
    Run(1100);
    EXPECT_NE(g_swlpanel->ControlText(2496), "0");
}

// The sound-card program is asked for its version on the first receive-audio datagram and on every 19th
// after it, until it answers.
TEST_F(NetAudio, TheSoundCardVersionIsAskedEveryNineteenthDatagramUntilItAnswers) {
    OpenOmni();
    StartLink();
    peers::UdpPeer sender("127.0.0.2");  // the radio's address
    auto asked = [&] {
        int n = 0;
        for (const auto& d : soundcard->datagrams()) n += d == std::string("\x05\x00", 2);
        return n;
    };
    const struct {
        int datagrams;  // received so far
        int requests;
    } rows[] = {{1, 1}, {19, 1}, {20, 2}, {38, 2}, {39, 3}};
    int seq = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.datagrams);
        while (seq < row.datagrams) {
            sender.sendRaw(Audio(seq++), port + 2);
            Run(5);
        }
        Run(20);
        EXPECT_EQ(asked(), row.requests);
    }
    ASSERT_TRUE(soundcard->sendRaw(std::string(1, '\x07'), port + 102));  // its version
    Run(20);
    for (int i = 0; i < 40; ++i) sender.sendRaw(Audio(seq++), port + 2);
    Run(50);
    EXPECT_EQ(asked(), 3);
}

// Receive audio is switched off only when more than ten commands wait for the radio's confirmation: the
// radio's speaker command says so, and says it again once the queue is empty.
TEST_F(NetAudio, MoreThanTenUnconfirmedCommandsSwitchReceiveAudioOffUntilTheQueueIsEmpty) {
    OpenOmni(1020);
    StartLink();
    ASSERT_EQ(g_ripok, 1) << "receive audio is on by default";
    // The speaker commands the radio got ("*C2O" and the digit), not their read-backs.
    auto speaker = [&] {
        radio->Pump();
        std::vector<std::string> out;
        for (const auto& d : radio->Datagrams()) {
            const size_t at = d.find("*C2O");
            if (at != std::string::npos && at + 4 < d.size()) out.push_back(d.substr(at + 1, 4));
        }
        return out;
    };
    auto waitingCommands = [&](int n) {
        radio->Hold(true);
        for (int i = 0; i < n; ++i) SendToRadio("I1\r", 3);
        sendptt();
        Run(20);
        radio->Hold(false);
        radio->ReleaseHeld(false);
        Run(50);
    };
    sendptt();
    Run(20);
    ASSERT_EQ(speaker(), (std::vector<std::string>{"C2O1"}));
    waitingCommands(10);
    EXPECT_EQ(speaker(), (std::vector<std::string>{"C2O1"})) << "ten waiting: audio stays on";
    waitingCommands(11);
    sendptt();
    Run(50);
    EXPECT_EQ(speaker(), (std::vector<std::string>{"C2O1", "C2O0", "C2O1"}));
}

}  // namespace
