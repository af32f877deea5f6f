// An Omni VII station recalled with its FM CTCSS tone, microphone gain and transmit equaliser in its notes:
// the settings window's FM CTCSS field, microphone-gain slider and TX-EQ list show the recalled values, and
// the window's next apply sends the radio none of the values it showed before. A radio the operator set by
// hand to transmit from its accessory input stays on that input through the recall, and an antenna in the
// notes shows on the panel as the station is tuned.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "memories/memories.h"
#include "memories/memory_formats.h"
#include "panel/swl_panel.h"
#include "peers/tentec_radio.h"
#include "platform/input_sim.h"
#include "radio/command/radio_command.h"
#include "settingswin/control_fill.h"
#include "settingswin/settings_window.h"
#include "shared/ids.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/record_radio_fixture.h"
#include "support/station_file.h"
#include "support/ui_script.h"

namespace {

class StationTransmitAudio : public RecordRadioTest<peers::PtyTenTec> {
  protected:
    // The tone, microphone-gain and equaliser records the radio received from `from` on.
    std::vector<std::string> AudioRecords(size_t from) {
        std::vector<std::string> out;
        const auto& sent = radio.core().Commands();
        for (size_t i = from; i < sent.size(); ++i)
            for (const char* head : {"*C1G", "*C1D", "*C1I"})
                if (sent[i].rfind(head, 0) == 0) out.push_back(sent[i]);
        return out;
    }
    // The audio-source records ("*C1A" and the source byte) the radio received from `from` on.
    std::vector<std::string> SourceRecords(size_t from) {
        std::vector<std::string> out;
        const auto& sent = radio.core().Commands();
        for (size_t i = from; i < sent.size(); ++i)
            if (sent[i].rfind("*C1A", 0) == 0) out.push_back(sent[i]);
        return out;
    }
    // A memory file with one FM station whose notes carry the tone, microphone gain and equaliser, opened
    // from the File menu.
    void OpenRepeaterFile() {
        OpenStationFile(dir, "fm.rmy", {{"Repeater", 29.62, "FM", "FMCTS=012 MG=011 TXEQ=008  "}});
        ASSERT_EQ(g_station_list.size(), 1u);
    }
    std::string Last(const std::vector<std::string>& records, const std::string& head) const {
        std::string last;
        for (const auto& r : records)
            if (r.rfind(head, 0) == 0) last = r;
        return last;
    }
};

TEST_F(StationTransmitAudio, TheSettingsWindowShowsTheRecalledValuesAndItsApplyKeepsThem) {
    NewRadio("VER 1020-588");
    OpenRadio("OMNI7=1\nSAVE FMCTS=1\nFM CTS=5\nMIC GAIN=7\nTXEQ=3\n");
    Run(500);
    ASSERT_EQ(g_radioawake, 1);
    ASSERT_NE(g_transops, nullptr);
    // The pages with the three controls, as the operator opens them: the old values show.
    g_transops->ShowSettingsPage(16);
    g_transops->ShowSettingsPage(4);
    std::string tone;
    ASSERT_TRUE(fill::TextOf({"FM CTCSS", "FM CTS"}, tone, 559));
    ASSERT_EQ(tone, "5");
    ASSERT_EQ(fill::Selection({"TXEQ", "TX Equalizer"}, 2447), 3);
    const int micBefore = fill::Position({"Mic\rGain", "MIC GAIN"}, 2375);
    ASSERT_GE(micBefore, 0);

    ASSERT_NO_FATAL_FAILURE(OpenRepeaterFile());

    const size_t before = radio.core().Commands().size();
    g_stationwnd.TuneNextStation(1);  // the station selected and tuned, as the Tune button does
    // The Omni VII's queue confirms each record before the next.
    ASSERT_TRUE(RunUntil([&] { return !Last(AudioRecords(before), "*C1I").empty(); }, 30000));
    Run(1000);
    const auto recalled = AudioRecords(before);
    ASSERT_FALSE(Last(recalled, "*C1G").empty()) << "the tone was sent";
    ASSERT_FALSE(Last(recalled, "*C1D").empty()) << "the microphone gain was sent";
    ASSERT_FALSE(Last(recalled, "*C1I").empty()) << "the equaliser was sent";

    ASSERT_TRUE(fill::TextOf({"FM CTCSS", "FM CTS"}, tone, 559));
    EXPECT_EQ(tone, "12") << "the FM CTCSS field";
    EXPECT_EQ(fill::Selection({"TXEQ", "TX Equalizer"}, 2447), 8) << "the TX-EQ list";
    EXPECT_EQ(fill::Position({"Mic\rGain", "MIC GAIN"}, 2375), micBefore + 11 - 7)
        << "the microphone-gain slider";

    // The window's next apply, as any change of one of its controls starts it.
    const size_t afterRecall = radio.core().Commands().size();
    g_mainwin->SendMessage(WM_COMMAND, ID_TXOPS_CHANGED, 0);
    Run(5000);
    for (const auto& r : AudioRecords(afterRecall))
        EXPECT_EQ(r, Last(recalled, r.substr(0, 4))) << "the apply sent another value: " << ShowBytes(r);
}

TEST_F(StationTransmitAudio, ARecallKeepsTheAccessoryInputAsTheTransmitSource) {
    NewRadio("VER 1020-588");
    OpenRadio("OMNI7=1\nSAVE FMCTS=1\nMANUAL MIKE ACC INP=1\nACCINP=1\n");
    Run(500);
    ASSERT_EQ(g_radioawake, 1);
    ASSERT_NO_FATAL_FAILURE(OpenRepeaterFile());

    const size_t before = radio.core().Commands().size();
    g_stationwnd.TuneNextStation(1);
    ASSERT_TRUE(RunUntil([&] { return !Last(AudioRecords(before), "*C1I").empty(); }, 30000));
    Run(1000);
    ASSERT_FALSE(Last(AudioRecords(before), "*C1G").empty()) << "the tone was sent";
    const auto sources = SourceRecords(before);
    ASSERT_FALSE(sources.empty()) << "the recall sent the audio settings";
    for (const auto& r : sources) {
        ASSERT_GE(r.size(), 5u) << ShowBytes(r);
        EXPECT_EQ(r[4], '\x01') << "the recall switched the source: " << ShowBytes(r);
    }
}

// An Omni VII station whose notes name its transmit antenna: the Tune button shows that antenna on the
// panel's antenna button at once, not only when the panel's next change pass ("SWL TIME" later) has told
// the radio, and the radio is told.
TEST_F(StationTransmitAudio, TheNotesAntennaShowsOnThePanelAtTheTuneClick) {
    NewRadio("VER 1020-588");
    OpenRadio("OMNI7=1\nSWL TIME=1000\n");
    Run(500);
    ASSERT_EQ(g_radioawake, 1);
    const struct {
        double mhz;
        const char* name;
        const char* notes;
        const char* caption;
        char index;
    } rows[] = {{7.1, "Alpha", "ANTENNA=2", "Ant 2", '\x01'}, {7.2, "Bravo", "ANTENNA=1", "Ant 1", '\x00'}};
    std::vector<StoredStation> stations;
    for (const auto& r : rows) stations.push_back({r.name, r.mhz, "USB", r.notes});
    OpenStationFile(dir, "ant.rmy", stations);
    ASSERT_EQ(g_station_list.size(), 2u);
    if (!g_stationwnd.IsWindowVisible()) g_mainwin->SendMessage(WM_COMMAND, 40013, 0);
    ASSERT_TRUE(g_stationwnd.IsWindowVisible());
    CWnd* tune = g_stationwnd.GetDlgItem(1310);
    ASSERT_NE(tune, nullptr);
    int row = 0;  // the rows in name and in frequency order alike
    for (const auto& r : rows) {
        platform::SimulateSelect(g_stationwnd.List(), row++);
        const size_t before = radio.core().Commands().size();
        testsupport::ClickFace(tune);
        Run(100);
        EXPECT_EQ(g_swlpanel->m_TxAntButton->GetWindowTextString(), r.caption) << r.notes << " at the click";
        Run(3000);
        EXPECT_EQ(g_swlpanel->m_TxAntButton->GetWindowTextString(), r.caption) << r.notes;
        std::string sent;
        const auto& cmds = radio.core().Commands();
        for (size_t i = before; i < cmds.size(); ++i)
            if (cmds[i].rfind("*C1V", 0) == 0) sent = cmds[i];
        ASSERT_GE(sent.size(), 5u) << r.notes << ": no antenna record";
        EXPECT_EQ(sent[4], r.index) << r.notes << ": " << ShowBytes(sent);
    }
}

}  // namespace
