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

// A stored receive filter outside the Kachina's nine positions is replaced by the mode's own position
// before it reaches the radio: 3 in USB, 7 in CW; in AM position 1 whatever is stored. A stored position
// that needs no change reaches the radio too, once the commands of the start-up have gone out. A stored 0
// is raised to position 1 as the settings are read, before the mode is looked at.
struct StoredKachinaFilter {
    const char* mode;
    int stored;
    int sent;
};

void PrintTo(const StoredKachinaFilter& c, std::ostream* os) { *os << c.mode << " " << c.stored; }

class KachinaStoredFilter : public RecordRadioTest<peers::PtyKachina>,
                            public ::testing::WithParamInterface<StoredKachinaFilter> {};

TEST_P(KachinaStoredFilter, GoesOutAsAPositionOfTheRadio) {
    ASSERT_TRUE(radio.ok());
    const StoredKachinaFilter& c = GetParam();
    Open(std::string("[OPERATING STATUS]\nKACHINA=1\nVFO-A FREQUENCY=14.2\nVFO-A MODE=") + c.mode +
         "\nRX FILTER=" + std::to_string(c.stored) + "\n[INTERFACE]\nCOMPORT=" + radio.path() +
         "\n[SPECIAL]\nTRACE=3\n");
    g_mainwin->SetFocus();
    for (int ms = 0; ms < 5000 && Count("Kachina init done") == 0; ms += 10) Run(10);
    ASSERT_EQ(Count("Kachina init done"), 1);
    Run(1500);  // the filter re-send at the tick after the initialisation
    std::vector<std::string> filters;
    std::string shown;
    for (const auto& cmd : radio.Commands()) {
        if (!cmd.empty() && cmd[0] == 'B') filters.push_back(cmd);
        shown += ShowBytes(cmd) + " ";
    }
    ASSERT_FALSE(filters.empty()) << shown;
    for (const auto& f : filters) EXPECT_EQ(f, std::string({'B', static_cast<char>(c.sent)})) << shown;
}

INSTANTIATE_TEST_SUITE_P(Positions, KachinaStoredFilter,
                         ::testing::Values(StoredKachinaFilter{"USB", 10, 3}, StoredKachinaFilter{"CW", 10, 7},
                                           StoredKachinaFilter{"USB", 9, 9}, StoredKachinaFilter{"USB", 0, 1},
                                           StoredKachinaFilter{"AM", 4, 1}),
                         [](const ::testing::TestParamInfo<StoredKachinaFilter>& info) {
                             return std::string(info.param.mode) + "Stored" + std::to_string(info.param.stored);
                         });

}  // namespace
