// What a logging program gets on its port while the radio is being tuned at its own dial, keyed, or driven
// with a drive scale: the answers follow the station's real state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "links/outside_links.h"
#include "peers/pty_logger.h"
#include "shared/band_stack.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"

namespace {

class LoggerSees : public RadioRoadTest {
  protected:
    // A TS-590S woken and answering at 14.200 MHz USB, with a logging program on THP1.
    void OpenStation(const std::string& extra = "") {
        ASSERT_TRUE(radio.ok());
        ASSERT_TRUE(logger.ok());
        radio_ = &radio;
        Open("[OPERATING STATUS]\nKENWOOD=21\nTHP=1\nTHP LOG=1\n" + extra +
             "[INTERFACE]\nCOMPORT=" + radio.path() + "\nTHP COMPORT=" + logger.path() + "\n");
        Run(300);
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
        ASSERT_NE(THPidCommDev[1], INVALID_HANDLE_VALUE);
        logger.Collect(20);
        logger.Clear();
        Forget();
    }
    // The logging program sends text; the answers of the command's own kind come back.
    std::vector<std::string> Ask(const std::string& text, int ms = 100) {
        logger.Clear();
        logger.Send(text);
        Run(ms);
        logger.Collect(30);
        return Only(logger.Texts(), text.substr(0, 2));
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
    peers::PtyLogger logger;
};

TEST_F(LoggerSees, AStaleFrequencyIsHeldOffWhileTheRadiosDialMovesAndTakenAfterwards) {
    OpenStation();
    radio.TurnKnob(1000);
    Run(700);  // the report is in and its short burst hold is over; the dial hold is not
    ASSERT_EQ(Hz(radio_freq), 14201000);
    ASSERT_EQ(g_tuning, 0);
    Forget();
    const auto answers = Ask("FA00014200000;", 300);
    EXPECT_EQ(Hz(radio_freq), 14201000) << "the operator's dial wins";
    EXPECT_TRUE(Only(Fresh(), "FA").empty()) << "the radio is not dragged back";
    ASSERT_FALSE(answers.empty());
    for (const auto& a : answers) EXPECT_EQ(a, "FA00014201000;") << "the logger is corrected";
    Run(1500);  // the dial has been still past its hold
    Ask("FA00014074000;", 300);
    EXPECT_EQ(Hz(radio_freq), 14074000);
    EXPECT_EQ(Only(Fresh(), "FA"), std::vector<std::string>{"FA00014074000;"});
}

TEST_F(LoggerSees, APowerSetFollowsTheDriveScaleAndAZeroDriveGivesZero) {
    const struct {
        int factor;
        int byBand;
        int bandDrive;
        int expected;  // (50 x 2550 + 1275) / 1000 = 128, times the drive over 100
    } cases[] = {{100, 0, 100, 128}, {50, 0, 100, 64}, {0, 0, 100, 0}, {100, 1, 0, 0}, {100, 1, 25, 32}};
    OpenStation();
    for (const auto& c : cases) {
        g_ampdrivefactor = c.factor;
        g_ampdrivebyband = c.byBand;
        g_bandampdrive[g_current_band] = static_cast<int16_t>(c.bandDrive);
        g_power = 77;
        Ask("PC050;", 300);
        EXPECT_EQ(g_power, c.expected) << c.factor << " " << c.byBand << " " << c.bandDrive;
    }
    g_ampdrivefactor = 0;
    g_ampdrivebyband = 0;
    g_power = 128;
    EXPECT_EQ(Ask("PC;"), std::vector<std::string>{"PC050;"}) << "no scale: the power as it stands";
}

TEST_F(LoggerSees, VfoBIsAnsweredOnEveryPortWhateverThePollSetting) {
    OpenStation("THP POLL=1\n");
    OPP_radio_freq = 14.25;
    EXPECT_EQ(Ask("FB;"), std::vector<std::string>{"FB00014250000;"});
}

TEST_F(LoggerSees, TheTransmitStateIsAnsweredWhileTheProgramKeysTheRadio) {
    OpenStation();
    g_mode = MODE_USB;
    ASSERT_EQ(Ask("TQ;"), std::vector<std::string>{"TQ0;"});
    EXPECT_EQ(Ask("TX;", 200), std::vector<std::string>{"TX0;"});
    EXPECT_EQ(Only(Fresh(), "TX"), std::vector<std::string>{"TX0;"}) << "keyed with the microphone";
    EXPECT_EQ(Ask("TQ;"), std::vector<std::string>{"TQ1;"});
    const auto ifs = Ask("IF;");
    ASSERT_EQ(ifs.size(), 1u);
    ASSERT_EQ(ifs[0].size(), 38u) << ifs[0];
    EXPECT_EQ(ifs[0][28], '1') << ifs[0];
    EXPECT_EQ(Ask("RX;", 200), std::vector<std::string>{"RX0;"});
    EXPECT_EQ(Ask("TQ;"), std::vector<std::string>{"TQ0;"});
    EXPECT_EQ(Ask("IF;")[0][28], '0');
}

TEST_F(LoggerSees, DataTransmitKeysTheRadiosDataInput) {
    OpenStation();
    g_mode = MODE_USB;
    Ask("TX1;", 200);
    EXPECT_EQ(Only(Fresh(), "TX"), std::vector<std::string>{"TX1;"});
    Ask("RX;", 200);
    Ask("TX0;", 200);
    EXPECT_EQ(Only(Fresh(), "TX"), std::vector<std::string>{"TX0;"}) << "the setting's input again";
}

}  // namespace
