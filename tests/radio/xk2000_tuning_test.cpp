// The XK2000 and EK890 tuned through the whole program: the frequency record reaches the receiver on its
// pseudo-terminal after the pass-band command, in split with the transmit frequency beside VFO A.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "shared/radio_state.h"
#include "support/radio_fixture.h"

namespace {

struct XkModel {
    const char* name;
    int key;  // "XK2000": 1 the XK2000, 2 the EK890
};

class XkTuning : public RadioRoadTest, public ::testing::WithParamInterface<XkModel> {
  protected:
    void OpenRadio() {
        ASSERT_TRUE(radio.ok());
        OpenWith(radio, 0, "XK2000=" + std::to_string(GetParam().key) + "\n");
        Run(600);
        ASSERT_EQ(g_xk2000, GetParam().key);
        Forget();
        raw_ = radio.RawReceived().size();
    }
    void Tune(double mhz) {
        radio_freq = mhz;
        setradiof();
    }
    // The pass-band and frequency records the receiver got since the last call (the polls between them
    // left out), each without its LF in front and CR behind.
    std::vector<std::string> Records() {
        const std::string all = radio.RawReceived();
        const std::string fresh = all.substr(raw_);
        raw_ = all.size();
        std::vector<std::string> out;
        size_t at = 0;
        while ((at = fresh.find('\n', at)) != std::string::npos) {
            const size_t end = fresh.find('\r', at);
            if (end == std::string::npos) break;
            const std::string rec = fresh.substr(at + 1, end - at - 1);
            if (rec.rfind("PB", 0) == 0 || rec.rfind("F", 0) == 0) out.push_back(rec);
            at = end;
        }
        return out;
    }
    peers::PtyRadio radio{peers::PtyRadio::Family::Kenwood};
    size_t raw_ = 0;
};

TEST_P(XkTuning, TheFrequencyFollowsThePassBandCommand) {
    ASSERT_NO_FATAL_FAILURE(OpenRadio());
    Tune(7.1);
    Run(100);
    EXPECT_EQ(Records(), std::vector<std::string>{"PB+0"}) << "the frequency waits for the pass band";
    Run(500);
    EXPECT_EQ(Records(), std::vector<std::string>{"F07100000"});
    Tune(7.1);
    Run(600);
    EXPECT_EQ(Records(), std::vector<std::string>{}) << "the same frequency is not sent again";
    Tune(14.2345);
    Run(50);
    EXPECT_EQ(Records(), std::vector<std::string>{"F14234500"}) << "no pass-band change: at once";
}

TEST_P(XkTuning, SplitCarriesTheTransmitFrequencyBesideVfoA) {
    ASSERT_NO_FATAL_FAILURE(OpenRadio());
    g_split = 1;
    OPP_radio_freq = 7.155;
    Tune(7.1);
    Run(50);
    std::vector<std::string> frequency;
    for (const std::string& r : Records())
        if (r[0] == 'F') frequency.push_back(r);
    EXPECT_EQ(frequency, std::vector<std::string>{"F07100000,07155000"});
    EXPECT_EQ(g_radiosplit, 1);
}

INSTANTIATE_TEST_SUITE_P(Models, XkTuning, ::testing::Values(XkModel{"XK2000", 1}, XkModel{"EK890", 2}),
                         [](const ::testing::TestParamInfo<XkModel>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
