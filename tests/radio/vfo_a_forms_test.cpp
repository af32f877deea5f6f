// The VFO A command's converter and pass-band parts, as the radio receives them.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "shared/band_stack.h"
#include "shared/model_codes.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"

namespace {

class VfoAForms : public RadioRoadTest {
  protected:
    void SetUp() override {
        RadioRoadTest::SetUp();
        ASSERT_TRUE(radio.ok());
        OpenWith(radio, 21);
        for (int t = 0; t < 3000 && g_radioinit != 1; t += 100) Run(100);
        ASSERT_EQ(g_radioinit, 1);
        g_mainwin->KillTimer(TIMER_METER);
        g_mainwin->KillTimer(TIMER_ONE_SECOND);
        Run(100);
        Forget();
    }
    std::vector<std::string> Sent(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& c : Fresh())
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
};

TEST_F(VfoAForms, TwoMetreDialOnARadioWithoutTwoMetresGoesOutAtTheConverterIf) {
    radio_freq = 144.2;
    setradiof();
    Run(50);
    const auto sent = Fresh();
    std::vector<std::string> fa, xv;
    for (const auto& c : sent) {
        if (c.rfind("FA", 0) == 0) fa.push_back(c);
        if (c.rfind("XV", 0) == 0 || c.rfind("XO", 0) == 0) xv.push_back(c);
    }
    EXPECT_EQ(fa, std::vector<std::string>{"FA00028200000;"});
    EXPECT_TRUE(xv.empty()) << "only the TS-890S and TS-990S are told of the converter";
}

TEST_F(VfoAForms, SixMetreDialOnARadioWithoutSixMetresGoesOutAtTheConverterIf) {
    g_k2 = 40;  // a TS-570D covers no 6 m
    radio_freq = 50.125;
    setradiof();
    Run(50);
    EXPECT_EQ(Sent("FA"), std::vector<std::string>{"FA00014125000;"});
}

TEST_F(VfoAForms, SixMetresOfItsOwnAreSentAsTheyAre) {
    radio_freq = 50.125;  // the TS-590 has 6 m
    setradiof();
    Run(50);
    EXPECT_EQ(Sent("FA"), std::vector<std::string>{"FA00050125000;"});
}

TEST_F(VfoAForms, ElecraftWithPassBandOffSendsTheCentreOnce) {
    g_k2 = 100;
    pbtactive = 0;
    radio_freq = 14.1;
    setradiof();
    radio_freq = 14.101;
    setradiof();
    Run(100);
    EXPECT_EQ(Sent("IS"), std::vector<std::string>{"IS 9000;"});
}

// The PBT button pressed while the panel's offset is still zero leaves the K3's pass band centred.
TEST_F(VfoAForms, ElecraftPassBandSwitchedOnWithoutAnOffsetStaysCentred) {
    g_k2 = 100;
    g_mode = MODE_USB;
    radio_freq = 14.2;
    setradiof();
    Run(100);
    ASSERT_EQ(Sent("IS"), std::vector<std::string>{"IS 9000;"});
    ASSERT_NE(g_swlpanel, nullptr);
    CWnd* pbt = g_swlpanel->GetDlgItem(IDC_PBT);
    ASSERT_NE(pbt, nullptr);
    testsupport::ClickFace(pbt);
    PanelChanged();
    ASSERT_EQ(pbtactive, 1) << "the click switches pass-band tuning on";
    radio_freq = 14.201;
    setradiof();
    Run(100);
    const auto is = Sent("IS");
    EXPECT_TRUE(std::all_of(is.begin(), is.end(), [](const std::string& c) { return c == "IS 9000;"; }))
        << "a zero offset is no shift: " << (is.empty() ? "" : is.front());
}

TEST_F(VfoAForms, ElecraftPassBandOffsetInSsbIsCentredOnFifteenHundredHertz) {
    g_k2 = 100;
    g_mode = MODE_USB;
    pbtactive = 1;
    g_pbtoffset = 200;
    if (g_swlpanel) g_swlpanel->m_pbt = 200;  // the panel's offset is the one sent
    radio_freq = 14.2;
    setradiof();
    Run(100);
    EXPECT_EQ(Sent("IS"), std::vector<std::string>{"IS 1700;"});
    EXPECT_EQ(g_tuning, 1);
}

TEST_F(VfoAForms, RepeatedFrequencyIsNotSentButAChangedRitStillIs) {
    g_k2 = 100;
    radio_freq = 14.2;
    setradiof();
    Run(50);
    Fresh();
    g_ritstatus = 1;
    g_ritfreq = -120;
    setradiof();
    Run(50);
    const auto sent = Fresh();
    EXPECT_EQ(
        std::count_if(sent.begin(), sent.end(), [](const std::string& c) { return c.rfind("FA", 0) == 0; }),
        0);
    EXPECT_NE(std::find(sent.begin(), sent.end(), "RO-0120;"), sent.end());
}

// A transverter entry that covers the dial frequency is the only correction, even one whose offset is 0:
// the built-in 2 m converter is not applied on top of it.
TEST_F(VfoAForms, AMatchingTransverterEntryWithoutOffsetKeepsTheBuiltInConverterOut) {
    UserTransverter& t = g_usertransverters[1];
    const UserTransverter saved = t;
    t.enabled = 1;
    t.lower = 144.0;
    t.upper = 146.0;
    t.offset = 0;
    radio_freq = 144.2;
    setradiof();
    Run(50);
    EXPECT_EQ(Sent("FA"), std::vector<std::string>{"FA00144200000;"});
    t = saved;
}

}  // namespace

namespace {

// A ';' radio is not tuned before its identification reply has come: that reply ends the start-up hold.
TEST_F(RadioRoadTest, NoFrequencyGoesOutBeforeTheRadioIdentifiesItself) {
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
    ASSERT_TRUE(radio.ok());
    radio.SetId("");  // the radio does not answer "ID;"
    OpenWith(radio, 21);
    Run(1500);
    Forget();
    radio_freq = 7.1;
    setradiof();
    Run(100);
    auto fa = [&] {
        int n = 0;
        for (const auto& c : Fresh()) n += c == "FA00007100000;";
        return n;
    };
    EXPECT_EQ(fa(), 0);
    EXPECT_GE(Count("skip send freq, radio init not started"), 1);
    radio.Inject("ID021;");
    Run(200);
    Forget();
    setradiof();
    Run(100);
    EXPECT_EQ(fa(), 1);
}

}  // namespace

namespace {

class VfoAFamilies : public VfoAForms {
  protected:
    // The raw bytes the radio received since the last call, once the paced ring has drained.
    std::string Raw() {
        while (getqueue != putqueue) SendQueuedCommand();
        radio.Pump(20);
        const std::string all = radio.RawReceived();
        std::string out = all.substr(rawseen_);
        rawseen_ = all.size();
        return out;
    }
    size_t rawseen_ = 0;
};

TEST_F(VfoAFamilies, Xk2000PassBandGoesOutSignedInItsLineFrame) {
    Raw();
    g_k2 = 0;
    g_xk2000 = 1;
    pbtactive = 1;
    g_pbtoffset = 300;
    radio_freq = 14.2;
    setradiof();
    const std::string first = Raw();
    EXPECT_NE(first.find("\nPB+300\r"), std::string::npos);
    EXPECT_EQ(first.find("\nF"), std::string::npos) << "the frequency record waits for the pass band";
    setradiof();
    EXPECT_EQ(Raw().find("PB"), std::string::npos) << "an unchanged offset is not sent again";
    g_pbtoffset = -250;
    setradiof();
    EXPECT_NE(Raw().find("\nPB-250\r"), std::string::npos);
    pbtactive = 0;
    setradiof();
    EXPECT_NE(Raw().find("\nPB+0\r"), std::string::npos) << "off is an offset of 0";
}

TEST_F(VfoAFamilies, KachinaRitAndPassBandGoOutAsOneByteInTensOfHertz) {
    Raw();
    g_k2 = 0;
    g_kachina = 1;
    radio_freq = 14.0;
    g_ritstatus = 1;
    g_ritfreq = 50;
    pbtactive = 1;
    g_pbtoffset = -200;
    setradiof();
    const std::string raw = Raw();
    EXPECT_NE(raw.find(std::string("\x02j\x05\x03", 4)), std::string::npos);
    EXPECT_NE(raw.find(std::string("\x02I\xEC\x03", 4)), std::string::npos);
    g_ritfreq = 1000;  // beyond the near range
    setradiof();
    EXPECT_NE(Raw().find(std::string("\x02J\x64\x03", 4)), std::string::npos);
}

}  // namespace

namespace {

class TenTecForms : public VfoAFamilies {
  protected:
    void SetUp() override {
        VfoAFamilies::SetUp();
        Raw();
        g_k2 = 0;
        g_frequencycorrection = 0;
        for (auto& c : g_bandfreqcorr) c = 0;
        g_filtercount = 1;
        g_filtertable[1].width = 400;
        g_rxfilter = 1;
    }
};

// The Jupiter's pass-band record in the data modes, filter 400 Hz (half width plus 50: 250 Hz): with a data
// offset o the pass band moves by o - 250, and in RTTY and RTTY2 with the data setting 0 by 85 Hz more; the
// setting 2 (FSK) leaves it alone.
TEST_F(TenTecForms, JupiterDataModePassBandRecord) {
    const struct {
        const char* name;
        char mode;
        int o1, m1, o2, m2;
        int pbt;
    } rows[] = {
        {"RTTY o m0", MODE_RTTY, 2125, 0, 0, 0, 2125 - 250 + 85},
        {"RTTY2 o m0", MODE_RTTY2, 0, 0, 1275, 0, 1275 - 250 + 85},
        {"RTTY2R o m0", MODE_RTTY2R, 0, 0, 1275, 0, 1275 - 250},
        {"RTTY2 o FSK", MODE_RTTY2, 0, 0, 1275, 2, 0},
    };
    g_tentec = tentec::kJupiterOrOmniFrontPanel;
    radio_freq = 14.1;
    for (const auto& r : rows) {
        g_rttyoffset = r.o1;
        g_rttymode = r.m1;
        g_rttyoffset2 = r.o2;
        g_rttymode2 = r.m2;
        g_mode = r.mode;
        setradiof();
        const std::string want = {'P', static_cast<char>((r.pbt >> 8) & 0xff),
                                  static_cast<char>(r.pbt & 0xff), '\r'};
        EXPECT_NE(Raw().find(want), std::string::npos) << r.name;
    }
}

TEST_F(TenTecForms, Rx350GetsItsPassBandAndFrequencyRecordsOnceEach) {
    g_tentec = 1;
    g_mode = MODE_USB;
    radio_freq = 14.2;  // 14 200 000 Hz = 0x00D8ACC0
    setradiof();
    const std::string raw = Raw();
    EXPECT_NE(raw.find(std::string("*P\x00\x00\r", 5)), std::string::npos);
    EXPECT_NE(raw.find(std::string("*A\x00\xD8\xAC\xC0\r", 7)), std::string::npos);
    setradiof();
    EXPECT_EQ(Raw(), "") << "the same records are not sent again";
    g_rxvfoa = 0;
    radio_freq = 14.2001;
    setradiof();
    EXPECT_NE(Raw().find(std::string("*B\x00\xD8\xAD\x24\r", 7)), std::string::npos) << "VFO B when swapped";
}

}  // namespace

namespace {

// An FT-991 takes the 60 m channels (5.3 to 5.5 MHz) as memories: no frequency command goes out for them,
// and leaving the channel, the radio is taken out of memory mode and tuned again even back to where it
// was before.
class YaesuChannels : public RadioRoadTest {
  protected:
    void SetUp() override {
        RadioRoadTest::SetUp();
        ASSERT_TRUE(yaesu.ok());
        yaesu.SetNineDigits(true);
        OpenWith(yaesu, 27);
        Run(4000);
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
        g_mainwin->KillTimer(TIMER_ONE_SECOND);
        g_mainwin->KillTimer(TIMER_METER);
        Run(200);
        Forget();
    }
    std::vector<std::string> Tune(double mhz) {
        radio_freq = mhz;
        setradiof();
        Run(300);
        std::vector<std::string> out;
        for (const auto& c : Fresh())
            if (c.rfind("FA", 0) == 0 || c == "VM;") out.push_back(c);
        return out;
    }
    peers::PtyRadio yaesu{peers::PtyRadio::Family::Yaesu};
};

TEST_F(YaesuChannels, SixtyMetreChannelIsNotTunedAndLeavingItTunesAgain) {
    EXPECT_EQ(Tune(7.1), std::vector<std::string>{"FA007100000;"});
    EXPECT_EQ(Tune(5.357), std::vector<std::string>{});
    EXPECT_EQ(Tune(5.5), std::vector<std::string>{}) << "the upper edge belongs to the channels";
    g_memmode = 1;  // the channel was chosen as a memory
    EXPECT_EQ(Tune(7.1), (std::vector<std::string>{"VM;", "FA007100000;"}));
    EXPECT_EQ(g_memmode, 0);
    EXPECT_EQ(Tune(5.299), std::vector<std::string>{"FA005299000;"}) << "below the channels";
}

}  // namespace
