// The PowerSDR group's "ZZ" reply sections: the conversions of gain, squelch, filter, temperature, S-meter
// and mode, and a simulated PowerSDR console reporting its state through the real serial road.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "radio/command/mode_commands.h"
#include "radio/command/volume_commands.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/receiver_sections.h"
#include "radio/reply/reply_buffers.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"

namespace {

class ZzSections : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Open("[OPERATING STATUS]\nKENWOOD=11\n");  // a PowerSDR console
        advance(3000);                             // past the holds of the start
        ASSERT_EQ(g_k2, 75);
        ASSERT_EQ(g_hermes, 0);
        ASSERT_EQ(g_slicemode, 0);
        ASSERT_EQ(g_tuning, 0);
        ASSERT_EQ(g_rxhold, 0);
        ASSERT_EQ(g_txhold, 0);
    }
    static void Feed(const std::string& text) {
        CatReplyBuffers out;
        char carry[512];
        std::string padded = text + std::string(10, '\0');
        k2parse(padded.data(), static_cast<int>(text.size()), carry, 0, out);
        ProcessCatReplies(out);
    }
    // A filter table of the given widths (row 1 first).
    static void Widths(std::initializer_list<int> widths) {
        g_filtercount = 0;
        for (int w : widths) g_filtertable[++g_filtercount].width = w;
    }
};

// The "ZZ" sections run at their own places among the others: ZZSQ before SQ, the CW buffer report after
// the meters and before the transmit reports, the transmit filter and mode after every two-letter
// section that lies before them.
TEST_F(ZzSections, RunAtTheirPlacesAmongTheTwoLetterSections) {
    g_cwsendstate = 3;  // the typed identification is waiting for the console's empty buffer
    g_trace_level = 3;
    const int from = Lines();
    Feed("ZZMD01;ZZTL00100;ZZKY2;SQ010;ZZSQ050;");
    const auto trace = Trace();
    auto at = [&](const std::string& prefix) {
        for (int i = from; i < static_cast<int>(trace.size()); ++i)
            if (trace[i].rfind(prefix, 0) == 0) return i;
        return -1;
    };
    const int zzsq = at("ZZSQ "), sq = at("SQ "), zzky = at("Set g_tuning = 1 main"), zztl = at("zztl"),
              zzmd = at("zzmdbuf[0] ");
    ASSERT_GE(zzsq, 0);
    EXPECT_LT(zzsq, sq);
    EXPECT_LT(sq, zzky);
    EXPECT_LT(zzky, zztl);
    EXPECT_LT(zztl, zzmd);
    EXPECT_EQ(g_cwsendstate, 0) << "the identification ended";
}

// The second receiver's frequency ("ZZTV") is VFO B only in dual receive with receiver 2 on an ANAN.
TEST_F(ZzSections, SecondReceiverFrequencyIsVfoBOnlyInDualReceive) {
    const struct {
        int dual, rx2on, hermes;
        bool taken;
    } cases[] = {{1, 1, 1, true}, {0, 1, 1, false}, {1, 0, 1, false}, {1, 1, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dual " << c.dual << " rx2 " << c.rx2on << " hermes " << c.hermes);
        g_dual = c.dual;
        rx2status = c.rx2on;
        g_hermes = c.hermes;
        g_rxvfoa = 1;
        g_sweepb = 0;
        g_tuning = 0;
        OPP_radio_freq = 14.1;
        g_swlpanel->m_vfob = 14.1;
        Feed("ZZTV00007050000;");
        const double shown = c.taken ? 7.05 : 14.1;
        EXPECT_DOUBLE_EQ(OPP_radio_freq, shown);
        EXPECT_DOUBLE_EQ(g_swlpanel->m_vfob, shown);
    }
}

// An ANAN console reports receiver 2 on and then off: the program's receiver-2 state follows both ways.
TEST_F(ZzSections, ReceiverTwoReportTurnsTheRx2ButtonOnAndOff) {
    g_hermes = 1;
    g_split = 0;
    rx2status = 0;
    Feed("ZZRS1;");
    EXPECT_EQ(rx2status, 1);
    Feed("ZZRS0;");
    EXPECT_EQ(rx2status, 0);
}

// On an ANAN with receiver 2 on, the radio's split report switches VFO B between its two memories: split
// on keeps receiver 2's frequency, split off brings it back, whatever VFO B was tuned to in between.
TEST_F(ZzSections, SplitReportFromTheRadioBringsBackReceiverTwosVfoB) {
    Feed("ZZNS0;");  // only an ANAN answers this: the program takes the console for one
    Feed("ZZRS1;");
    ASSERT_EQ(rx2status, 1);
    Feed("FR0;");
    Feed("FB00007100000;");
    ASSERT_DOUBLE_EQ(g_swlpanel->VfoB(), 7.1);
    Feed("FT1;");
    ASSERT_EQ(g_split, 1);
    Feed("FB00007200000;");
    ASSERT_DOUBLE_EQ(g_swlpanel->VfoB(), 7.2);
    Feed("FT0;");
    ASSERT_EQ(g_split, 0);
    EXPECT_DOUBLE_EQ(g_swlpanel->VfoB(), 7.1) << "receiver 2's VFO B is shown again";
}

TEST_F(ZzSections, RfGainTable) {
    const struct {
        const char* reply;
        int slider, gain;
        const char* label;
    } cases[] = {
        {"ZZAR-020;", 0, 127, "0"},
        {"ZZAR120;", 127, 0, "100"},
        {"ZZAR050;", 64, 63, "50"},
        {"ZZAR000;", 18, 109, "14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        g_rfgain = -1;
        Feed(c.reply);
        EXPECT_EQ(g_rfgain, c.gain);
        EXPECT_EQ(g_swlpanel->m_rfgain, c.gain);
        EXPECT_EQ(g_rfgaintext, c.label);
        if (CSlider* s = g_swlpanel->Slider(2359)) {
            EXPECT_EQ(s->GetPos(), c.slider);
        }
    }
    g_rfgainb = -1;
    Feed("ZZAS050;");
    EXPECT_EQ(g_rfgainb, 63);
    EXPECT_EQ(g_rfgainbtext, "50");
}

TEST_F(ZzSections, SquelchLevelOnlyWhileOn) {
    g_squelch = 3;
    Feed("ZZSQ080;");
    EXPECT_EQ(g_squelch, 8) << "15 - 1200 / 160";
    Feed("ZZSQ000;");
    EXPECT_EQ(g_squelch, 15);
    Feed("ZZSQ160;");
    EXPECT_EQ(g_squelch, 0);
    Feed("ZZSQ080;");
    EXPECT_EQ(g_squelch, 0) << "squelch off: the level is ignored";
    EXPECT_EQ(g_swlpanel->m_sqlsetting, 0);
    Feed("ZZSO1;");
    EXPECT_EQ(g_squelch, 1);
    Feed("ZZSO7;");
    EXPECT_EQ(g_squelch, 1) << "other characters change nothing";
}

TEST_F(ZzSections, FilterEdgesChooseTheFirstRowNotWider) {
    Widths({6000, 3000, 2400, 1800, 500});
    g_mode = MODE_USB;
    g_rxfilter = 1;
    Feed("ZZFH-0100;ZZFL-2500;");
    EXPECT_EQ(g_rxfilter, 3) << "w = 2400";
    g_mode = MODE_SAM;
    g_samsideband = 1;
    Feed("ZZFH-0100;ZZFL-2500;");
    EXPECT_EQ(g_rxfilter, 2) << "a single sideband of SAM counts double: 4800";
    g_tuning = 1;
    Feed("ZZFH05000;ZZFL00000;");
    EXPECT_EQ(g_rxfilter, 2) << "ignored while tuning";
}

TEST_F(ZzSections, FilterNumberTable) {
    const struct {
        char mode;
        const char* reply;
        int expect;
    } cases[] = {
        {MODE_USB, "ZZFI03;", 3},  // 2700: the first row not wider is 2400 (row 3)
        {MODE_CW, "ZZFI05;", 5},   // 250 -> none of 6000..500? row 5 is 500 > 250: falls back to 5
        {MODE_AM, "ZZFI00;", 1},   // 20000
        {MODE_FM, "ZZFI04;", 5},   // 600 -> 500 (row 5)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        Widths({6000, 3000, 2400, 1800, 500});
        g_rxfilter = 0;
        g_mode = c.mode;
        Feed(c.reply);
        EXPECT_EQ(g_rxfilter, c.expect);
    }
    Widths({6000, 5000});
    g_mode = MODE_USB;
    g_rxfilter = 1;
    Feed("ZZFI03;");
    EXPECT_EQ(g_rxfilter, 3) << "rows all wider: the index is the digit itself";
    g_rxfilter = 1;
    Feed("ZZFI09;");
    EXPECT_EQ(g_rxfilter, 1) << "digits without a width leave the filter";
}

// Every cell of the filter-number table: with a table holding each width once, the row chosen names it.
TEST_F(ZzSections, FilterNumberEveryCell) {
    const int rows[] = {20000, 16000, 14000, 12000, 10000, 8000, 6000, 5600, 4000, 3300,
                        3000,  2900,  2700,  2400,  2100,  2000, 1800, 1600, 1500, 1000,
                        800,   600,   400,   300,   250,   150,  100,  50};
    auto rowOf = [&](int w) {
        for (int i = 0; i < static_cast<int>(std::size(rows)); ++i)
            if (rows[i] == w) return i + 1;
        return -1;
    };
    struct Column {
        const char* name;
        std::vector<char> modes;
        int widths[8];
    } columns[] = {
        {"cw", {MODE_CW, MODE_CWR}, {3000, 1500, 1000, 800, 400, 250, 100, 50}},
        {"ssb", {MODE_USB, MODE_LSB}, {4000, 3300, 2900, 2700, 2400, 2100, 1800, 1600}},
        {"am", {MODE_AM, MODE_SAM}, {20000, 16000, 14000, 12000, 10000, 8000, 6000, 5600}},
        {"other", {MODE_FM, MODE_RTTY}, {3000, 2000, 1500, 1000, 600, 300, 150, 100}},
    };
    for (const Column& col : columns) {
        for (char mode : col.modes) {
            for (int n = 0; n < 8; ++n) {
                g_filtercount = 0;
                for (int w : rows) g_filtertable[++g_filtercount].width = w;
                g_mode = mode;
                g_rxfilter = 0;
                Feed("ZZFI0" + std::to_string(n) + ";");
                EXPECT_EQ(g_rxfilter, rowOf(col.widths[n])) << col.name << " mode " << mode << " n " << n;
            }
        }
    }
}

TEST_F(ZzSections, TemperatureAndSupply) {
    Feed("ZZTS41.6;");
    EXPECT_EQ(g_pwrsdrtemperature, "106 F");
    Feed("ZZTS-40.0;");
    EXPECT_EQ(g_pwrsdrtemperature, "-40 F");
    Feed("ZZTSnan;");  // no number from the radio: shown as zero, never converted as it stands
    EXPECT_EQ(g_pwrsdrtemperature, "0 F");
    Feed("ZZTS1e99;");
    EXPECT_EQ(g_pwrsdrtemperature, "1000000 F");
    Feed("ZZRV08.5;");
    EXPECT_EQ(g_powerlosscount, 40);
    Feed("ZZRV13.8;");
    EXPECT_EQ(g_powerlosscount, 0) << "a normal reading cancels the countdown";
}

TEST_F(ZzSections, SMeterOfBothReceivers) {
    g_smetercomp = 0;
    g_radiotx = 0;
    Feed("ZZSM0150;");
    EXPECT_EQ(g_smeter, 150 * 256 / 15);
    Feed("ZZSM0000;");
    EXPECT_EQ(g_smeter, 256) << "0 reads as the lowest step, at least S1";
    rx2status = 1;
    g_slicemode = 1;
    Feed("ZZSM1030;");
    EXPECT_EQ(g_smeterb, 512);
    g_radiotx = 1;
    Feed("ZZSM0200;");
    EXPECT_EQ(g_smeter, 256) << "not while transmitting";
    g_radiotx = 0;
    g_peakcount = 0;         // no hold: the peak decays by a fifth at once
    Feed("ZZSM014200291;");  // more digits than the radio sends (found by fuzzing): no overflow on the way
    EXPECT_EQ(g_smeter, 14200291LL * 256 / 15);
    EXPECT_EQ(g_smeterpeak, static_cast<int>(14200291LL * 256 / 15 * 8 / 10));
}

TEST_F(ZzSections, ModeTable) {
    const struct {
        const char* reply;
        char before;
        double mhz;
        char mode;
    } cases[] = {
        {"ZZMD00;", MODE_USB, 14.2, MODE_LSB}, {"ZZMD01;", MODE_LSB, 14.2, MODE_USB},
        {"ZZMD03;", MODE_USB, 14.2, MODE_CW},  {"ZZMD04;", MODE_USB, 14.2, MODE_CWR},
        {"ZZMD05;", MODE_USB, 14.2, MODE_FM},  {"ZZMD06;", MODE_USB, 1.2, MODE_AM},
        {"ZZMD11;", MODE_USB, 14.2, MODE_SAM}, {"ZZMD12;", MODE_USB, 14.2, MODE_USB},
        {"ZZMD02;", MODE_USB, 14.2, MODE_SAM}, {"ZZMD10;", MODE_USB, 14.2, MODE_SAM},
        {"ZZMD08;", MODE_USB, 14.2, MODE_AM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        g_mode = c.before;
        radio_freq = c.mhz;
        g_tuning = 0;  // the step change of the row before marked a pending panel change,
        g_rxhold = 0;  // and held the console's receive replies
        Feed(c.reply);
        EXPECT_EQ(g_mode, c.mode);
    }
    g_rttymode2 = 0;  // "RTTY MODE2" LSB
    g_mode = MODE_RTTY2;
    g_tuning = 0;
    g_rxhold = 0;
    Feed("ZZMD07;");
    EXPECT_EQ(g_mode, MODE_RTTY2R);
    // The data modes by "RTTY MODE" outside the second pair, and the second pair's other sideband.
    const struct {
        const char* reply;
        char before;
        int rttymode, rttymode2;
        char mode;
    } data[] = {{"ZZMD07;", MODE_USB, 0, 0, MODE_RTTYR},   {"ZZMD07;", MODE_USB, 1, 0, MODE_RTTY},
                {"ZZMD09;", MODE_USB, 0, 0, MODE_RTTY},    {"ZZMD09;", MODE_USB, 1, 0, MODE_RTTYR},
                {"ZZMD07;", MODE_RTTY2, 0, 1, MODE_RTTY2}, {"ZZMD09;", MODE_RTTY2R, 0, 0, MODE_RTTY2},
                {"ZZMD09;", MODE_RTTY2, 0, 1, MODE_RTTY2R}};
    for (const auto& c : data) {
        g_mode = c.before;
        g_rttymode = c.rttymode;
        g_rttymode2 = c.rttymode2;
        g_tuning = 0;
        g_rxhold = 0;
        Feed(c.reply);
        EXPECT_EQ(g_mode, c.mode) << c.reply << " from " << c.before << " rtty " << c.rttymode << "/"
                                  << c.rttymode2;
    }
    g_tuning = 1;
    g_mode = MODE_USB;
    Feed("ZZMD00;");
    EXPECT_EQ(g_mode, MODE_USB) << "only the trace while tuning";
    EXPECT_GE(CountPrefix("zzmdbuf[0] "), 1);
}

TEST_F(ZzSections, BlankerAndPreamp) {
    g_75init = 1;
    g_noisesetting = 5;
    Feed("ZZNA1;");
    EXPECT_EQ(g_noisesetting, 0) << "a level below 9 counts as off";
    g_noisesetting = 20;
    Feed("ZZNA1;");
    EXPECT_EQ(g_noisesetting, 20);
    EXPECT_EQ(g_pwrsdr_nbshown, 20);
    m_PreAmpState = 0;
    Feed("ZZPA1;");
    EXPECT_EQ(m_PreAmpState, 1);
    EXPECT_EQ(g_preamp2, 1);
    g_voxstate = 0;
    Feed("ZZVE1;");
    EXPECT_EQ(g_voxstate, 1);
    EXPECT_EQ(g_swlpanel->m_vox, 1);
}

class PowerSdrRoad : public RadioRoadTest {};

TEST_F(PowerSdrRoad, TheConsolesStateArrivesAtStartAndTheSupplyIsRecovered) {
    peers::PtyRadio radio(peers::PtyRadio::Family::PowerSdr);
    ASSERT_TRUE(radio.ok());
    radio.SetZz("ZZMD", "06");
    radio.SetZz("ZZAR", "050");
    radio.SetZz("ZZPA", "1");
    radio.SetZz("ZZVE", "1");
    radio.SetZz("ZZNA", "0");
    radio.SetZz("ZZCL", "700");
    radio.SetZz("ZZSM", "090");
    OpenWith(radio, 11, "FLEX START=1\n");
    Run(3000);
    ASSERT_EQ(g_k2, 75);
    EXPECT_EQ(g_mode, MODE_AM);
    EXPECT_EQ(g_rfgain, 63);
    EXPECT_EQ(m_PreAmpState, 1);
    EXPECT_EQ(g_voxstate, 1);
    EXPECT_EQ(g_bfo, 700);
    EXPECT_EQ(g_75init, 1) << "the first blanker reply completes the start";
    EXPECT_EQ(g_smeter / 256, 6) << "the S-meter polls are answered";
    // The peak marker rides at the S6 readings (it may have eased down one step since the last one).
    EXPECT_GE(g_swlpanel->m_Meter.GetSPeak(), 6 * 256 * 8 / 10) << "the panel shows the S-meter peak";
    // A supply below 10 V for 40 seconds: the console is switched on again once, not before the 40th.
    radio.ClearReceived();
    radio.Inject("ZZRV08.5;");
    Run(100);
    EXPECT_EQ(g_powerlosscount, 40);
    const auto switchOns = [&] {
        radio.Pump(100);
        const auto got = radio.Received();
        return std::count(got.begin(), got.end(), std::string("PS1;"));
    };
    for (int i = 0; i < 39; ++i) {
        advance(1000);
        Settle();
    }
    EXPECT_EQ(switchOns(), 0) << "39 seconds of low supply";
    for (int i = 0; i < 3; ++i) {
        advance(1000);
        Settle();
    }
    EXPECT_EQ(switchOns(), 1);
}

}  // namespace

namespace {

// A console with its second receiver: the temperature it reports (degrees C) shows in F, truncated toward
// zero, in the label under the "Temp" caption.
class ConsoleTemperature : public RadioRoadTest {};

TEST_F(ConsoleTemperature, ReportedTemperatureShowsInFahrenheitUnderItsCaption) {
    peers::PtyRadio console(peers::PtyRadio::Family::PowerSdr);
    ASSERT_TRUE(console.ok());
    OpenWith(console, 11, "POWERSDR=1\n");
    Run(1000);
    ASSERT_EQ(g_k2, 75);
    CStatic* label = g_swlpanel->m_TempLabel;
    ASSERT_NE(label, nullptr);
    CRect at, want;
    label->GetNormalWindowRect(&at);
    g_swlpanel->ScaleRect(&want, -43, 81, -1, 98);
    EXPECT_EQ(at, want);
    EXPECT_TRUE(label->IsWindowVisible());
    const struct {
        const char* reply;
        const char* shown;
    } cases[] = {
        {"ZZTS41.6;", "106 F"},   // 106.88
        {"ZZTS20.9;", "69 F"},    // 69.62
        {"ZZTS-17.9;", "0 F"},    // -0.22
        {"ZZTS-40.0;", "-40 F"},  // -40
    };
    for (const auto& c : cases) {
        console.Inject(c.reply);
        Run(100);
        EXPECT_EQ(label->GetWindowTextString(), c.shown) << c.reply;
    }
}

// An ANAN console, its second receiver off: the first press of the panel's RX2 button turns it on, the next
// one off again.
TEST_F(PowerSdrRoad, TheFirstRx2PressAfterTheStartTurnsTheAnansSecondReceiverOn) {
    peers::PtyRadio radio(peers::PtyRadio::Family::PowerSdr);
    ASSERT_TRUE(radio.ok());
    radio.SetZz("ZZRS", "0");
    OpenWith(radio, 12, "[PREFERENCE]\nHERMES=1\n");
    Run(3000);
    ASSERT_EQ(g_swlpanel->ButtonState(2647), 0) << "the RX2 button is on the panel, dark";
    Forget();
    testsupport::ClickFace(g_swlpanel->Control(2647));
    Run(500);
    EXPECT_EQ(Only(Fresh(), "ZZRS"), std::vector<std::string>{"ZZRS1;"});
    EXPECT_EQ(g_swlpanel->ButtonState(2647), 1);
    testsupport::ClickFace(g_swlpanel->Control(2647));
    Run(500);
    EXPECT_EQ(Only(Fresh(), "ZZRS"), std::vector<std::string>{"ZZRS0;"});
    EXPECT_EQ(g_swlpanel->ButtonState(2647), 0);
}

}  // namespace
