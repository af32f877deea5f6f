// With "Get Radio at Start" the radio's own frequency and mode win at wake-up: a radio found on another band
// than the panel's, in a mode other than that band's stored one, is shown as it is, the state file other
// programs poll says the same, and nothing the operator does next sends the radio another mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "platform/file_io.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"

namespace {

using testsupport::ClickFace;
using testsupport::ReadoutDigits;

struct FamilyCase {
    const char* name;
    peers::PtyRadio::Family family;
    int kenwood;  // the first model list's index
    const char* id;
    bool nineDigits;
    const char* modePrefix;  // how the family sets the VFO A mode
    const char* lsb;         // that command for LSB
};

class WakeUpRadioState : public RadioRoadTest, public ::testing::WithParamInterface<FamilyCase> {
  protected:
    std::string ModeShown() const { return g_swlpanel->m_ModeALabel->GetWindowTextString(); }
    // The band button captioned `band` on the face.
    CBiStateButton* BandButton(const std::string& band) const {
        for (CBiStateButton* b : g_swlpanel->m_HamBandButtons)
            if (b && b->GetWindowTextString() == band) return b;
        return nullptr;
    }
    // Every VFO A mode command the radio was sent other than the one for LSB.
    std::vector<std::string> OtherModesSent(const FamilyCase& c) const {
        std::vector<std::string> other;
        const std::string prefix = c.modePrefix;
        for (const auto& cmd : radio_->Received())
            if (cmd.rfind(prefix, 0) == 0 && cmd.size() > prefix.size() + 1 && cmd[prefix.size()] != '$' &&
                cmd != c.lsb)
                other.push_back(cmd);
        return other;
    }
};

TEST_P(WakeUpRadioState, TheRadiosModeAndFrequencyOnAnotherBandWinAndStay) {
    const FamilyCase& c = GetParam();
    peers::PtyRadio radio(c.family);
    ASSERT_TRUE(radio.ok());
    radio.SetId(c.id);
    radio.SetNineDigits(c.nineDigits);
    radio.Paced(true);
    radio.SetFrequencyA(14074000);
    radio.SetMode(1);  // LSB, where the 20 m band's stored mode is CW
    // A settings file that names only the radio and its port: the panel starts on 15.000 MHz.
    OpenWith(radio, c.kenwood);
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    Run(3000);

    EXPECT_EQ(ReadoutDigits(), "14074000");
    EXPECT_EQ(ModeShown(), "LSB");
    ASSERT_NE(BandButton("20"), nullptr);
    EXPECT_EQ(BandButton("20")->GetBiState(), 1) << "the radio's band is lit";
    platform::FlushStateFiles();
    EXPECT_EQ(dir.read("talvane.out"), "14.074000\r\nLSB\r\n");
    EXPECT_EQ(radio.Mode(), 1);
    EXPECT_EQ(OtherModesSent(c), std::vector<std::string>{});

    // The operator's first touch sends the panel's state; it must be the radio's own.
    ClickFace(g_swlpanel->Button(IDC_A_EQUALS_B));
    Run(1500);
    EXPECT_EQ(ModeShown(), "LSB");
    EXPECT_EQ(radio.Mode(), 1);
    EXPECT_EQ(OtherModesSent(c), std::vector<std::string>{});
    EXPECT_EQ(radio.FrequencyA(), 14074000);
    platform::FlushStateFiles();
    EXPECT_EQ(dir.read("talvane.out"), "14.074000\r\nLSB\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Families, WakeUpRadioState,
    ::testing::Values(
        FamilyCase{"TS590", peers::PtyRadio::Family::Kenwood, 21, "ID021;", false, "MD", "MD1;"},
        FamilyCase{"TS990", peers::PtyRadio::Family::Kenwood, 24, "ID024;", false, "OM0", "OM01;"},
        FamilyCase{"TS890", peers::PtyRadio::Family::Kenwood, 33, "ID024;", false, "OM0", "OM01;"},
        FamilyCase{"TS2000", peers::PtyRadio::Family::Kenwood, 8, "ID019;", false, "MD", "MD1;"},
        FamilyCase{"K3", peers::PtyRadio::Family::Elecraft, 9, "ID017;", false, "MD", "MD1;"},
        FamilyCase{"FTdx101", peers::PtyRadio::Family::Yaesu, 31, "ID0681;", true, "MD0", "MD01;"},
        FamilyCase{"PowerSDR", peers::PtyRadio::Family::PowerSdr, 11, "ID019;", false, "MD", "MD1;"}),
    [](const ::testing::TestParamInfo<FamilyCase>& info) { return std::string(info.param.name); });

// The TS-990S and TS-890S report a mode changed at their front panel in the "OM" form: it is shown at once.
class OmModeReport : public RadioRoadTest, public ::testing::WithParamInterface<int> {};

TEST_P(OmModeReport, AModeChangedAtTheRadioIsShownAtOnce) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    radio.SetMode(1);
    OpenWith(radio, GetParam());
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    Run(2000);
    ASSERT_EQ(g_swlpanel->m_ModeALabel->GetWindowTextString(), "LSB");
    radio.SetMode(3);
    radio.Inject("OM03;");
    Run(50);
    EXPECT_EQ(g_swlpanel->m_ModeALabel->GetWindowTextString(), "CW");
}

INSTANTIATE_TEST_SUITE_P(Radios, OmModeReport, ::testing::Values(24, 33),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 24 ? "TS990" : "TS890");
                         });

}  // namespace
