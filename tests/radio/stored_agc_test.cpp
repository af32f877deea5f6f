// The AGC stored in the settings file is the one the panel shows at start: its lamp is lit, the operator's
// first change of something else sends the radio no AGC, and the exit save writes the stored AGC again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/panel_ids.h"
#include "panel/swl_panel.h"
#include "shared/radio_state.h"
#include "support/face_input.h"
#include "support/radio_fixture.h"

namespace {

struct StoredAgcCase {
    const char* name;
    peers::PtyRadio::Family family;
    int kenwood;      // the first model list's index
    const char* id;   // the radio's identification answer
    const char* set;  // how the family sets the AGC ("GC1;", "GT0041;" ...)
    char stored;      // "AGC MODE" in the file
    int lamp;         // the AGC button lit for it
};

class StoredAgc : public RadioRoadTest, public ::testing::WithParamInterface<StoredAgcCase> {
  protected:
    // AGC commands that set something; the bare queries of the wake-up ask only.
    std::vector<std::string> AgcSet(const std::vector<std::string>& sent) const {
        std::vector<std::string> out;
        for (const auto& c : Only(sent, GetParam().set))
            if (c.size() > std::string(GetParam().set).size() + 1) out.push_back(c);
        return out;
    }
};

TEST_P(StoredAgc, IsLitSentNowhereAndSavedAgain) {
    const StoredAgcCase& c = GetParam();
    peers::PtyRadio radio(c.family);
    ASSERT_TRUE(radio.ok());
    radio.SetId(c.id);
    OpenWith(radio, c.kenwood, std::string("AGC MODE=") + c.stored + "\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000)) << "the wake-up ends";
    Run(2000);

    for (int id = 40034; id <= 40039; ++id) {
        CBiStateButton* b = g_swlpanel->Button(id);
        ASSERT_NE(b, nullptr) << id;
        EXPECT_EQ(b->GetBiState(), id == c.lamp ? 1 : 0) << "AGC button " << id;
    }
    EXPECT_TRUE(g_swlpanel->Button(c.lamp)->IsWindowVisible()) << "the lit lamp is one the operator sees";

    // The operator's first touch: VFO B takes VFO A.
    testsupport::ClickFace(g_swlpanel->Button(IDC_A_EQUALS_B));
    Run(1500);
    const auto sent = radio_->Received();
    ASSERT_FALSE(Only(sent, "FB").empty()) << "the touch reached the radio";
    EXPECT_EQ(AgcSet(sent), std::vector<std::string>{}) << "no AGC the operator did not ask for";

    g_mainwin->SendMessage(WM_CLOSE);
    for (int ms = 0; ms < 5000 && g_mainwin; ms += 100) Run(100);
    ASSERT_EQ(g_mainwin, nullptr) << "the program closed";
    const std::string ini = dir.read("talvane.ini");
    EXPECT_NE(ini.find(std::string("\nAGC MODE=") + c.stored + "\n"), std::string::npos)
        << "the exit save keeps the stored AGC";
}

using F = peers::PtyRadio::Family;
INSTANTIATE_TEST_SUITE_P(
    Radios, StoredAgc,
    ::testing::Values(StoredAgcCase{"Ts590Slow", F::Kenwood, 21, "ID021;", "GC", '1', 40036},
                      StoredAgcCase{"Ts590Fast", F::Kenwood, 21, "ID021;", "GC", '3', 40034},
                      StoredAgcCase{"K3Slow", F::Elecraft, 9, "ID017;", "GT", '1', 40036},
                      StoredAgcCase{"K3Fast", F::Elecraft, 9, "ID017;", "GT", '3', 40034}),
    [](const ::testing::TestParamInfo<StoredAgcCase>& info) { return std::string(info.param.name); });

}  // namespace

// The break-in switch an older Yaesu reports is what the exit save writes, whatever the file held.
TEST_F(RadioRoadTest, AYaesuBreakInReportIsWhatTheExitSaveWrites) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Yaesu);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, 15, "YAESU BREAK IN=1\n");  // the FT-950
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }, 20000)) << "the wake-up ends";
    Run(1000);
    radio.Inject("BI0;");
    Run(1000);
    g_mainwin->SendMessage(WM_CLOSE);
    for (int ms = 0; ms < 5000 && g_mainwin; ms += 100) Run(100);
    ASSERT_EQ(g_mainwin, nullptr) << "the program closed";
    EXPECT_NE(dir.read("talvane.ini").find("\nYAESU BREAK IN=0\n"), std::string::npos);
}
