// A second K2 on its own port: once it has answered, a silence of more than ten meter cycles counts it as
// lost, and it is woken again ("K22;" first) a few seconds later, as on the first start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "peers/pty_line.h"
#include "peers/pty_radio.h"
#include "support/radio_fixture.h"

namespace {

class SecondK2Wake : public RadioRoadTest {
  protected:
    void Settle() override {
        RadioRoadTest::Settle();
        peers::AwaitToDevice(second.path(), 1000);
        second.Pump();
        peers::AwaitToProgram(second.path(), 1000);
    }
    int Wakes() {
        const auto all = second.Received();
        return static_cast<int>(std::count(all.begin(), all.end(), std::string("K22;")));
    }
    peers::PtyRadio second{peers::PtyRadio::Family::Elecraft};
};

TEST_F(SecondK2Wake, ASecondK2ThatFallsSilentIsWokenAgain) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    ASSERT_TRUE(second.ok());
    radio_ = &radio;
    Open("[OPERATING STATUS]\nKENWOOD=21\n[INTERFACE]\nCOMPORT=" + radio.path() +
         "\nK2SEC COMPORT=" + second.path() + "\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    // The second K2 answers its wake-up with its IF report.
    second.Inject("IF00007050000     +000000000020000000;");
    Run(500);
    const int before = Wakes();
    second.SetSilent(true);
    Run(8000);
    EXPECT_GE(Wakes(), before + 1) << "a silent second K2 is woken again";
}

}  // namespace

namespace {

// A second K2 that goes on answering is read as the second receiver: it is not woken again, and what it
// reports never moves the main radio's VFO A.
TEST_F(SecondK2Wake, ASecondK2ThatAnswersIsLeftAloneAndNeverTakenForTheMainRadio) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Kenwood);
    ASSERT_TRUE(radio.ok());
    ASSERT_TRUE(second.ok());
    radio_ = &radio;
    Open("[OPERATING STATUS]\nKENWOOD=21\n[INTERFACE]\nCOMPORT=" + radio.path() +
         "\nK2SEC COMPORT=" + second.path() + "\n");
    ASSERT_TRUE(RunUntil([] { return g_radioinit == 1; }));
    Run(500);
    const double vfoa = radio_freq;
    ASSERT_GT(vfoa, 0.0);
    second.Inject("IF00007123000     +000000000020000000;");
    Run(500);
    const int before = Wakes();
    Run(8000);
    EXPECT_EQ(Wakes(), before) << "an answering second K2 is not woken";
    EXPECT_DOUBLE_EQ(radio_freq, vfoa) << "the second K2's report is not the main radio's";
}

}  // namespace
