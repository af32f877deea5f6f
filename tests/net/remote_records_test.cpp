// The radio server reads a client's binary radio records before they reach a Ten-Tec, Kachina or XK2000
// radio: broken forms, retunes outside this station's range and keying without this station's privilege
// are refused, and keying is judged where the records have left the radio, not only where the panel says.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/freq_check.h"
#include "core/main_win.h"
#include "net/remote_base.h"
#include "radio/command/radio_command.h"
#include "shared/radio_state.h"

namespace {

enum class Family { Talvane, Jupiter, Argonaut, OmniSerial, OmniFrontPanel, Kachina, Xk2000 };

void Select(Family f) {
    switch (f) {
        case Family::Talvane:
            break;
        case Family::Jupiter:
            g_tentec = 2;
            break;
        case Family::Argonaut:
            g_tentec = 3;
            break;
        case Family::OmniSerial:
            g_omni7 = 1;
            break;
        case Family::OmniFrontPanel:
            g_tentec = 2;
            g_omni7fp = 1;
            break;
        case Family::Kachina:
            g_kachina = 1;
            break;
        case Family::Xk2000:
            g_xk2000 = 1;
            break;
    }
}

std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s += static_cast<char>(v);
    return s;
}

// 'A' or 'B', the frequency in Hz as four bytes most significant first, CR.
std::string TenTecFreq(char vfo, long hz) {
    return std::string(1, vfo) + Bytes({static_cast<int>(hz >> 24 & 0xFF), static_cast<int>(hz >> 16 & 0xFF),
                                        static_cast<int>(hz >> 8 & 0xFF), static_cast<int>(hz & 0xFF), '\r'});
}

// The Talvane's 8-byte tuning record: X = (T - 0.00125) x 400, coarse = trunc(X) + 18000,
// fine = trunc((X - trunc(X)) x 2500 x 5.46), then the BFO word and CR.
std::string TalvaneRecord(char letter, double mhz) {
    const double x = (mhz - 0.00125) * 400;
    const int coarse = static_cast<int>(x) + 18000;
    const int fine = static_cast<int>((x - static_cast<int>(x)) * 2500 * 5.46);
    return std::string(1, letter) +
           Bytes({coarse >> 8, coarse & 0xFF, fine >> 8, fine & 0xFF, 0x10, 0x00, '\r'});
}

// 'R' or 'T' and N = trunc((Hz + 75 000 000) x 2.2369621333), most significant byte first, with the
// antenna bits 0x40 (antenna 0 for receive and transmit) added to the first.
std::string KachinaRecord(char letter, double mhz) {
    const auto n = static_cast<unsigned long>((mhz * 1e6 + 75e6) * 2.2369621333);
    return std::string(1, letter) +
           Bytes({static_cast<int>((n >> 24) + 0x40), static_cast<int>(n >> 16 & 0xFF),
                  static_cast<int>(n >> 8 & 0xFF), static_cast<int>(n & 0xFF)});
}

struct RecordCase {
    const char* name;
    Family family;
    int licenceClass;
    double panelMHz;
    char panelMode;
    std::vector<std::pair<std::string, bool>> records;  // in order, each with whether it is let through
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class RemoteRecords : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RemoteRecords, AreLetThroughOnlyInTheirFormRangeAndPrivilege) {
    const RecordCase& c = GetParam();
    Select(c.family);
    g_licenseclass = c.licenceClass;
    radio_freq = c.panelMHz;
    g_mode = c.panelMode;
    g_split = 0;
    for (size_t i = 0; i < c.records.size(); ++i) {
        const std::string& r = c.records[i].first;
        EXPECT_EQ(RemoteCommandAllowed(r.data(), static_cast<int>(r.size())), c.records[i].second)
            << "record " << i;
    }
}

// Licence classes of the built-in plans: 0 may transmit everywhere in the amateur bands; 1 has CW only
// from 14.025 to 14.150 and voice from 14.175 (nothing between); 3 has voice on 10 m from 28.3 to 28.5 only.
INSTANTIATE_TEST_SUITE_P(
    Table, RemoteRecords,
    ::testing::Values(
        RecordCase{"TenTecFrequencyInAndOutOfRange",
                   Family::Jupiter,
                   0,
                   14.2,
                   MODE_USB,
                   {{TenTecFreq('A', 14200000), true},
                    {TenTecFreq('B', 7100000), true},
                    {TenTecFreq('A', 40000000), false},
                    {TenTecFreq('A', 100000000), false}}},
        RecordCase{"TenTecFrequencyOfTheWrongLengthOrEnd",
                   Family::Jupiter,
                   0,
                   14.2,
                   MODE_USB,
                   {{TenTecFreq('A', 14200000).substr(0, 5), false},
                    {TenTecFreq('A', 14200000).substr(0, 5) + "x", false},
                    // Other commands share the letter: the volume's four bytes and the attenuator's three.
                    {Bytes({'A', 0, 0x20, '\r'}), true},
                    {Bytes({'B', '1', '\r'}), true},
                    // ... but cannot carry a retune past the check.
                    {Bytes({'B', '1', '\r', 'A', 0x02, 0x62, 0x5A, 0x00, '\r'}), false}}},
        RecordCase{"TalvaneTuningWords",
                   Family::Talvane,
                   0,
                   14.2,
                   MODE_USB,
                   {{TalvaneRecord('N', 14.2), true},
                    {TalvaneRecord('T', 14.2), true},
                    {TalvaneRecord('N', 45.0), false},
                    {Bytes({'N', 0x40, 0x00, 0x00, 0x00, 0x10, 0x00, '\r'}), false},  // coarse below 18000
                    {Bytes({'N', 0x4E, 0x20, 0x36, 0x00, 0x10, 0x00, '\r'}), false},  // fine past a step
                    {TalvaneRecord('N', 14.2).substr(0, 7), false}}},
        RecordCase{"KachinaRecords",
                   Family::Kachina,
                   0,
                   14.0,
                   MODE_USB,
                   {{KachinaRecord('R', 14.0), true},
                    {KachinaRecord('T', 14.25), true},
                    {KachinaRecord('R', 40.0), false},
                    {Bytes({'R', 0x40, 0x00, 0x00}), false},  // neither 2 nor 5 bytes
                    {Bytes({'x', 0x02}), false},
                    {Bytes({'W', 0x30}), true}}},
        RecordCase{"Xk2000Commands",
                   Family::Xk2000,
                   0,
                   14.2,
                   MODE_USB,
                   {{"F14200000", true},
                    {"F07000000,07010000", true},
                    {"F40000000", false},
                    {"F1420000A", false},
                    {"F14200000\r\nX1", false},  // a second framed command smuggled in
                    {"X2", true},
                    {"X10", false},
                    {"\rX2", false}}},  // a control byte, even the first
        RecordCase{"KeyingWithoutPrivilegeIsRefused",
                   Family::Talvane,
                   3,
                   14.2,
                   MODE_USB,
                   {{"Q1\r", false}, {"Q0\r", true}, {"Q7\r", false}, {"#1\r", true}}},
        RecordCase{"KeyingWithPrivilegeGoesThrough", Family::Talvane, 0, 14.2, MODE_USB, {{"Q1\r", true}}},
        RecordCase{
            "ArgonautKeysWithHash", Family::Argonaut, 3, 14.2, MODE_USB, {{"#1\r", false}, {"#0\r", true}}},
        RecordCase{"OmniSevenKey",
                   Family::OmniSerial,
                   3,
                   14.2,
                   MODE_USB,
                   {{Bytes({'T', 0x04, '\r'}), false},
                    {Bytes({'T', 0x00, '\r'}), true},
                    {Bytes({'T', 0x07, '\r'}), false}}},
        RecordCase{"OmniSevenKeyWithPrivilegeGoesThrough",
                   Family::OmniSerial,
                   0,
                   14.2,
                   MODE_USB,
                   {{Bytes({'T', 0x04, '\r'}), true}, {Bytes({'T', 0x05, '\r'}), false}}},
        // Among the Omni VII's control records, "C2B" with the split byte: 0 or 1 only.
        RecordCase{"OmniSevenControlSplitIsOnOrOff",
                   Family::OmniSerial,
                   0,
                   14.2,
                   MODE_USB,
                   {{Bytes({'C', '2', 'B', 0x01, '\r'}), true}, {Bytes({'C', '2', 'B', 0x02, '\r'}), false}}},
        // A split record turns split off (0) or on (1); any other byte is no split record at all.
        RecordCase{"OmniSevenSplitIsOnOrOff",
                   Family::OmniFrontPanel,
                   0,
                   14.2,
                   MODE_USB,
                   {{Bytes({'N', 0x02, '\r'}), false}, {Bytes({'N', 0x01, '\r'}), true}}},
        RecordCase{"ArgonautSplitIsOnOrOff",
                   Family::Argonaut,
                   0,
                   14.2,
                   MODE_USB,
                   {{Bytes({'O', 0x02, '\r'}), false}, {Bytes({'O', 0x01, '\r'}), true}}},
        RecordCase{"KachinaAndXk2000Keys",
                   Family::Kachina,
                   3,
                   14.2,
                   MODE_USB,
                   {{Bytes({'x', 0x01}), false}, {Bytes({'x', 0x00}), true}}},
        RecordCase{"Xk2000Key", Family::Xk2000, 3, 14.2, MODE_USB, {{"X1", false}, {"X0", true}}},
        // A Kachina key is judged in the panel's voice mode, where class 1 has CW only.
        RecordCase{
            "KachinaKeyInThePanelsMode", Family::Kachina, 1, 14.1, MODE_USB, {{Bytes({'x', 0x01}), false}}},
        RecordCase{"KeyingIsJudgedWhereTheRecordsLeftTheRadio",
                   Family::Jupiter,
                   1,
                   14.03,
                   MODE_CW,
                   {{TenTecFreq('A', 14160000), true},  // listening between the segments is fine
                    {"Q1\r", false},
                    {TenTecFreq('A', 14040000), true},
                    {"Q1\r", true},
                    {TenTecFreq('A', 14160000), false},  // not while the transmitter is on
                    {TenTecFreq('A', 14050000), true},
                    {"Q0\r", true},
                    {TenTecFreq('A', 14160000), true}}},
        // Every byte of the frequency word counts: a hair above the CW segment's lower edge may be keyed.
        RecordCase{"KeyingJustInsideTheSegmentsEdge",
                   Family::Jupiter,
                   1,
                   14.03,
                   MODE_CW,
                   {{TenTecFreq('A', 14025100), true}, {"Q1\r", true}, {"Q0\r", true}}},
        RecordCase{"AVoiceModeRecordCountsForTheKey",
                   Family::Jupiter,
                   1,
                   14.03,
                   MODE_CW,
                   {{Bytes({'M', '3', '3', '\r'}), true},
                    {"Q1\r", true},
                    {"Q0\r", true},
                    {Bytes({'M', '1', '1', '\r'}), true},
                    {"Q1\r", false}}},
        RecordCase{"AKeyCannotHideBehindAnotherRecord",
                   Family::Talvane,
                   3,
                   14.2,
                   MODE_USB,
                   {{Bytes({'Z', 0x05, '\r', 'Q', '1', '\r'}), false},
                    {Bytes({'A', 0, 0x20, '\r', 'Q', '1', '\r'}), false},
                    {Bytes({'Z', 0x05, '\r', 'Q', '0', '\r'}), true},
                    {Bytes({'G', 0x01, '\r'}), true}}}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST(RemoteRecordsKey, ThePttMessageIsJudgedWhereTheRecordsLeftTheRadio) {
    g_tentec = 2;
    g_licenseclass = 1;
    radio_freq = 14.03;
    g_mode = MODE_CW;
    EXPECT_TRUE(RemoteTransmitAllowed());
    const std::string away = TenTecFreq('A', 14160000);
    ASSERT_TRUE(RemoteRecordsAllowed(away.data(), static_cast<int>(away.size())));
    EXPECT_FALSE(RemoteTransmitAllowed());
    // A new client starts from the panel's picture of the radio.
    RemoteRecordsForget();
    EXPECT_TRUE(RemoteTransmitAllowed());
}

// A RIT offset moves only the receiver: a key from the client is judged where the transmitter sits, so
// 0.5 kHz below the top of 20 m with a 1 kHz offset it still goes to the radio.
TEST(RemoteRecordsKey, ARitOffsetDoesNotMoveTheKeyPastTheBandEdge) {
    g_tentec = 2;
    g_licenseclass = 0;
    radio_freq = 14.3495;
    g_mode = MODE_USB;
    g_ritfreq = 1000;
    EXPECT_TRUE(RemoteCommandAllowed("Q1\r", 3));
    EXPECT_TRUE(RemoteTransmitAllowed());
    // The same key a kilohertz higher, where the transmitter itself would be outside the band, is refused.
    RemoteRecordsForget();
    radio_freq = 14.3505;
    EXPECT_FALSE(RemoteCommandAllowed("Q1\r", 3));
}

// A record that turns split off puts the transmitter on VFO A, whatever the panel still says: the key is
// judged there (class 1 has nothing between 14.150 and 14.175).
TEST(RemoteRecordsKey, ARecordTurningSplitOffKeysOnVfoAWhateverThePanelSays) {
    g_xk2000 = 1;
    g_licenseclass = 1;
    g_mode = MODE_CW;
    g_modeb = MODE_CW;
    radio_freq = 14.04;
    OPP_radio_freq = 14.04;
    g_split = 1;
    ASSERT_TRUE(RemoteCommandAllowed("F14160000", 9));
    EXPECT_FALSE(RemoteCommandAllowed("X1", 2));
    ASSERT_TRUE(RemoteCommandAllowed("F14050000", 9));
    EXPECT_TRUE(RemoteCommandAllowed("X1", 2));
}

}  // namespace
