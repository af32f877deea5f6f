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
        SplitCase{"AntennaReplyMarkedMain", 70, "AN012;", anbuf, "AN012M", 0}),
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
