// The wake-up's pauses hold the radio's bytes, not the window: the call returns with the clock where it
// was, and each command reaches the radio only once the pause before it has passed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/settings/settings_values.h"
#include "core/ui_steps.h"
#include "platform/clock.h"
#include "support/radio_fixture.h"

namespace {

struct PauseCase {
    const char* name;
    peers::PtyRadio::Family family;
    int kenwood;
    const char* extra;
    // Bytes the radio gets, each with its time in ms after the wake-up call.
    std::vector<std::pair<int, std::string>> arrivals;
};

class WakeUpPause : public RadioRoadTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(WakeUpPause, ReturnsAtOnceAndSendsEachCommandAfterItsPause) {
    const PauseCase& c = GetParam();
    peers::PtyRadio radio(c.family);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, c.kenwood, c.extra);
    Run(3000);  // the start-up wake-up is over
    radio.ClearReceived();

    const DWORD before = GetTickCount();
    Wakeupradio();
    EXPECT_EQ(GetTickCount(), before) << "the wake-up does not hold up the window";

    std::string want;
    int now = 0;
    for (const auto& [at, bytes] : c.arrivals) {
        if (at > now) {
            advance(static_cast<DWORD>(at - 1 - now));
            Settle();
            EXPECT_EQ(radio.RawReceived(), want) << "at " << at - 1 << " ms: " << bytes << " came early";
            advance(1);
            now = at;
        }
        Settle();
        want += bytes;
        EXPECT_EQ(radio.RawReceived().substr(0, want.size()), want) << "at " << at << " ms";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Radios, WakeUpPause,
    ::testing::Values(
        // Talvane (no model selected): "XX", 100 ms, "P1", 100 ms, then the version query.
        PauseCase{
            "Talvane", peers::PtyRadio::Family::Kenwood, 0, "", {{0, "XX\r"}, {100, "P1\r"}, {200, "?V\r"}}},
        // Power-on at start: the port is reopened first and what the radio sends in its first 100 ms is
        // thrown away; then a Yaesu gets ";;;;;;;;", 1200 ms, "PS1;", 150 ms, "PS1;".
        PauseCase{"YaesuPowerOn",
                  peers::PtyRadio::Family::Yaesu,
                  15,
                  "POWER ONOFF=1\n",
                  {{100, ";;;;;;;;"}, {1300, "PS1;"}, {1450, "PS1;"}}},
        // The K3 family: each query of the initialisation 30 ms after the one before.
        PauseCase{"K3",
                  peers::PtyRadio::Family::Elecraft,
                  9,
                  "",
                  {{0, "OM;"}, {0, "FR0;"}, {30, "FT0;"}, {60, "K22;"}, {90, "K31;"}}},
        // Other radios ";;;;PS1;" three times, 50 ms after each.
        PauseCase{"KenwoodPowerOn",
                  peers::PtyRadio::Family::Kenwood,
                  21,
                  "POWER ONOFF=1\n",
                  {{100, ";;;;PS1;"}, {150, ";;;;PS1;"}, {200, ";;;;PS1;"}}}),
    [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

// A command the program issues while the Talvane's wake-up pauses is dropped at the closed gate, as it
// was once the wake-up had run: nothing reaches the radio between the wake-up's own commands.
class TalvaneWakeUp : public RadioRoadTest {};

TEST_F(TalvaneWakeUp, CommandDuringThePauseIsDroppedAtTheClosedGate) {
    peers::PtyRadio radio;
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 0);
    Run(3000);
    radio.ClearReceived();
    Wakeupradio();
    advance(50);
    Settle();
    SendToRadio("V\r", 2);
    EXPECT_TRUE(UiStepsHolding());
    advance(300);
    Settle();
    EXPECT_EQ(radio.RawReceived(), "XX\rP1\r?V\r");
    EXPECT_FALSE(UiStepsHolding());
}

}  // namespace

// The wake-up of each radio without ";" commands, one row per radio: what it is sent, and whether the send
// gate stays open afterwards (closed: only the radio's answer opens it again).
namespace {

struct TenTecWakeCase {
    const char* name;
    const char* extra;
    std::string bytes;  // what the radio gets after the wake-up ("": the gate alone is checked)
    int gate;
};

class TenTecWakeUp : public RadioRoadTest, public ::testing::WithParamInterface<TenTecWakeCase> {};

TEST_P(TenTecWakeUp, SendsTheRadiosWakeUpAndLeavesTheGateAsItSays) {
    const TenTecWakeCase& c = GetParam();
    peers::PtyRadio radio;
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 0, c.extra);
    Run(3000);
    radio.ClearReceived();
    g_omni7queue = 0;  // what reaches the wire, not the verified queue's read-backs
    Wakeupradio();
    EXPECT_EQ(g_radioawake, c.gate);
    Run(1100);  // the paced ring of the Argonaut and the Kachina sends within its period
    if (!c.bytes.empty()) {
        EXPECT_NE(radio.RawReceived().find(c.bytes), std::string::npos) << radio.RawReceived();
    }
}

INSTANTIATE_TEST_SUITE_P(Radios, TenTecWakeUp,
                         ::testing::Values(TenTecWakeCase{"ArgonautV", "ARGOV ONLY=1\n", "*X\r", 0},
                                           TenTecWakeCase{"Rx350", "RX350 ONLY=1\n", "XX\r", 0},
                                           TenTecWakeCase{"JupiterLogging", "JUPITER LOGGING=1\n", "XX\r", 0},
                                           TenTecWakeCase{"OmniFrontPanel", "OMNI 7 LOGGING=1\n", "XX\r", 0},
                                           TenTecWakeCase{"OmniSerial", "OMNI7=1\n", "XX\r", 0},
                                           TenTecWakeCase{"Kachina", "KACHINA=1\n", "", 1},
                                           TenTecWakeCase{"Rx400", "RX400 ONLY=1\n", "", 1}),
                         [](const ::testing::TestParamInfo<TenTecWakeCase>& info) {
                             return std::string(info.param.name);
                         });

// With "POWER ONOFF" the exit switches the radio off with "PS0;": the radios from the TS-570D on, never the
// older TS-850 and TS-950; a PowerSDR console with its own "ZZPS0;".
struct PowerOffCase {
    const char* name;
    peers::PtyRadio::Family family;
    int kenwood;
    bool switchedOff;
    const char* off = "PS0;";
};

class ExitPowerOff : public RadioRoadTest, public ::testing::WithParamInterface<PowerOffCase> {};

TEST_P(ExitPowerOff, SwitchesOffOnlyTheRadiosThatTakeIt) {
    const PowerOffCase& c = GetParam();
    peers::PtyRadio radio(c.family);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, c.kenwood, "POWER ONOFF=1\n");
    Run(6000);  // past the power-on and the initialisation that follows it
    // A PowerSDR console is also told its power state at its opening: only a further one counts.
    const auto offs = [&] {
        const auto all = radio.Received();
        return std::count(all.begin(), all.end(), std::string(c.off));
    };
    const auto before = offs();
    g_mainwin->SendMessage(WM_CLOSE);
    Run(1500);  // the close's wake-up step runs and a paced radio's ring drains; the port is still open
    EXPECT_EQ(offs() > before, c.switchedOff);
}

INSTANTIATE_TEST_SUITE_P(
    Radios, ExitPowerOff,
    ::testing::Values(PowerOffCase{"Ts850", peers::PtyRadio::Family::Kenwood, 1, false},
                      PowerOffCase{"Ts950", peers::PtyRadio::Family::Kenwood, 2, false},
                      PowerOffCase{"Ts570D", peers::PtyRadio::Family::Kenwood, 3, true},
                      PowerOffCase{"Ts590S", peers::PtyRadio::Family::Kenwood, 21, true},
                      PowerOffCase{"PowerSdr", peers::PtyRadio::Family::PowerSdr, 11, true, "ZZPS0;"}),
    [](const ::testing::TestParamInfo<PowerOffCase>& info) { return std::string(info.param.name); });

}  // namespace
