// A serial Omni VII woken with the VOX gain of the settings file: the radio's gain is four less, at least 1.
#include <gtest/gtest.h>

#include <string>

#include "peers/tentec_radio.h"
#include "support/record_radio_fixture.h"

namespace {

struct GainCase {
    const char* name;
    int stored;             // "VOX GAIN" in the file
    const char* radioByte;  // the gain byte the radio gets
};

class OmniVoxGain : public RecordRadioTest<peers::PtyTenTec>,
                    public ::testing::WithParamInterface<GainCase> {};

TEST_P(OmniVoxGain, TheWakeUpSendsTheStoredGainFourLessAtLeastOne) {
    NewRadio("VER 1020-588");  // an Omni VII's firmware
    OpenRadio("OMNI7=1\nVOX GAIN=" + std::to_string(GetParam().stored) + "\n");
    Run(3000);
    const std::string raw = radio.RawReceived();
    EXPECT_NE(raw.find(std::string("*C2C") + GetParam().radioByte + "\r"), std::string::npos);
    EXPECT_EQ(raw.find(std::string("*C2C\x00\r", 6)), std::string::npos) << "never 0";
}

INSTANTIATE_TEST_SUITE_P(Rows, OmniVoxGain,
                         ::testing::Values(GainCase{"FiveGoesAsOne", 5, "\x01"},
                                           GainCase{"ThreeGoesAsOneNotBelow", 3, "\x01"},
                                           GainCase{"ThirteenGoesAsNine", 13, "\x09"}),
                         [](const ::testing::TestParamInfo<GainCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
