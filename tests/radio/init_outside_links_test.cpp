// What radio initialisation tells the programs beside the radio: the logging ports' drive report, the
// receive-audio source of a panadapter program, and the panel's store button with an open memory file.
// The logging ports are pseudo-terminals driven through the program's own serial code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/main_win.h"
#include "core/settings/settings_values.h"
#include "links/outside_links.h"
#include "memories/memories.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "peers/pty_logger.h"
#include "radio/command/radio_command.h"
#include "support/radio_fixture.h"

namespace {

std::string Bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += static_cast<char>(b);
    return s;
}

class InitOutsideLinks : public RadioRoadTest {
  protected:
    void OpenStation(const std::string& extra) {
        ASSERT_TRUE(radio.ok());
        ASSERT_TRUE(port1.ok());
        radio_ = &radio;
        Open("[OPERATING STATUS]\nKENWOOD=21\nTHP=1\nTHP LOG=1\n" + extra +
             "[INTERFACE]\nCOMPORT=" + radio.path() + "\nTHP COMPORT=" + port1.path() + "\n");
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
        ASSERT_NE(g_swlpanel, nullptr);
        Run(1000);  // the start's own audio and port traffic is over
        port1.Collect(20);
        port1.Clear();
    }
    // What the logging port received while the radio was initialised again and the program ran on.
    std::string AfterInitialize(int ms = 100) {
        port1.Collect(20);
        port1.Clear();
        InitializeRadio();
        Run(ms);
        port1.Collect(40);
        return port1.Raw();
    }
    static bool Has(const std::string& raw, const std::string& text) {
        return raw.find(text) != std::string::npos;
    }

    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
    peers::PtyLogger port1;
};

TEST_F(InitOutsideLinks, TheLoggingPortsHearPowerZeroOnlyWhenTheyCarryTheDriveInLoggingMode) {
    OpenStation("");
    struct Case {
        int thplog, thp, expertamp;
        bool sent;
    } cases[] = {{1, 1, 1, true}, {0, 1, 1, false}, {1, 1, 0, false}};
    for (const auto& c : cases) {
        g_thplog = c.thplog;
        g_thp = c.thp;
        g_expertamp = c.expertamp;
        const std::string raw = AfterInitialize();
        EXPECT_EQ(Has(raw, "PC000;"), c.sent) << c.thplog << c.thp << c.expertamp << " " << raw;
    }
}

// A logging program that has asked the drive on its port (so carries it) hears, when the operator initialises
// the radio again, that the drive starts from nothing: "PC000;" and no stray byte after it.
TEST_F(InitOutsideLinks, TheLoggingProgramThatAskedTheDriveHearsExactlyPowerZero) {
    OpenStation("");
    port1.Send("PC;");
    Run(500);
    port1.Collect(40);
    port1.Clear();
    g_mainwin->SendMessage(WM_COMMAND, 2478, 0);  // Initialize Radio
    Run(100);
    port1.Collect(40);
    const std::string raw = port1.Raw();
    const size_t at = raw.find("PC000;");
    ASSERT_NE(at, std::string::npos) << raw;
    EXPECT_TRUE(at + 6 == raw.size() || raw[at + 6] != '\0') << "a stray byte after the command";
}

TEST_F(InitOutsideLinks, APerseusReceiverIsToldToPlayTheRadiosAudio) {
    OpenStation("PERSEUS PAN=1\n");
    // The start found the radio outside the bands before its frequency came in; the coverage check that
    // brings the radio's audio back for that is done with first.
    SwapRadioByCoverage();
    Run(900);
    const std::string radioAudio = Bytes({0xFE, 0xFE, 0xE1, 0xE0, 0x70, 0x05, 0x00, 0xFD});
    // The radio's audio is asked for, and given once the switch's settling time has passed.
    EXPECT_FALSE(Has(AfterInitialize(300), radioAudio));
    Run(700);
    port1.Collect(40);
    EXPECT_TRUE(Has(port1.Raw(), radioAudio));
}

TEST_F(InitOutsideLinks, WithAudioSwitchingOnThePresentSourceIsToldAgain) {
    OpenStation("LPPAN DIRECT=1\n");
    g_sdraudio = 1;
    g_dual = 1;
    // The radio's audio is asked for and becomes the present source.
    SetAudioSource(3);
    Run(900);
    EXPECT_TRUE(Has(AfterInitialize(), "ZZMA1;"));
    // The receiver's audio is asked for and becomes the present source.
    SetAudioSource(4);
    Run(900);
    EXPECT_TRUE(Has(AfterInitialize(), "ZZMA0;"));
    // Without audio switching nothing is said.
    g_sdraudio = 0;
    EXPECT_FALSE(Has(AfterInitialize(), "ZZMA"));
}

TEST_F(InitOutsideLinks, TheStoreButtonIsStoreAgainAndAnOpenMemoryFileIsClosed) {
    OpenStation("");
    CBiStateButton* store = g_swlpanel->Button(419);
    ASSERT_NE(store, nullptr);
    store->SetWindowText("Wait");
    const std::string path = dir.file("transfer.cdf");
    g_memory_transfer_file = std::fopen(path.c_str(), "w");
    ASSERT_NE(g_memory_transfer_file, nullptr);
    g_savemem = 1;
    AfterInitialize();
    EXPECT_EQ(store->GetWindowTextString(), "Store");
    EXPECT_EQ(g_memory_transfer_file, nullptr);
    EXPECT_EQ(g_savemem, 0);
}

}  // namespace
