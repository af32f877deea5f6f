// The radio's transmit-VFO ("FT") and split ("ST") replies: what each family's answer means for the split
// shown, on both receive VFOs, and, while the program tunes, the command that puts the program's split back
// on the simulated radio's wire.
#include <gtest/gtest.h>

#include <string>

#include "radio/command/radio_command.h"
#include "radio/reply/radio_reply.h"
#include "reply_feed.h"
#include "shared/radio_state.h"
#include "support/serial_fixture.h"

namespace {

struct Family {
    const char* name;
    int k2, yaesu, yaesu20, ftdx101, ft891;
};

constexpr Family kKenwood{"Kenwood", 70, 0, 0, 0, 0};
constexpr Family kFt450{"FT-450", 80, 10, 0, 0, 0};    // below the FT-950 group
constexpr Family kFt950{"FT-950", 80, 20, 0, 0, 0};    // the FT-950 group's first
constexpr Family kFt2000{"FT-2000", 80, 30, 0, 0, 0};  // above it
constexpr Family kFt991{"FT-991", 80, 20, 3, 0, 0};    // the FT-991 group
constexpr Family kFtdx101{"FTdx-101", 80, 60, 0, 1, 0};
constexpr Family kFt891{"FT-891", 80, 20, 3, 0, 1};

void Select(const Family& f) {
    g_k2 = f.k2;
    g_yaesu = f.yaesu;
    g_yaesu20 = f.yaesu20;
    g_ftdx101 = f.ftdx101;
    g_ft891 = f.ft891;
}

struct SplitCase {
    Family family;
    char c;      // the FT reply's character
    int rxvfoa;  // the radio receives on VFO A
    int split;   // the split shown afterwards
};

TEST(TransmitVfoReply, EachFamilyReadsItsAnswerOnBothReceiveVfos) {
    const SplitCase cases[] = {
        // Kenwood and the Yaesu below the FT-950 group: "0" is split when receiving on B, anything else
        // when receiving on A.
        {kKenwood, '0', 0, 1},
        {kKenwood, '0', 1, 0},
        {kKenwood, '1', 1, 1},
        {kKenwood, '1', 0, 0},
        {kFt450, '0', 0, 1},
        {kFt450, '2', 1, 1},
        {kFt450, '1', 0, 0},
        // The FT-950 group and above: "0"/"2" split when receiving on B, "1"/"3" when receiving on A.
        {kFt950, '0', 0, 1},
        {kFt950, '2', 0, 1},
        {kFt950, '0', 1, 0},
        {kFt950, '2', 1, 0},
        {kFt950, '1', 1, 1},
        {kFt950, '3', 1, 1},
        {kFt950, '1', 0, 0},
        {kFt950, '3', 0, 0},
        {kFt950, '4', 1, 0},
        {kFt2000, '3', 1, 1},
        {kFt2000, '2', 0, 1},
        // The FT-991 group and the FTdx-101: "1" is split whatever VFO receives.
        {kFt991, '1', 1, 1},
        {kFt991, '1', 0, 1},
        {kFt991, '0', 0, 0},
        {kFt991, '3', 1, 0},
        {kFtdx101, '1', 0, 1},
        {kFtdx101, '0', 1, 0},
    };
    for (const SplitCase& c : cases) {
        Select(c.family);
        g_tuning = 0;
        g_rxvfoa = c.rxvfoa;
        g_split = 1 - c.split;
        Feed(std::string("FT") + c.c + ";");
        EXPECT_EQ(g_split, c.split) << c.family.name << " FT" << c.c << " rxvfoa " << c.rxvfoa;
        EXPECT_EQ(g_radiosplit, c.split) << c.family.name << " FT" << c.c << " rxvfoa " << c.rxvfoa;
    }
}

TEST(TransmitVfoReply, YaesuSplitReplyIsTakenOnlyWhileNotTuning) {
    Select(kFt891);
    g_tuning = 0;
    g_split = 0;
    Feed("ST1;");
    EXPECT_EQ(g_split, 1);
    Feed("ST0;");
    EXPECT_EQ(g_split, 0);
    g_tuning = 1;
    Feed("ST1;");
    EXPECT_EQ(g_split, 0) << "the program's own split change is under way";
}

class TransmitVfoWhileTuning : public SerialRadioTest {};

// While the program tunes, a reply that disagrees with the program's split is answered with the program's
// split, in the family's own command; an agreeing reply is left alone.
TEST_F(TransmitVfoWhileTuning, TheProgramsSplitIsSentBackInTheFamilysCommand) {
    struct Case {
        Family family;
        int split;
        const char* wire;
    } cases[] = {{kKenwood, 1, "FT1;"}, {kKenwood, 0, "FT0;"}, {kFt450, 1, "FT1;"},  {kFt450, 0, "FT0;"},
                 {kFt950, 1, "FT3;"},   {kFt950, 0, "FT2;"},   {kFt2000, 1, "FT3;"}, {kFt2000, 0, "FT2;"},
                 {kFt891, 1, "ST1;"},   {kFt891, 0, "ST0;"}};
    for (const Case& c : cases) {
        Select(c.family);
        g_tuning = 1;
        g_rxvfoa = 1;
        g_split = c.split;
        // The radio reports the other split: "0" with VFO A receiving is no split, "1" is split.
        Feed(c.split ? "FT0;" : "FT1;");
        Drain();  // the Yaesu radios are paced
        EXPECT_EQ(Wire(), c.wire) << c.family.name << " split " << c.split;
        EXPECT_EQ(g_split, c.split) << "the program's split stays";
        Feed(c.split ? "FT1;" : "FT0;");
        Drain();
        EXPECT_EQ(Wire(), "") << c.family.name << ": the radio agrees";
    }
}

}  // namespace
