// The radio-alive watchdog seen end to end: a radio that keeps answering its polls is woken once, and one
// that falls silent is woken again.
#include <gtest/gtest.h>

#include <ostream>

#include "support/radio_fixture.h"

namespace {

struct AliveCase {
    const char* name;
    peers::PtyRadio::Family family;
    int kenwood;
};
void PrintTo(const AliveCase& c, std::ostream* o) { *o << c.name; }

class Alive : public RadioRoadTest, public ::testing::WithParamInterface<AliveCase> {
  protected:
    // Runs like Run() and counts the initialisations the program starts: each one opens the start-up
    // hold (g_radioinit 10) until the radio's identity answer ends it.
    void RunCounting(int ms) {
        for (int t = 0; t < ms; t += 10) {
            Settle();
            advance(10);
            if (g_radioinit == 10 && !held_) ++inits_;
            held_ = g_radioinit == 10;
        }
        Settle();
    }
    int inits_ = 0;
    bool held_ = false;
};

TEST_P(Alive, AnsweringRadioIsWokenOnceAndASilentOneAgain) {
    const AliveCase& c = GetParam();
    peers::PtyRadio radio(c.family);
    ASSERT_TRUE(radio.ok());
    OpenWith(radio, c.kenwood);
    // The first initialisation runs inside the window's creation.
    inits_ = g_radioinit == 10 || g_radioinit == 1 ? 1 : 0;
    held_ = g_radioinit == 10;
    RunCounting(30000);
    EXPECT_EQ(inits_, 1) << "the answers keep the radio counted as alive";
    EXPECT_EQ(g_radioinit, 1);
    EXPECT_EQ(g_radioanswered, 1);

    radio.SetSilent(true);
    RunCounting(12000);
    EXPECT_GE(inits_, 2) << "a radio that stopped answering is woken again";

    // Answering again ends the wake-ups, once one of them has brought radio and program together again.
    radio.SetSilent(false);
    RunCounting(12000);
    const int after = inits_;
    RunCounting(20000);
    EXPECT_EQ(inits_, after);
    EXPECT_EQ(g_radioinit, 1);
}

INSTANTIATE_TEST_SUITE_P(Families, Alive,
                         ::testing::Values(AliveCase{"TS590", peers::PtyRadio::Family::Kenwood, 21},
                                           AliveCase{"K3", peers::PtyRadio::Family::Elecraft, 9},
                                           AliveCase{"FT950", peers::PtyRadio::Family::Yaesu, 15}),
                         [](const ::testing::TestParamInfo<AliveCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

namespace {

class AliveWithoutIdentity : public RadioRoadTest {};

TEST_F(AliveWithoutIdentity, RadioAnsweringAllButItsIdentityIsInitialisedAgainAtMostThreeTimes) {
    peers::PtyRadio radio(peers::PtyRadio::Family::Elecraft);
    ASSERT_TRUE(radio.ok());
    radio.SetId("");  // answers its meter, never its identity
    OpenWith(radio, 9);
    Run(30000);
    EXPECT_EQ(g_idretries, 3) << "initialised again while it answers, three times";
    const int retries = g_idretries;
    Run(30000);
    EXPECT_EQ(g_idretries, retries) << "and no more";
    EXPECT_EQ(g_radioanswered, 1);
}

}  // namespace
