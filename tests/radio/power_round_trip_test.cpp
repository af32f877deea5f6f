// The power a radio reports, kept by the program and sent back unchanged by the operator's next mode key,
// reaches the radio as the same number in every family's power form: report after report it stays where
// the radio put it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/input_sim.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"

namespace {

struct RoundTrip {
    const char* name;
    peers::PtyRadio::Family family;
    int kenwood;        // the model list's position ("KENWOOD")
    std::string extra;  // further lines of the settings file's OPERATING STATUS section
    bool nineDigits;    // the Yaesu radios that give frequencies in nine digits
    // The power forms: the report as the radio sends it, and the command the program sends, for a number.
    std::string (*report)(int);
    std::string (*command)(int);
    std::vector<int> values;
    // The Kenwood transmit-inhibit menu command that goes right before each power command ("" for none):
    // the program's power always says transmitting is allowed or not.
    std::string inhibitMenu = "";
};
void PrintTo(const RoundTrip& c, std::ostream* o) { *o << c.name; }

std::string Three(int v) {
    char s[8];
    std::snprintf(s, sizeof s, "%03d", v);
    return s;
}
// "PC" + three digits + ";", the form both ways for the Kenwood and Yaesu radios.
std::string Plain(int v) { return "PC" + Three(v) + ";"; }
// K3: three digits and the range digit, "1" for watts ("K3 100"), "0" for the low-power radio.
std::string K3Watts(int v) { return "PC" + Three(v) + "1;"; }
std::string K3Low(int v) { return "PC" + Three(v) + "0;"; }
// K2: the report carries a range digit after the three digits; the command does not.
std::string K2Report(int v) { return "PC" + Three(v) + (v < 11 ? "0;" : "1;"); }

class PowerRoundTrip : public RadioRoadTest, public ::testing::WithParamInterface<RoundTrip> {
  protected:
    void ClickMode(int id) {
        CWnd* wnd = g_swlpanel->Control(id);
        ASSERT_NE(wnd, nullptr) << id;
        CRect r;
        wnd->GetClientRect(&r);
        const CPoint centre(r.Width() / 2, r.Height() / 2);
        platform::SimulateMouse(wnd, WM_LBUTTONDOWN, centre);
        platform::SimulateMouse(wnd, WM_LBUTTONUP, centre);
    }
};

TEST_P(PowerRoundTrip, ReportedPowerGoesBackUnchanged) {
    const RoundTrip& c = GetParam();
    peers::PtyRadio radio(c.family);
    ASSERT_TRUE(radio.ok());
    radio.SetNineDigits(c.nineDigits);
    OpenWith(radio, c.kenwood, c.extra);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000)) << "the wake-up ends";
    Run(3000);  // past the wake-up's holds

    int round = 0;
    for (int v : c.values) {
        // Each value is reported twice over, with a mode key after each report: the second report is what
        // the radio then holds, so a creeping power would show on the second round.
        for (int twice = 0; twice < 2; ++twice, ++round) {
            // The power set at the radio's own panel, which reports it unasked.
            ASSERT_TRUE(RunUntil([] { return g_tuning == 0; }, 5000)) << "the program's own changes end";
            radio.SetPower(Three(v));
            radio.Inject(c.report(v));
            Run(1000);
            Forget();
            ClickMode(round % 2 == 0 ? IDC_CW : IDC_USB);
            Run(1500);
            std::vector<std::string> sent;
            for (const auto& cmd : Only(Fresh(), "PC"))
                if (cmd != "PC;") sent.push_back(cmd);  // the queries aside
            ASSERT_FALSE(sent.empty()) << "the mode key resends the power, reported " << c.report(v);
            EXPECT_EQ(sent.back(), c.command(v)) << "reported " << c.report(v);
            if (!c.inhibitMenu.empty()) {
                const auto all = radio.Received();
                const auto last = std::find(all.rbegin(), all.rend(), sent.back());
                ASSERT_NE(last, all.rend());
                ASSERT_NE(last + 1, all.rend()) << "nothing before the power";
                EXPECT_EQ(*(last + 1), c.inhibitMenu) << "reported " << c.report(v);
            }
        }
    }
}

using F = peers::PtyRadio::Family;
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Families, PowerRoundTrip,
    ::testing::Values(
        // Yaesu radios that count watts.
        RoundTrip{"Ft950", F::Yaesu, 15, "", false, Plain, Plain, {5, 25, 50, 99, 100}},
        RoundTrip{"Ftdx101d", F::Yaesu, 31, "", true, Plain, Plain, {5, 25, 50, 99, 100}},
        RoundTrip{"Ftdx101mp", F::Yaesu, 32, "", true, Plain, Plain, {5, 25, 50, 99, 100, 150, 200}},
        // Yaesu radios whose power is 0..255 of their full power.
        RoundTrip{"Ft450", F::Yaesu, 14, "", false, Plain, Plain, {5, 25, 50, 99, 100, 200}},
        RoundTrip{"Ft2000d", F::Yaesu, 17, "", false, Plain, Plain, {5, 25, 50, 99, 100, 200}},
        RoundTrip{"Ft9000mp", F::Yaesu, 20, "", false, Plain, Plain, {5, 25, 50, 99, 100, 200}},
        // The 200 W Kenwoods.
        RoundTrip{"Ts480hx", F::Kenwood, 7, "", false, Plain, Plain, {5, 25, 50, 99, 100, 150, 200}},
        RoundTrip{"Ts990", F::Kenwood, 24, "", false, Plain, Plain, {5, 25, 50, 99, 100, 150, 200},
                  "EX00603 000;"},
        // The 100 W Kenwoods.
        RoundTrip{"Ts570d", F::Kenwood, 3, "", false, Plain, Plain, {5, 25, 50, 99, 100}},
        RoundTrip{"Ts2000", F::Kenwood, 8, "", false, Plain, Plain, {5, 25, 50, 99, 100}},
        RoundTrip{"Ts590", F::Kenwood, 21, "", false, Plain, Plain, {5, 25, 50, 99, 100}, "EX06600000;"},
        RoundTrip{"Ts890", F::Kenwood, 33, "", false, Plain, Plain, {5, 25, 50, 99, 100}, "EX00603 000;"},
        // Elecraft: the K2 in tenths of a watt, the K3 in watts or (low-power radio) in whole watts x 10.
        RoundTrip{"K2", F::Elecraft, 0, "K2=1\n", false, K2Report, Plain, {5, 10, 25, 50, 99, 100, 145}},
        RoundTrip{"K3", F::Elecraft, 9, "", false, K3Watts, K3Watts, {5, 25, 50, 99, 100}},
        RoundTrip{"K3LowPower", F::Elecraft, 9, "K3 100=0\n", false, K3Low, K3Low, {10, 50, 100}}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
