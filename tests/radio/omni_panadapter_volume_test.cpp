// A serial Omni VII with a PowerSDR panadapter on the logging port: outside the amateur bands VFO B is
// heard on the panadapter, which gets VFO B's volume ("ZZLA" with the level, "ZZLC" silenced); back inside
// a band both go to 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/panel_globals.h"
#include "panel/swl_panel.h"
#include "peers/pty_logger.h"
#include "peers/tentec_radio.h"
#include "support/face_input.h"
#include "support/record_radio_fixture.h"

namespace {

class OmniPanadapterVolume : public RecordRadioTest<peers::PtyTenTec> {
  protected:
    // The panadapter's volume texts the logging port received since the last call.
    std::vector<std::string> VolumeTexts() {
        logger.Collect(30);
        std::vector<std::string> out;
        for (const auto& t : logger.Texts())
            if (t.rfind("ZZL", 0) == 0) out.push_back(t);
        logger.Clear();
        return out;
    }
    void ClickBand(const char* caption) {
        CWnd* button = nullptr;
        for (CBiStateButton* b : g_swlpanel->m_HamBandButtons)
            if (b && b->GetWindowTextString() == caption) button = b;
        ASSERT_NE(button, nullptr) << caption;
        testsupport::ClickFace(button);
        Run(1000);
    }
    peers::PtyLogger logger;
};

TEST_F(OmniPanadapterVolume, OutsideTheBandsThePanadapterTakesVfoBsVolume) {
    ASSERT_TRUE(logger.ok());
    NewRadio("VER 1020-588");
    ASSERT_TRUE(radio.ok());
    // The program starts at 15 MHz, outside the bands.
    Open(
        "[OPERATING STATUS]\nOMNI7=1\nLPPAN DIRECT=1\nTHP=1\nVFOB VOLUME=23\nVFO-A FREQUENCY=15.000\n"
        "[INTERFACE]\nCOMPORT=" +
        radio.path() + "\nTHP COMPORT=" + logger.path() + "\n");
    Run(1000);
    const struct {
        const char* band;  // clicked on the face; empty: none
        std::vector<std::string> texts;
    } steps[] = {
        {"", {"ZZLA023;", "ZZLC000;"}},
        {"20", {"ZZLA000;", "ZZLC000;"}},
        {"40", {}},  // still inside: nothing changes over
    };
    for (const auto& s : steps) {
        if (*s.band) ClickBand(s.band);
        EXPECT_EQ(VolumeTexts(), s.texts) << "band " << s.band;
    }
}

}  // namespace
