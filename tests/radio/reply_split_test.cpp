// Cutting the radio's ";" text into reply buffers: carried tails, last-wins, echoes, cut replies.
#include <gtest/gtest.h>

#include <string>

#include "core/tick_state.h"
#include "radio/reply/radio_reply.h"
#include "radio/reply/reply_buffers.h"
#include "shared/radio_state.h"
#include "support/main_window_fixture.h"

namespace {

// Parses text (with the ten trailing zero bytes a reader appends); returns the carried count.
int Parse(const std::string& text, CatReplyBuffers& out, char* carry) {
    // The padded copy dies when this function returns, so whatever a test reads afterwards has to
    // be held in out and carry themselves. A std::string also gives k2parse the writable char
    // pointer that c_str() would not.
    std::string padded = text + std::string(10, '\0');
    // The length passed is that of the text, not of the padded copy, so the zeros do not count as
    // input: a lone "FA000071" is announced as 8 bytes, and an unfinished tail of that size is
    // reported as 8 carried, not 18.
    return k2parse(padded.data(), static_cast<int>(text.size()), carry, 0, out);
}

// Builds the string from the stored length and not up to a zero byte, so a comparison also catches
// a reply stored one byte too long or too short. A buffer of length 0 gives "", which is how the
// tables write "nothing stored".
std::string Text(const ReplyBuffer& b) { return std::string(b.text, static_cast<size_t>(b.len)); }

// One text and the one buffer to look at afterwards. The other buffers are not checked, so a reply
// that must land in one place and stay out of another takes two rows, as "FA;" does with faechobuf
// and fabuf.
struct SplitCase {
    const char* name;
    // Copied to g_k2 before the parse. It is the one model selector these rows set; a reply whose
    // buffer hangs on another selector belongs in FamilySplitCase, which sets six.
    int k2;
    std::string text;
    ReplyKey key;
    std::string stored;  // empty: the buffer stays empty
    // Bytes of an unfinished last reply that k2parse hands back for the next read. It is 0 when
    // the text ends in ";" and also for 150 bytes with no ";" at all, which are given up instead
    // of being carried.
    int carried;
};

// Built on the plain gtest base, so these rows run without the main window that RowTraces opens.
class Split : public ::testing::TestWithParam<SplitCase> {};

// Checks two results of a single parse: the count handed back and the content of the chosen
// buffer.
TEST_P(Split, FilesEachReplyByItsKey) {
    const SplitCase& c = GetParam();
    g_k2 = c.k2;
    CatReplyBuffers out;
    char carry[512];
    // This call is also what fills out, so it has to stay ahead of the check on the stored text.
    EXPECT_EQ(Parse(c.text, out, carry), c.carried);
    EXPECT_EQ(Text(out[c.key]), c.stored);
}

// Some replies are stored altered. The 38-byte IF reply loses its last digit and its ";" and is
// kept as 36 bytes. "SM00012;" at model 70 drops "SM0" and keeps "0012", while model 1 takes four
// bytes from position 2. The sixth byte of "AN012;" is its ";", and it is overwritten by the mark,
// giving "AN012M". A 16-byte FB reply is dropped whole, where the 14-byte one is kept. The last
// argument turns the name field into the test's name, so names must be unique and made of letters
// and digits.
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
    // "ID021;" takes 6 of the 15 bytes and is filed at once; the 9 bytes of "FA0001420" have no
    // ";" yet and go to carry.
    const int n = Parse("ID021;FA0001420", out, carry);
    // Stops the test on a wrong count, because n is used below as the number of bytes to take from
    // carry, which was never initialised beyond what the parser wrote.
    ASSERT_EQ(n, 9);
    EXPECT_TRUE(out[fabuf].empty());
    EXPECT_EQ(Text(out[idbuf]), "ID021;");
    // Does the reader's part of the job: the carried bytes go in front of the new ones. Here 9 + 5
    // bytes make the 14 of a whole FA reply.
    const std::string next = std::string(carry, static_cast<size_t>(n)) + "0000;";
    char carry2[512];
    // The same out is passed again on purpose. The ID reply of the first read is still in it, so
    // finding idbuf empty afterwards proves that the parse clears the buffers it is given.
    EXPECT_EQ(Parse(next, out, carry2), 0);
    EXPECT_EQ(Text(out[fabuf]), "FA00014200000;");
    EXPECT_TRUE(out[idbuf].empty()) << "every read starts with empty buffers";
}

TEST(SplitCarry, AnOverLongReplyIsCutToItsBufferNeverWrittenPast) {
    g_k2 = 70;
    CatReplyBuffers out;
    char carry[512];
    // 2 + 90 + 1 = 93 bytes, more than a buffer holds. The excess is cut off but still consumed:
    // nothing is carried, and the ID reply behind it is read from its proper start.
    const std::string longfa = "FA" + std::string(90, '1') + ";";
    EXPECT_EQ(Parse(longfa + "ID021;", out, carry), 0);
    EXPECT_EQ(out[fabuf].len, ReplyBuffer::kCapacity);
    EXPECT_EQ(Text(out[fabuf]), longfa.substr(0, ReplyBuffer::kCapacity));
    EXPECT_EQ(Text(out[idbuf]), "ID021;") << "the buffer after it is untouched";
    // 2 + 60 + 1 = 63 bytes, so this is not the 38-byte form with its own shortening. The IF
    // buffer is cut at its own limit, kIfBufferBytes.
    const std::string longif = "IF" + std::string(60, '0') + ";";
    Parse(longif, out, carry);
    EXPECT_EQ(out[ifbuf].len, kIfBufferBytes);
}

// The clearing at the start of a parse must reach no further than the object passed in. With
// shared storage the second call would wipe the FA reply of the first, or its FB reply would turn
// up in outer.
TEST(SplitCarry, ANestedParseNeverClearsTheBuffersAnotherPassReads) {
    g_k2 = 70;
    CatReplyBuffers outer, inner;
    // One carry serves both calls because both texts end in ";" and leave no tail.
    char carry[512];
    Parse("FA00014200000;", outer, carry);
    Parse("FB00007000000;", inner, carry);
    EXPECT_EQ(Text(outer[fabuf]), "FA00014200000;");
    EXPECT_TRUE(outer[fbbuf].empty());
}

// Any reply of a ";" radio on a serial line counts as the radio answering (the wake watchdog then leaves
// the port alone); a network radio's replies do not.
TEST(SplitHeard, AnyReplyOfASerialRadioCountsAsAnswered) {
    struct Case {
        const char* name;
        int k2, flexstart, answered;
    } cases[] = {{"Ts590", 70, 0, 1}, {"Yaesu", 80, 0, 1}, {"NetworkKenwood", 70, 1, 0}};
    for (const Case& c : cases) {
        g_k2 = c.k2;
        g_flexstart = c.flexstart;
        // Held at 0 in all three rows, so that the rows differ in g_k2 and g_flexstart alone.
        g_xk2000 = 0;
        // Cleared for each row: the two serial rows set it to 1, and a value left over from them
        // would fail the network row, which expects 0.
        g_radioanswered = 0;
        CatReplyBuffers out;
        char carry[512];
        Parse("FA00014200000;", out, carry);
        EXPECT_EQ(g_radioanswered, c.answered) << c.name;
    }
    // The last row leaves g_flexstart at 1. Globals outlive a test, so it is put back for the
    // tests that follow in the same process.
    g_flexstart = 0;
    g_radioanswered = 0;
}

// The number is set during the split itself, since no reply section runs here. "04.67" becomes 4 x
// 100 + 67 = 467, the version without its point.
TEST(SplitCarry, McuVersionReplySetsTheFirmwareNumber) {
    g_k2 = 100;
    CatReplyBuffers out;
    char carry[512];
    Parse("RVM04.67;", out, carry);
    EXPECT_EQ(g_dspversion, 467);
}

// Rows whose buffer depends on the radio family, each selector on both sides of its test.
struct FamilySplitCase {
    const char* name;
    // The selectors the key rows test, copied one to one into the globals. Many rows come in pairs
    // around a limit: with yaesu 30 "SM1123;" reaches the sub meter buffer, with 20 it does not;
    // with yaesu 50 "SH1020;" goes to the sub shift buffer, with 40 to the main one.
    int k2, kenwood70, yaesu, k4, hermes, ftdx101;
    std::string text;
    ReplyKey key;
    std::string stored;  // empty: the buffer stays empty
};

class FamilySplit : public ::testing::TestWithParam<FamilySplitCase> {};

// All six selectors are written for each row, zeros included, so no family is left over from the
// row before. The carried count is not looked at, as each text here ends in ";".
TEST_P(FamilySplit, FilesTheReplyAsTheFamilyAsks) {
    const FamilySplitCase& c = GetParam();
    g_k2 = c.k2;
    g_kenwood70 = c.kenwood70;
    g_yaesu = c.yaesu;
    g_k4 = c.k4;
    g_hermes = c.hermes;
    g_ftdx101 = c.ftdx101;
    CatReplyBuffers out;
    char carry[512];
    Parse(c.text, out, carry);
    EXPECT_EQ(Text(out[c.key]), c.stored);
}

// The same bytes can be cut differently. "SM00012;" gives "0001" when read from position 2 and
// "0012" when the "0" after SM is skipped. "SM1123;" keeps its "1" on the FT-2000, whereas the
// TS-990 row drops it from "SM10056;". On the TS-990 the fourth character picks the antenna
// buffer: "AN0100;" has "1" there and is the sub, "AN1000;" has "0" and is the main. In "AN0123$;"
// the sixth byte, "3", is overwritten by "S", giving "AN012S$;".
INSTANTIATE_TEST_SUITE_P(
    Families, FamilySplit,
    ::testing::Values(
        // S meter: below model 70 from position 2; from 70 by the third character.
        FamilySplitCase{"SMeterBelowSeventyFromPositionTwo", 40, 0, 0, 0, 0, 0, "SM00012;", smbuf, "0001"},
        FamilySplitCase{"SMeterAtSeventyAfterTheZero", 70, 0, 0, 0, 0, 0, "SM00012;", smbuf, "0012"},
        FamilySplitCase{"SMeterTwoAfterTheTwo", 70, 0, 0, 0, 0, 0, "SM20034;", smbuf, "0034"},
        FamilySplitCase{"SMeterDollarOfTheK3Dual", 110, 0, 0, 0, 0, 0, "SM$0034;", subsbuf, "0034"},
        FamilySplitCase{"SMeterDollarOfTheSingleK3Consumed", 100, 0, 0, 0, 0, 0, "SM$0034;", subsbuf, ""},
        FamilySplitCase{"SMeterDollarOfTheSingleK3NotMain", 100, 0, 0, 0, 0, 0, "SM$0034;", smbuf, ""},
        FamilySplitCase{"SMeterOneOfTheFt2000FromTheOne", 80, 0, 30, 0, 0, 0, "SM1123;", subsbuf, "1123"},
        FamilySplitCase{"SMeterOneBelowTheFt2000Consumed", 80, 0, 20, 0, 0, 0, "SM1123;", subsbuf, ""},
        FamilySplitCase{"SMeterOneOfTheTs990AfterTheOne", 70, 2, 0, 0, 0, 0, "SM10056;", subsbuf, "0056"},
        FamilySplitCase{"SMeterOfTheTs890FromPositionTwo", 70, 3, 0, 0, 0, 0, "SM00078;", smbuf, "0007"},
        // Antenna.
        FamilySplitCase{"AntennaOneOfAYaesuIsTheSub", 80, 0, 10, 0, 0, 0, "AN130;", subanbuf, "AN130;"},
        FamilySplitCase{"AntennaZeroOfAYaesuIsTheMain", 80, 0, 10, 0, 0, 0, "AN030;", anbuf, "AN030;"},
        FamilySplitCase{"AntennaOfTheTs990ByItsFourthCharacter", 70, 2, 0, 0, 0, 0, "AN0100;", subanbuf,
                        "AN0100;"},
        FamilySplitCase{"AntennaOfTheTs990MainByItsFourthCharacter", 70, 2, 0, 0, 0, 0, "AN1000;", anbuf,
                        "AN1000;"},
        FamilySplitCase{"AntennaOfTheK4Unchanged", 110, 0, 0, 1, 0, 0, "AN0123;", anbuf, "AN0123;"},
        FamilySplitCase{"AntennaMarkedSubBeforeADollar", 100, 0, 0, 0, 0, 0, "AN0123$;", anbuf, "AN012S$;"},
        // Sub-receiver twins by family.
        FamilySplitCase{"AfGainOneOfTheTs990", 70, 2, 0, 0, 0, 0, "AG1050;", subagbuf, "AG1050;"},
        FamilySplitCase{"AfGainOneOfOtherKenwoods", 70, 1, 0, 0, 0, 0, "AG1050;", agbuf, "AG1050;"},
        FamilySplitCase{"RfGainOneOfAYaesu", 80, 0, 10, 0, 0, 0, "RG1050;", subrgbuf, "RG1050;"},
        FamilySplitCase{"RfGainOneOfTheTs990", 70, 2, 0, 0, 0, 0, "RG1050;", subrgbuf, "RG1050;"},
        FamilySplitCase{"RfGainOneOfOtherKenwoods", 70, 1, 0, 0, 0, 0, "RG1050;", rgbuf, "RG1050;"},
        FamilySplitCase{"NoiseBlankerLevelOneOfTheK4", 110, 0, 0, 1, 0, 0, "NA11;", nabuf, "NA11;"},
        FamilySplitCase{"ShiftOneOfTheFt5000", 80, 0, 50, 0, 0, 0, "SH1020;", subshbuf, "SH1020;"},
        FamilySplitCase{"ShiftOneBelowTheFt5000", 80, 0, 40, 0, 0, 0, "SH1020;", shbuf, "SH1020;"},
        FamilySplitCase{"ModeOneOfAYaesu", 80, 0, 10, 0, 0, 0, "MD13;", submdbuf, "MD13;"},
        FamilySplitCase{"ModeOneOfAKenwood", 70, 1, 0, 0, 0, 0, "MD13;", mdbuf, "MD13;"},
        FamilySplitCase{"ModeOfTheTs990NotTheMdRow", 70, 2, 0, 0, 0, 0, "MD13;", mdbuf, ""},
        FamilySplitCase{"MoZeroOfTheTs990", 70, 2, 0, 0, 0, 0, "MO01;", mobuf, "MO01;"},
        FamilySplitCase{"MoOneOfTheTs990Consumed", 70, 2, 0, 0, 0, 0, "MO11;", mobuf, ""},
        FamilySplitCase{"PreampOneOfTheTs990", 70, 2, 0, 0, 0, 0, "PA11;", subpabuf, "PA11;"},
        FamilySplitCase{"PreampOneOfOtherKenwoods", 70, 1, 0, 0, 0, 0, "PA11;", pabuf, "PA11;"},
        FamilySplitCase{"AttenuatorOneOfTheTs990", 70, 2, 0, 0, 0, 0, "RA101;", subrabuf, "RA101;"},
        FamilySplitCase{"AgcZeroOfTheTs890Consumed", 70, 3, 0, 0, 0, 0, "GT000;", gtbuf, ""},
        FamilySplitCase{"AgcZeroOfTheTs990Consumed", 70, 2, 0, 0, 0, 0, "GT000;", gtbuf, ""},
        FamilySplitCase{"OmOfTheTs990Main", 70, 2, 0, 0, 0, 0, "OM0A;", ombuf, "OM0A;"},
        FamilySplitCase{"OmOfTheTs990Sub", 70, 2, 0, 0, 0, 0, "OM1A;", subombuf, "OM1A;"},
        FamilySplitCase{"OmOfTheK3Forwarded", 100, 0, 0, 0, 0, 0, "OM AP----------;", ombuf, ""},
        FamilySplitCase{"FullIfOfTheK3", 100, 0, 0, 0, 0, 0, "IF00014200000     +000000000200000000;",
                        fullifbuf, "IF00014200000     +000000000200000000;"},
        FamilySplitCase{"NoFullIfBelowTheK3", 90, 0, 0, 0, 0, 0, "IF00014200000     +000000000200000000;",
                        fullifbuf, ""},
        FamilySplitCase{"VtOfTheFtdx101", 80, 0, 60, 0, 0, 1, "VT1;", vtbuf, "VT1;"},
        // PowerSDR-group ZZ replies.
        FamilySplitCase{"ZzMuOfAnAnan", 75, 0, 0, 0, 1, 0, "ZZMU1;", zzmubuf, "ZZMU1;"},
        FamilySplitCase{"ZzMuWithoutAnAnanConsumed", 75, 0, 0, 0, 0, 0, "ZZMU1;", zzmubuf, ""},
        FamilySplitCase{"ZzRsOfAnAnan", 75, 0, 0, 0, 1, 0, "ZZRS1;", zzrsbuf, "ZZRS1;"},
        FamilySplitCase{"ZzSmOneIsTheSecondReceiver", 75, 0, 0, 0, 1, 0, "ZZSM1030;", zzsm1buf, "ZZSM1030;"},
        FamilySplitCase{"ZzSmZeroIsTheFirst", 75, 0, 0, 0, 1, 0, "ZZSM0030;", zzsmbuf, "ZZSM0030;"},
        FamilySplitCase{"ZzKeyerText", 75, 0, 0, 0, 1, 0, "ZZKY0;", zzkybuf, "ZZKY0;"},
        FamilySplitCase{"ZzTvWithoutDualConsumed", 75, 0, 0, 0, 1, 0, "ZZTV00007050000;", fbbuf, ""}),
    [](const ::testing::TestParamInfo<FamilySplitCase>& info) { return std::string(info.param.name); });

// The effect is on g_hermes during the split, with no reply section run: 0 becomes 1, while a
// value already set, here 2, is not overwritten.
TEST(SplitZz, ZzNsTakesTheConsoleForAnAnan) {
    g_k2 = 75;
    g_hermes = 0;
    CatReplyBuffers out;
    char carry[512];
    Parse("ZZNS0;", out, carry);
    EXPECT_EQ(g_hermes, 1);
    g_hermes = 2;
    Parse("ZZNS0;", out, carry);
    EXPECT_EQ(g_hermes, 2) << "a known console stays what it is";
}

// After an operator change the PowerSDR console's older replies are blanked, receive and transmit apart.
TEST(SplitHold, OlderSettingRepliesAreBlankedWhileHeld) {
    g_k2 = 75;
    // The holds count only while this is set; the block after the loop clears it and shows the
    // same text getting through.
    g_75init = 1;
    // ZZFL and GT follow the receive hold, ZZCL and MG the transmit hold. One text carries both
    // kinds, so each row shows that a hold on one side leaves the other alone.
    const std::string text = "ZZFL00100;GT000;ZZCL1;MG050;ZZFA00014200000;";
    struct Case {
        // With slicemode 0 or 1 a hold above 0 blanks its own side, and the rows show this for
        // both 1 and 2. With slicemode 2 nothing is blanked, even with both holds at 2.
        int slicemode, rxhold, txhold;
        bool flKept, gtKept, clKept, mgKept;
    } cases[] = {{0, 2, 0, false, false, true, true},
                 {0, 0, 2, true, true, false, false},
                 {1, 1, 1, false, false, false, false},
                 {2, 2, 2, true, true, true, true},
                 {0, 0, 0, true, true, true, true}};
    for (const Case& c : cases) {
        g_slicemode = c.slicemode;
        g_rxhold = c.rxhold;
        g_txhold = c.txhold;
        CatReplyBuffers out;
        char carry[512];
        Parse(text, out, carry);
        // Names the row in a failure message, because all rows run inside one test and share the
        // same four checks.
        const std::string at = " slicemode " + std::to_string(c.slicemode) + " rx " +
                               std::to_string(c.rxhold) + " tx " + std::to_string(c.txhold);
        EXPECT_EQ(!out[zzflbuf].empty(), c.flKept) << at;
        EXPECT_EQ(!out[gtbuf].empty(), c.gtKept) << at;
        EXPECT_EQ(!out[zzclbuf].empty(), c.clKept) << at;
        EXPECT_EQ(!out[mgbuf].empty(), c.mgKept) << at;
    }
    g_slicemode = 0;
    // Both holds go to 2, the value that blanked replies in the first two rows, so the ZZFL reply
    // can survive only because g_75init is 0.
    g_rxhold = g_txhold = 2;
    g_75init = 0;
    CatReplyBuffers out;
    char carry[512];
    Parse(text, out, carry);
    EXPECT_FALSE(out[zzflbuf].empty()) << "before the console is initialised nothing is held";
}

// The ML and OM rows write their first trace before the reply's length is known: an incomplete reply,
// carried to the next read, is traced too; the OM row's second trace comes only with the whole reply.
struct RowTraceCase {
    const char* name;
    int k2;
    int kenwood70;
    std::string text;
    // Expected count of the text in first. It is 1 for a whole and for a cut reply, and 0 when the
    // family never reaches the row.
    int early;  // lines of the first trace
    // This text is also the beginning of "Received ombuf nosize", yet the cut OM row expects 1 of
    // that and 0 of this, so Count has to tell the two lines apart and not match by prefix.
    int late;   // lines of "Received ombuf"
    const char* first;
};

// Takes the parameter through WithParamInterface because MainWindowTest already brings the gtest
// base class; TestWithParam would bring in a second one.
class RowTraces : public MainWindowTest, public ::testing::WithParamInterface<RowTraceCase> {};

TEST_P(RowTraces, AreWrittenBeforeTheLengthIsKnown) {
    const RowTraceCase& c = GetParam();
    // The window is opened before the model globals are set, as in the ReplyPanel fixture, so the
    // values of the row are the ones in force when the text is parsed.
    Open();
    g_k2 = c.k2;
    g_kenwood70 = c.kenwood70;
    CatReplyBuffers out;
    char carry[512];
    Parse(c.text, out, carry);
    EXPECT_EQ(Count(c.first), c.early);
    EXPECT_EQ(Count("Received ombuf"), c.late);
}

// "ML00" and "OM0" lack their ";", so they show the first trace on its own. The last row sends a
// whole OM reply with kenwood70 at 0 and expects neither trace, which ties both to the TS-990
// branch.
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
