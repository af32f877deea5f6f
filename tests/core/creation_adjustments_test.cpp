// The front panel as the main window's creation leaves it for each radio and option: which controls the
// model hides, which captions the options write, and the polls that only some set-ups start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/swl_panel.h"
#include "peers/pty_logger.h"
#include "platform/winuser.h"
#include "shared/ids.h"
#include "support/main_window_fixture.h"

namespace {

using CreationAdjustments = MainWindowTest;

struct Seen {
    int id;
    bool shown;
    const char* caption;  // nullptr: the caption is not looked at
};

struct AdjustmentCase {
    const char* what;
    const char* settings;  // OPERATING STATUS lines
    std::vector<Seen> seen;
};

void PrintTo(const AdjustmentCase& c, std::ostream* o) { *o << c.what; }

class CreationAdjustmentTable : public MainWindowTest,
                                public ::testing::WithParamInterface<AdjustmentCase> {};

TEST_P(CreationAdjustmentTable, ControlsShowAsTheModelAndOptionsSay) {
    const AdjustmentCase& c = GetParam();
    Open(std::string("[OPERATING STATUS]\n") + c.settings);
    ASSERT_NE(g_swlpanel, nullptr);
    for (const Seen& s : c.seen) {
        CWnd* w = g_swlpanel->Control(s.id);
        ASSERT_NE(w, nullptr) << "control " << s.id;
        EXPECT_EQ(w->IsWindowVisible() != 0, s.shown) << "control " << s.id;
        if (s.caption) {
            EXPECT_EQ(w->GetWindowTextString(), s.caption) << "control " << s.id;
        }
    }
}

// clang-format off
const AdjustmentCase kAdjustments[] = {
    // The S-meter label (320) goes with "SHOW SM" 0.
    {"ShowSmDefault", "", {{320, true, nullptr}}},
    {"ShowSmOff", "SHOW SM=0\n", {{320, false, nullptr}}},
    // K3 group: "A Ant" (5114) hidden unless several clients or the Antenna Genius; then its caption
    // follows "BRANGE".
    {"K3SingleClient", "KENWOOD=9\n", {{5114, false, nullptr}}},
    {"K3MultiClient", "KENWOOD=9\nMULTI CLIENT=1\n", {{5114, true, "A Ant"}}},
    {"K3MultiClientRangeB", "KENWOOD=9\nMULTI CLIENT=1\nBRANGE=1\n", {{5114, true, "B Ant"}}},
    {"K3AntennaGenius", "KENWOOD=9\n4O3A AG=1\n", {{5114, true, "A Ant"}}},
    // "POWER FACTOR" exactly 3.0 makes the "TX" button (1552) read "tx".
    {"PowerFactorThree", "KENWOOD=21\nPOWER FACTOR=3.0\n", {{1552, true, "tx"}}},
    {"PowerFactorBelowThree", "KENWOOD=21\nPOWER FACTOR=2.9\n", {{1552, true, "TX"}}},
    // Network radios: "RxLoop" (5936) and "Mon" (214) hidden.
    {"Flex6000", "KENWOOD=26\n", {{5936, false, nullptr}, {214, false, nullptr}}},
    // The PowerSDR console of an ANAN: the first transmit antenna (2492) and "RxLoop" hidden, and the
    // second receiver's antenna buttons "R2 A1" (2614), "R2 RX" (2617) and the first receive antenna (2494).
    {"Anan", "KENWOOD=11\n[PREFERENCE]\nHERMES=1\n",
     {{2492, false, nullptr}, {5936, false, nullptr}, {2614, false, nullptr}, {2617, false, nullptr},
      {2494, false, nullptr}, {214, true, nullptr}}},
    // FT-950 group: "Xmit Disable" (596) and "RxLoop" hidden.
    {"Ft950", "KENWOOD=15\n", {{596, false, nullptr}}},
    {"Ft2000", "KENWOOD=16\n", {{596, true, nullptr}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rows, CreationAdjustmentTable, ::testing::ValuesIn(kAdjustments),
                         [](const auto& info) { return std::string(info.param.what); });

// The polls only some set-ups start at creation: the outside frequency source (6322, every 250 ms) and
// the KPA500's (6325, every 400 ms).
struct PollCase {
    const char* what;
    const char* settings;  // OPERATING STATUS lines
    bool kpa500;           // "KPA500 COMPORT" names a port
    bool extPoll, ampPoll;
};

void PrintTo(const PollCase& c, std::ostream* o) { *o << c.what; }

class CreationPolls : public MainWindowTest, public ::testing::WithParamInterface<PollCase> {};

TEST_P(CreationPolls, StartOnlyForTheirSetUps) {
    const PollCase& c = GetParam();
    peers::PtyLogger amp;
    std::string ini = std::string("[OPERATING STATUS]\n") + c.settings;
    if (c.kpa500) ini += "[INTERFACE]\nKPA500 COMPORT=" + amp.path() + "\n";
    Open(ini);
    const int ext = Count("OnTimer called 6322");
    const int kpa = Count("OnTimer called 6325");
    advance(2000);  // a whole number of either period, whatever its phase
    EXPECT_EQ(Count("OnTimer called 6322") - ext, c.extPoll ? 8 : 0);
    EXPECT_EQ(Count("OnTimer called 6325") - kpa, c.ampPoll ? 5 : 0);
}

const PollCase kPolls[] = {
    {"Nothing", "", false, false, false},
    {"PerseusWithoutLoggingPorts", "PERSEUS PAN=1\n", false, false, false},
    {"PerseusWithLoggingPorts", "PERSEUS PAN=1\nTHP=1\n", false, true, false},
    {"LoggingPollWithLoggingPorts", "THP POLL=1\nTHP=1\n", false, true, false},
    {"LoggingPollAlone", "THP POLL=1\n", false, false, false},
    {"TrxPan", "TRX PAN=1\n", false, true, false},
    {"Kpa500", "", true, false, true},
};

INSTANTIATE_TEST_SUITE_P(Rows, CreationPolls, ::testing::ValuesIn(kPolls),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace

namespace {

// What the antenna switch on "LDG COAX COMPORT" gets while the program starts with this "ADR2200" kind.
class StartWithAdr2200 : public MainWindowTest {
  protected:
    std::string SwitchGetsAtStart(int kind) {
        peers::PtyLogger sw;
        EXPECT_TRUE(sw.ok());
        Open("[INTERFACE]\nLDG COAX COMPORT=" + sw.path() + "\nADR2200=" + std::to_string(kind) + "\n");
        return sw.Take(100);
    }
};

// A two-port ADR2200 has both its relay banks cleared when the program starts: the switch gets "CPA" and
// then "CPB", each with eight zeros and a carriage return, twelve bytes and nothing more.
TEST_F(StartWithAdr2200, TwoPortsHaveBothBanksCleared) {
    EXPECT_EQ(SwitchGetsAtStart(2), std::string("CPA00000000\rCPB00000000\r"));
}

TEST_F(StartWithAdr2200, OnePortIsNotCleared) {
    const std::string got = SwitchGetsAtStart(1);
    EXPECT_EQ(got.find("CP"), std::string::npos) << got;
}

}  // namespace
