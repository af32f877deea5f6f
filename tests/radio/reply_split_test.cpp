// Cutting the radio's ";" text into reply buffers: carried tails, last-wins, echoes, cut replies.
#include <gtest/gtest.h>

#include <string>

#include "radio/reply/radio_reply.h"
#include "radio/reply/reply_buffers.h"
#include "shared/radio_state.h"
#include "support/main_window_fixture.h"

namespace {

// Parses text (with the ten trailing zero bytes a reader appends); returns the carried count.
int Parse(const std::string& text, CatReplyBuffers& out, char* carry) {
    std::string padded = text + std::string(10, '\0');
    return k2parse(padded.data(), static_cast<int>(text.size()), carry, 0, out);
}

std::string Text(const ReplyBuffer& b) { return std::string(b.text, static_cast<size_t>(b.len)); }

struct SplitCase {
    const char* name;
    int k2;
    std::string text;
    ReplyKey key;
    std::string stored;  // empty: the buffer stays empty
    int carried;
};

class Split : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Split, FilesEachReplyByItsKey) {
    const SplitCase& c = GetParam();
    g_k2 = c.k2;
    CatReplyBuffers out;
    char carry[512];
    EXPECT_EQ(Parse(c.text, out, carry), c.carried);
    EXPECT_EQ(Text(out[c.key]), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, Split,
    ::testing::Values(
        SplitCase{"TwoFaLastWins", 70, "FA00014200000;FA00007100000;", fabuf, "FA00007100000;", 0},
        SplitCase{"FaEchoToItsOwnBuffer", 70, "FA;", faechobuf, "FA;", 0},
        SplitCase{"FaEchoLeavesFaEmpty", 70, "FA;", fabuf, "", 0},
        SplitCase{"FbEcho", 70, "FB;", fbechobuf, "FB;", 0},
        SplitCase{"LongFbDropped", 70, "FB0001420000000;", fbbuf, "", 0},
        SplitCase{"ShortFbKept", 70, "FB00014200000;", fbbuf, "FB00014200000;", 0},
        SplitCase{"If38StoredAs36", 70, "IF00014200000     +000000000200000000;", ifbuf,
                  "IF00014200000     +00000000020000000", 0},
        SplitCase{"K2ErrorReply", 1, "?;", errbuf, "?;", 0},
        SplitCase{"OthersSkipErrorReply", 70, "?;FA00014200000;", errbuf, "", 0},
        SplitCase{"KenwoodSMeterAfterItsZero", 70, "SM00012;", smbuf, "0012", 0},
        SplitCase{"K2SMeterFromPositionTwo", 1, "SM0012;", smbuf, "0012", 0},
        SplitCase{"IncompleteTailCarried", 70, "FA00014200000;FA000071", fabuf, "FA00014200000;", 8},
        SplitCase{"NoSemicolonIn150BytesLeavesNoTail", 70, std::string(150, 'x'), fabuf, "", 0},
        SplitCase{"UnknownKeySkipped", 70, "QQ12;FA00014200000;", fabuf, "FA00014200000;", 0},
        SplitCase{"AntennaReplyMarkedMain", 70, "AN012;", anbuf, "AN012M", 0},
        // One or more rows of every stretch of the key table, from the front of the table to its end.
        SplitCase{"IfWholeWhenNot38", 70, "IF00014200000;", ifbuf, "IF00014200000;", 0},
        SplitCase{"ErrorEchoConsumed", 70, "E*;", errbuf, "", 0},
        SplitCase{"CoByItsFourthCharacter", 70, "CO02;", co2buf, "CO02;", 0},
        SplitCase{"SwToItsBuffer", 70, "SW1;", swbuf, "SW1;", 0},
        SplitCase{"DtToItsBuffer", 70, "DT2;", dtbuf, "DT2;", 0},
        SplitCase{"IdToItsBuffer", 70, "ID021;", idbuf, "ID021;", 0},
        SplitCase{"LockToItsBuffer", 70, "LK1;", lkbuf, "LK1;", 0},
        SplitCase{"KeyerTextKept", 70, "KY0;", kybuf, "KY0;", 0},
        SplitCase{"DisplayKeptWithoutTheFlag", 70, "DS123;", dsbuf, "DS123;", 0},
        SplitCase{"VoxToItsBuffer", 70, "VX1;", vxbuf, "VX1;", 0},
        SplitCase{"AfGainOfTheSubReceiver", 70, "AG$050;", subagbuf, "AG$050;", 0},
        SplitCase{"AfGainOfTheMainReceiver", 70, "AG0050;", agbuf, "AG0050;", 0},
        SplitCase{"RfGainOfTheSubReceiver", 70, "RG$050;", subrgbuf, "RG$050;", 0},
        SplitCase{"NoiseReductionToItsBuffer", 70, "NR1;", nrbuf, "NR1;", 0},
        SplitCase{"NoiseBlankerLevelOfTheSubWithoutK4", 70, "NA11;", subnabuf, "NA11;", 0},
        SplitCase{"VtOnlyFromTheFtdx101", 70, "VT1;", vtbuf, "", 0},
        SplitCase{"ZzFilterLow", 75, "ZZFL00100;", zzflbuf, "ZZFL00100;", 0},
        SplitCase{"ShiftOfTheMainWithoutYaesu", 70, "SH1;", shbuf, "SH1;", 0},
        SplitCase{"PlainMenuRow", 70, "EX0010000;", exbuf, "EX0010000;", 0},
        SplitCase{"MenuLevelToItsBuffer", 70, "ML005;", mlbuf, "ML005;", 0},
        SplitCase{"TransmitToItsBuffer", 70, "TX0;", txbuf, "TX0;", 0},
        SplitCase{"AutoNotchOfTheSub", 70, "AR$1;", subarbuf, "AR$1;", 0},
        SplitCase{"MeterZeroNotStored", 70, "RM0;", rmbuf, "", 0},
        SplitCase{"MeterReadingStored", 70, "RM1005;", rmbuf, "RM1005;", 0},
        SplitCase{"LowerCaseRitUp", 70, "ru;", rubuf, "ru;", 0},
        SplitCase{"OReplyConsumedOnOtherKenwoods", 70, "OM0A;", ombuf, "", 0},
        SplitCase{"PreampOfTheSub", 70, "PA$1;", subpabuf, "PA$1;", 0},
        SplitCase{"PowerCutToSevenBytes", 70, "PC0100000;", pcbuf, "PC01000", 0},
        SplitCase{"AttenuatorOfTheSub", 70, "RA$01;", subrabuf, "RA$01;", 0},
        SplitCase{"ModeOfTheSub", 70, "MD$2;", submdbuf, "MD$2;", 0},
        SplitCase{"OmOfALoggingPortMain", 10, "OM0A;", ombuf, "OM0A;", 0},
        SplitCase{"OmOfALoggingPortSub", 10, "OM1A;", subombuf, "OM1A;", 0},
        SplitCase{"BandToItsBuffer", 70, "BG1;", bgbuf, "BG1;", 0},
        SplitCase{"KeyerSpeedCutToSixBytes", 70, "KS0200000;", ksbuf, "KS0200", 0},
        SplitCase{"AgcZeroStored", 70, "GT000;", gtbuf, "GT000;", 0},
        SplitCase{"AgcOtherReceiverConsumed", 70, "GT100;", gtbuf, "", 0},
        SplitCase{"AgcConstantOfTheSub", 70, "GC1;", subgcbuf, "GC1;", 0},
        SplitCase{"SquelchOfTheSubConsumed", 70, "SQ$010;", sqbuf, "", 0},
        SplitCase{"SquelchStored", 70, "SQ0010;", sqbuf, "SQ0010;", 0},
        SplitCase{"NoiseBlankerToItsBuffer", 70, "NB1;", nbbuf, "NB1;", 0},
        SplitCase{"WidthOfTheSub", 70, "FW$0500;", subfwbuf, "FW$0500;", 0},
        SplitCase{"BandwidthToItsBuffer", 70, "BW1;", bwbuf, "BW1;", 0},
        SplitCase{"TransmitQueryKept", 70, "TQ1;", tqbuf, "TQ1;", 0},
        SplitCase{"K2ErrorCutToTwoBytes", 1, "?E;", errbuf, "?E", 0}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(SplitCarry, AReplySplitAcrossReadsIsCompletedByTheNext) {
    g_k2 = 70;
    CatReplyBuffers out;
    char carry[512];
    const int n = Parse("ID021;FA0001420", out, carry);
    ASSERT_EQ(n, 9);
    EXPECT_TRUE(out[fabuf].empty());
    EXPECT_EQ(Text(out[idbuf]), "ID021;");
    const std::string next = std::string(carry, static_cast<size_t>(n)) + "0000;";
    char carry2[512];
    EXPECT_EQ(Parse(next, out, carry2), 0);
    EXPECT_EQ(Text(out[fabuf]), "FA00014200000;");
    EXPECT_TRUE(out[idbuf].empty()) << "every read starts with empty buffers";
}

TEST(SplitCarry, AnOverLongReplyIsCutToItsBufferNeverWrittenPast) {
    g_k2 = 70;
    CatReplyBuffers out;
    char carry[512];
    const std::string longfa = "FA" + std::string(90, '1') + ";";
    EXPECT_EQ(Parse(longfa + "ID021;", out, carry), 0);
    EXPECT_EQ(out[fabuf].len, ReplyBuffer::kCapacity);
    EXPECT_EQ(Text(out[fabuf]), longfa.substr(0, ReplyBuffer::kCapacity));
    EXPECT_EQ(Text(out[idbuf]), "ID021;") << "the buffer after it is untouched";
    const std::string longif = "IF" + std::string(60, '0') + ";";
    Parse(longif, out, carry);
    EXPECT_EQ(out[ifbuf].len, kIfBufferBytes);
}

TEST(SplitCarry, ANestedParseNeverClearsTheBuffersAnotherPassReads) {
    g_k2 = 70;
    CatReplyBuffers outer, inner;
    char carry[512];
    Parse("FA00014200000;", outer, carry);
    Parse("FB00007000000;", inner, carry);
    EXPECT_EQ(Text(outer[fabuf]), "FA00014200000;");
    EXPECT_TRUE(outer[fbbuf].empty());
}

TEST(SplitCarry, McuVersionReplySetsTheFirmwareNumber) {
    g_k2 = 100;
    CatReplyBuffers out;
    char carry[512];
    Parse("RVM04.67;", out, carry);
    EXPECT_EQ(g_dspversion, 467);
}

// The ML and OM rows write their first trace before the reply's length is known: an incomplete reply,
// carried to the next read, is traced too; the OM row's second trace comes only with the whole reply.
struct RowTraceCase {
    const char* name;
    int k2;
    int kenwood70;
    std::string text;
    int early;  // lines of the first trace
    int late;   // lines of "Received ombuf"
    const char* first;
};

class RowTraces : public MainWindowTest, public ::testing::WithParamInterface<RowTraceCase> {};

TEST_P(RowTraces, AreWrittenBeforeTheLengthIsKnown) {
    const RowTraceCase& c = GetParam();
    Open();
    g_k2 = c.k2;
    g_kenwood70 = c.kenwood70;
    CatReplyBuffers out;
    char carry[512];
    Parse(c.text, out, carry);
    EXPECT_EQ(Count(c.first), c.early);
    EXPECT_EQ(Count("Received ombuf"), c.late);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowTraces,
    ::testing::Values(RowTraceCase{"WholeMl", 70, 0, "ML005;", 1, 0, "mlbuf copied"},
                      RowTraceCase{"IncompleteMl", 70, 0, "ML00", 1, 0, "mlbuf copied"},
                      RowTraceCase{"WholeOmOfTheTs990", 70, 2, "OM0A;", 1, 1, "Received ombuf nosize"},
                      RowTraceCase{"IncompleteOmOfTheTs990", 70, 2, "OM0", 1, 0, "Received ombuf nosize"},
                      RowTraceCase{"OmOfOtherKenwoodsIsNotTheRow", 70, 0, "OM0A;", 0, 0,
                                   "Received ombuf nosize"}),
    [](const ::testing::TestParamInfo<RowTraceCase>& info) { return std::string(info.param.name); });

}  // namespace
