// The VFO A command's converter and pass-band parts, as the radio receives them.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/load_settings.h"
#include "core/loaded_settings.h"
#include "core/main_win.h"
#include "radio_fixture.h"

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
    EXPECT_EQ(Sent("FA"), std::vector<std::string>{"FA00028200000;"});
    EXPECT_GE(Count("pending SetTransverterOffset"), 1);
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

TEST_F(VfoAForms, ElecraftPassBandOffsetInSsbIsCentredOnFifteenHundredHertz) {
    g_k2 = 100;
    g_mode = MODE_USB;
    pbtactive = 1;
    g_pbtoffset = 200;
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

}  // namespace
