// The Omni VII's internal tuner, started from the panel's "Auto Tnr" button: the radio's tuner status record
// ("C2A", its fourth byte) ends the tune on the panel when it reports the tuner idle (bit 1 clear), and
// lights the button again when the tuner is also in line (bit 2 clear); the button then starts a new tune.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "panel/swl_panel.h"
#include "peers/tentec_radio.h"
#include "support/face_input.h"
#include "support/record_radio_fixture.h"

namespace {

struct TunerStatus {
    const char* name;
    unsigned char status;  // the record's fourth byte
    int lit;               // the "Auto Tnr" button after the report
};
void PrintTo(const TunerStatus& t, std::ostream* o) { *o << t.name; }

class OmniTunerStatus : public RecordRadioTest<peers::PtyTenTec>,
                        public ::testing::WithParamInterface<TunerStatus> {
  protected:
    int TuneStarts() {
        const auto& c = radio.core().Commands();
        return static_cast<int>(std::count(c.begin(), c.end(), std::string("*C2A\r")));
    }
    void ClickAutoTuner() {
        testsupport::ClickFace(g_swlpanel->Control(564));
        Run(1000);
    }
};

TEST_P(OmniTunerStatus, TheRadiosTunerStatusEndsTheTuneOnThePanel) {
    NewRadio("VER 1020-588");
    OpenRadio("OMNI7=1\nINTERNAL TUNER=1\n");
    Run(3000);
    ClickAutoTuner();
    ASSERT_EQ(TuneStarts(), 1);
    ASSERT_EQ(g_swlpanel->ButtonState(564), 1) << "the tune runs";
    radio.Inject(std::string("C2A") + static_cast<char>(GetParam().status) + "\r");
    Run(500);
    EXPECT_EQ(g_swlpanel->ButtonState(564), GetParam().lit);
    EXPECT_EQ(TuneStarts(), 1) << "no tune starts by itself";
    ClickAutoTuner();
    EXPECT_EQ(TuneStarts(), 2) << "the button starts a new tune";
}

INSTANTIATE_TEST_SUITE_P(Reports, OmniTunerStatus,
                         ::testing::Values(TunerStatus{"IdleOutOfLine", 0x04, 0},
                                           TunerStatus{"IdleInLine", 0x00, 1}),
                         [](const ::testing::TestParamInfo<TunerStatus>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
