// The Ten-Tec and Kachina meter records in the whole program: forward and reflected power, SWR and the
// power fold-back, the network Omni VII's in-use report, the panel's "Sm" text, and the Omni VII's report
// of the room in its CW buffer that paces the CW sender and ends an identification.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "hardware/cw.h"
#include "hardware/station_hardware.h"
#include "panel/panel_globals.h"
#include "panel/panel_ids.h"
#include "radio/command/radio_command.h"
#include "radio/command/tentec_queue.h"
#include "radio/reply/everyday_sections.h"
#include "radio/reply/filter_sections.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/tentec_records.h"
#include "reply_feed.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/main_window_fixture.h"
#include "support/ui_script.h"

namespace {

class PowerMeters : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_NE(Open(), nullptr);
        g_k2 = 0;
        g_tentec = 0;
        g_omni7 = 0;
        ChooseForwardMeter();
    }
    // The operator picks the forward-power meter from the meter button's menu.
    void ChooseForwardMeter() {
        CWnd* menu = g_swlpanel->Control(IDC_METER_MENU);
        ASSERT_TRUE(menu && menu->IsWindowVisible());
        testsupport::PopupMenuScript script;
        script.choose(IDC_METER_MENU);  // its first entry, FWD, carries the button's id
        testsupport::ClickFace(menu);
        advance(0);
        ASSERT_EQ(script.shown(), 1);
    }
    void Read(const std::string& bytes) {
        char work[1024];
        std::memcpy(work, carry, static_cast<size_t>(carried));
        std::memcpy(work + carried, bytes.data(), bytes.size());
        carried = ProcessTenTecBytes(work, static_cast<int>(bytes.size()), carried, carry);
    }
    static std::string Meter(int f, int r) {
        return std::string("T") + static_cast<char>(f) + static_cast<char>(r) + "\r";
    }
    std::string SmText() {
        CWnd* w = g_swlpanel->GetDlgItem(320);
        return w ? w->GetWindowTextString() : "";
    }
    char carry[512] = {};
    int carried = 0;
};

TEST_F(PowerMeters, SwrFromForwardAndReflected) {
    struct Case {
        int f, r, swr;
    };
    // Forward 100 and reflected 25: rho 0.5, SWR 3.0. Reflected at or above forward reads as the top.
    for (const Case& c : {Case{100, 25, 300}, Case{200, 2, 122}, Case{20, 40, 9999}, Case{50, 50, 9999}}) {
        g_swr = 0;
        Read(Meter(c.f, c.r));
        if (c.f != c.r) {
            EXPECT_EQ(g_swr, c.swr) << c.f << "/" << c.r;
        }
        EXPECT_EQ(g_tenforward, c.f);
        EXPECT_EQ(g_tenreflected, c.r);
    }
    EXPECT_EQ(Count("Forward 100, Reflected 25"), 1);
    EXPECT_EQ(Count("SWR 300"), 1);
    EXPECT_EQ(g_swr, 0) << "equal readings give no SWR";
    EXPECT_DOUBLE_EQ(MeterSwr(0, 10), 1.0);
    // The meter record means the radio transmits.
    EXPECT_EQ(Count("transmit_adj start"), 4);
}

TEST_F(PowerMeters, ForwardPeakIsHeldThenDecays) {
    g_peakcount = 2;
    g_txpeak = 0;
    Read(Meter(100, 10));
    EXPECT_EQ(g_txpeak, 100);
    Read(Meter(50, 10));
    EXPECT_EQ(g_txpeak, 100) << "held for PEAK COUNT readings, as the S-meter's peak";
    Read(Meter(50, 10));
    EXPECT_EQ(g_txpeak, 80);
    Read(Meter(50, 10));
    EXPECT_EQ(g_txpeak, 64);
    EXPECT_EQ(g_swlpanel->m_Meter.GetPower(), 50);
}

// A KPA500 that reports power measures the SWR itself; an Alpha 87A does not take the radio's SWR away.
TEST_F(PowerMeters, SwrIsLeftToAKpa500ThatReportsPower) {
    struct Case {
        int amp, power, swr;
    };
    for (const Case& c : {Case{1, 1, 300}, Case{2, 0, 300}, Case{2, 1, -1}}) {
        g_amp_type = c.amp;
        g_amp_power = c.power;
        g_swr = -1;
        Read(Meter(100, 25));
        EXPECT_EQ(g_swr, c.swr) << c.amp << "/" << c.power;
    }
}

TEST_F(PowerMeters, TheSMeterReplyShowsItsPeakAsSmText) {
    g_k2 = 100;
    g_peakcount = 20;
    g_smetercomp = 0;
    Feed("SM0009;");
    EXPECT_EQ(SmText(), "Sm 9");
    EXPECT_EQ(g_swlpanel->m_Meter.GetSReading(), 9 * 256);
    Feed("SM0011;");
    EXPECT_EQ(SmText(), "Sm 11");
    g_quietscreen = 1;
    Feed("SM0013;");
    EXPECT_EQ(SmText(), "Sm 11") << "QUIET SCREEN leaves the text";
}

// The K3's transmit bar graph on the power meter, unless an amplifier or a wattmeter measures the power.
TEST_F(PowerMeters, TransmitBarGraphShowsOnThePowerMeter) {
    struct Case {
        const char* name;
        int amp, power, oper, wattmeter, shown;
    } cases[] = {
        {"Radio", 0, 0, 0, 0, 50},         {"Alpha87AOn", 1, 1, 0, 0, -1},
        {"Kpa500StandBy", 2, 1, 0, 0, 50}, {"Kpa500Operating", 2, 1, 1, 0, -1},
        {"Lp100", 0, 0, 0, 1, -1},         {"PowerMaster", 0, 0, 0, 3, 50},
    };
    g_k2 = 100;
    g_watts = 100;
    for (const auto& c : cases) {
        g_transmitting = 1;
        g_amp_type = c.amp;
        g_amp_power = c.power;
        g_a87oper = 0;  // the mark below is taken as it stands (a KPA500 in operate would scale it)
        g_wattmeter = c.wattmeter;
        g_swlpanel->m_Meter.SetValue(-1, 1, 0);
        g_a87oper = c.oper;
        Feed("BG05T;");
        EXPECT_EQ(g_swlpanel->m_Meter.GetPower(), c.shown) << c.name;
    }
}

// The transmit meter chosen on the panel: forward power with the reflected reading, the reflected power
// alone, or the SWR x 100.
TEST_F(PowerMeters, TheChosenTransmitMeterShowsItsReading) {
    struct Case {
        int txmeter, kind, power, reflected, swr;
    };
    CWnd* menu = g_swlpanel->Control(IDC_METER_MENU);
    ASSERT_TRUE(menu && menu->IsWindowVisible());
    for (const Case& c : {Case{1, 1, 100, 25, -1}, Case{2, 2, -1, 25, -1}, Case{3, 3, -1, -1, 300}}) {
        // The operator picks the meter from the meter button's menu (FWD, REF, SWR).
        testsupport::PopupMenuScript script;
        script.choose(static_cast<UINT>(430 + c.txmeter));
        testsupport::ClickFace(menu);
        advance(0);
        ASSERT_EQ(script.shown(), 1);
        g_swlpanel->m_Meter.SetValue(-1, 1, -1);
        g_swlpanel->m_Meter.SetValue(-1, 3, 0);
        Read(Meter(100, 25));
        EXPECT_EQ(g_swlpanel->m_Meter.GetKind(), c.kind) << c.txmeter;
        EXPECT_EQ(g_swlpanel->m_Meter.GetPower(), c.power) << c.txmeter;
        EXPECT_EQ(g_swlpanel->m_Meter.GetReflected(), c.reflected) << c.txmeter;
        EXPECT_EQ(g_swlpanel->m_Meter.GetSwr(), c.swr) << c.txmeter;
    }
}

// On the forward-power face the watts stand centred, the reflected watts 24 pixels right of them and the SWR
// ("%2.2f") 30 pixels left, in RGB(64,64,255) on the line 5 to 20 pixels below the top: forward 100 and
// reflected 25 give an SWR of 3.00.
TEST_F(PowerMeters, TheForwardFaceShowsWattsReflectedWattsAndSwr) {
    Read(Meter(100, 25));
    CMeter& meter = g_swlpanel->m_Meter;
    ASSERT_EQ(meter.GetKind(), 1);
    const platform::Image shown = platform::GrabClient(&meter);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bm;
    bm.CreateCompatibleBitmap(&dc, shown.width, shown.height);
    CBitmap* oldBitmap = dc.SelectObject(&bm);
    dc.FillSolidRect(0, 0, shown.width, shown.height, RGB(255, 255, 255));
    CFont font;
    font.CreateFont(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    CFont* oldFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    const COLORREF ink = RGB(64, 64, 255);
    dc.SetTextColor(ink);
    for (const auto& [text, dx] : {std::pair<const char*, int>{"100", 0}, {"25", 24}, {"3.00", -30}}) {
        CRect box(dx, 5, shown.width + dx, 20);
        dc.DrawText(text, &box, DT_CENTER | DT_SINGLELINE);
    }
    // The ink's strokes (the edges are smoothed against what lies under them, so only the strokes compare).
    auto stroke = [](COLORREF c) { return GetBValue(c) > 200 && GetRValue(c) < 140; };
    int inked = 0, differing = 0;
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const bool want = stroke(dc.GetPixel(x, y));
            inked += want;
            differing += want != stroke(shown.at(x, y));
        }
    dc.SelectObject(oldFont);
    dc.SelectObject(oldBitmap);
    EXPECT_GT(inked, 30);
    EXPECT_EQ(differing, 0);
}

// The serial Omni VII's transmit meter comes in its short S-meter record (top bit of the forward byte set);
// a reading of 1 is its idle value and shows as none.
class OmniPowerMeters : public PowerMeters {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_NE(Open("[OPERATING STATUS]\nOMNI7=1\n"), nullptr);
        ChooseForwardMeter();
    }
};

TEST_F(OmniPowerMeters, ReadingsOfOneShowAsNone) {
    struct Case {
        int f, r, power, reflected;
    };
    for (const Case& c : {Case{1, 1, 0, 0}, Case{2, 2, 2, 2}, Case{40, 1, 40, 0}}) {
        g_swlpanel->m_Meter.SetValue(-1, 1, -1);
        Read(std::string("S") + static_cast<char>(0x80 | c.f) + static_cast<char>(c.r) + "\r");
        EXPECT_EQ(g_swlpanel->m_Meter.GetPower(), c.power) << c.f << "/" << c.r;
        EXPECT_EQ(g_swlpanel->m_Meter.GetReflected(), c.reflected) << c.f << "/" << c.r;
    }
}

// An S-meter reading means the radio receives: the readouts leave the transmit colour.
TEST_F(PowerMeters, AnSMeterReadingEndsTheTransmitState) {
    g_k2 = 100;
    g_transmitting = 1;
    g_swlpanel->SetFrequencyColor(1);
    Feed("SM0009;");
    EXPECT_EQ(g_transmitting, 0);
    EXPECT_EQ(g_vfoacolor, 0) << "VFO A's readout back in its receive colour";
}

// A Yaesu's transmit meter readings are on a scale of 255: full scale shows 100.
TEST_F(PowerMeters, YaesuMeterReadingsAreOnAScaleOf255) {
    g_k2 = 80;
    g_yaesu = 20;
    g_kwmetersetting = 2;
    Feed("RM5255;");
    EXPECT_EQ(g_swlpanel->m_Meter.GetKind(), 1);
    EXPECT_EQ(g_swlpanel->m_Meter.GetPower(), 100);
    Feed("RM5128;");
    EXPECT_EQ(g_swlpanel->m_Meter.GetPower(), 50);
    g_kwmetersetting = 0;
    Feed("RM4255;");
    EXPECT_EQ(g_swlpanel->m_Meter.GetAlc(), 100);
    g_yaesu = 0;
}

// The other Kenwoods' ALC reading is its two last digits times ten, a third of that on the newer models.
TEST_F(PowerMeters, KenwoodAlcReadingsByModelGroup) {
    g_k2 = 70;
    g_yaesu = 0;
    g_kwmetersetting = 0;
    struct Case {
        int kenwood70;
        const char* reply;
        int alc;
    };
    for (const Case& c : {Case{0, "RM30012;", 120}, Case{1, "RM30012;", 40}, Case{1, "RM30030;", 100}}) {
        g_kenwood70 = c.kenwood70;
        Feed(c.reply);
        EXPECT_EQ(g_swlpanel->m_Meter.GetKind(), 5) << c.kenwood70 << c.reply;
        EXPECT_EQ(g_swlpanel->m_Meter.GetAlc(), c.alc) << c.kenwood70 << c.reply;
    }
}

TEST_F(PowerMeters, HighSwrFoldsThePowerBack) {
    g_maxswr = 200;
    g_maxswrpowerlevel = 50;
    g_power = 200;
    Read(Meter(120, 10));  // reflected 10 of 100: below the limit
    EXPECT_EQ(g_power, 200);
    Read(Meter(120, 25));  // reflected 25 of 100: SWR 3
    EXPECT_EQ(g_power, 50);
    // Not for the Ten-Tec families with their own meters.
    g_power = 200;
    g_tentec = 2;
    Read(Meter(120, 25));
    EXPECT_EQ(g_power, 200);
}

TEST_F(PowerMeters, NetworkOmniRecordTellsWhetherTheRadioIsHeldElsewhere) {
    g_omni7 = 2;
    g_linkreset = 0;
    std::string rec(19, '\0');
    rec[0] = 'T';
    rec[13] = 1;
    rec[18] = 0x42;
    Read(rec);
    EXPECT_EQ(g_radioinuse, 1);
    EXPECT_EQ(g_o7statusbyte, 0x42);
    EXPECT_EQ(Count("pending transmit_adj"), 0) << "the status record is not a meter reading";
    rec[13] = 0;
    Read(rec);
    EXPECT_EQ(g_radioinuse, 0);
}

TEST_F(PowerMeters, TheSMeterPeakShowsAsSmText) {
    g_peakcount = 20;
    g_smeterpeak = 0;
    Read(std::string("X") + '\x00' + '\x40' + '\r' + '\x00');  // 64: 1792 in 1/256 S units
    EXPECT_EQ(SmText(), "Sm 7");
    g_quietscreen = 1;
    Read(std::string("X") + '\x02' + '\x00' + '\r' + '\x00');  // 512: 2560
    EXPECT_EQ(SmText(), "Sm 7") << "QUIET SCREEN leaves the text";
}

TEST_F(PowerMeters, KachinaPowerCodesShowTheScaledPower) {
    g_kachina = 1;
    g_txenable = 1;
    g_watts = 50;
    Read(
        std::string("\x9C\xC8"));  // forward 0x9C*2-24 = 288 -> 32 (8 bits), reflected 0xC8*2-124 = 276 -> 20
    EXPECT_EQ(Count("fp 32, rp 20, kachpower 50"), 1);
    EXPECT_EQ(Count("Forward 16, Reflected 10"), 1);
    g_txmeter = 0;
    Read(std::string("\x9C\xC8"));
    EXPECT_EQ(Count("Forward 16, Reflected 10"), 1) << "no transmit meter chosen: nothing shown";
}

TEST_F(PowerMeters, OmniCwBufferRoomPacesTheSender) {
    g_omni7 = 1;
    g_keyerstate = 1;
    g_keying = 0;
    for (char c : std::string("cq ")) CwKeyboardChar(static_cast<unsigned char>(c));
    g_keying = 1;
    g_k1elpending = 4;
    // Too little room: the radio is asked again in 200 ms.
    Read(std::string("C2K") + '\x05' + '\r');
    EXPECT_EQ(g_k1elpending, 4);
    EXPECT_EQ(g_keyerpollarmed, 1);
    EXPECT_EQ(Count("c2kbuf space 5, enough 8, k1elrepeat 0"), 1);
    // Room enough: the sender is free again and goes on 20 ms later.
    Read(std::string("C2K") + '\x20' + '\r');
    EXPECT_EQ(g_k1elpending, 0);
    const int before = Count("calling keyboard 1");
    advance(25);
    EXPECT_EQ(Count("calling keyboard 1"), before + 1);
}

TEST_F(PowerMeters, OmniCwBufferDrainedEndsTheIdentification) {
    g_omni7 = 1;
    g_cwsendstate = 2;
    Read(std::string("C2K") + '\x30' + '\r');
    EXPECT_EQ(g_cwsendstate, 3) << "the last characters are still being keyed";
    EXPECT_EQ(Count("c2kbuf space 48, enough 19, k1elrepeat 0"), 1);
    Read(std::string("C2K") + '\x30' + '\r');
    EXPECT_EQ(g_cwsendstate, 0);
}

}  // namespace
