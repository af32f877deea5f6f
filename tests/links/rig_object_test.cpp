// The rig object for logging programs, called over a private session bus that the test starts: it
// reports the radio state with the fixed 400 Hz added, sets frequencies, modes and split through the front
// panel, and says so when it refuses a mode or a frequency.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/trace_log.h"
#include "links/outside_links.h"
#include "panel/swl_panel.h"
#include "peers/dbus_session.h"
#include "radio/reply/second_rx.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"
#include "widgets/bistate_button.h"

namespace {

using peers::BusArg;

class RigObject : public RadioRoadTest {
  protected:
    // Lines for the settings file's OPERATING STATUS section.
    virtual std::string Settings() const { return ""; }
    void SetUp() override {
        RadioRoadTest::SetUp();
        ASSERT_TRUE(bus.ok());
        ASSERT_TRUE(radio.ok());
        OpenWith(radio, 21, Settings());
        Run(300);
        ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
        rig = new CWLInterface;
        rig->m_panel = g_swlpanel;
    }
    void TearDown() override {
        delete rig;
        RadioRoadTest::TearDown();
    }
    std::vector<double> Call(const std::string& method, const std::vector<BusArg>& args = {},
                             const std::string& name = "org.rigdesk.Rig") {
        std::string error;
        auto v = peers::CallRig(bus.address(), name, method, args, &error);
        EXPECT_FALSE(v.empty()) << method << ": " << error;
        Run(50);
        return v;
    }
    std::vector<BusArg> Status(int modeA, int modeB, double fa, double fb, int split) {
        return {{'n', modeA}, {'n', modeB}, {'d', fa}, {'d', fb}, {'n', split}};
    }
    peers::PrivateSessionBus bus;
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
    CWLInterface* rig = nullptr;
};

TEST_F(RigObject, ReportsModesAndFrequenciesWithTheFixedOffset) {
    radio_freq = 14.074;
    g_mode = MODE_USB;
    g_split = 0;
    const auto v = Call("GetRigStatus");
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[1], 2);
    EXPECT_EQ(v[2], 2);
    EXPECT_NEAR(v[3], 14.0744, 1e-9);
    EXPECT_NEAR(v[4], 14.0744, 1e-9);
    EXPECT_EQ(v[5], 0);

    g_split = 1;
    OPP_radio_freq = 14.08;
    g_modeb = MODE_LSB;
    const auto s = Call("GetRigStatus");
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[2], 1);
    EXPECT_NEAR(s[4], 14.0804, 1e-9);
    EXPECT_EQ(s[5], 1);
}

TEST_F(RigObject, WhileTheSecondK2TransmitsVfoBIsReportedOnBothSides) {
    radio_freq = 14.074;
    g_mode = MODE_USB;
    OPP_radio_freq = 7.05;
    g_modeb = MODE_LSB;
    g_split = 1;
    g_k2secerror = 1;
    const auto v = Call("GetRigStatus");
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[1], v[2]) << "both modes are VFO B's";
    EXPECT_NEAR(v[3], 7.0504, 1e-9);
    EXPECT_NEAR(v[4], 7.0504, 1e-9);
    EXPECT_EQ(v[5], 0) << "no split";
}

TEST_F(RigObject, AModeWithoutARigCodeIsReportedAsFailure) {
    struct Case {
        char mode;
        int result;
    } cases[] = {{MODE_SAM, -1}, {MODE_CWR, -1}, {MODE_RTTY, 0}, {MODE_AM, 0}};
    for (const auto& c : cases) {
        g_mode = c.mode;
        g_split = 0;
        const auto v = Call("GetRigStatus");
        ASSERT_FALSE(v.empty());
        EXPECT_EQ(v[0], c.result) << c.mode;
    }
}

// The rig codes of every mode, as a logging program reads them; a mode without one makes the call fail.
TEST_F(RigObject, EveryModeIsReportedByItsRigCode) {
    const struct {
        char mode;
        int code;  // -1: the call fails
    } rows[] = {
        {MODE_AM, 5},    {MODE_USB, 2},   {MODE_LSB, 1},    {MODE_CW, 3},   {MODE_FM, 4},   {MODE_RTTY, 6},
        {MODE_RTTYR, 6}, {MODE_RTTY2, 6}, {MODE_RTTY2R, 6}, {MODE_SAM, -1}, {MODE_CWR, -1},
    };
    for (const auto& row : rows) {
        g_split = 0;
        g_mode = row.mode;
        const auto a = Call("GetRigStatus");
        ASSERT_EQ(a.size(), 6u);
        if (row.code < 0) {
            EXPECT_EQ(a[0], -1) << row.mode;
        } else {
            EXPECT_EQ(a[0], 0) << row.mode;
            EXPECT_EQ(a[1], row.code) << "mode A " << row.mode;
            EXPECT_EQ(a[2], row.code) << "mode B follows A without split " << row.mode;
        }
        // The same table for VFO B in split.
        g_mode = MODE_USB;
        g_split = 1;
        g_modeb = row.mode;
        const auto b = Call("GetRigStatus");
        ASSERT_EQ(b.size(), 6u);
        if (row.code < 0) {
            EXPECT_EQ(b[0], -1) << row.mode;
        } else {
            EXPECT_EQ(b[0], 0) << row.mode;
            EXPECT_EQ(b[2], row.code) << "mode B " << row.mode;
        }
    }
    g_split = 0;
}

// A logging program's mode code reaches the radio as the mode it names (the TS-590's letters).
TEST_F(RigObject, EachSettableCodeReachesTheRadioAsItsMode) {
    const struct {
        int code;
        const char* radioGets;
    } rows[] = {{1, "MD1;"}, {3, "MD3;"}, {4, "MD4;"}, {5, "MD5;"}, {2, "MD2;"}};
    for (const auto& row : rows) {
        Forget();
        EXPECT_EQ(Call("SetRigStatus", Status(row.code, row.code, 0, 0, 0))[0], 1) << row.code;
        Run(400);
        const auto sent = Only(Fresh(), "MD");
        ASSERT_FALSE(sent.empty()) << row.code;
        EXPECT_EQ(sent.back(), row.radioGets) << row.code;
        Run(1500);
    }
}

TEST_F(RigObject, SplitWithFrequencyBLeavesVfoAAndTurnsSplitOn) {
    const auto v = Call("SetRigStatus", Status(2, 2, 0, 14.080, 1));
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(Hz(g_swlpanel->m_vfoa), 14200000);
    EXPECT_EQ(Hz(g_swlpanel->m_vfob), 14080000);
    EXPECT_EQ(g_swlpanel->m_split, 1);
    EXPECT_EQ(Call("SetRigStatus", Status(2, 2, 14.150, 0, 0))[0], 1);
    EXPECT_EQ(Hz(g_swlpanel->m_vfoa), 14150000);
    EXPECT_EQ(g_swlpanel->m_split, 0);
}

// The split argument states the wanted split; asking for the state the panel already shows changes nothing.
TEST_F(RigObject, SplitIsSetToTheStateAskedForAndLeftWhenItIsThere) {
    ASSERT_EQ(g_swlpanel->m_split, 0);
    const struct {
        double fb;
        int split;
    } calls[] = {{0, 0}, {0, 0}, {14.08, 1}, {14.09, 1}, {0, 0}, {0, 0}};
    for (const auto& c : calls) {
        EXPECT_EQ(Call("SetRigStatus", Status(2, 2, 0, c.fb, c.split))[0], 1) << c.fb;
        EXPECT_EQ(g_swlpanel->m_split, c.split) << c.fb;
    }
}

// Anything below 33 MHz is in tuning range, a medium-wave frequency too.
TEST_F(RigObject, AFrequencyBelowOneMegahertzIsTaken) {
    EXPECT_EQ(Call("SetRigStatus", Status(5, 5, 0.53, 0, 0))[0], 1);
    EXPECT_EQ(Hz(g_swlpanel->m_vfoa), 530000);
}

TEST_F(RigObject, RefusedModesAndFrequenciesAreReportedAsFailure) {
    struct Case {
        int modeA, modeB;
        double fa, fb;
        int split;
        long long vfoa;  // VFO A afterwards
    } cases[] = {
        {6, 6, 14.1, 0, 0, 14100000},     // RTTY cannot be set: the frequency still is
        {0, 2, 14.12, 0, 0, 14120000},    // no such code
        {2, 2, 99999.0, 0, 0, 14120000},  // out of tuning range: nothing tuned
        {2, 2, -14.0, 0, 0, 14120000},    // negative
        {2, 7, 0, 14.09, 1, 14120000},    // mode B refused
    };
    for (const auto& c : cases) {
        const auto v = Call("SetRigStatus", Status(c.modeA, c.modeB, c.fa, c.fb, c.split));
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0], -1) << c.modeA << " " << c.fa;
        EXPECT_EQ(Hz(g_swlpanel->m_vfoa), c.vfoa) << c.modeA << " " << c.fa;
    }
}

TEST_F(RigObject, RitFollowsTheCall) {
    ASSERT_EQ(g_swlpanel->m_riton, 0);
    EXPECT_EQ(Call("SetRITState", {{'n', 1}})[0], 1);
    EXPECT_EQ(g_swlpanel->m_riton, 1);
    EXPECT_EQ(Call("SetRITState", {{'n', 1}})[0], 1);
    EXPECT_EQ(g_swlpanel->m_riton, 1);
    EXPECT_EQ(Call("SetRITState", {{'n', 0}})[0], 1);
    EXPECT_EQ(g_swlpanel->m_riton, 0);
    EXPECT_EQ(Call("SetPTTState", {{'n', 0}})[0], 1);
}

// The panel's PTT button toggles (its toggle option on); the logging program's call states the wanted
// state, so asking for the state the button already shows changes nothing.
class RigObjectPtt : public RigObject {
  protected:
    std::string Settings() const override { return "REMOTE POD PTT TOGGLE=1\n"; }
};

TEST_F(RigObjectPtt, PttIsSetToTheStateAskedForAndLeftWhenItIsThere) {
    CBiStateButton* button = g_swlpanel->m_PttButton;
    ASSERT_NE(button, nullptr);
    const struct {
        int on;
        int lit;             // the PTT button afterwards
        const char* radio;   // the keying command the radio gets (the TS-590's), none: nullptr
    } calls[] = {{0, 0, nullptr}, {1, 1, "TX0;"}, {1, 1, nullptr}, {0, 0, "RX;"}, {0, 0, nullptr}};
    int n = 0;
    for (const auto& c : calls) {
        Forget();
        EXPECT_EQ(Call("SetPTTState", {{'n', c.on}})[0], 1) << n;
        Run(400);
        EXPECT_EQ(button->GetBiState(), c.lit) << n;
        std::vector<std::string> keying;
        for (const auto& cmd : Fresh())
            if (cmd.rfind("TX", 0) == 0 || cmd.rfind("RX", 0) == 0) keying.push_back(cmd);
        EXPECT_EQ(keying, c.radio ? std::vector<std::string>{c.radio} : std::vector<std::string>{}) << n;
        ++n;
    }
}

TEST_F(RigObject, NumberedInstancesAreOfferedUnderNamesOfTheirOwn) {
    EXPECT_TRUE(peers::BusNameTaken(bus.address(), "org.rigdesk.Rig"));
    rig->RegisterMultiple(7);
    EXPECT_TRUE(peers::BusNameTaken(bus.address(), "org.rigdesk.Rig.Instance7"));
    radio_freq = 7.1;
    g_mode = MODE_CW;
    g_split = 0;
    const auto v = Call("GetRigStatus", {}, "org.rigdesk.Rig.Instance7");
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[1], 3);
    rig->RegisterMultiple(12);
    EXPECT_FALSE(peers::BusNameTaken(bus.address(), "org.rigdesk.Rig.Instance7"));
    EXPECT_TRUE(peers::BusNameTaken(bus.address(), "org.rigdesk.Rig.Instance12"));
    rig->RegisterMultiple(16);
    EXPECT_FALSE(peers::BusNameTaken(bus.address(), "org.rigdesk.Rig.Instance12"));
    EXPECT_TRUE(peers::BusNameTaken(bus.address(), "org.rigdesk.Rig"));
    delete rig;
    rig = nullptr;
    EXPECT_FALSE(peers::BusNameTaken(bus.address(), "org.rigdesk.Rig"));
}

TEST(RigObjectWithoutBus, SaysNotAvailableOnceAndStillAnswers) {
    testsupport::TempDir dir;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    g_trace_level = 3;
    StartLogs();
    {
        CWLInterface rig;
        rig.RegisterMultiple(3);
        radio_freq = 14.074;
        g_mode = MODE_USB;
        g_split = 0;
        short a = 0, b = 0, split = 0;
        double fa = 0, fb = 0;
        EXPECT_EQ(rig.GetRigStatus(&a, &b, &fa, &fb, &split), 0);
        EXPECT_EQ(rig.SetRigStatus(2, 2, 14.1, 0, 0), 0);  // no panel
        EXPECT_EQ(rig.MainName(), "");
    }
    CloseTraceLog();
    const std::string log = dir.read("comms.txt");
    size_t n = 0;
    for (size_t at = log.find("rig object not available"); at != std::string::npos;
         at = log.find("rig object not available", at + 1))
        ++n;
    EXPECT_EQ(n, 1u) << log;
}

}  // namespace
