// The transmit side of the record radios on their wire, driven from the panel: the Omni VII run from its
// front panel transmits on 6 m as dialled (it covers 6 m itself), and the Kachina takes its receive and
// transmit filter selections again while the filter is being re-sent after its initialisation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/swl_panel.h"
#include "peers/tentec_radio.h"
#include "platform/input_sim.h"
#include "support/radio_fixture.h"
#include "support/record_radio_fixture.h"

namespace {

// The mouse moves onto the digit box id of VFO A's or VFO B's readout and the wheel turns one notch up.
void WheelUpOver(CNumericEdit (&digits)[8], int id) {
    CWnd* box = nullptr;
    for (auto& cell : digits)
        if (cell.GetDlgCtrlID() == id) box = &cell;
    ASSERT_NE(box, nullptr) << id;
    CRect r;
    box->GetClientRect(&r);
    platform::SimulateMouse(box, WM_MOUSEMOVE, r.CenterPoint());
    platform::SimulateWheel(box, r.CenterPoint(), 120);
}

class OmniSixMetre : public RecordRadioTest<peers::PtyTenTec> {};

// In front-panel mode VFO B below 55 MHz is the transmit VFO: turning it to 50.126 MHz puts 50.126 MHz on
// the radio's VFO B.
TEST_F(OmniSixMetre, FrontPanelModeTransmitsOnSixMetresAsDialled) {
    NewRadio("VER 1020-588");
    radio.core().SetFrontPanelMode(true);
    OpenRadio(
        "OMNI 7 LOGGING=1\nVFO-A FREQUENCY=50.1\nVFO-B FREQUENCY=50.125\nMOUSE WHEEL=1\n"
        "METER CYCLE=600000\n");
    g_mainwin->SetFocus();
    Run(3000);
    WheelUpOver(g_swlpanel->m_DigitsB, 5168);  // VFO B's 1 kHz box
    Run(1000);
    EXPECT_EQ(radio.core().FrequencyB(), 50126000);
}

class KachinaFilterResend : public RecordRadioTest<peers::PtyKachina> {};

// The tick that ends the Kachina's initialisation marks the filter for sending again; a frequency sent
// before the next tick carries the receive and transmit filter selections with it, and the receive filter
// after them.
TEST_F(KachinaFilterResend, AFrequencySentWhileTheFilterIsPendingSelectsBothFilters) {
    ASSERT_TRUE(radio.ok());
    Open("[OPERATING STATUS]\nKACHINA=1\nMOUSE WHEEL=1\nVFO-A FREQUENCY=14.2\n[INTERFACE]\nCOMPORT=" +
         radio.path() + "\n[SPECIAL]\nTRACE=3\n");
    g_mainwin->SetFocus();
    for (int ms = 0; ms < 5000 && Count("Kachina init done") == 0; ms += 10) Run(10);
    ASSERT_EQ(Count("Kachina init done"), 1);
    const size_t before = radio.Commands().size();
    WheelUpOver(g_swlpanel->m_DigitsA, 5159);  // VFO A's 1 kHz box
    Run(300);
    std::vector<std::string> sent(radio.Commands().begin() + static_cast<long>(before),
                                  radio.Commands().end());
    std::string shown;
    for (const auto& c : sent) shown += ShowBytes(c) + " ";
    const auto at = std::find(sent.begin(), sent.end(), std::string("F\x01", 2));
    ASSERT_NE(at, sent.end()) << shown;
    ASSERT_NE(at + 1, sent.end()) << shown;
    EXPECT_EQ(*(at + 1), std::string("F\x02", 2)) << shown;
    // and the receive filter follows them ("B" and its code)
    ASSERT_NE(at + 2, sent.end()) << shown;
    EXPECT_EQ((at + 2)->substr(0, 1), "B") << shown;
}

}  // namespace
