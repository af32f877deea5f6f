// The frequency builders' small pieces: the transverter announcement of the TS-990S and TS-890S on the
// wire, the K3 IF conversion both ways and the Alinco receivers' frequency forms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "radio/command/radio_command.h"
#include "radio/reply/filter_sections.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"
#include "support/radio_fixture.h"

namespace {

// Opens a simulated Kenwood, lets SetTransverterOffset act on it and reads back from the radio's
// side only the commands beginning with XO, XV or AN, so other traffic cannot upset the
// comparisons.
class TransverterAnnouncement : public RadioRoadTest {
  protected:
    void OpenKenwood(int index) {
        ASSERT_TRUE(radio.ok());
        OpenWith(radio, index);
        // Waits in slices of 100 for g_radioinit to become 1 and gives up after 3000, so a quick
        // start costs little time.
        for (int t = 0; t < 3000 && g_radioinit != 1; t += 100) Run(100);
        g_mainwin->KillTimer(TIMER_METER);
        Run(50);
        // What the radio received while opening is dropped here; Announced then sees only what the
        // test itself causes.
        Forget();
    }
    std::vector<std::string> Announced() {
        Run(50);
        std::vector<std::string> out;
        for (const auto& c : Fresh())
            if (c.rfind("XO", 0) == 0 || c.rfind("XV", 0) == 0 || c.rfind("AN", 0) == 0) out.push_back(c);
        return out;
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
};

TEST_F(TransverterAnnouncement, Ts990OffsetSwitchAndAntenna) {
    OpenKenwood(24);
    // In the expected XO command the first digit is the sign and eleven digits of Hz follow: 116.0
    // MHz gives 0 and 00116000000, while -116.0 below gives 1 and the same digits.
    g_usertransverters[1].offset = 116.0;
    SetTransverterOffset(1, 1);
    EXPECT_EQ(Announced(), (std::vector<std::string>{"XO000116000000;", "XV1;", "AN09919;"}));
    g_usertransverters[2].offset = -116.0;
    SetTransverterOffset(2, 1);
    EXPECT_EQ(Announced(), (std::vector<std::string>{"XO100116000000;", "XV1;", "AN09919;"}));
}

TEST_F(TransverterAnnouncement, Ts890SwitchedOff) {
    OpenKenwood(33);
    // Switching off sends no XO at all, and this radio's AN command carries four digits where the
    // other one's carries five.
    SetTransverterOffset(1, 0);
    EXPECT_EQ(Announced(), (std::vector<std::string>{"XV0;", "AN9909;"}));
}

TEST_F(TransverterAnnouncement, OtherKenwoodsHearNothing) {
    OpenKenwood(21);
    // A real offset is set and the switch is on, so the silence comes from the radio model and not
    // from a zero offset.
    g_usertransverters[1].offset = 116.0;
    SetTransverterOffset(1, 1);
    EXPECT_TRUE(Announced().empty());
}

class FreqForms : public testsupport::AppTest {};

TEST_F(FreqForms, AlincoForms) {
    // Form 2 writes eleven digits of Hz. Form 1 has only eight, so 99.999999 MHz is the last that
    // fits and 100.0 yields an empty command, as form 0 always does here.
    struct Case {
        int form;
        double mhz;
        const char* cmd;
    } cases[] = {{2, 145.5, "AL~FW00145500000\r"},
                 {2, 0.6, "AL~FW00000600000\r"},
                 {1, 7.1, "AL~RW_RXF07100000\r\n"},
                 {1, 99.999999, "AL~RW_RXF99999999\r\n"},
                 {1, 100.0, ""},
                 {0, 7.1, ""}};
    for (const Case& c : cases) {
        g_alinco2 = c.form;
        char buf[32];
        // The filler makes the later NUL check meaningful: a zero at buf[n] can only have been
        // written by the formatter.
        std::memset(buf, 'x', sizeof buf);
        const int n = FormatAlincoFreq(c.mhz, buf, sizeof buf);
        EXPECT_EQ(std::string(buf, static_cast<size_t>(n)), c.cmd) << c.form << " " << c.mhz;
        if (n > 0) {
            EXPECT_EQ(buf[n], 0) << "a NUL follows";
        }
    }
    g_alinco2 = 2;
    // The form 2 command takes 17 characters and a NUL, far more than these 8 bytes.
    char small[8];
    EXPECT_EQ(FormatAlincoFreq(145.5, small, sizeof small), 0) << "nothing is written past a short buffer";
}

TEST_F(FreqForms, K3IfBothWays) {
    // Eight bytes copy the seven characters and their NUL. The reply holds the last four digits of
    // the IF in Hz: 5000 stands for 8215000 Hz, that is 8.215 MHz.
    std::memcpy(g_lastfireply, "FI5000;", 8);
    EXPECT_DOUBLE_EQ(GetIfFreqMHz(), 8.215);
    EXPECT_DOUBLE_EQ(ParseIfText(14.1), 8.215);
    EXPECT_DOUBLE_EQ(g_lastif, 8.215);
    EXPECT_DOUBLE_EQ(g_lastifrf, 14.1);
    // A click 1 kHz above the IF centre lies 1 kHz below the RF frequency.
    EXPECT_EQ(static_cast<long long>(ComputeIfOffset(8.216) * 1e6 + 0.5), 14099000);
}

}  // namespace
