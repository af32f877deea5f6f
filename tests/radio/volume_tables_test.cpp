// The volume of each radio family on its wire: every step of the receivers' audio taper and of the
// Talvane's volume table, and the volume forms of each family with the thresholds from both sides.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "radio/command/radio_command.h"
#include "radio/command/volume_commands.h"
#include "shared/radio_state.h"
#include "support/serial_fixture.h"

namespace {

// Compares the volume and AGC commands of many radio families with expected values kept here,
// apart from the program's own tables. This table gives the tapered level for each of the 64
// volume steps, and the tests derive the bytes of the RX320 and the Talvane from it. Other
// families are checked at chosen steps through a parameter list, and AGC through a table of
// digits. A radio is selected by global flags, so these must be set before the call, and Wire() is
// read after each one so that commands don't run together.
const int kTaper[64] = {0,  0,  10, 16, 21, 24, 27, 30, 31, 35, 37, 38, 39, 40, 41, 42,
                        43, 44, 44, 45, 46, 47, 47, 48, 49, 49, 50, 50, 51, 51, 52, 52,
                        53, 53, 54, 54, 54, 55, 55, 56, 56, 56, 57, 57, 57, 58, 58, 58,
                        59, 59, 59, 60, 60, 60, 60, 61, 61, 61, 62, 62, 62, 62, 63, 63};
// Replaces the taper from step 49 on, 15 values for steps 49 to 63. The first, 61, follows the
// taper's 59 at step 48.
const int kTalvaneTail[15] = {61, 63, 65, 70, 75, 80, 85, 90, 95, 100, 105, 110, 115, 120, 127};

class VolumeTables : public SerialRadioTest {
  protected:
    // The assignments come after the base SetUp() so that nothing it sets can override them.
    void SetUp() override {
        SerialRadioTest::SetUp();
        g_rx320delay = 0;
        g_rememberband = 1;
        cleartosend = 1;
    }
    // 13 is the carriage return that closes a command, so as a volume byte it would end the
    // command early; 14 takes its place.
    static char NoCr(int v) { return static_cast<char>(v == 13 ? 14 : v); }
};

// Louder steps give smaller bytes: step 0 sends 63 and step 63 sends 0. Steps 26 and 27 both taper
// to 50, whose inverse is 13, so they send 14, the same byte as steps 24 and 25.
TEST_F(VolumeTables, Rx320TakesTheInverseOfTheTaperAtEveryStep) {
    g_rx320 = 1;
    for (int level = 0; level < 64; ++level) {
        SetRadioVolume(level);
        // Built from a character list because a string literal would be cut at the zero byte.
        EXPECT_EQ(Wire(), std::string({'V', '\0', NoCr(63 - kTaper[level]), '\r'})) << "step " << level;
    }
}

// The Ten-Tec volume record of an RX320: "A", a zero byte, the inverse of the taper, CR.
TEST_F(VolumeTables, Rx320TenTecVolumeIsTheAFormAtEveryStep) {
    g_rx320 = 1;
    for (int level = 0; level < 64; ++level) {
        SendTenTecVolume(level);
        EXPECT_EQ(Wire(), std::string({'A', '\0', NoCr(63 - kTaper[level]), '\r'})) << "step " << level;
    }
}

// No family flag is set, so this is the form sent by default. Step 48 sends 59 * 2 = 118 and step
// 63 sends 127 * 2 = 254. Doubled values are even, so none can be the carriage return 13 and no
// substitution is needed.
TEST_F(VolumeTables, TalvaneTakesTwiceItsTableAtEveryStep) {
    for (int level = 0; level < 64; ++level) {
        const int value = level < 49 ? kTaper[level] : kTalvaneTail[level - 49];
        SetRadioVolume(level);
        EXPECT_EQ(Wire(), std::string({'V', static_cast<char>(value * 2), '\r'})) << "step " << level;
    }
}

struct VolumeCase {
    const char* name;
    std::function<void()> select;
    int level;
    std::string wire;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in its messages; without
// it the case would appear as a dump of raw bytes.
void PrintTo(const VolumeCase& c, std::ostream* o) { *o << c.name; }

// Each case is a test of its own, so SetUp() runs again before every one, unlike the loops in the
// other tests.
class VolumeForm : public VolumeTables, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeForm, ReachesTheRadio) {
    GetParam().select();
    // Level 10 times 4 gives the 040 of the AG forms and the Kachina's '(' (40); the Omni doubles
    // 20 to reach the same character. The XK2000 has three settings: 0 from level 43 up, 1 from 22
    // to 42, and 2 from 21 down.
    SetRadioVolume(GetParam().level);
    Drain();
    EXPECT_EQ(Wire(), GetParam().wire);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Families, VolumeForm,
    ::testing::Values(
        VolumeCase{"Ts950None", [] { g_k2 = 30; }, 10, ""},
        VolumeCase{"K2None", [] { g_k2 = 1; }, 10, ""},
        VolumeCase{"ArgonautNone", [] { g_tentec = 3; }, 10, ""},
        VolumeCase{"Ts570dThreeDigits", [] { g_k2 = 40; }, 10, "AG040;"},
        VolumeCase{"Ts870sThreeDigits", [] { g_k2 = 50; }, 10, "AG040;"},
        VolumeCase{"Ts570sThreeDigits", [] { g_k2 = 60; }, 10, "AG040;"},
        VolumeCase{"Ts480WithMain", [] { g_k2 = 70; }, 10, "AG0040;"},
        VolumeCase{"Ts890ThreeDigits", [] { g_k2 = 70, g_kenwood70 = 3; }, 10, "AG040;"},
        VolumeCase{"YaesuWithMain", [] { g_k2 = 80, g_yaesu = 20; }, 10, "AG0040;"},
        VolumeCase{"Ts2000WithMain", [] { g_k2 = 90; }, 10, "AG0040;"},
        VolumeCase{"K3DualThreeDigits", [] { g_k2 = 110; }, 10, "AG040;"},
        VolumeCase{"Kx3OwnScale", [] { g_k2 = 100, g_kx = 1; }, 63, "AG060;"},
        VolumeCase{"KachinaFourTimes", [] { g_kachina = 1; }, 10, "\002V(\003"},
        VolumeCase{"Xk2000Loud", [] { g_xk2000 = 1, g_xk2000address = 200; }, 43, "\nCFGL0\r"},
        VolumeCase{"Xk2000MiddleBelowLoud", [] { g_xk2000 = 1, g_xk2000address = 200; }, 42, "\nCFGL1\r"},
        VolumeCase{"Xk2000MiddleAtItsEdge", [] { g_xk2000 = 1, g_xk2000address = 200; }, 22, "\nCFGL1\r"},
        VolumeCase{"Xk2000Soft", [] { g_xk2000 = 1, g_xk2000address = 200; }, 21, "\nCFGL2\r"},
        VolumeCase{"Ek890None", [] { g_xk2000 = 2; }, 10, ""},
        VolumeCase{"OmniTwice", [] { g_omni7 = 1, g_omni7queue = 0; }, 20, "*U(\r"},
        VolumeCase{"Rx350Squared", [] { g_tentec = 1; }, 20, std::string("*U\x0C\r")}),
    [](const ::testing::TestParamInfo<VolumeCase>& info) { return std::string(info.param.name); });
// clang-format on

// The AGC command of each family for every AGC character, from its table of digits.
TEST_F(VolumeTables, AgcDigitsOfEachFamily) {
    struct Family {
        const char* name;
        std::function<void()> select;
        const char* digits[7];  // for '0' .. '6'
        // Takes the AGC character as well as the digits, since the K2 and K3 form depends on both.
        std::function<std::string(const std::string&, char)> form;
    };
    const auto plain3 = [](const std::string& d, char) { return "GT" + d + ";"; };
    // The K2 and K3 have 002 for both '2' and '3', so the added last digit tells them apart: '2'
    // gives GT0020; and '3' gives GT0021;.
    const auto onOff = [](const std::string& d, char c) { return "GT" + d + (c == '2' ? "0" : "1") + ";"; };
    const Family families[] = {
        {"PowerSdr",
         [] { g_k2 = 75, g_75init = 1; },
         {"0", "2", "3", "4", "1", "5", "0"},
         [](const std::string& d, char) { return "ZZGT" + d + ";"; }},
        {"Ts990",
         [] { g_k2 = 70, g_kenwood70 = 2; },
         {"0", "1", "2", "3", "2", "2", "2"},
         [](const std::string& d, char) { return "GC0" + d + ";"; }},
        {"Ts890",
         [] { g_k2 = 70, g_kenwood70 = 3; },
         {"0", "1", "2", "3", "2", "2", "2"},
         [](const std::string& d, char) { return "GC" + d + ";"; }},
        {"Ts590",
         [] { g_k2 = 70, g_kenwood70 = 1; },
         {"0", "1", "2", "2", "2", "2", "2"},
         [](const std::string& d, char) { return "GC" + d + ";"; }},
        {"Yaesu",
         [] { g_k2 = 80, g_yaesu = 20; },
         {"0", "3", "2", "1", "2", "2", "2"},
         [](const std::string& d, char) { return "GT0" + d + ";"; }},
        {"Ts870", [] { g_k2 = 50; }, {"000", "020", "128", "250", "102", "502", "002"}, plain3},
        {"Ts2000", [] { g_k2 = 90; }, {"000", "001", "010", "020", "102", "502", "002"}, plain3},
        {"SdrConsole",
         [] { g_k2 = 90, g_sdrconsole = 1; },
         {"000", "003", "002", "001", "102", "502", "002"},
         plain3},
        {"Ts480Sat", [] { g_k2 = 70; }, {"000", "002", "002", "001", "102", "502", "002"}, plain3},
        {"Ts480Hx", [] { g_k2 = 80; }, {"000", "002", "002", "001", "102", "502", "002"}, plain3},
        {"Ts570d", [] { g_k2 = 40; }, {"000", "004", "002", "002", "102", "502", "002"}, plain3},
        {"Ts570s", [] { g_k2 = 60; }, {"000", "004", "002", "002", "102", "502", "002"}, plain3},
        {"K2", [] { g_k2 = 1; }, {"000", "004", "002", "002", "102", "502", "002"}, onOff},
        {"K3", [] { g_k2 = 100; }, {"000", "004", "002", "002", "102", "502", "002"}, onOff},
    };
    for (const Family& f : families) {
        for (int i = 0; i < 7; ++i) {
            // Rows set just the selectors they need, so those of the row before must go first: the
            // TS-870 row sets g_k2 alone and follows one that sets g_yaesu to 20.
            g_k2 = g_kenwood70 = g_yaesu = g_sdrconsole = 0;
            f.select();
            const char c = static_cast<char>('0' + i);
            SetAgcMode(c);
            Drain();
            EXPECT_EQ(Wire(), f.form(f.digits[i], c)) << f.name << " AGC '" << c << "'";
            // The character itself is kept, not the digit sent: on a TS-590 '2' to '6' all send 2,
            // and the stored choice still differs.
            EXPECT_EQ(g_agcmode, c);
        }
    }
}

// The older Kenwoods and the XK2000 take no AGC command; the program still keeps the choice.
TEST_F(VolumeTables, AgcNotSentToRadiosWithoutIt) {
    // The selectors build on one another, as nothing is cleared between passes: the third has to
    // zero g_k2 and the fourth g_xk2000. Their order matters.
    for (const auto& select : std::vector<std::function<void()>>{
             [] { g_k2 = 20; }, [] { g_k2 = 30; }, [] { g_k2 = 0, g_xk2000 = 1; },
             [] { g_k2 = 0, g_xk2000 = 0, g_tentec = 3; }}) {
        select();
        SetAgcMode('3');
        Drain();
        EXPECT_EQ(Wire(), "");
        EXPECT_EQ(g_agcmode, '3');
        // Moves the stored choice away from '3', so the next pass shows that SetAgcMode() stored
        // it and not that it was left over.
        g_agcmode = '1';
    }
}

}  // namespace
