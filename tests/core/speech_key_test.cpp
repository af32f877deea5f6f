// The speech-processor key (Alt+E) with a TS-570D on a simulated radio: in a sideband mode the radio
// reports, lower as well as upper, the new step is also the one kept for the sidebands ("OLD SPEECH" in the
// settings file); in CW that one stays as it was.
#include <gtest/gtest.h>

#include <string>

#include "peers/pty_radio.h"
#include "platform/input_sim.h"
#include "platform/winuser.h"
#include "support/radio_fixture.h"

namespace {

struct SpeechKeyCase {
    const char* what;
    int radioMode;  // the radio's "MD" mode: 1 LSB, 2 USB, 3 CW
    const char* oldSpeech;
};
void PrintTo(const SpeechKeyCase& c, std::ostream* o) { *o << c.what; }

class SpeechKeyInMode : public RadioRoadTest, public ::testing::WithParamInterface<SpeechKeyCase> {};

TEST_P(SpeechKeyInMode, SetsTheSidebandStepInTheFileOnlyInASideband) {
    const SpeechKeyCase& c = GetParam();
    peers::PtyRadio radio;
    radio.SetMode(c.radioMode);
    CMainWin* w = OpenWith(radio, 3, "SPEECH=0\nOLD SPEECH=0\n");
    Run(2000);  // the radio is woken and polled: its mode reaches the program
    w->SetFocus();
    platform::ProcessToolkitEvents();
    platform::SimulateKey(nullptr, 'E', FALT);
    platform::ProcessToolkitEvents();
    Run(200);
    ASSERT_TRUE(SaveOper());
    const std::string ini = dir.read("talvane.ini");
    EXPECT_NE(ini.find("\nSPEECH=1\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find(std::string("\n") + c.oldSpeech + "\n"), std::string::npos) << ini;
}

const SpeechKeyCase kCases[] = {
    {"Lsb", 1, "OLD SPEECH=1"}, {"Usb", 2, "OLD SPEECH=1"}, {"Cw", 3, "OLD SPEECH=0"}};
INSTANTIATE_TEST_SUITE_P(Modes, SpeechKeyInMode, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
