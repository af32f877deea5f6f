// Read-time corrections of the load chain, one case per row: a stored text read for a radio family gives
// the value the program uses, and the exit save writes the corrected value back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/main_win.h"
#include "core/settings/settings_load.h"
#include "core/settings/settings_values.h"
#include "core/tick_state.h"
#include "platform/profile.h"
#include "shared/radio_state.h"
#include "support/app_fixture.h"

namespace {
// Runs the settings load and the exit save on one stored text per table row. A row picks the radio
// through the globals, its lines go into a fresh settings file, the two load calls read them, and
// the value in use is compared before the save writes the file again. The order matters, because
// the corrections depend on the radio flags at the time of the load. What is used and what is
// saved are separate columns, since the two can differ.
struct Correction {
    const char* name;
    std::function<void()> family;  // the radio and options chosen before the load
    const char* file;              // [OPERATING STATUS] lines
    // A function rather than a value, because the table is built before the load has filled the
    // globals.
    std::function<double()> used;
    double want;
    const char* key;    // the key whose saved text is checked
    const char* saved;  // its text after the exit save
};

// The test calls family without checking it, and an empty std::function would throw, so rows
// without a choice name this one.
void None() {}

// A value over its limit is replaced, not cut to the limit: STEP3=20000 becomes 100, and on the
// RX-400 STEP6=300000 becomes 10000 although 100000 is kept. Used and saved part ways for the
// keyer speed: 8 + 7 + 10 gives 25, yet KEYER KS is saved as 8. The antenna row expects the
// character '3', not the number 3.
const Correction kCorrections[] = {
    {"StepButtonAboveTheLimit", None, "STEP3=20000\n", [] { return double(g_step3); }, 100, "STEP3", "100"},
    {"StepButtonOfTheRx400", [] { g_rx340 = 2; }, "STEP6=100000\n", [] { return double(g_step6); }, 100000,
     "STEP6", "100000"},
    {"StepButtonOfTheRx400AboveItsLimit", [] { g_rx340 = 2; }, "STEP6=300000\n",
     [] { return double(g_step6); }, 10000, "STEP6", "10000"},
    {"FmStepAboveTheLimit", None, "FMSTEP=20000\n", [] { return double(g_fmstep); }, 1000, "FMSTEP", "1000"},
    {"KachinaTakesItsOwnTxEq", [] { g_kachina = 1; }, "TXEQ=3\nKACH TXEQ=7\n", [] { return double(g_txeq); },
     7, "KACH TXEQ", "7"},
    {"OtherRadiosKeepTxEq", None, "TXEQ=3\nKACH TXEQ=7\n", [] { return double(g_txeq); }, 3, "TXEQ", "3"},
    {"WordSendOffOnAServer", [] { g_radioserver = 1; }, "WORD SEND=1\n", [] { return double(g_wordsend); }, 0,
     "WORD SEND", "0"},
    {"KeyerStateIsAFlag", None, "KEYER STATE=5\n", [] { return double(g_keyerstate); }, 1, "KEYER STATE",
     "1"},
    {"PowerFactorOneWithJupiterStart", [] { g_jupstart = 1; }, "POWER FACTOR=2.5\n",
     [] { return g_powerfactor; }, 1, "POWER FACTOR", "1.000000"},
    {"PowerFactorKeptOtherwise", None, "POWER FACTOR=2.5\n", [] { return g_powerfactor; }, 2.5,
     "POWER FACTOR", "2.500000"},
    {"VoxHangNotReadForAYaesu", [] { g_k2 = 80; }, "VOX HANG=0\n", [] { return double(g_voxhang); }, 1,
     "VOX HANG", "1"},
    {"VoxHangReadForATenTec", None, "VOX HANG=0\n", [] { return double(g_voxhang); }, 0, "VOX HANG", "0"},
    {"AuxHangCwFollowsAuxHangAt500", None, "AUX T HANG=300\nAUX T HANG CW=500\n",
     [] { return double(g_auxthangcw); }, 300, "AUX T HANG CW", "300"},
    {"AuxHangCwOwnValue", None, "AUX T HANG=300\nAUX T HANG CW=450\n", [] { return double(g_auxthangcw); },
     450, "AUX T HANG CW", "450"},
    {"TxEnableAlwaysOnForAK3", [] { g_k2 = 100; }, "TX ENABLE=0\n", [] { return double(g_txenable); }, 1,
     "TX ENABLE", "1"},
    {"TxLoopOffForAK2", [] { g_k2 = 1; }, "TX LOOP=1\n", [] { return double(g_txloop); }, 0, "TX LOOP", "0"},
    {"TxLoopKeptForAKenwood", [] { g_k2 = 70; }, "TX LOOP=1\n", [] { return double(g_txloop); }, 1, "TX LOOP",
     "1"},
    {"KeyerOnForAKenwood", [] { g_k2 = 70; }, "KEYER=0\n", [] { return double(g_keyer); }, 1, "KEYER", "1"},
    {"KeyerOffWithAWinKeyer", [] { g_k1elkeyer = 1; }, "KEYER=1\n", [] { return double(g_keyer); }, 0,
     "KEYER", "0"},
    {"KeyerKeptWithAWinKeyerOverSerialRemote",
     [] {
         // A WinKeyer alone turns the keyer off, as the row above shows. With serial remote set as
         // well, the stored 1 survives.
         g_k1elkeyer = 1;
         g_k1elserialremote = 1;
     },
     "KEYER=1\n", [] { return double(g_keyer); }, 1, "KEYER", "1"},
    {"NoSpeedPotOnAServer", [] { g_radioserver = 1; }, "NO SPEED POT=0\n",
     [] { return double(g_nospeedpot); }, 1, "NO SPEED POT", "1"},
    {"ReversePaddleOffForAK2WithoutWinKeyer", [] { g_k2 = 1; }, "REVERSE PADDLE=1\n",
     [] { return double(g_reversepaddle); }, 0, "REVERSE PADDLE", "0"},
    {"ReversePaddleKeptWithAWinKeyer",
     [] {
         // The K2 alone forces the reversed paddle off, and the WinKeyer flag lifts that.
         g_k2 = 1;
         g_k1elkeyer = 1;
     },
     "REVERSE PADDLE=1\n", [] { return double(g_reversepaddle); }, 1, "REVERSE PADDLE", "1"},
    {"KeyerSpeedIsBothAddedPlusTen", None, "KEYER KS=8\nKEYER CW=7\n", [] { return double(g_keyerwpm); }, 25,
     "KEYER KS", "8"},
    {"KeyerSpeedIndexIsKeyerKs", None, "KEYER KS=3\n", [] { return double(g_keyerspeed); }, 3, "KEYER KS",
     "3"},
    {"RttyOffsetZeroForTheRx400", [] { g_rx340 = 2; }, "RTTY OFFSET=170\n",
     [] { return double(g_rttyoffset); }, 0, "RTTY OFFSET", "0"},
    {"OmniViiAntennaSetsTheAntenna", [] { g_omni7 = 1; }, "OMNI7 ANT=3\n", [] { return double(g_ant); }, '3',
     "OMNI7 ANT", "3"},
    {"StepOnAServerAtMostTen", [] { g_radioserver = 1; }, "STEP=100\n", [] { return g_step; }, 10, "STEP",
     "000010"},
    {"PowerFromTheAccessoryInput", None, "ACCINP=1\nMIKE POWER=50\nACC POWER=20\nPOWER=90\n",
     [] { return double(g_power); }, 20, "POWER", "20"},
    {"PowerFromTheMicrophone", None, "ACCINP=0\nMIKE POWER=50\nACC POWER=20\nPOWER=90\n",
     [] { return double(g_power); }, 50, "POWER", "50"},
    {"SideToneVolume", None, "SIDETONE VOLUME=42\n", [] { return double(g_sidetone); }, 42, "SIDETONE VOLUME",
     "42"},
};

// GoogleTest builds the test's name from this text, so row names must be unique and hold letters
// and digits only.
std::string Name(const ::testing::TestParamInfo<Correction>& info) { return info.param.name; }
}  // namespace

class LoadCorrection : public testsupport::AppTest, public ::testing::WithParamInterface<Correction> {};

TEST_P(LoadCorrection, ValueUsedAndValueSaved) {
    const Correction& c = GetParam();
    // Must come before the load: with g_rx340 still 0, STEP6=100000 would not be judged as the
    // RX-400's.
    c.family();
    dir.write("talvane.ini", std::string("[OPERATING STATUS]\n") + c.file);
    GetOperAccessories();
    GetOper();
    // Flags, characters and real numbers share one double column, and the small whole numbers in
    // it convert exactly.
    EXPECT_DOUBLE_EQ(c.used(), c.want);
    // Saved after the check above, so a correction made during the save cannot pass for one made
    // at load time.
    SaveOper();
    char buf[256];
    // The default text makes a key that was not written fail the comparison instead of reading as
    // empty.
    GetPrivateProfileStringA("OPERATING STATUS", c.key, "<missing>", buf, sizeof buf,
                             dir.file("talvane.ini").c_str());
    EXPECT_STREQ(buf, c.saved);
}

// ValuesIn copies the rows while the program's static objects are set up, so the table must stay
// above this line in the same file.
INSTANTIATE_TEST_SUITE_P(Table, LoadCorrection, ::testing::ValuesIn(kCorrections), Name);
