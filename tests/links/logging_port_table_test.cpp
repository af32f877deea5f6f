// The logging port's whole command table, seen from the logging program's side of a pseudo-terminal: each
// query's answer for the station state behind it, the K3 mode letters both ways, and how long a logging
// program's frequency waits after the radio changed split or a panadapter asked to be told everything.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "links/outside_links.h"
#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "peers/pty_logger.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"

namespace {

class LoggingPortTable : public RadioRoadTest {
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
        ASSERT_EQ(Hz(radio_freq), 14200000);
        logger.Collect(20);
        logger.Clear();
        Forget();
    }
    // The logging program sends text; the answers of the command's own kind come back. The program's clock
    // moves on only once the bytes have crossed the pseudo-terminal, either way, so a loaded machine changes
    // nothing of when the program sees them: it runs until the first answer is there (or ms have passed
    // without one), then ms longer for any that follow it.
    std::vector<std::string> Ask(const std::string& text, int ms = 100) {
        Drain();  // what an earlier question left on the line is not this one's answer
        logger.Clear();
        logger.Send(text);
        peers::AwaitToProgram(logger.path(), kLineWaitUs);
        const std::string kind = text.substr(0, 2);
        RunUntil(
            [&] {
                Drain();
                return !Only(logger.Texts(), kind).empty();
            },
            ms);
        Run(ms);
        Drain();
        return Only(logger.Texts(), kind);
    }
    // Takes in what the program wrote to the logging program, once it has crossed the line.
    void Drain() {
        peers::AwaitToDevice(logger.path(), kLineWaitUs);
        logger.Collect(0);
    }
    // Generous: only a machine far too busy to run the test takes this long to pass bytes over.
    static constexpr int kLineWaitUs = 5000000;
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
    peers::PtyLogger logger;
};

// Every query of the table with the state it reports. The radio is silent meanwhile, so that its own
// reports cannot move the state under the question.
TEST_F(LoggingPortTable, EveryQueryIsAnsweredFromTheStateItReports) {
    ASSERT_NO_FATAL_FAILURE(OpenStation("RADIO ID=240\n"));
    radio.SetSilent(true);
    const auto reset = [] {
        g_transmitting = 0;
        g_dual = 0;
        m_PreAmpState = 0;
        g_swlpanel->SetAttnValue(0);
        g_mode = MODE_USB;
        g_bfo = 600;
        pbtactive = 0;
    };
    const struct {
        const char* ask;
        std::function<void()> state;
        const char* answer;
    } rows[] = {
        {"SB;", [] {}, "SB0;"},
        {"SB;", [] { g_dual = 1; }, "SB1;"},
        {"TQ;", [] {}, "TQ0;"},
        {"TQ;", [] { g_transmitting = 1; }, "TQ1;"},
        {"PA;", [] {}, "PA0;"},
        {"PA;", [] { m_PreAmpState = 1; }, "PA1;"},
        {"RA;", [] {}, "RA00;"},
        {"RA;", [] { g_swlpanel->SetAttnValue(1); }, "RA01;"},
        {"CW;", [] { g_bfo = 700; }, "CW70;"},
        // The pass-band centre: 1500 Hz outside CW, the CW offset in CW and CWR.
        {"IS;", [] {}, "IS 1500;"},
        {"IS;", [] { g_mode = MODE_CW; }, "IS 0600;"},
        {"IS;", [] { g_mode = MODE_CWR; }, "IS 0600;"},
        {"ID;", [] {}, "ID240;"},
        {"K30;", [] {}, "K30;"},
        {"MX;", [] {}, "MX0;"},
        {"LK;", [] {}, "LK0;"},
        {"RM;", [] {}, "RM10000;"},
        {"PT;", [] {}, "PT06;"},
        {"SH;", [] {}, "SH00;"},
        {"SL;", [] {}, "SL00;"},
        {"SM;", [] {}, "SM0000;"},
        {"DT;", [] {}, "DT0;"},
        {"BG;", [] {}, "BG00;"},
        {"TX;", [] {}, "TX0;"},
        {"RX;", [] {}, "RX0;"},
        // IF: the 38-byte K3 record; transmit at offset 28, mode at 29, split at 32.
        {"IF;", [] {}, "IF00014200000     -000000 0002000011 ;"},
        {"IF;", [] { g_transmitting = 1; }, "IF00014200000     -000000 0012000011 ;"},
        {"IF;", [] { g_mode = MODE_CW; }, "IF00014200000     -000000 0003000011 ;"},
    };
    for (const auto& row : rows) {
        reset();
        row.state();
        EXPECT_EQ(Ask(row.ask), std::vector<std::string>{row.answer}) << row.ask << " -> " << row.answer;
    }
    reset();
}

// The K3 mode letter answered for each mode the program may be in, on VFO A and on the sub receiver.
TEST_F(LoggingPortTable, TheModeQueryAnswersTheK3Letter) {
    ASSERT_NO_FATAL_FAILURE(OpenStation());
    radio.SetSilent(true);  // its reports would put the program's mode back
    const struct {
        char mode;
        int rttyUsb;   // "RTTY MODE" is USB
        int rtty2Usb;  // "RTTY MODE2" is USB
        const char* answer;
    } rows[] = {
        {MODE_AM, 1, 0, "MD5;"},    {MODE_USB, 1, 0, "MD2;"},    {MODE_LSB, 1, 0, "MD1;"},
        {MODE_CW, 1, 0, "MD3;"},    {MODE_CWR, 1, 0, "MD7;"},    {MODE_FM, 1, 0, "MD4;"},
        {MODE_SAM, 1, 0, "MD5;"},   {MODE_RTTY, 1, 0, "MD9;"},   {MODE_RTTY, 0, 0, "MD6;"},
        {MODE_RTTYR, 1, 0, "MD6;"}, {MODE_RTTYR, 0, 0, "MD9;"},  {MODE_RTTY2, 0, 1, "MD9;"},
        {MODE_RTTY2, 0, 0, "MD6;"}, {MODE_RTTY2R, 0, 1, "MD6;"}, {MODE_RTTY2R, 0, 0, "MD9;"},
    };
    // The answer comes first; the report of the program's changed mode to every port may follow it.
    const auto answer = [&](const std::string& ask) {
        const auto texts = Ask(ask);
        return texts.empty() ? std::string("none") : texts.front();
    };
    for (const auto& row : rows) {
        g_mode = row.mode;
        g_rttymode = row.rttyUsb;
        g_rttymode2 = row.rtty2Usb;
        EXPECT_EQ(answer("MD;"), row.answer) << "mode " << row.mode;
        g_swlpanel->SetModeBValue(row.mode);
        g_mode = MODE_USB;
        EXPECT_EQ(answer("MD$;"), std::string("MD$") + (row.answer + 2)) << "sub receiver mode " << row.mode;
    }
    // FM while a program announces tuning with mode 6, and synchronous AM on a Yaesu.
    g_mode = MODE_FM;
    g_md6tune = 1;
    EXPECT_EQ(answer("MD;"), "MD6;");
    g_md6tune = 0;
    g_mode = MODE_SAM;
    const int savedYaesu = g_yaesu;
    g_yaesu = 1;
    EXPECT_EQ(answer("MD;"), "MDC;");
    g_yaesu = savedYaesu;
}

// A mode set by the logging program is echoed to it and reaches the radio in the radio's own letters.
TEST_F(LoggingPortTable, AModeSetReachesTheRadio) {
    ASSERT_NO_FATAL_FAILURE(OpenStation());
    // K3 digit -> the TS-590's mode command.
    const struct {
        const char* set;
        const char* radioGets;
        char mode;
    } rows[] = {
        {"MD1;", "MD1;", MODE_LSB}, {"MD3;", "MD3;", MODE_CW}, {"MD7;", "MD7;", MODE_CWR},
        {"MD5;", "MD5;", MODE_AM},  {"MD4;", "MD4;", MODE_FM}, {"MD2;", "MD2;", MODE_USB},
    };
    for (const auto& row : rows) {
        Forget();
        const auto echo = Ask(row.set, 600);
        ASSERT_FALSE(echo.empty()) << row.set;
        EXPECT_EQ(echo.front(), row.set) << "echoed first";
        const auto sent = Only(Fresh(), "MD");
        ASSERT_FALSE(sent.empty()) << row.set;
        EXPECT_EQ(sent.back(), row.radioGets) << row.set;
        EXPECT_EQ(g_mode, row.mode) << row.set;
        Run(1500);  // past the lock the mode change takes
    }
}

// A panadapter on the logging port asks once to be told everything again; its frequency commands wait the
// next two seconds' polls meanwhile, and it is corrected to the radio's frequency.
TEST_F(LoggingPortTable, APanadaptersFirstFrequencyResyncsAndItsNextOnesWaitTwoSeconds) {
    ASSERT_NO_FATAL_FAILURE(OpenStation("LPPAN DIRECT=1\n"));
    ASSERT_EQ(g_lppanresync, 1);
    const auto first = Ask("FA00014150000;", 200);
    EXPECT_TRUE(std::find(first.begin(), first.end(), "FA00014200000;") != first.end())
        << "told the frequency again: " << logger.Raw();
    EXPECT_EQ(Hz(radio_freq), 14200000) << "the resync command itself is not applied";
    const auto held = Ask("FA00014150000;", 200);
    EXPECT_EQ(held, std::vector<std::string>{"FA00014200000;"}) << "corrected while held";
    EXPECT_EQ(Hz(radio_freq), 14200000);
    Run(2500);  // two one-second polls release the hold
    Ask("FA00014150000;", 300);
    EXPECT_EQ(Hz(radio_freq), 14150000) << "taken once the hold is over";
}

// The radio turned split on itself while the program polls the logging program: the logging program's
// frequency waits a few seconds (its answer to the polls may still be the old one), then is taken.
TEST_F(LoggingPortTable, ASplitTheRadioReportsHoldsThePolledFrequencyForAFewSeconds) {
    ASSERT_NO_FATAL_FAILURE(OpenStation("THP POLL=1\n"));
    radio.SetSilent(true);
    // The TS-590's status record with the split flag (offset 32) set.
    const std::string splitRecord =
        std::string("IF00014200000") + "00000" + "+0000" + "00" + "0000" + "2" + "00" + "1" + "0000;";
    radio.Inject(splitRecord);
    ASSERT_TRUE(RunUntil([] { return g_split == 1; }, 1000));
    const long long vfob = Hz(OPP_radio_freq);
    ASSERT_NE(vfob, 14150000);
    Run(2000);  // past every other lock; the hold lasts four one-second polls
    Ask("FA00014150000;", 300);
    EXPECT_EQ(Hz(OPP_radio_freq), vfob) << "held";
    EXPECT_EQ(Hz(radio_freq), 14200000) << "held";
    Run(2500);
    Ask("FA00014150000;", 300);
    EXPECT_EQ(Hz(OPP_radio_freq), 14150000) << "in split the polled program's frequency is VFO B";
}

}  // namespace
